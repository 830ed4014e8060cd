#pragma once

#include <string>

struct TStatistiche;

// The weighted share of draws that reach each target exactly, as a 1200 × 600 PNG
// image; empty when it could not be made. programma names the process for Qt.
std::string GraficoPng(const TStatistiche& statistiche, const char* programma);
