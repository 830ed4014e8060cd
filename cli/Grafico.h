#pragma once

#include <string>

#include "Regole.h"

struct TStatistiche;

// The chart lives in the module numerello-grafico, which numerello-risolvi loads only
// when asked for a chart: its libraries would slow down every other run.
// Writes into png the weighted share of draws that reach each target exactly, as a
// 1200 × 600 PNG image, its title naming the standard rules when they are the table's;
// leaves it empty when it could not be drawn. programma names the process for Qt.
extern "C" void NumerelloGraficoPng(const TStatistiche& statistiche, TRegole regole, const char* programma,
                                    std::string& png);

// The same chart with two curves on the same axes, the game's rules and the standard
// rules, and a legend naming them.
extern "C" void NumerelloConfrontoPng(const TStatistiche& sinistra, const TStatistiche& libere, const char* programma,
                                      std::string& png);
