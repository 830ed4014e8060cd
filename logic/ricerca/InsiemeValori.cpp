/*
 * Emptying zeroes only the recorded slots; growing doubles the table and reinserts every old
 * value.
 */
#include "InsiemeValori.h"

void TInsiemeValori::Svuota()
{
    for (const auto i : occupati)
        posti[i] = 0;
    occupati.clear();
}

void TInsiemeValori::Cresci()
{
    std::vector<std::int64_t> vecchi(posti.size() * 2);
    vecchi.swap(posti);
    occupati.clear();
    for (const auto valore : vecchi) {
        if (valore != 0)
            Inserisci(valore);
    }
}
