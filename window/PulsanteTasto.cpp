#include "PulsanteTasto.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

TPulsanteTasto::TPulsanteTasto(const QString& tasto, QWidget* genitore) : QPushButton(genitore), tasto_(tasto) {}

void TPulsanteTasto::MostraTasto(bool mostra)
{
    mostra_ = mostra;
    update();
}

void TPulsanteTasto::paintEvent(QPaintEvent* evento)
{
    QPushButton::paintEvent(evento);
    if (!mostra_ || tasto_.isEmpty())
        return;
    QPainter pittore(this);
    // The window's own face, whatever size the figures have: a caption, not a figure.
    QFont piccolo = parentWidget() ? parentWidget()->font() : QFont();
    piccolo.setBold(false);
    piccolo.setPointSizeF(std::max<qreal>(7, piccolo.pointSizeF() * 0.85));
    pittore.setFont(piccolo);
    const QPalette::ColorGroup gruppo = isEnabled() ? QPalette::Active : QPalette::Disabled;
    pittore.setPen(palette().color(gruppo, QPalette::ButtonText));
    const int margine = std::max(3, QFontMetrics(piccolo).height() / 4);
    pittore.drawText(rect().adjusted(margine, margine, -margine, -margine / 2), Qt::AlignRight | Qt::AlignBottom,
                     tasto_);
}
