#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Combinazione.h"
#include "Passo.h"
#include "Regole.h"

// Points as on television: 10 for the target, 7 for 1 … 5 away, 5 for 6 … 10 away,
// 0 otherwise or for no answer.
std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore);

// An answer judged against the best answer of its game.
struct TGiudizio {
    std::optional<std::int64_t> distanza;  // from the target; none for no answer
    std::int32_t punti = 0;
    bool esatta = false;                   // the answer is the target
    std::int64_t distanzaMigliore = 0;     // of the best answer from the target
    bool comeMigliore = false;             // the answer came as close as the best; never for no answer
};

// The answer of value valore (none: no answer) for obiettivo, against a best answer
// distanzaMigliore away from it.
TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, std::int64_t distanzaMigliore);

// The same against the best answer itself.
TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, const TValMigliore& migliore);

// How a round of the trainer ended, and what the best answer was.
struct TEsito {
    std::string risposta;                   // exactly what was submitted; empty for none
    std::optional<std::int64_t> valore;     // the answer's value; none for no answer
    std::optional<std::int64_t> distanza;   // from the target; none for no answer
    std::int32_t punti = 0;
    bool scaduto = false;                   // the round ended with the clock
    std::int64_t millisecondi = 0;          // the player's time, from the start to the end
    TValMigliore migliore;                  // under the round's rules
    std::int64_t distanzaMigliore = 0;
    std::array<std::string, 4> rapporto;    // the solve run's report of the best answer
    bool comeMigliore = false;              // the answer came as close as the best
    std::size_t soluzioni = 0;              // distinct expressions reaching the best value
};

// The result of a round under regole, for the player, a line each: a headline with the
// player's time (how the round ended, the points), the answer with its distance and
// points (or none), the best answer's report and working, whether the answer came as
// close, and how many expressions reach the best value.
std::vector<std::string> RigheEsito(const TEsito& esito, TRegole regole);
// The same with only the first passiMostrati steps of the best answer's working
// revealed, a line each, and nothing else that gives it away; all of it once
// passiMostrati reaches the number of steps.
std::vector<std::string> RigheEsito(const TEsito& esito, TRegole regole, std::size_t passiMostrati);

// "23,4 s": the time in tenths of a second, cut rather than rounded, as a stopwatch shows it.
std::string TestoDurata(std::int64_t millisecondi);

// The line a player shares after the game of the day of data: the target, how close and
// how fast, the points and the rules, and nothing of any answer. E.g.
// "Numerello, 13/12/2026: 813 raggiunto in 23 s, 10 punti (regole del gioco)".
std::string RigaDaCondividere(std::chrono::year_month_day data, std::int32_t obiettivo, const TEsito& esito,
                              TRegole regole);
