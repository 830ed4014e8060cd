/*
 * Turns a bit mask into a string of '0' and '1' with its count of ones, then uses that string to
 * pick numbers from six.
 */
#include "Combinazione.h"

TCombinazione InBinario(std::int32_t mask, std::int32_t larghezza)
{
    TCombinazione risultato{std::string(static_cast<std::size_t>(larghezza), '0'), 0};
    // The lowest bit fills the last character: mask 5 with larghezza 6 gives "000101" and
    // quantiuno 2.
    for (auto b = larghezza; mask > 0; --b, mask >>= 1) {
        if (mask & 1) {
            risultato.binario[static_cast<std::size_t>(b - 1)] = '1';
            ++risultato.quantiuno;
        }
    }
    return risultato;
}

std::span<const std::int32_t> NumeriScelti(const TCombinazione& combinazione, const std::array<std::int32_t, 6>& numeri,
                                           std::array<std::int32_t, 6>& scelti)
{
    std::size_t quanti = 0;
    for (std::size_t p = 0; p < numeri.size(); ++p) {
        if (combinazione.binario[p] == '1')
            scelti[quanti++] = numeri[p];
    }
    // The span views the caller's scelti array, so it lasts only as long as that array.
    return std::span<const std::int32_t>(scelti).first(quanti);
}
