#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Combinazione.h"
#include "Gioco.h"

// The four operators, in the order the search tries them.
enum TOperatore : std::uint8_t { piu, meno, per, diviso };

constexpr std::array<char, 4> simboliOperatori{'+', '-', 'x', ':'};

// One step of the running value r with the number x; −1 when the division is not
// exact (or x is 0), the mark that makes a sequence invalid.
constexpr std::int64_t Applica(std::int64_t r, TOperatore operatore, std::int64_t x)
{
    switch (operatore) {
    case piu: return r + x;
    case meno: return r - x;
    case per: return r * x;
    case diviso: return x != 0 && r % x == 0 ? r / x : -1;
    }
    return -1;
}

// "(100 + 2) x 8 - 3": brackets exactly where a multiplicative operator follows a text
// that already holds an operator. operatori has numeri.size() − 1 entries.
std::string TestoEspressione(std::span<const std::int64_t> numeri, std::span<const TOperatore> operatori);

// "/2/3/8/100/ > ": the numbers of a subset in position order, as the text of a
// sequence taken begins.
std::string TestoSottoinsieme(std::span<const std::int32_t> numeri);

// One valid sequence of the search: a subset, an order of its numbers, the operators
// between them and the value, left to right.
struct TSequenza {
    std::int32_t sottoinsieme = 0;          // index in sottoinsiemi (Gioco.h), 0 … 56
    std::int32_t quanti = 0;                // how many numbers, 2 … 6
    std::array<std::int32_t, 6> insieme{};  // the subset's numbers in position order
    std::array<std::int32_t, 6> numeri{};   // the same numbers in slot order
    std::array<TOperatore, 5> operatori{};
    std::int64_t valore = 0;
};

// "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813", as the solve run writes its best expression.
std::string TestoOperazione(const TSequenza& sequenza);

// The sequence as the solve run reports it: its value, text, count, positions and working.
TValMigliore RispostaDi(const TSequenza& sequenza);

namespace dettaglio {

template <class Visita>
void Discendi(TSequenza& sequenza, std::int32_t t, std::int64_t r, Visita& visita)
{
    if (t == sequenza.quanti) {
        sequenza.valore = r;
        visita(std::as_const(sequenza));
        return;
    }
    const std::int64_t x = sequenza.numeri[static_cast<std::size_t>(t)];
    for (const TOperatore operatore : {piu, meno, per, diviso}) {
        const std::int64_t valore = Applica(r, operatore, x);
        if (valore == -1)  // every longer sequence with this start is invalid too
            continue;
        sequenza.operatori[static_cast<std::size_t>(t - 1)] = operatore;
        Discendi(sequenza, t + 1, valore, visita);
    }
}

} // namespace dettaglio

// Calls visita(const TSequenza&) for every valid sequence of the six numbers (position
// p at index p − 1), in the solve run's order: subsets in the order of sottoinsiemi, orders in
// Permuta order, operators as an odometer with the last turning fastest. Invalid
// sequences are skipped with everything that starts like them; values of any sign
// are visited.
template <class Visita>
void PercorriSequenze(const std::array<std::int32_t, 6>& numeri, Visita&& visita)
{
    TSequenza sequenza;
    for (const auto maschera : sottoinsiemi) {
        const auto combinazione = CombinazioneDi(maschera);
        const auto quanti = NumeriScelti(combinazione, numeri, sequenza.insieme).size();
        sequenza.quanti = combinazione.quantiuno;
        std::int32_t ordini = 1;
        for (std::int32_t i = 2; i <= sequenza.quanti; ++i)
            ordini *= i;
        for (std::int32_t k = 0; k < ordini; ++k) {
            sequenza.numeri = sequenza.insieme;
            Permuta(k, std::span(sequenza.numeri).first(quanti));
            dettaglio::Discendi(sequenza, 1, sequenza.numeri[0], visita);
        }
        ++sequenza.sottoinsieme;
    }
}
