#include "Combinazione.h"

TCombinazione InBinario(std::int32_t mask, std::int32_t larghezza)
{
    TCombinazione risultato{std::string(static_cast<std::size_t>(larghezza), '0'), 0};
    for (auto b = larghezza; mask > 0; --b, mask >>= 1) {
        if (mask & 1) {
            risultato.binario[static_cast<std::size_t>(b - 1)] = '1';
            ++risultato.quantiuno;
        }
    }
    return risultato;
}
