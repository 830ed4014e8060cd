/*
 * Picks the map builder by regole, the free one for libere and otherwise the left-to-right one,
 * and reads the exactly reached targets off that map.
 */
#include "Mappa.h"

#include "Libere.h"
#include "Sinistra.h"

std::vector<TValMigliore> MappaObiettivi(const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    return regole == TRegole::libere ? MappaLibera(numeri) : MappaSinistra(numeri);
}

std::vector<std::int32_t> ObiettiviRaggiunti(const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    const auto mappa = MappaObiettivi(numeri, regole);
    std::vector<std::int32_t> raggiunti;
    // A target counts only when its entry's best result equals it; the ascending loop keeps the
    // output in order.
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo) {
        if (mappa[static_cast<std::size_t>(obiettivo - obiettivoMinimo)].risultato == obiettivo)
            raggiunti.push_back(obiettivo);
    }
    return raggiunti;
}
