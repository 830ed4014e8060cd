#pragma once

#include <QLabel>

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
