#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

class QEvent;
class QPaintEvent;

// A thick ring in the highlight colour around whichever control of finestra has the
// focus, drawn over it by the window itself: the style's own dotted line is faint, and a
// style sheet would redraw the buttons. Deaf to the mouse; only finestra's controls.
class TAnelloFuoco : public QWidget {
    Q_OBJECT

public:
    // finestra owns the ring.
    explicit TAnelloFuoco(QWidget& finestra);

    // The control ringed, none when the focus is outside the window.
    QWidget* attorno() const { return attorno_; }
    static constexpr int spessore = 3;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Segui(QWidget* controllo);
    void Posiziona();

    QWidget& finestra_;
    QPointer<QWidget> attorno_;
    // attorno_ and the controls holding it, up to the window: any of them may move it.
    std::vector<QPointer<QWidget>> catena_;
};
