#pragma once

#include <cstdint>

#include "Casuale.h"
#include "Gioco.h"

// How many of the four large cards a draw takes, when the player chooses.
constexpr std::int32_t grandiMassimi = 4;

// A draw with grandi (0 … 4) large cards chosen: the target as the game draws it, then
// grandi different cards of 25, 50, 75, 100 and 6 − grandi of the twenty small ones,
// every card of each kind equally likely. The large cards take the first positions, as
// they are laid out on the board.
TGioco EstraiConGrandi(const TCasuale& casuale, std::int32_t grandi);
