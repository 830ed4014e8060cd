#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Partita.h"
#include "VistaMuta.h"

// A game with this target and these numbers, set through the edits as the window sets
// them; its random source is never asked.
inline TPartita PartitaCon(std::int32_t obiettivo, const std::array<std::int32_t, 6>& numeri)
{
    TPartita partita([](std::int32_t) { return 0; });
    partita.ImpostaObiettivo(std::to_string(obiettivo));
    for (std::int32_t p = 1; p <= 6; ++p)
        partita.ImpostaNumero(p, std::to_string(numeri[static_cast<std::size_t>(p - 1)]));
    return partita;
}

// The whole solve run of the game's numbers for obiettivo, shown nowhere.
inline const TValMigliore& CercaPer(TPartita& partita, std::int32_t obiettivo)
{
    partita.ImpostaObiettivo(std::to_string(obiettivo));
    TVistaMuta vista;
    partita.CercaSoluzione(vista, {});
    return partita.valmigliore();
}
