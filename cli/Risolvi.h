#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "TempoImpiegato.h"

class TPartita;

// numerello-risolvi [OBIETTIVO N1 N2 N3 N4 N5 N6 | --help], without the program
// name. Sets the game from the arguments (or draws one when there are none), runs
// the search on partita and prints its report. Returns the exit status: 0, or 2
// after an error written to errore, with nothing written to uscita.
int Risolvi(TPartita& partita, std::span<const std::string_view> argomenti,
            std::ostream& uscita, std::ostream& errore, const TSeparatori& separatori);
