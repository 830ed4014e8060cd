/*
 * Counts distinct solutions: under libere rules, the size of what SoluzioniLibere returns;
 * otherwise DistinteSinistra's count.
 */
#include "Distinte.h"

#include "Libere.h"
#include "Sinistra.h"

std::size_t QuanteSoluzioniDistinte(const std::array<std::int32_t, 6>& numeri, std::int64_t valore, TRegole regole)
{
    return regole == TRegole::libere ? SoluzioniLibere(numeri, valore).size() : DistinteSinistra(numeri, valore);
}
