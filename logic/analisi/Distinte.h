#pragma once

#include <array>
#include <cstdint>

#include "Regole.h"

// How many distinct expressions of the six numbers (position p at index p − 1) reach
// valore under regole, with one meaning of "distinct" for both rule sets: two
// expressions are the same when they use the same numbers and are equal once the rules
// of signs remove their brackets and the order of terms and factors is ignored. So
// "(100 + 2) x 8 - 3" and "(2 + 100) x 8 - 3" count once under either rules.
std::size_t QuanteSoluzioniDistinte(const std::array<std::int32_t, 6>& numeri, std::int64_t valore, TRegole regole);
