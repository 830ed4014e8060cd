#pragma once

#include <QPushButton>
#include <QString>

class QPaintEvent;

// A button with its key printed small in its lower right corner, so that the key is seen
// where the button is, not only in its tooltip.
class TPulsanteTasto : public QPushButton {
    Q_OBJECT

public:
    // tasto: as the player types it, "Ctrl+1"; empty prints none.
    TPulsanteTasto(const QString& tasto, QWidget* genitore);

    const QString& tasto() const { return tasto_; }
    // Hidden on a board only shown to a room, where nobody presses anything.
    void MostraTasto(bool mostra);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString tasto_;
    bool mostra_ = true;
};
