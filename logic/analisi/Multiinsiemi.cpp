/*
 * Enumerates every multiset of quanti cards recursively, each value taken at most copieCarte
 * times, summing digits into a base-3 code.
 */
#include "Multiinsiemi.h"

#include <algorithm>

std::vector<TCodice> Multiinsiemi(std::int32_t quanti)
{
    std::vector<TCodice> codici;
    auto aggiungi = [&](auto& self, std::size_t da, std::int32_t restano, TCodice codice) -> void {
        if (restano == 0) {
            codici.push_back(codice);
            return;
        }
        // Values are taken from da upward, each at least once, so every multiset comes out exactly
        // once.
        for (std::size_t s = da; s < quanteSpecie; ++s) {
            for (std::int32_t c = 1; c <= std::min(copieCarte[s], restano); ++c)
                self(self, s + 1, restano - c, codice + c * potenze[s]);
        }
    };
    aggiungi(aggiungi, 0, quanti, 0);
    return codici;
}
