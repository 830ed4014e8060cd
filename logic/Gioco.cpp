#include "Gioco.h"

#include <utility>

TGioco EstraiGioco(const TCasuale& casuale)
{
    TGioco gioco;
    gioco.obiettivo = casuale(quantiObiettivi) + obiettivoMinimo;
    // A card dealt is marked −1; no card has that value.
    auto carte = mazzo;
    for (auto& numero : gioco.numeri) {
        std::size_t i = 0;
        do {
            i = static_cast<std::size_t>(casuale(static_cast<std::int32_t>(carte.size())));
        } while (carte[i] == -1);
        numero = std::exchange(carte[i], -1);
    }
    return gioco;
}
