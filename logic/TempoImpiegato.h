#pragma once

#include <cstdint>
#include <string>

// The user's regional separators, as UTF-8 text (some regions group with a
// non-ASCII blank).
struct TSeparatori {
    std::string decimale = ",";
    std::string migliaia = ".";
};

// Milliseconds as seconds with two decimals, the third rounded half up, and the
// integer digits grouped in thousands: 1234500 → "1.234,50" with Italian separators.
// millisecondi ≥ 0.
std::string TestoTempo(std::int64_t millisecondi, const TSeparatori& separatori);
