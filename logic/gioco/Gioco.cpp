/*
 * Deals games from a TCasuale. The target is casuale(900) shifted into 100 … 999, and cards come
 * from the deck without repeats, either by redrawing until an undealt card comes up or by picking
 * from a shrinking list.
 */
#include "Gioco.h"

#include <algorithm>
#include <utility>
#include <vector>

TGioco EstraiGioco(const TCasuale& casuale)
{
    TGioco gioco;
    gioco.obiettivo = casuale(quantiObiettivi) + obiettivoMinimo;
    // A card dealt is marked −1; no card has that value.
    auto carte = mazzo;
    for (auto& numero : gioco.numeri) {
        std::size_t i = 0;
        // Redrawing over all 24 places keeps every undealt card equally likely.
        do {
            i = static_cast<std::size_t>(casuale(static_cast<std::int32_t>(carte.size())));
        } while (carte[i] == -1);
        numero = std::exchange(carte[i], -1);
    }
    return gioco;
}

namespace {

// Takes quanti different cards of carte, each equally likely, into numeri from da.
void Prendi(const TCasuale& casuale, std::vector<std::int32_t> carte, std::int32_t quanti,
            std::array<std::int32_t, 6>& numeri, std::size_t da)
{
    for (std::int32_t i = 0; i < quanti; ++i) {
        const auto scelta = static_cast<std::size_t>(casuale(static_cast<std::int32_t>(carte.size())));
        numeri[da + static_cast<std::size_t>(i)] = carte[scelta];
        carte.erase(carte.begin() + static_cast<std::ptrdiff_t>(scelta));
    }
}

} // namespace

TGioco EstraiConGrandi(const TCasuale& casuale, std::int32_t grandi)
{
    // With grandi 2, positions 1–2 take two of the last four cards, and positions 3–6 take four of
    // the other twenty.
    grandi = std::clamp(grandi, 0, grandiMassimi);
    TGioco gioco;
    gioco.obiettivo = casuale(quantiObiettivi) + obiettivoMinimo;
    const auto primaGrande = mazzo.end() - grandiMassimi;
    Prendi(casuale, {primaGrande, mazzo.end()}, grandi, gioco.numeri, 0);
    Prendi(casuale, {mazzo.begin(), primaGrande}, 6 - grandi, gioco.numeri, static_cast<std::size_t>(grandi));
    return gioco;
}
