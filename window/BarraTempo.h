#pragma once

#include <cstdint>

#include <QProgressBar>

class QLabel;
class TTurno;

// The round's clock: a bar that drains with the time left and the figures beside the
// target; both turn red in the last ten seconds. No clock shows at all when the round
// (or, between rounds, the choice) has none.
class TBarraTempo : public QProgressBar {
    Q_OBJECT

public:
    // The figures are a child of genitore, for the window to place.
    explicit TBarraTempo(QWidget* genitore);

    QLabel& cifre() const { return *LTempo; }
    void Mostra(const TTurno& turno);
    // The figures and the bar scala times their own size; scala >= 1.
    void Scala(qreal scala);

private:
    void Colora(bool urgente);

    bool urgente_ = false;
    QLabel* LTempo = nullptr;  // owned by the bar's parent
};
