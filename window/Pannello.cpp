#include "Pannello.h"

#include <QMouseEvent>

TPannello::TPannello(int tag, QWidget* genitore) : QLabel(genitore), tag_(tag)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPannello::mouseReleaseEvent(QMouseEvent* evento)
{
    // A click is a left press and release over the panel.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit Click();
    QLabel::mouseReleaseEvent(evento);
}

void TPannello::enterEvent(QEnterEvent* evento)
{
    emit MouseEnter();
    QLabel::enterEvent(evento);
}

void TPannello::leaveEvent(QEvent* evento)
{
    emit MouseLeave();
    QLabel::leaveEvent(evento);
}
