#pragma once

#include <array>
#include <cstdint>

// The facts of the game, written once: what a game is, the deck it is dealt from and
// the targets it may ask for.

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
