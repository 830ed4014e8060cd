#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Gioco.h"
#include "ImpostazioniSfida.h"
#include "RisultatoTurno.h"
#include "ValMigliore.h"

// One player's answer in one round of a match: the player's round judged as the trainer
// judges one. Its fine is consegnata when the player handed it in, scaduta when it was
// taken as the round ended (its clock ran out, or the host closed it); its risposta is
// the expression taken, empty for none; its millisecondi run from the round's start to
// the hand-in, the clock at most.
struct TRispostaSfida {
    std::string nome;
    TRisultatoTurno risultato;
};

// A round of a match once over: its game, the best answer under the match's rules,
// and every player's answer in the order of the round's scoreboard (points, then time).
struct TTurnoSfida {
    std::int32_t numero = 0;               // 1 … turni
    TGioco gioco;
    TValMigliore migliore;
    std::vector<TRispostaSfida> risposte;
};

// A player's place in the standing: most points first, ties broken by the smaller
// total time of the answers that scored; equal on both, the same place.
struct TPostoClassifica {
    std::int32_t posizione = 0;            // 1 for the first
    std::string nome;
    std::int32_t punti = 0;
    std::int64_t millisecondi = 0;         // total time of the answers that scored
};

// A match as the record keeps it: its settings, the rounds played and the standing.
struct TRisultatoSfida {
    std::string codice;                    // the room code
    // When the first round started; with codice, the match's identity in the record.
    // None before the first round: the record then takes the match by codice alone.
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> inizio;
    TImpostazioniSfida impostazioni;
    std::optional<std::chrono::year_month_day> giorno;  // the date, for a match on the game of the day
    std::vector<TTurnoSfida> turni;        // the rounds over, in order
    std::vector<TPostoClassifica> classifica;
    bool completa = false;                 // every round was played
};
