#pragma once

#include <array>
#include <cstdint>

#include "Regole.h"
#include "ValMigliore.h"

// The best answer for obiettivo with the six numbers (position p at index p − 1) under
// regole, exactly as the solve run reports it: the nearest value, then the fewest
// numbers, then a fixed order (left to right: the search's order).
TValMigliore MiglioreRisposta(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole);
