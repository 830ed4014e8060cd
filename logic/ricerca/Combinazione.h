#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ValMigliore.h"

// One subset of the six positions.
struct TCombinazione {
    std::string binario;         // six "0"/"1" characters; character p is "1" when position p is in
    std::int32_t quantiuno = 0;  // how many "1" characters
};

// mask written as larghezza binary digits, lowest bit rightmost, with its count of ones:
// bit 0 of mask is the last character, so with six digits position p is bit 6 − p, the
// opposite of a maschera (Gioco.h). 0 ≤ mask < 2^larghezza.
TCombinazione InBinario(std::int32_t mask, std::int32_t larghezza);

// The subset maschera (bit p − 1 for position p) as six characters, character p − 1 for
// position p.
TCombinazione CombinazioneDi(unsigned maschera);

// The positions of maschera (bit p − 1 for position p), index p − 1.
std::array<bool, 6> PosizioniDi(unsigned maschera);

// The numbers of the positions combinazione holds, in position order, written into
// scelti; numeri has position p at index p − 1.
std::span<const std::int32_t> NumeriScelti(const TCombinazione& combinazione, const std::array<std::int32_t, 6>& numeri,
                                           std::array<std::int32_t, 6>& scelti);

// Reorders numeri by the permutation index k, 0 ≤ k < size()!. Index 0 is not the
// identity: for (a, b, c) the indices 0 … 5 give cab, cba, bca, acb, bac, abc.
constexpr void Permuta(std::int32_t k, std::span<std::int32_t> numeri)
{
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(numeri.size()); ++i) {
        const auto j = k % i;
        std::swap(numeri[static_cast<std::size_t>(j)], numeri[static_cast<std::size_t>(i - 1)]);
        k /= i;
    }
}
