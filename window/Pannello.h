#pragma once

#include <QColor>
#include <QLabel>

// The panels' colours, the same in every window and under every colour scheme: the
// scheme's text colour may be as light as the yellow, so fixed backgrounds take fixed
// text colours.
inline const QColor verde(0, 128, 0);       // the target
inline const QColor giallo(255, 255, 0);    // a number the answer uses
inline const QColor testoSuVerde(Qt::white);
inline const QColor testoSuGiallo(Qt::black);

// Background and text colour of a control, through its palette.
void ImpostaColori(QWidget& controllo, const QColor& sfondo, const QColor& testo);

// A raised panel with centred text that reports clicks and the mouse entering and
// leaving it; its tag tells handlers shared by several panels which one it is. Bold
// text is thickened by hand when the bold face draws it no heavier than the regular one.
class TPannello : public QLabel {
    Q_OBJECT

public:
    explicit TPannello(int tag, QWidget* genitore);

    int tag() const { return tag_; }

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    int tag_;
};
