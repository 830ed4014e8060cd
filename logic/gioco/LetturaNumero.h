#pragma once

#include <cstdint>
#include <string_view>

// Reads a number typed in a dialog (the target or one of the six) as an integer:
// leading blanks, an optional "+" or "-", then decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X", and nothing after them. Every other text, a decimal value outside the 32-bit
// signed range and a hexadecimal value wider than 32 bits read 0. Unsigned
// hexadecimal digits give the 32-bit pattern, so "$FFFFFFFF" reads −1; after "-"
// the value must lie in −2^31 … 0, so "-$FFFFFFFF" reads 0.
std::int32_t LeggiNumero(std::string_view testo);

// True for the values a number of the game may take: those of the deck, 1 … 10, 25,
// 50, 75, 100.
bool NumeroAmmesso(std::int32_t valore);

// True for the values the target may take: 100 … 999.
bool ObiettivoAmmesso(std::int32_t valore);
