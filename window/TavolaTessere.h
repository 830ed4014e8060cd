#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "Gioco.h"
#include "Passo.h"
#include "Regole.h"
#include "RisultatoTurno.h"
#include "Sequenza.h"
#include "Tessere.h"
#include "ValMigliore.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TPulsanteTasto;
class TTurno;

// The six numbers of a round as tiles to combine: pick a tile, an operator, a second
// tile, and the step is made (or refused, with its reason, changing nothing). Every
// button has its key, printed on the tiles and the operators: Ctrl+1 … Ctrl+6 the tiles, Ctrl++ Ctrl+- Ctrl+* Ctrl+/ the
// operators, Ctrl+Z back one step, Ctrl+0 back to the six numbers, Ctrl+G a hint (the
// round gives it; the board shows it on its value line). The tiles, their steps and the
// hints live in the round (TTurno); the board only draws them and forwards the clicks.
// Once the round is over the round walks through the best answer on its tiles instead,
// and the board shows them read-only, the new tile standing out.
class TTavolaTessere : public QWidget {
    Q_OBJECT

public:
    // turno: the round the board plays, which must outlive it; none for a board shown to
    // a room, which only reviews (Rivedi).
    explicit TTavolaTessere(QWidget* genitore, TTurno* turno = nullptr);

    // A round began: no tile picked, nothing refused, no hint shown.
    void Prepara();
    // The round as it stands: ready for play while it is on; once it is over, the best
    // answer as far as it has been revealed; before the first round, nothing can be pressed.
    void Mostra();
    // Read-only, as once a round is over: numeri under regole with the first mostrati
    // steps of migliore made on them (none: the six numbers only), for a round another
    // part keeps.
    void Rivedi(const TGioco& gioco, TRegole regole, const TValMigliore& migliore, std::size_t mostrati);
    // The six numbers the typed answer takes stand out in yellow, while no step moved them
    // from their places; none: no tile stands out.
    void SegnaUsati(const std::optional<std::array<bool, 6>>& usati);
    // Blank tiles that take no click, while a ready card keeps the numbers hidden.
    void Copri(bool coperta);
    // Only the tiles and the value line: for a board shown to a room, where nobody plays on it.
    void SoloTessere();

    // What the buttons do. casella: 0 … 5.
    void Tessera(std::size_t casella);
    void Operatore(TOperatore operatore);
    void Annulla();
    void Azzera();
    // Shows the hint the round gave for the board's request, after those shown in this
    // round; none: no step is left to suggest.
    void Suggerisci(const std::optional<TPasso>& passo);

    // How long a new tile takes to arrive, in milliseconds; 0: no movement at all.
    void ScegliArrivo(int millisecondi) { arrivo_ = millisecondi; }

    // The tiles and the operators scala times their own size; scala >= 1.
    void Scala(qreal scala);

    // The first and last control in the order of the Tab key.
    QWidget& primo() const;
    QWidget& ultimo() const;

signals:
    // A step made or taken back: the tiles' expression changed.
    void cambiate();
    // The player asked for a hint: the round decides what it is, and whether it counts.
    void suggerimentoChiesto();
    // A step made a tile that holds the target.
    void raggiunto();

private:
    void Attiva(bool attiva);
    // Read-only: tessere, on which the walk through migliore has gone as far as it could.
    void Rivedi(const TValMigliore& migliore, const TTessere& tessere);
    // What is drawn: the round's tiles, or the reviewed ones of a board shown to a room.
    const TTessere* Tessere() const;
    void Disegna();

    TTurno* turno_ = nullptr;
    std::optional<TTessere> stanza_;         // a room's board: the tiles Rivedi walked
    std::optional<std::size_t> prima_;       // the tile picked first
    std::optional<TOperatore> operatore_;   // the operator picked after it
    std::array<bool, 6> usati_{};           // the numbers the typed answer takes
    QString avviso_;                         // why the last step was refused
    bool attiva_ = false;
    bool coperta_ = false;                   // blank until a ready card's round starts
    bool rivista_ = false;                   // the best answer on the tiles, read-only
    QString migliore_;                       // what the value line says of it
    bool finitiSuggerimenti_ = false;        // asked for one more than there are
    bool soloTessere_ = false;               // for a room: tiles only, larger, two rows
    qreal scala_ = 1;
    int arrivo_ = 0;                         // a new tile's movement, in milliseconds
    // How much larger a room's tiles are than a player's at the same scale.
    static constexpr qreal volteStanza = 1.92;

    // Children of the board, owned by it.
    QGridLayout* griglia_ = nullptr;
    // Each with its key printed on it.
    std::array<TPulsanteTasto*, 6> PTessere{};
    std::array<TPulsanteTasto*, 4> POperatori{};
    QPushButton* PAnnulla = nullptr;
    QPushButton* PAzzera = nullptr;
    QPushButton* PSuggerimento = nullptr;
    QLabel* LValore = nullptr;
};
