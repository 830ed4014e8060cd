/*
 * An application-wide event filter: Ctrl+Q on any widget asks every window to close.
 */
#include "Esci.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool TEsci::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType()) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Only Control on its own matches; Ctrl+Shift+Q passes through.
        if (tasto->key() == Qt::Key_Q && tasto->modifiers() == Qt::ControlModifier) {
            // A key held down asks once.
            if (!tasto->isAutoRepeat())
                QApplication::closeAllWindows();
            // Repeats are consumed as well, so they never reach the widget.
            return true;
        }
    }
    return QObject::eventFilter(oggetto, evento);
}
