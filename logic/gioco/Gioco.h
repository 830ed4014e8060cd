#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "Casuale.h"

// The facts of the game, written once: what a game is, the deck it is dealt from, the
// targets it may ask for, the sets of numbers the search takes and the draw.

// One game: the target and the six numbers (position p at index p − 1).
struct TGioco {
    std::int32_t obiettivo = 0;
    std::array<std::int32_t, 6> numeri{};
};

constexpr std::int32_t obiettivoMinimo = 100;
constexpr std::int32_t obiettivoMassimo = 999;
constexpr std::int32_t quantiObiettivi = obiettivoMassimo - obiettivoMinimo + 1;

// The 24 cards, in the order a draw lays them out: 1 … 10 twice, then 25, 50, 75, 100.
constexpr std::array<std::int32_t, 24> mazzo{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                             25, 50, 75, 100};

// The deck by value: the 14 values a card may have, ascending, and how many cards
// carry each. The large numbers are the last four.
constexpr std::size_t quanteSpecie = 14;
constexpr std::array<std::int32_t, quanteSpecie> specieCarte{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
constexpr std::array<std::int32_t, quanteSpecie> copieCarte{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr std::size_t primaSpecieGrande = 10;

// A set of the six positions is a maschera: bit p − 1 for position p.
constexpr unsigned tutteLePosizioni = 63;

// The sets of two or more positions in the order the search takes them. The search
// counts 1 … 63 with position 1 as the highest of six bits (position p worth
// 2^(6 − p), the order of InBinario's mask) and skips single positions; the entries
// hold the same sets as maschere. The first is positions 5 and 6, the last all six.
constexpr std::size_t quantiSottoinsiemi = 57;
constexpr std::array<unsigned, quantiSottoinsiemi> sottoinsiemi = [] {
    std::array<unsigned, quantiSottoinsiemi> ordine{};
    std::size_t quanti = 0;
    for (unsigned conteggio = 1; conteggio <= tutteLePosizioni; ++conteggio) {
        if (std::popcount(conteggio) < 2)
            continue;
        unsigned maschera = 0;
        for (unsigned p = 1; p <= 6; ++p) {
            if ((conteggio >> (6 - p)) & 1u)
                maschera |= 1u << (p - 1);
        }
        ordine[quanti++] = maschera;
    }
    return ordine;
}();

// A new game from casuale: the target first, then six cards, each drawn again while it
// falls on a card already dealt.
TGioco EstraiGioco(const TCasuale& casuale);

// How many of the four large cards a draw takes, when the player chooses.
constexpr std::int32_t grandiMassimi = 4;

// A draw with grandi (0 … 4) large cards chosen: the target as EstraiGioco draws it,
// then grandi different cards of 25, 50, 75, 100 and 6 − grandi of the twenty small
// ones, every card of each kind equally likely. The large cards take the first
// positions, as they are laid out on the board.
TGioco EstraiConGrandi(const TCasuale& casuale, std::int32_t grandi);
