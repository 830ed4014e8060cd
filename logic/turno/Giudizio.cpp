/*
 * Scores an answer by its distance from the target and caps the score once hints were asked for.
 * It records why the answer earned nothing and whether it came as close as the best answer. The
 * second Giudica only works out the best answer's distance from its value.
 */
#include "Giudizio.h"

#include <algorithm>
#include <cstdlib>

std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore)
{
    if (!valore)
        return 0;
    const auto distanza = std::llabs(*valore - obiettivo);
    // Target 500 and answer 507 give distance 7, which falls in 6 … 10, so 5 points.
    return distanza == 0 ? 10 : distanza <= 5 ? 7 : distanza <= 10 ? 5 : 0;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, std::int64_t distanzaMigliore,
                  std::int32_t suggerimenti)
{
    TGiudizio giudizio;
    if (valore)
        giudizio.distanza = std::llabs(*valore - obiettivo);
    giudizio.punti = Punti(obiettivo, valore);
    giudizio.suggerimenti = std::max(suggerimenti, 0);
    if (giudizio.suggerimenti > 0 && giudizio.punti > puntiConSuggerimenti) {
        giudizio.punti = puntiConSuggerimenti;
        giudizio.limitati = true;
    }
    giudizio.zeroPunti = !valore                ? TZeroPunti::senzaRisposta
                         : giudizio.punti == 0 ? TZeroPunti::troppoLontana
                                               : TZeroPunti::no;
    giudizio.esatta = giudizio.distanza == 0;
    giudizio.distanzaMigliore = distanzaMigliore;
    // Without an answer distanza is empty, so comeMigliore stays false however large
    // distanzaMigliore is.
    giudizio.comeMigliore = giudizio.distanza && *giudizio.distanza <= distanzaMigliore;
    return giudizio;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, const TValMigliore& migliore,
                  std::int32_t suggerimenti)
{
    return Giudica(obiettivo, valore, std::llabs(std::int64_t{migliore.risultato} - obiettivo), suggerimenti);
}
