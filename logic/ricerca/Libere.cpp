/*
 * Thin entries for the standard rules: the best answer and the target map each build a fresh
 * TMotoreLibero, and the solution list a TElencoLibero.
 */
#include "Libere.h"

#include "ElencoLibero.h"
#include "Mappa.h"
#include "MotoreLibero.h"

TValMigliore CercaLibera(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo)
{
    return TMotoreLibero(numeri).Migliore(obiettivo);
}

std::vector<TValMigliore> MappaLibera(const std::array<std::int32_t, 6>& numeri)
{
    return TMotoreLibero(numeri).Mappa(obiettivoMinimo, obiettivoMassimo);
}

std::vector<std::string> SoluzioniLibere(const std::array<std::int32_t, 6>& numeri, std::int64_t valore)
{
    return TElencoLibero(numeri).Soluzioni(valore);
}
