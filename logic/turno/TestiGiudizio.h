#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "RisultatoTurno.h"
#include "Separatori.h"

// The headline of a round over: how it ended, with the player's time (in the region's
// form) and points, and the hints asked for: "Obiettivo raggiunto! 10 punti in 23,4 s.",
// "Distanza 2: 5 punti in 9,0 s con 1 suggerimento.", "Tempo scaduto.".
std::string TitoloEsito(const TRisultatoTurno& risultato, const TSeparatori& separatori);

// The result of a round for the player, a line each: the headline, the answer with its
// distance and points (or none), the best answer's report and working, whether the
// answer came as close, and how many expressions reach the best value.
std::vector<std::string> RigheEsito(const TRisultatoTurno& risultato, const TSeparatori& separatori);
// The same with only the first passiMostrati steps of the best answer's working
// revealed, a line each, and nothing else that gives it away; all of it once
// passiMostrati reaches the number of steps.
std::vector<std::string> RigheEsito(const TRisultatoTurno& risultato, const TSeparatori& separatori,
                                    std::size_t passiMostrati);

// The line a player shares after the game of the day: the date, the target, how close
// and how fast (the headline's time), the points and the rules, and nothing of any
// answer, and how many hints it took. E.g. "Numerello, 13/12/2026: 813 raggiunto in 23,4 s,
// 10 punti (regole del gioco)", "…, 5 punti con 2 suggerimenti (regole libere)".
// risultato.giorno must be set.
std::string RigaDaCondividere(const TRisultatoTurno& risultato, const TSeparatori& separatori);
