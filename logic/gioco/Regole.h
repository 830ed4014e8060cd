#pragma once

#include <optional>
#include <string_view>

// Which expressions a game allows. sinistra: the game's own rules, two or more numbers
// read strictly left to right. libere: the usual rules of the numbers round, one or
// more numbers with any brackets, every step a positive whole number.
enum class TRegole { sinistra, libere };

// "sinistra" or "libere", as the terminal and the record write them.
std::string_view NomeRegole(TRegole regole);
std::optional<TRegole> LeggiRegole(std::string_view nome);
