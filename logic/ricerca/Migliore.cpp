#include "Migliore.h"

#include "Libere.h"
#include "Sinistra.h"
#include "TempoImpiegato.h"

TValMigliore MiglioreRisposta(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole)
{
    return regole == TRegole::libere ? CercaLibera(numeri, obiettivo) : CercaSinistra(numeri, obiettivo);
}

std::array<std::string, 4> RigheRapporto(const TValMigliore& migliore, std::int32_t obiettivo,
                                         std::int64_t millisecondi, const TSeparatori& separatori)
{
    return {migliore.risultato == obiettivo ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO",
            "operazione: " + migliore.operazione,
            "usando " + std::to_string(migliore.quantinumeriusati)
                + (migliore.quantinumeriusati == 1 ? " numero" : " numeri"),
            "tempo impiegato: " + TestoTempo(millisecondi, separatori) + " secondi"};
}
