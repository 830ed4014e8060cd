#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

// A round stored, as the summaries read it.
struct TTurnoGiocato {
    std::int32_t obiettivo = 0;
    std::optional<std::int64_t> valore;        // none for no answer
    std::int32_t punti = 0;
    std::int32_t distanzaMigliore = 0;         // how far the best answer lies from the target
    std::optional<std::int64_t> millisecondi;  // the player's time; none where never kept
    // The date whose result the round is; none for any other round.
    std::optional<std::chrono::year_month_day> risultatoDel;
};

// What the rounds played under one rule set say.
struct TRiepilogo {
    std::int64_t partite = 0;
    std::int64_t puntiTotali = 0;
    double puntiMedi = 0;        // 0 with no rounds
    double quotaEsatte = 0;      // 0 … 1
    std::int64_t comeMigliore = 0;  // rounds answered as close as the best answer
    std::int64_t serieAttuale = 0;  // exact answers in a row, up to the last round
    std::int64_t serieMassima = 0;
    std::optional<double> millisecondiMediEsatte;  // none without a timed exact answer
    // Dates whose result (the first round of that date's game) was played under these rules.
    std::int64_t giorni = 0;
    std::int64_t giorniDiFila = 0;         // the run of dates that reaches today or yesterday
    std::int64_t giorniDiFilaMassimo = 0;
    // Rows of an old record whose values lie outside the game (text or absurd numbers
    // where numbers belong): left out of every figure above, and counted here by the record.
    std::int64_t illeggibili = 0;
};

// The summary of turni, in the order played, on the day oggi.
TRiepilogo Riepiloga(std::span<const TTurnoGiocato> turni, std::chrono::year_month_day oggi);

// Whether a round of the game of the day of date giorno (none: another game) is that
// date's result: the first round of a date started is, whenever it ends or is stored;
// every other is practice. primo: the round started first (it holds the date's claim).
bool RisultatoDelGiorno(const std::optional<std::chrono::year_month_day>& giorno, bool primo);
