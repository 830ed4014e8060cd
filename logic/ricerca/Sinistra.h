#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Combinazione.h"

// The game's side of each analysis, beside the standard rules' in Libere.h; the public
// entries (MiglioreRisposta, MappaObiettivi, TutteLeSoluzioni) choose between them.
//
// The game's rules: two or more of the six numbers (position p at index p − 1), each
// position at most once, read strictly left to right; every step's value may be of any
// sign but −1, the search's mark of an invalid sequence.
//
// How an expression is written: "/n/n/ > EXPR = V", the numbers of the subset in the
// order of their positions, EXPR the numbers in the order they are taken, with brackets
// exactly where a multiplicative operator follows a text that already holds an
// operator: "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813".
//
// The search's order: the subsets in the order of sottoinsiemi (Gioco.h), the orders of
// a subset's numbers in Permuta order, the operators as an odometer "+", "-", "x", ":"
// with the last turning fastest.

// The best answer for obiettivo, as the solve run reports it: the nearest positive
// value, then the fewest numbers, then the first in the search's order.
TValMigliore CercaSinistra(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo);

// The best answer for every target 100 … 999, entry obiettivo − 100: each entry what
// CercaSinistra gives for it, ties included. One pass over the sequences.
std::vector<TValMigliore> MappaSinistra(const std::array<std::int32_t, 6>& numeri);

// Every distinct sequence of value valore, as operazione texts: fewest numbers first,
// then in the search's order, a text that recurs (repeated numbers, repeated orders)
// only where it first occurs.
std::vector<std::string> SoluzioniSinistra(const std::array<std::int32_t, 6>& numeri, std::int64_t valore);

// How many solutions SoluzioniSinistra's texts make once told apart as the standard rules
// tell theirs: the same numbers, equal once the rules of signs remove the brackets and
// the order of terms and factors is ignored ("(100 + 2) x 8 - 3" and "(2 + 100) x 8 - 3"
// are one).
std::size_t DistinteSinistra(const std::array<std::int32_t, 6>& numeri, std::int64_t valore);
