/*
 * Builds the four report lines for a best answer: the headline, the operation, the count of
 * numbers used and the time. RicercaCronometrata times a search with the injected clock and then
 * formats its report.
 */
#include "Rapporto.h"

#include <algorithm>

#include "TempoImpiegato.h"

std::array<std::string, 4> RigheRapporto(const TValMigliore& migliore, std::int32_t obiettivo,
                                         std::int64_t millisecondi, const TSeparatori& separatori)
{
    // The headline depends only on whether the best result equals the target; numero is singular
    // for exactly 1 number.
    return {migliore.risultato == obiettivo ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO",
            "operazione: " + migliore.operazione,
            "usando " + std::to_string(migliore.quantinumeriusati)
                + (migliore.quantinumeriusati == 1 ? " numero" : " numeri"),
            "tempo impiegato: " + TestoTempo(millisecondi, separatori) + " secondi"};
}

TRicercaCronometrata RicercaCronometrata(const std::function<TValMigliore()>& cerca, std::int32_t obiettivo,
                                         const TSeparatori& separatori, const TOrologio& orologio)
{
    // The clock is read just before and just after cerca, so the time covers the search alone, not
    // the formatting.
    const auto inizio = orologio();
    TRicercaCronometrata ricerca;
    ricerca.migliore = cerca();
    // A clock that is not steady must not print a negative time.
    const auto millisecondi = std::max<std::int64_t>(orologio() - inizio, 0);
    // The clamped time goes into the report, so a clock stepping backwards prints 0 at worst.
    ricerca.righe = RigheRapporto(ricerca.migliore, obiettivo, millisecondi, separatori);
    return ricerca;
}
