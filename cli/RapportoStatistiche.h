#pragma once

#include <string>

#include "Separatori.h"

struct TStatistiche;

// The table for people: shares of games solved exactly, overall and by large cards,
// the hardest and easiest targets, the draws that reach every target, the mean
// distance of a miss; numbers with the user's separators.
std::string TestoStatistiche(const TStatistiche& statistiche, const TSeparatori& separatori);

// One row per target: "obiettivo,estrazioni_esatte,quota,quota_pesata", with "." for
// the decimals whatever the region.
std::string CsvStatistiche(const TStatistiche& statistiche);
