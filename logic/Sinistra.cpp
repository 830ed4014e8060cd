#include "Sinistra.h"

#include <algorithm>
#include <unordered_set>

#include "Gioco.h"
#include "Mappa.h"
#include "Sequenza.h"
#include "Valutazione.h"

TValMigliore CercaSinistra(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo)
{
    TValMigliore migliore;
    for (const auto maschera : sottoinsiemi) {
        std::array<std::int32_t, 6> scelti{};
        const auto insieme = NumeriScelti(CombinazioneDi(maschera), numeri, scelti);
        ValutaNumeri(insieme, maschera, obiettivo, TestoSottoinsieme(insieme), migliore);
    }
    return migliore;
}

namespace {

// For one value: the fewest numbers that reach it, and the first sequence in search
// order that does so with that many.
struct TPrimaSequenza {
    std::int32_t quanti = 7;  // 7: not reached
    std::uint32_t ordine = 0;
    TSequenza sequenza;
};

} // namespace

std::vector<TValMigliore> MappaSinistra(const std::array<std::int32_t, 6>& numeri)
{
    // The solve run keeps the first sequence, in its order, of those nearest the target
    // and among them with the fewest numbers. Per value that is the entry below; per
    // target, the nearer value, then the fewer numbers, then the earlier sequence.
    std::vector<TPrimaSequenza> perValore(valoreMassimo + 1);
    std::uint32_t ordine = 0;
    PercorriSequenze(numeri, [&](const TSequenza& sequenza) {
        ++ordine;
        if (sequenza.valore < 1 || sequenza.valore > valoreMassimo)
            return;
        auto& prima = perValore[static_cast<std::size_t>(sequenza.valore)];
        if (sequenza.quanti < prima.quanti)
            prima = {sequenza.quanti, ordine, sequenza};
    });

    auto migliore = [&](std::int64_t valore) -> const TPrimaSequenza* {
        if (valore < 1 || valore > valoreMassimo)
            return nullptr;
        const auto& prima = perValore[static_cast<std::size_t>(valore)];
        return prima.quanti <= 6 ? &prima : nullptr;
    };

    std::vector<TValMigliore> mappa;
    mappa.reserve(quantiObiettivi);
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo) {
        const TPrimaSequenza* scelta = nullptr;
        for (std::int32_t d = 0; scelta == nullptr && d < obiettivo; ++d) {
            for (const auto* candidata : {migliore(obiettivo - d), migliore(obiettivo + d)}) {
                if (candidata != nullptr
                    && (scelta == nullptr || candidata->quanti < scelta->quanti
                        || (candidata->quanti == scelta->quanti && candidata->ordine < scelta->ordine)))
                    scelta = candidata;
            }
        }
        mappa.push_back(scelta != nullptr ? RispostaDi(scelta->sequenza) : TValMigliore{});
    }
    return mappa;
}

std::vector<std::string> SoluzioniSinistra(const std::array<std::int32_t, 6>& numeri, std::int64_t valore)
{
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
        if (viste.insert(soluzione.testo).second)
            soluzioni.push_back(std::move(soluzione.testo));
    }
    return soluzioni;
}
