#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Passo.h"

// The best expression of a search, with what it is made of.
struct TValMigliore {
    std::int32_t risultato = 0;          // 0: none yet
    std::string operazione;              // "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"
    std::int32_t quantinumeriusati = 6;
    std::array<bool, 6> usati{};         // the positions (index p − 1) whose numbers it takes
    std::vector<TPasso> passi;           // its working, in the order the steps are worked out
};
