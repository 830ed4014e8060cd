#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Passo.h"
#include "Regole.h"
#include "Sequenza.h"

// One tile on the board: one of the six numbers, or what steps made of some of them.
struct TTessera {
    std::int64_t valore = 0;
    std::string testo;            // its expression, written so that LeggiEspressione reads it back
    std::vector<TPasso> passi;    // the steps that made it, in the order the reader works them out
    std::array<bool, 6> usati{};  // the positions its numbers take, counted as TLettura counts them
    std::int32_t quanti = 0;      // how many of the six numbers it holds
};

// The six numbers of a game as tiles that the player combines into an answer, under
// either rule set. The board has six places (index p − 1 for position p); a step
// leaves the new tile in the first tile's place and empties the second's. Under the
// usual rules any two tiles combine; under the game's rules the first step starts the
// running value from any tile, and every later step extends that running value with
// one of the six numbers. A step the rules refuse changes nothing.
class TTessere {
public:
    TTessere(const std::array<std::int32_t, 6>& numeri, TRegole regole);

    // prima and seconda: places 0 … 5. Empty when the step is made, otherwise why it is
    // refused, one short Italian sentence.
    [[nodiscard]] std::string Combina(std::size_t prima, TOperatore operatore, std::size_t seconda);
    // Takes back the last step; false when there is none.
    bool Annulla();
    // Back to the six numbers.
    void Azzera();
    // Makes passo, a step of an answer worked out elsewhere (the best answer's): its first
    // operand the running value when that holds it, otherwise the first tile holding it;
    // its second, the first other tile holding passo.numero. False, with nothing changed,
    // when the tiles cannot make it.
    bool Rifai(const TPasso& passo);
    // Makes the first quanti of passi in order, stopping at the first the tiles cannot
    // make; how many were made.
    std::size_t Rifai(const std::vector<TPasso>& passi, std::size_t quanti);

    TRegole regole() const { return regole_; }
    // The six places; an empty one gave its tile to a step.
    const std::array<std::optional<TTessera>, 6>& tavola() const { return storia_.back().tavola; }
    // The place of the tile the last step made (under the game's rules, the running
    // value); none before the first step.
    std::optional<std::size_t> corrente() const { return storia_.back().corrente; }
    // How many steps Annulla can take back.
    std::size_t passiFatti() const { return storia_.size() - 1; }
    // The expression for the answer field: the current tile's text, empty before the
    // first step.
    std::string Testo() const;
    // A place whose tile can be handed in at once as an exact answer for obiettivo: the
    // current tile first, then the lowest place. Under the game's rules only the running
    // value, as that answer needs two numbers.
    std::optional<std::size_t> Esatta(std::int32_t obiettivo) const;

private:
    // What a tile's text is built from, besides the tile: the reader must see the same
    // steps, so brackets follow the operators the tile was made with.
    struct TForma {
        std::int32_t precedenza = 0;           // of its last operator; 0 for one of the six
        std::vector<std::int64_t> numeri;      // the six numbers it holds, in text order
        std::vector<TOperatore> operatori;     // between them, under the game's rules
    };
    struct TStato {
        std::array<std::optional<TTessera>, 6> tavola;
        std::array<TForma, 6> forme;
        std::optional<std::size_t> corrente;
    };

    std::array<bool, 6> Usati(const std::vector<std::int64_t>& numeri) const;

    std::array<std::int32_t, 6> numeri_;
    TRegole regole_;
    std::vector<TStato> storia_;  // the board after each step, the six numbers first
};
