#pragma once

#include <QObject>

// Ctrl+Q from any window of the program, installed once on the application: every
// window is asked to close, as its own close button would ask; a window that refuses
// (the main window during a search) keeps the program running.
class TEsci : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
