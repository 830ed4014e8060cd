#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Regole.h"

// The clocks the trainer offers, in seconds; 0 = none.
inline constexpr std::array<std::int32_t, 5> tempiOfferti{30, 45, 60, 90, 0};
inline constexpr std::int32_t tempoPredefinito = 30;

// What the player chose for the next rounds of the trainer.
struct TScelte {
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = tempoPredefinito;  // the clock; 0 = none
    std::optional<std::int32_t> grandi;       // 0 … 4 large numbers; none for the game's own draw
    bool soloRaggiungibili = false;           // a target the rules reach exactly
    bool aPassi = false;                      // the best answer revealed a step at a time
};
