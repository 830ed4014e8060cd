#pragma once

#include <cstdint>

#include <QProgressBar>

class QLabel;
class TTicchettio;
class TTurno;

// The round's clock: a bar that drains with the time left and the figures beside the
// target; both turn red in the last ten seconds, when a tick can sound each second. No
// clock shows at all when the round (or, between rounds, the choice) has none.
class TBarraTempo : public QProgressBar {
    Q_OBJECT

public:
    // The figures are a child of genitore, for the window to place.
    explicit TBarraTempo(QWidget* genitore);

    QLabel& cifre() const { return *LTempo; }
    // ticchettio: the player wants the tick of the last seconds.
    void Mostra(const TTurno& turno, bool ticchettio);
    // The figures and the bar scala times their own size; scala >= 1.
    void Scala(qreal scala);

private:
    void Colora(bool urgente);

    bool urgente_ = false;
    QLabel* LTempo = nullptr;  // owned by the bar's parent
    TTicchettio* ticchettio_ = nullptr;  // a child
};
