#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "Casuale.h"
#include "Regole.h"
#include "Separatori.h"

class TPartita;
struct TStatistiche;

// What the terminal command takes from where it runs.
struct TAmbiente {
    TSeparatori separatori;
    bool avanzamento = false;  // errore is a terminal: show how long work goes on
    // The chart of the weighted share per target, as PNG data; empty when it could not be drawn.
    std::function<std::string(const TStatistiche&, TRegole)> grafico;
    // Today's date where the command runs, for --giorno without a date.
    std::chrono::year_month_day oggi{};
    // The source of --grandi's draws; the clock-seeded one when empty.
    TCasuale casuale;
};

// numerello-risolvi's arguments, without the program name, options anywhere among them:
//   [OBIETTIVO N1 … N6]           the solve run's report (a drawn game when none)
//   --passi OBIETTIVO N1 … N6     the report, then the working of the best expression
//   --tutte OBIETTIVO N1 … N6     every expression of the value found, then how many
//                                 there are and how many distinct solutions
//   --mappa N1 … N6               the answer for every target 100 … 999
//   --statistiche [--csv FILE] [--grafico FILE]   the table over every draw and target
//   --verifica RISPOSTA OBIETTIVO N1 … N6         a player's answer, scored
//   --grandi N [--passi]          the report of a game drawn with N large cards
//   --giorno [--passi] [AAAA-MM-GG]  the report of the game of the day (today's when
//                                 none); with --passi, the working after either
//   each with [--regole sinistra|libere]; or --help (-h), --version alone.
// Returns the exit status: 0; 1 for an answer that --verifica refuses; 2 after any
// other error written to errore. A wrong call (options, values) writes one line saying
// what is wrong, then one that points to --help, and leaves uscita empty.
int Risolvi(TPartita& partita, std::span<const std::string_view> argomenti, std::ostream& uscita,
            std::ostream& errore, const TAmbiente& ambiente);
