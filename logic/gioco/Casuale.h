#pragma once

#include <cstdint>
#include <functional>

// The game's only source of chance: yields a uniform integer in 0 … n − 1 (n ≥ 1).
using TCasuale = std::function<std::int32_t(std::int32_t n)>;

// A generator seeded once from the clock, so that every run draws differently.
TCasuale CasualeDaOrologio();

// A generator seeded with seme: the same draws every time, as tests need. Copies of
// the function draw from one sequence.
TCasuale CasualeDaSeme(std::uint64_t seme);
