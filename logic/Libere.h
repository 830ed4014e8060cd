#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Combinazione.h"

// The standard rules: one or more of the six numbers (position p at index p − 1), each
// position at most once, any order, any brackets, every step a positive whole number.

// The best answer for one target, as MiglioreRisposta reports it under the standard rules.
TValMigliore CercaLibera(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo);

// The best answer for every target 100 … 999, entry obiettivo − 100; one pass.
std::vector<TValMigliore> MappaLibera(const std::array<std::int32_t, 6>& numeri);

// Every distinct solution of value valore, fewest numbers first, as operazione texts.
std::vector<std::string> SoluzioniLibere(const std::array<std::int32_t, 6>& numeri, std::int64_t valore);
