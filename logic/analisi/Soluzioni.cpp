/*
 * Lists every solution of valore from the six numbers, under the free rules or else left-to-right.
 */
#include "Soluzioni.h"

#include "Libere.h"
#include "Sinistra.h"

std::vector<std::string> TutteLeSoluzioni(const std::array<std::int32_t, 6>& numeri, std::int64_t valore,
                                          TRegole regole)
{
    return regole == TRegole::libere ? SoluzioniLibere(numeri, valore) : SoluzioniSinistra(numeri, valore);
}
