#include "Sinistra.h"

#include <algorithm>
#include <unordered_set>

#include "Gioco.h"
#include "Mappa.h"
#include "ScritturaLibera.h"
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

// A left-to-right expression as the standard rules write it once the rules of signs
// have removed its brackets: each step either extends the chain of its own family
// (+ and − one, x and : the other) or closes the chain so far into one term of a new
// chain. The number on the right of a step is always a single number, so nothing else
// is ever flattened.
std::string FormaSenzaParentesi(const TSequenza& sequenza)
{
    char famiglia = 0;  // 0: a number alone so far
    std::vector<TTermine> diretti;
    std::vector<TTermine> inversi;
    std::int64_t valore = sequenza.numeri[0];
    diretti.push_back({valore, std::to_string(valore)});
    for (std::int32_t t = 1; t < sequenza.quanti; ++t) {
        const auto operatore = sequenza.operatori[static_cast<std::size_t>(t - 1)];
        const std::int64_t x = sequenza.numeri[static_cast<std::size_t>(t)];
        const char sua = operatore == piu || operatore == meno ? '+' : 'x';
        if (famiglia != sua) {
            TTermine chiusa{valore, famiglia == 0 ? diretti.front().testo : ScriviCatena(famiglia, diretti, inversi)};
            diretti = {std::move(chiusa)};
            inversi.clear();
            famiglia = sua;
        }
        (operatore == piu || operatore == per ? diretti : inversi).push_back({x, std::to_string(x)});
        valore = Applica(valore, operatore, x);
    }
    return ScriviCatena(famiglia, std::move(diretti), std::move(inversi));
}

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

std::size_t DistinteSinistra(const std::array<std::int32_t, 6>& numeri, std::int64_t valore)
{
    std::unordered_set<std::string> forme;
    PercorriSequenze(numeri, [&](const TSequenza& sequenza) {
        if (sequenza.valore == valore)
            forme.insert(FormaSenzaParentesi(sequenza));
    });
    return forme.size();
}
