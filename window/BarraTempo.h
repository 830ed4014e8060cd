#pragma once

#include <cstdint>
#include <optional>

#include <QProgressBar>

class QLabel;
class QString;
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
    // A clock of secondi (0: none) for a round another part keeps: rimasti while it is on,
    // none before it and once it is over (finito).
    void Mostra(std::int32_t secondi, std::optional<std::int64_t> rimasti, bool finito);
    // The figures and the bar scala times their own size; scala >= 1.
    void Scala(qreal scala);
    // The figures volte times larger at every scale, for a room that reads them from afar.
    void Ingrandisci(qreal volte);

private:
    // fermo: the figures when no round is on.
    void Disegna(std::int32_t secondi, bool inCorso, std::optional<std::int64_t> rimasti, bool finito,
                 const QString& fermo, bool ticchettio);
    void Colora(bool urgente);

    bool urgente_ = false;
    qreal volte_ = 1;
    qreal scala_ = 1;
    QLabel* LTempo = nullptr;  // owned by the bar's parent
    TTicchettio* ticchettio_ = nullptr;  // a child
};
