#include "Mappa.h"

#include "Libere.h"
#include "Sequenza.h"

namespace {

// For one value: the fewest numbers that reach it, and the first sequence in search
// order that does so with that many.
struct TPrimaSequenza {
    std::int32_t quanti = 7;  // 7: not reached
    std::uint32_t ordine = 0;
    TSequenza sequenza;
};

} // namespace

std::vector<TValMigliore> MappaObiettivi(const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    if (regole == TRegole::libere)
        return MappaLibera(numeri);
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
    mappa.reserve(obiettivoMassimo - obiettivoMinimo + 1);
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
        TValMigliore risposta;
        if (scelta != nullptr)
            risposta = {static_cast<std::int32_t>(scelta->sequenza.valore), TestoOperazione(scelta->sequenza),
                        scelta->quanti};
        mappa.push_back(std::move(risposta));
    }
    return mappa;
}
