/*
 * Chooses the map of best answers per target: MappaLibera under the standard rules, else
 * MappaSinistra.
 */
#include "Mappa.h"

#include "Libere.h"
#include "Sinistra.h"

std::vector<TValMigliore> MappaObiettivi(const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    return regole == TRegole::libere ? MappaLibera(numeri) : MappaSinistra(numeri);
}
