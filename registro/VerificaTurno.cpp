#include "VerificaTurno.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "ColonneRegistro.h"
#include "Gioco.h"
#include "Giudizio.h"

namespace {

// Six numbers that one draw of the deck deals: no card more often than the deck holds it.
bool DalMazzo(const std::array<std::int32_t, 6>& numeri)
{
    std::array<std::int32_t, quanteSpecie> usate{};
    for (const std::int32_t numero : numeri) {
        const auto specie = std::find(specieCarte.begin(), specieCarte.end(), numero);
        if (specie == specieCarte.end())
            return false;
        const auto indice = static_cast<std::size_t>(std::distance(specieCarte.begin(), specie));
        if (++usate[indice] > copieCarte[indice])
            return false;
    }
    return true;
}

std::int32_t Grandi(const std::array<std::int32_t, 6>& numeri)
{
    const std::int32_t piccolo = specieCarte[primaSpecieGrande - 1];
    return static_cast<std::int32_t>(
        std::count_if(numeri.begin(), numeri.end(), [piccolo](std::int32_t numero) { return numero > piccolo; }));
}

} // namespace

bool Plausibile(const TTurnoRegistrato& partita, const QDateTime& adesso)
{
    if (!CodiceValido(partita.codice) || !partita.quando.isValid() || partita.quando.date().year() < 2000
        || partita.quando > adesso.addDays(1))
        return false;
    // The clock, the target, the answer's value, the best's distance and the times.
    if (!NelDominio(partita) || !DalMazzo(partita.numeri))
        return false;
    if (partita.grandi && (*partita.grandi < 0 || *partita.grandi > grandiMassimi
                           || *partita.grandi != Grandi(partita.numeri)))
        return false;
    if (partita.risposta.size() > lunghezzaMassima || partita.migliore.size() > lunghezzaMassima)
        return false;
    // The best answer is the closest the draw allows: no answer comes closer.
    if (partita.valore
        && (partita.risposta.isEmpty() || std::llabs(*partita.valore - partita.obiettivo) < partita.distanzaMigliore))
        return false;
    if (partita.suggerimenti < 0 || partita.suggerimenti > suggerimentiMassimi)
        return false;
    return partita.punti
        == Giudica(partita.obiettivo, partita.valore, partita.distanzaMigliore, partita.suggerimenti).punti;
}
