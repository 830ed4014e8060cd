#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The answer rules written out a second time, from scratch and in another way
// than LeggiNumero, so that the fuzzers can tell a slip in either.
// Texts up to lunghezzaModello characters: its matcher recurses once a character.
inline constexpr std::size_t lunghezzaModello = 4096;
std::int32_t ModelloLettura(std::string_view testo);
bool ModelloObiettivo(std::int32_t valore);  // 100 … 999
bool ModelloNumero(std::int32_t valore);     // a card: 1 … 10, 25, 50, 75, 100
