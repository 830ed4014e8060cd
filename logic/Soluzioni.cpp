/*
 * Lists every distinct expression that reaches valore, fewest numbers first. Under the standard
 * rules the work goes to SoluzioniLibere. Otherwise each sequence PercorriSequenzе visits that
 * equals valore is kept with its count and text, sorted by count, and stripped of repeated texts.
 */
#include "Soluzioni.h"

#include <algorithm>
#include <unordered_set>

#include "Libere.h"
#include "Sequenza.h"

std::vector<std::string> TutteLeSoluzioni(const std::array<std::int32_t, 6>& numeri, std::int64_t valore,
                                          TRegole regole)
{
    if (regole == TRegole::libere)
        return SoluzioniLibere(numeri, valore);
    struct TSoluzione {
        std::int32_t quanti;
        std::string testo;
    };
    std::vector<TSoluzione> trovate;
    PercorriSequenze(numeri, [&](const TSequenza& sequenza) {
        if (sequenza.valore == valore)
            trovate.push_back({sequenza.quanti, TestoOperazione(sequenza)});
    });
    // Found in search order; stable, so that order stays within each count.
    std::stable_sort(trovate.begin(), trovate.end(),
                     [](const TSoluzione& a, const TSoluzione& b) { return a.quanti < b.quanti; });

    std::vector<std::string> soluzioni;
    std::unordered_set<std::string> viste;
    for (auto& soluzione : trovate) {
        // insert fails on a text already seen, so only the first copy survives: the one with the
        // fewest numbers, earliest in search order.
        if (viste.insert(soluzione.testo).second)
            soluzioni.push_back(std::move(soluzione.testo));
    }
    // Empty when no sequence reaches valore.
    return soluzioni;
}
