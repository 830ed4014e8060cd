#pragma once

#include <QDateTime>

#include "DatiRegistro.h"

#include <cstdint>

// Longest answer, or best answer's working, a round may carry; the trainer's own are
// far shorter.
inline constexpr qsizetype lunghezzaMassima = 1000;
// A best answer takes at most five steps, so no round gives more hints.
inline constexpr std::int32_t suggerimentiMassimi = 5;
// A clock longer than an hour, or a round longer than a day, is no round of the trainer.
inline constexpr std::int32_t secondiMassimi = 3600;
inline constexpr std::int64_t millisecondiMassimi = 24LL * 3600 * 1000;
// Far beyond any value six cards make, and far from overflowing a distance.
inline constexpr std::int64_t valoreMassimo = std::int64_t{1} << 62;

// Whether partita, read from a file of rounds waiting, is a round this version could
// have played at adesso: its codice, a draw the deck can give, a target in range, the
// points the judge gives for its answer and its hints, an answer of at most lunghezzaMassima
// characters, and sane times. A file is never trusted: anything else is not stored.
bool Plausibile(const TTurnoRegistrato& partita, const QDateTime& adesso);
