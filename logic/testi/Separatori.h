#pragma once

#include <cstdint>
#include <string>

// The user's regional separators, as UTF-8 text (some regions group with a
// non-ASCII blank).
struct TSeparatori {
    std::string decimale = ",";
    std::string migliaia = ".";
};

// The integer with its digits grouped in thousands: 1234567 → "1.234.567".
std::string TestoIntero(std::int64_t valore, const TSeparatori& separatori);

// Tenths as a number with one decimal: 12345 → "1.234,5". decimi ≥ 0.
std::string TestoDecimi(std::int64_t decimi, const TSeparatori& separatori);

// Hundredths as a number with two decimals: 123450 → "1.234,50". centesimi ≥ 0.
std::string TestoCentesimi(std::int64_t centesimi, const TSeparatori& separatori);
