#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Combinazione.h"

// Evaluates every expression of the numbers of one subset (in position order, 2 to 6
// of them, from the positions of maschera, bit p − 1 for position p): every order in
// Permuta order, every operator sequence in odometer order "+", "-", "x", ":", strictly
// left to right, each from its first number. Updates migliore where a sequence comes
// closer to obiettivo, or as close with fewer numbers; testoSottoinsieme
// ("/2/3/8/100/ > ") opens the text of a sequence taken.
void ValutaNumeri(std::span<const std::int32_t> numeri, unsigned maschera, std::int32_t obiettivo,
                  std::string_view testoSottoinsieme, TValMigliore& migliore);
