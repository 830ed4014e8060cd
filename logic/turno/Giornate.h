#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// How a player stands with the game of the day, from the dates of the day's results.
struct TGiornate {
    std::int64_t giorni = 0;         // dates played, each once
    std::int64_t diFila = 0;         // the run of consecutive dates that reaches oggi or the day before
    std::int64_t diFilaMassimo = 0;  // the longest run
    bool giocatoOggi = false;        // oggi already has its result
};

// date: the dates whose day's result is stored, in any order, repeats allowed.
TGiornate Giornate(std::vector<std::chrono::year_month_day> date, std::chrono::year_month_day oggi);
