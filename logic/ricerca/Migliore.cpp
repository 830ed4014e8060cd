/*
 * Chooses the standard-rules search for libere, otherwise the left-to-right search.
 */
#include "Migliore.h"

#include "Libere.h"
#include "Sinistra.h"

TValMigliore MiglioreRisposta(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole)
{
    return regole == TRegole::libere ? CercaLibera(numeri, obiettivo) : CercaSinistra(numeri, obiettivo);
}
