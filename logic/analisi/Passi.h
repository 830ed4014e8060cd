#pragma once

#include <string_view>
#include <vector>

#include "Passo.h"
#include "Regole.h"

// The working of an operazione text as the analyses write it under regole
// ("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"): the expression read by the player's
// reader with the numbers between the slashes, each of which it must use, and worth
// the value after "=", one step per operator in the order the steps are worked out.
// Empty for a text of any other form. Under the game's rules the value may be of any
// sign, as the search visits sequences of every value.
std::vector<TPasso> Passi(std::string_view operazione, TRegole regole);
