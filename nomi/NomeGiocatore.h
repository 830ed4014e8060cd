#pragma once

#include <string>
#include <string_view>

#include "RegoleNomi.h"

// Reads testo as a player's name. Every kind of space (the no-break one, the wide ones,
// and the blank Hangul fillers such as U+3164) is dropped at either end and a run of them
// inside becomes one plain space; then the name must be nomeMinimo … nomeMassimo
// characters (code points) of well-formed UTF-8 with at least one letter or digit, and
// none of: a control or format character (a zero-width joiner only inside an emoji or
// between letters, tag characters only in a flag), a line or paragraph separator, a mark
// that turns the direction of the text, more than segniMassimi combining marks on one
// character, or letters of two scripts (one script plus digits is fine; Japanese and
// Korean count as one script each with the Han characters they use).
TNomeGiocatore LeggiNome(std::string_view testo);

// Whether two names look the same on the scoreboard: compared after the spaces are
// dealt with as LeggiNome does, NFKC normalisation and case folding (so full-width
// letters, decomposed accents and invisible characters make no other name).
bool StessoNome(std::string_view primo, std::string_view secondo);

// The two above, for a match.
TRegoleNomi RegoleNomi();
