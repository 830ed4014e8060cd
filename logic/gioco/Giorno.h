#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Gioco.h"

// The game of the day: one game for each calendar date, the same on every machine and
// in every version, derived from the date alone. Its target is always reached exactly
// under the game's rules (and so under the standard rules too).
//
// The algorithm, fixed for good:
//  1. seme = the days from 1970-01-01 to the date (negative before it), as a 64-bit
//     two's-complement pattern.
//  2. A SplitMix64 stream from seme: each value is x += 0x9E3779B97F4A7C15, then
//     z = x; z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9; z = (z ^ (z >> 27)) *
//     0x94D049BB133111EB; value = z ^ (z >> 31), all modulo 2^64. Sotto(n) is the next
//     value modulo n.
//  3. The cards: the deck laid out 1 … 10, 1 … 10, 25, 50, 75, 100; for positions 1 to
//     6, i = Sotto(cards left) and the position takes the i-th card left (counted from
//     0, in that order), which leaves the deck.
//  4. The targets 100 … 999 that these six numbers reach exactly under the game's rules,
//     in increasing order; when there is none, back to step 3 with the same stream.
//     Otherwise the target is the Sotto(how many)-th of them.
TGioco GiocoDelGiorno(std::chrono::year_month_day data);

// The first date whose game of the day has a number: 1 January 2026 is game 1.
inline constexpr std::chrono::year_month_day primoGiorno{std::chrono::year{2026}, std::chrono::January,
                                                         std::chrono::day{1}};
// The game's number since primoGiorno, 1 for it; none for a date before it.
std::optional<std::int64_t> NumeroDelGiorno(std::chrono::year_month_day data);

// "AAAA-MM-GG" with a year 0001 … 9999 and a day that the month has; nothing else.
std::optional<std::chrono::year_month_day> LeggiData(std::string_view testo);
// "2026-12-13".
std::string TestoData(std::chrono::year_month_day data);
// "13/12/2026", as an Italian reader writes a date.
std::string TestoDataItaliana(std::chrono::year_month_day data);
