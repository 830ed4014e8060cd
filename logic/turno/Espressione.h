#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Passo.h"
#include "Regole.h"

// A player's typed answer, read against the six numbers of the game. When not valida,
// passi, usati and quanti cover the text read before the problem.
struct TLettura {
    bool valida = false;
    std::int64_t valore = 0;      // the answer's value, when valida
    std::string problema;         // when not valida: the first problem, one Italian sentence
    std::vector<TPasso> passi;    // the steps in the order they are worked out
    std::array<bool, 6> usati{};  // the positions (index p − 1) whose numbers the text takes
    std::int32_t quanti = 0;      // how many numbers the text takes
};

// Reads testo ("(100 + 2) x 8 - 3", "100 + 2 x 8 - 3 = 813", "((100+6)*3*75-50)/25") as
// an answer with numeri under regole. Operators + - − x X * × : / ÷, brackets, blanks,
// decimal numbers, an optional final "= N". Each number must be one of the six, used
// no more often than it is among them. The game's rules read strictly left to right,
// take two or more numbers and allow "(" only before the first number; the standard
// rules take one or more numbers with the usual precedence and brackets anywhere.
// A repeated number takes the first free position holding it. Cheap enough for every keystroke.
TLettura LeggiEspressione(std::string_view testo, const std::array<std::int32_t, 6>& numeri, TRegole regole);

// As LeggiEspressione, but the final value may be of any sign: what the search writes
// under the game's rules, where a running value may be 0 or below (a step on the tiles).
TLettura LeggiCalcolo(std::string_view testo, const std::array<std::int32_t, 6>& numeri, TRegole regole);
