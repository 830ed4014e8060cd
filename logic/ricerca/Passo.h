#pragma once

#include <cstdint>
#include <string>

// One step of the working: prima operatore numero = dopo ("102 x 8 = 816").
struct TPasso {
    std::int64_t prima = 0;
    char operatore = '+';  // one of + - x :
    std::int64_t numero = 0;
    std::int64_t dopo = 0;
};

// "102 x 8 = 816".
std::string TestoPasso(const TPasso& passo);
