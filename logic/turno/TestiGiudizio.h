#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RisultatoTurno.h"
#include "Separatori.h"

// The headline of a round over: how it ended, with the player's time (in the region's
// form) and points, and the hints asked for: "Obiettivo raggiunto! 10 punti in 23,4 s.",
// "Distanza 2: 5 punti in 9,0 s con 1 suggerimento.", "Tempo scaduto.".
std::string TitoloEsito(const TRisultatoTurno& risultato, const TSeparatori& separatori);

// The verdict's first line when an answer not exact came as close as the best answer.
inline constexpr char rigaMigliorePossibile[] = "La migliore possibile!";

// The verdict in plain words: the headline, then what the answer earned, and when it
// earned nothing, why; before both, rigaMigliorePossibile when no answer could have come
// closer. scritto and problema: the text typed when the round ended and why it could not
// be read ("«100 x 8 +» non vale come risposta. …"). titoloAltro, when not empty: the
// headline in place of the round's own (a match's round its host closed).
std::vector<std::string> RigheVerdetto(const TRisultatoTurno& risultato, const std::string& scritto,
                                       const std::string& problema, const TSeparatori& separatori,
                                       const std::string& titoloAltro = {});

// Below the verdict, a line each: the answer with its distance and points (or none),
// the best answer's first passiMostrati steps and how many are left, whether the answer
// came as close, and how many distinct solutions reach the best value. None of the
// solve run's own lines: those belong to the main window and the terminal.
std::vector<std::string> RigheEsito(const TRisultatoTurno& risultato, std::size_t passiMostrati);

// The line a player shares after the game of the day: the game's number and date, the
// target, how close and how fast (the headline's time), the points, how many hints it
// took, the run of days when known, and the rules; nothing of any answer. E.g.
// "Numerello n. 347, 13/12/2026: 813 raggiunto in 23,4 s, 10 punti, 3 giorni di fila
// (regole del gioco)", "…, 5 punti con 2 suggerimenti (regole libere)". The number is
// left out for a date before the first numbered one. risultato.giorno must be set.
// allenamento: a practice round of that date, which says so after the date
// ("Numerello n. 347, 13/12/2026, allenamento: …") and never gives a run.
std::string RigaDaCondividere(const TRisultatoTurno& risultato, const TSeparatori& separatori,
                              bool allenamento = false, std::optional<std::int64_t> diFila = std::nullopt);
