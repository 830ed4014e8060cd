#pragma once

#include <string>

#include "Regole.h"
#include "Separatori.h"

struct TStatistiche;

// The table for people: shares of games solved exactly, overall and by large cards,
// the hardest and easiest targets, the draws that reach every target, the mean
// distance of a miss; numbers with the user's separators.
// regole names the rules the table was computed under, in its heading.
std::string TestoStatistiche(const TStatistiche& statistiche, const TSeparatori& separatori,
                             TRegole regole);

// One row per target: "obiettivo,estrazioni_esatte,quota,quota_pesata", with "." for
// the decimals whatever the region.
std::string CsvStatistiche(const TStatistiche& statistiche);
