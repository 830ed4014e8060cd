#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Regole.h"

// One step of the working: prima operatore numero = dopo ("102 x 8 = 816").
struct TPasso {
    std::int64_t prima = 0;
    char operatore = '+';  // one of + - x :
    std::int64_t numero = 0;
    std::int64_t dopo = 0;
};

// "102 x 8 = 816".
std::string TestoPasso(const TPasso& passo);

// The working of an operazione text as the solve run writes it under regole
// ("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"), one step per operator in the order the
// steps are worked out. Empty for a text of any other form. Under the standard rules
// the expression must use each number between the slashes once.
std::vector<TPasso> Passi(std::string_view operazione, TRegole regole = TRegole::sinistra);
