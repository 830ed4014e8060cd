#pragma once

#include <cstdint>
#include <optional>

#include "Regole.h"
#include "Scelte.h"

// The fewest and most rounds a match can have.
inline constexpr std::int32_t turniMinimi = 1;
inline constexpr std::int32_t turniMassimi = 20;
// The most players a room takes.
inline constexpr std::int32_t giocatoriMassimi = 100;
// A name's length, in characters.
inline constexpr std::int32_t nomeMinimo = 1;
inline constexpr std::int32_t nomeMassimo = 20;
// The most combining marks on one character of a name (Vietnamese needs two).
inline constexpr std::int32_t segniMassimi = 2;

// What the host chose for a match before its first round.
struct TImpostazioniSfida {
    std::int32_t turni = 5;                   // turniMinimi … turniMassimi
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = tempoPredefinito;  // one of tempiOfferti; 0 = no clock, the host ends each round
    std::optional<std::int32_t> grandi;       // 0 … 4 large numbers; none for the game's own draw
    bool delGiorno = false;                   // one round on the game of the day; turni and grandi ignored
};
