#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Passo.h"

// One term of a sum or one factor of a product, as written.
struct TTermine {
    std::int64_t valore = 0;
    std::string testo;  // "100", "75 x 3", "100 + 6"
};

// A term with its working, as FormaCatena gives it: empty for a number.
struct TTermineLavorato {
    std::int64_t valore = 0;
    std::string testo;
    std::vector<TPasso> passi;
};

// A chain of one family with its brackets removed by the rules of signs: famiglia '+'
// adds diretti and subtracts inversi, famiglia 'x' multiplies by diretti and divides by
// inversi. Written as the usual precedence reads it: diretti, then inversi, each group
// in decreasing value (equal values by text), a sum inside a product in brackets. When
// the chain's value is a positive whole number, every step read left to right is one
// too: the sum of diretti only falls towards the value, and their product is the value
// times every divisor still to come. diretti holds at least one term.
std::string ScriviCatena(char famiglia, std::vector<TTermine> diretti, std::vector<TTermine> inversi);

// The chain of value valore written as ScriviCatena writes it, with its working in the
// order the usual precedence reads the text: each term's own steps, then the step that
// takes it into the running value. The terms' passi must be filled the same way.
TTermineLavorato FormaCatena(std::int64_t valore, char famiglia, std::vector<TTermineLavorato> diretti,
                             std::vector<TTermineLavorato> inversi);
