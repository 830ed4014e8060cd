/*
 * Converts subset masks to digit strings and picks out chosen numbers. InBinario writes the lowest
 * bit rightmost. CombinazioneDi and PosizioniDi put the lowest bit first. NumeriScelti reads a
 * six-character description back into the numbers it selects.
 */
#include "Combinazione.h"

TCombinazione InBinario(std::int32_t mask, std::int32_t larghezza)
{
    TCombinazione risultato{std::string(static_cast<std::size_t>(larghezza), '0'), 0};
    // Fills from the right: mask 5 with larghezza 4 gives "0101" with two ones. The loop stops as
    // soon as mask reaches 0.
    for (auto b = larghezza; mask > 0; --b, mask >>= 1) {
        if (mask & 1) {
            risultato.binario[static_cast<std::size_t>(b - 1)] = '1';
            ++risultato.quantiuno;
        }
    }
    return risultato;
}

TCombinazione CombinazioneDi(unsigned maschera)
{
    TCombinazione combinazione{std::string(6, '0'), 0};
    for (std::size_t p = 0; p < 6; ++p) {
        if ((maschera >> p) & 1u) {
            combinazione.binario[p] = '1';
            ++combinazione.quantiuno;
        }
    }
    return combinazione;
}

std::array<bool, 6> PosizioniDi(unsigned maschera)
{
    std::array<bool, 6> posizioni{};
    for (std::size_t p = 0; p < posizioni.size(); ++p)
        posizioni[p] = ((maschera >> p) & 1u) != 0;
    return posizioni;
}

std::span<const std::int32_t> NumeriScelti(const TCombinazione& combinazione, const std::array<std::int32_t, 6>& numeri,
                                           std::array<std::int32_t, 6>& scelti)
{
    std::size_t quanti = 0;
    for (std::size_t p = 0; p < numeri.size(); ++p) {
        if (combinazione.binario[p] == '1')
            scelti[quanti++] = numeri[p];
    }
    // Only the first quanti entries are returned; the span views scelti, so scelti must outlive
    // it.
    return std::span<const std::int32_t>(scelti).first(quanti);
}
