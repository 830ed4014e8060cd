#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Combinazione.h"

// The standard rules' side of each analysis, beside the game's in Sinistra.h; the
// public entries (MiglioreRisposta, MappaObiettivi, TutteLeSoluzioni) choose between
// them. Only logic/ and the engine's own tests and benchmark include this.
//
// The standard rules: one or more of the six numbers (position p at index p − 1), each
// position at most once, any order, any brackets, every step a positive whole number.
// Numbers 1 … 1000.
//
// How an expression is written: "/n/n/ > EXPR = V", the numbers used in the order of
// their positions, EXPR with the usual precedence and only the brackets it needs. The
// brackets that the rules of signs remove are removed: a chain of + and − lists the
// terms added, then those subtracted; a chain of x and : the factors multiplied, then
// the divisors; each group in decreasing value, equal values by text. So every step,
// read left to right with the usual precedence, is a positive whole number:
// "((100 + 6) x 75 x 3 - 50) : 25 = 952".

// The best answer for one target, 100 … 999, as MiglioreRisposta reports it under the
// standard rules. The order among answers:
//  1. the value nearer the target;
//  2. the fewer numbers;
//  3. the lower value (the one below the target);
//  4. the numbers from the earlier positions: of two sets of positions, the one holding
//     the first position where they differ (1 2 6 before 1 3 4);
//  5. the expression found first. A set of positions is split in two parts, the part
//     holding the lowest position being one; the splits go in increasing order of that
//     part's positions read as a binary number (position p worth 2^(p − 1)); within a
//     split the operations go + − x :, then that part's values, then the other part's,
//     each part's values in the order they were found; each value of a part is itself
//     the one found first. Never a step that can be left out (x 1, : 1, a step equal to
//     one of its operands): a best answer never needs one.
TValMigliore CercaLibera(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo);

// The best answer for every target 100 … 999, entry obiettivo − 100: each entry what
// CercaLibera gives for it. One pass over the draw.
std::vector<TValMigliore> MappaLibera(const std::array<std::int32_t, 6>& numeri);

// Every distinct solution of value valore, as operazione texts. Two expressions are the
// same solution when they use the same numbers (as values, from whichever positions)
// and are equal once the rules of signs remove their brackets and the order of terms and
// factors is ignored. Each solution is written once, as above, with the earliest
// positions that hold its numbers. Order: fewer numbers first, then the positions as in
// point 4 above, then the text of the expression in byte order. Empty when valore < 1
// or no expression reaches it.
std::vector<std::string> SoluzioniLibere(const std::array<std::int32_t, 6>& numeri, std::int64_t valore);
