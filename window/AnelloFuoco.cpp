/*
 * Follows the application's focus and draws a highlight ring over the focused control of one
 * window. Segui listens for focus changes and puts event filters on the focused control and each
 * ancestor up to the window. Posiziona sets the ring over that control's rectangle, grown by
 * spessore on every side, and hides it when nothing is to be ringed. Moves, resizes, shows and
 * hides of any link in that chain, or of the window, place the ring again, and paintEvent strokes
 * a rounded rectangle inside its own bounds.
 */
#include "AnelloFuoco.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>

TAnelloFuoco::TAnelloFuoco(QWidget& finestra) : QWidget(&finestra), finestra_(finestra)
{
    setObjectName(QStringLiteral("AnelloFuoco"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    finestra_.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* adesso) { Segui(adesso); });
    // Rings a control that already had the focus before the ring existed.
    Segui(QApplication::focusWidget());
}

void TAnelloFuoco::Segui(QWidget* controllo)
{
    // Another window's focus leaves the ring where it was: coming back puts it there again.
    if (controllo != nullptr && controllo->window() != &finestra_)
        return;
    // The old chain's filters come off first, so a control left behind no longer moves the ring;
    // QPointer skips those already destroyed.
    for (const auto& anello : catena_) {
        if (anello)
            anello->removeEventFilter(this);
    }
    catena_.clear();
    attorno_ = controllo;
    for (QWidget* anello = controllo; anello != nullptr && anello != &finestra_; anello = anello->parentWidget()) {
        anello->installEventFilter(this);
        catena_.emplace_back(anello);
    }
    Posiziona();
}

void TAnelloFuoco::Posiziona()
{
    // The window itself holding the focus, or a hidden control, leaves no ring.
    if (!attorno_ || !attorno_->isVisible() || attorno_ == &finestra_) {
        hide();
        return;
    }
    // Example: a 100×30 control at (10,20) in the window gives a ring at (7,17), 106×36.
    const QPoint dove = attorno_->mapTo(&finestra_, QPoint(0, 0));
    setGeometry(QRect(dove, attorno_->size()).adjusted(-spessore, -spessore, spessore, spessore));
    raise();
    show();
    update();
}

bool TAnelloFuoco::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The window's own changes move every control in it.
        if (oggetto->isWidgetType())
            Posiziona();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TAnelloFuoco::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPen penna(palette().color(QPalette::Active, QPalette::Highlight), spessore);
    pittore.setPen(penna);
    pittore.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so an inset of half its width, 1.5 for spessore 3, keeps the
    // stroke inside the widget.
    const qreal meta = spessore / 2.0;
    pittore.drawRoundedRect(QRectF(rect()).adjusted(meta, meta, -meta, -meta), spessore, spessore);
}
