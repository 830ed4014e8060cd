#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Gioco.h"

// A game typed on a command line, as both programs take it.

// A game read from its values, or the first value refused.
struct TGiocoLetto {
    std::optional<TGioco> gioco;  // when every value is accepted
    std::string_view rifiutato;   // otherwise: the first value refused, as typed
};

// valori: the target then the six numbers (seven values), or the six numbers alone,
// the target then left 0. Each read as LeggiNumero reads it (decimal, or hexadecimal
// after "$", "x", "0x"; a sign), the target within 100 … 999, each number one of the
// deck's. Any other count of values gives no game and nothing refused.
TGiocoLetto LeggiGioco(std::span<const std::string_view> valori);

// The count of large numbers a draw takes: one digit 0 … 4, nothing else ("04" and
// "+1" are refused).
std::optional<std::int32_t> LeggiGrandi(std::string_view testo);

// True for an argument that starts with "-" and still reads as a number ("-5", "-$8",
// "-x64", "-X1"): a value, for the reader to accept or refuse, never an option.
bool NumeroConSegno(std::string_view argomento);
