/*
 * Scores how close an expression's value comes to the target.
 */
#include "Espressione.h"

#include <cstdlib>

// Placeholder until the reader lands.
TLettura LeggiEspressione(std::string_view, const std::array<std::int32_t, 6>&, TRegole)
{
    TLettura lettura;
    lettura.problema = "non ancora disponibile";
    return lettura;
}

std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore)
{
    if (!valore)
        return 0;
    const auto distanza = std::llabs(*valore - obiettivo);
    // Target 500 and value 493 are 7 apart, so the score is 5.
    return distanza == 0 ? 10 : distanza <= 5 ? 7 : distanza <= 10 ? 5 : 0;
}
