#pragma once

#include <algorithm>
#include <array>
#include <bit>

#include "Gioco.h"

// Sets of the six positions as maschere (Gioco.h): bit p − 1 for position p.

// The earlier of two sets: fewer positions, then the one holding the first position
// where they differ (1 2 6 before 1 3 4).
constexpr bool PrimaDi(unsigned a, unsigned b)
{
    if (std::popcount(a) != std::popcount(b))
        return std::popcount(a) < std::popcount(b);
    const auto diverse = a ^ b;
    return (a & diverse & (0u - diverse)) != 0;
}

// Every set but the empty one, in PrimaDi's order: all six come last.
constexpr std::array<unsigned, tutteLePosizioni> maschereInOrdine = [] {
    std::array<unsigned, tutteLePosizioni> ordine{};
    for (unsigned m = 1; m <= tutteLePosizioni; ++m)
        ordine[m - 1] = m;
    std::sort(ordine.begin(), ordine.end(), PrimaDi);
    return ordine;
}();

// Every part of maschera (≠ 0) holding its lowest position, maschera itself included,
// in increasing order: each split of maschera in two comes once.
template <typename TVisita>
void PerOgniParteBassa(unsigned maschera, TVisita visita)
{
    const unsigned basso = maschera & (0u - maschera);
    const unsigned resto = maschera ^ basso;
    for (unsigned r = 0;; r = ((r | ~resto) + 1) & resto) {
        visita(basso | r);
        if (r == resto)
            break;
    }
}
