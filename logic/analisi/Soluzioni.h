#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Regole.h"

// Every distinct expression of the six numbers (position p at index p − 1) whose value
// is valore under regole, as operazione texts ("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"),
// fewest numbers first. Left to right: then in search order, a text that recurs
// (repeated numbers, repeated orders) only where it first occurs. Standard rules: one
// text per solution, solutions that differ only by the order of terms and factors or
// by brackets that the rules of signs remove counting as one.
std::vector<std::string> TutteLeSoluzioni(const std::array<std::int32_t, 6>& numeri, std::int64_t valore,
                                          TRegole regole);
