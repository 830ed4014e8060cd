#pragma once

#include <functional>
#include <string>
#include <string_view>

// A name as a player typed it, read: the name kept, or why it is refused.
struct TNomeGiocatore {
    std::string nome;    // as it is kept and shown
    std::string motivo;  // empty when the name is taken; otherwise one Italian sentence
};

// How a match reads and compares its players' names. Unicode's rules (normalisation,
// scripts, invisible code points) come from a library the game does not link, so the
// front end hands them in, as it hands in the clock.
struct TRegoleNomi {
    std::function<TNomeGiocatore(std::string_view testo)> leggi;
    // Whether two names look the same on the scoreboard.
    std::function<bool(std::string_view primo, std::string_view secondo)> stesso;
};
