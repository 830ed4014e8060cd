#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Combinazione.h"
#include "Gioco.h"
#include "Regole.h"

// No target is nearer to a value above this than to some value every draw reaches
// (a number alone, or the sum of two: at most 200).
constexpr std::int32_t valoreMassimo = 2 * obiettivoMassimo;

// The best answer under regole for every target of one draw (position p at index p − 1):
// entry obiettivo − 100 holds what MiglioreRisposta would report for that target, ties
// included. One pass over the expressions, not one search per target.
std::vector<TValMigliore> MappaObiettivi(const std::array<std::int32_t, 6>& numeri, TRegole regole);

// The targets 100 … 999 that the draw reaches exactly under regole, in increasing order;
// read off the map, not searched one by one.
std::vector<std::int32_t> ObiettiviRaggiunti(const std::array<std::int32_t, 6>& numeri, TRegole regole);
