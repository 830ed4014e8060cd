#pragma once

#include <QPushButton>
#include <QString>

class QPaintEvent;
class QVariantAnimation;

// A button with its key printed small in its lower right corner, so that the key is seen
// where the button is, not only in its tooltip. A tile can arrive (a flash that fades in
// a moment) and glow (a thick green ring) while it holds the target.
class TPulsanteTasto : public QPushButton {
    Q_OBJECT

public:
    // tasto: as the player types it, "Ctrl+1"; empty prints none.
    TPulsanteTasto(const QString& tasto, QWidget* genitore);

    const QString& tasto() const { return tasto_; }
    // Hidden on a board only shown to a room, where nobody presses anything.
    void MostraTasto(bool mostra);

    // The flash of a tile just made, fading over millisecondi; 0: none at all.
    void Arriva(int millisecondi);
    // 0 as the tile arrives … 1 once it has (and when it never moved).
    qreal arrivo() const { return arrivo_; }
    // The ring of a tile that holds the target.
    void Illumina(bool acceso);
    bool illuminato() const { return bagliore_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString tasto_;
    bool mostra_ = true;
    qreal arrivo_ = 1;
    bool bagliore_ = false;
    QVariantAnimation* animazione_ = nullptr;  // a child, made at the first arrival
};
