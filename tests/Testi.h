#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Passo.h"

// A text's lines, without their line ends.
inline std::vector<std::string> Righe(const std::string& testo)
{
    std::vector<std::string> righe;
    std::istringstream flusso(testo);
    for (std::string riga; std::getline(flusso, riga);)
        righe.push_back(riga);
    return righe;
}

// The working as numerello-risolvi --passi prints it: "102 x 8 = 816", a line a step.
inline std::string TestoPassi(const std::vector<TPasso>& passi)
{
    std::string testo;
    for (const auto& passo : passi)
        testo += TestoPasso(passo) + "\n";
    return testo;
}

// How many times each number appears among six.
inline std::map<std::int32_t, int> Conta(const std::array<std::int32_t, 6>& numeri)
{
    std::map<std::int32_t, int> quante;
    for (const auto n : numeri)
        ++quante[n];
    return quante;
}
