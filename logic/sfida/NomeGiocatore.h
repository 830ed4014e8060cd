#pragma once

#include <string>
#include <string_view>

// A name as a player typed it, read: the name kept, or why it is refused.
struct TNomeGiocatore {
    std::string nome;    // without the spaces at either end
    std::string motivo;  // empty when the name is taken; otherwise one Italian sentence
};

// Reads testo as a player's name: spaces at either end dropped, then nomeMinimo …
// nomeMassimo characters (code points) of well-formed UTF-8, none a control character,
// a line or paragraph separator or a mark that turns the direction of the text (which
// would scramble the lines of everyone else on the scoreboard).
TNomeGiocatore LeggiNome(std::string_view testo);

// Whether two names read as one on the scoreboard: letter case ignored for the Latin,
// Greek and Cyrillic alphabets; the same code points otherwise.
bool StessoNome(std::string_view primo, std::string_view secondo);
