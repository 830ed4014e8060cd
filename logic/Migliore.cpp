/*
 * Finds the best answer for one target and formats its four report lines. Under the standard rules
 * the search goes to CercaLibera. Otherwise every subset of two or more of the six numbers is
 * evaluated in mask order, each ValutaNumeri call working on the same migliore.
 */
#include "Migliore.h"

#include <span>

#include "Libere.h"
#include "Sequenza.h"
#include "TempoImpiegato.h"
#include "Valutazione.h"

TValMigliore MiglioreRisposta(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole)
{
    if (regole == TRegole::libere)
        return CercaLibera(numeri, obiettivo);
    // The solve run's subsets in table order: InBinario's masks 1 … 63 with two or more ones.
    TValMigliore migliore;
    // Of the 63 masks, the 6 with a single one are skipped, leaving 57 subsets.
    for (std::int32_t mask = 1; mask <= 63; ++mask) {
        const auto combinazione = InBinario(mask, 6);
        if (combinazione.quantiuno < 2)
            continue;
        std::array<std::int32_t, 6> scelti{};
        const auto insieme = NumeriScelti(combinazione, numeri, scelti);
        ValutaNumeri(insieme, obiettivo, TestoSottoinsieme(insieme), migliore);
    }
    return migliore;
}

std::array<std::string, 4> RigheRapporto(const TValMigliore& migliore, std::int32_t obiettivo,
                                         std::int64_t millisecondi, const TSeparatori& separatori)
{
    // "TROVATO!" only on an exact hit; a count of 1 takes "numero", any other "numeri".
    return {migliore.risultato == obiettivo ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO",
            "operazione: " + migliore.operazione,
            "usando " + std::to_string(migliore.quantinumeriusati)
                + (migliore.quantinumeriusati == 1 ? " numero" : " numeri"),
            "tempo impiegato: " + TestoTempo(millisecondi, separatori) + " secondi"};
}
