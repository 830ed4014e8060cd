#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Giudizio.h"
#include "Gioco.h"
#include "Regole.h"
#include "ValMigliore.h"

// How a round ended.
enum class TFine { consegnata, scaduta, arresa };

// A round once it is over, as one value: what was played and how, the player's answer
// and time, the judgement, and the best answer with its parts.
struct TRisultatoTurno {
    TGioco gioco;
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = 0;                          // the clock; 0 = none
    std::optional<std::int32_t> grandi;                // large cards chosen; none for the game's own draw
    std::optional<std::chrono::year_month_day> giorno; // the date of a game of the day; none otherwise
    std::string codice;                    // the round's identity in the record, given at its start; empty for none yet

    TFine fine = TFine::arresa;
    std::string risposta;                  // exactly what was submitted; empty for none
    std::optional<std::int64_t> valore;    // the answer's value; none for no answer
    std::int64_t millisecondi = 0;         // the player's time, from the start to the end
    std::int32_t suggerimenti = 0;         // hints asked for during the round
    TGiudizio giudizio;

    TValMigliore migliore;                 // under the round's rules
    std::array<std::string, 4> rapporto;   // the solve run's report of the best answer
    std::size_t soluzioni = 0;             // distinct expressions reaching the best value
};
