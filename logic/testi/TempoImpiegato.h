#pragma once

#include <cstdint>
#include <string>

#include "Separatori.h"

// Milliseconds as seconds with two decimals, the third rounded half up, and the
// integer digits grouped in thousands: 1234500 → "1.234,50" with Italian separators.
// millisecondi ≥ 0.
std::string TestoTempo(std::int64_t millisecondi, const TSeparatori& separatori);

// A player's time as every front end shows it: tenths of a second, cut rather than
// rounded as a stopwatch shows it, with the region's separators: 23456 → "23,4 s".
// Negative times read as 0.
std::string TestoDurata(std::int64_t millisecondi, const TSeparatori& separatori);
