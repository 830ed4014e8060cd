#include "Valutazione.h"

#include <array>
#include <bit>
#include <limits>
#include <string>

namespace {

constexpr std::array<char, 4> simboli{'+', '-', 'x', ':'};
enum Operatore : unsigned { piu, meno, per, diviso };

constexpr int Fattoriale(int n)
{
    return n <= 1 ? 1 : n * Fattoriale(n - 1);
}

// The orders of Permuta for n numbers, as indices into the numbers, computed at
// compile time so that the search only copies numbers.
template <int N>
constexpr auto OrdiniPermuta()
{
    std::array<std::array<std::int32_t, N>, Fattoriale(N)> ordini{};
    for (int k = 0; k < Fattoriale(N); ++k) {
        for (int i = 0; i < N; ++i)
            ordini[k][i] = i;
        Permuta(k, ordini[k]);
    }
    return ordini;
}

// Exact division by a fixed divisor without a division instruction: the divisor is
// 2^spostamento × an odd factor. r is divisible by it when its low bits are zero and
// the odd part of r times the factor's inverse modulo 2^64, read as signed, lies
// within ±limite; that product is then the quotient.
struct TDivisore {
    // By default, and for x ≤ 0 (no number of the game), no division is exact: with a
    // zero inverse the test reads limite ≤ 2 × limite mod 2^64, false for this limite.
    std::uint64_t maschera = 0;
    int spostamento = 0;
    std::uint64_t inverso = 0;
    std::uint64_t limite = (std::uint64_t{1} << 63) + 1;

    constexpr TDivisore() = default;
    explicit constexpr TDivisore(std::int64_t x)
    {
        if (x <= 0)
            return;
        const auto ux = static_cast<std::uint64_t>(x);
        spostamento = std::countr_zero(ux);
        maschera = (std::uint64_t{1} << spostamento) - 1;
        const std::uint64_t dispari = ux >> spostamento;
        inverso = dispari;  // Newton's iteration doubles the correct low bits each step
        for (int i = 0; i < 5; ++i)
            inverso *= 2 - dispari * inverso;
        limite = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / dispari;
    }

    // r : divisor when exact, otherwise the invalid mark −1.
    std::int64_t Dividi(std::int64_t r) const
    {
        const auto q = static_cast<std::uint64_t>(r >> spostamento) * inverso;
        const bool esatta = (static_cast<std::uint64_t>(r) & maschera) == 0 && q + limite <= 2 * limite;
        return esatta ? static_cast<std::int64_t>(q) : -1;
    }
};

// The operator in slot t (0-based) of the sequence with code c: two bits a slot, the
// last slot lowest, so counting c up is the odometer with the last operator fastest.
template <int N>
constexpr unsigned OperatoreIn(unsigned c, int t)
{
    return (c >> (2 * (N - 2 - t))) & 3u;
}

template <int N>
std::string TestoEspressione(const std::array<std::int64_t, N>& w, unsigned c)
{
    std::string testo = std::to_string(w[0]);
    for (int t = 0; t < N - 1; ++t) {
        const unsigned o = OperatoreIn<N>(c, t);
        if (t > 0 && (o == per || o == diviso))
            testo = "(" + testo + ")";
        testo += ' ';
        testo += simboli[o];
        testo += ' ';
        testo += std::to_string(w[t + 1]);
    }
    return testo;
}

template <int N>
void ValutaN(std::span<const std::int32_t> numeri, std::int32_t obiettivo,
             std::string_view testoSottoinsieme, TValMigliore& migliore)
{
    static constexpr auto ordini = OrdiniPermuta<N>();
    constexpr unsigned sequenze = 1u << (2 * (N - 1));

    std::int64_t distanza = std::abs(std::int64_t{migliore.risultato} - obiettivo);
    for (const auto& ordine : ordini) {
        std::array<std::int64_t, N> w{};
        std::array<TDivisore, N> divisori{};
        for (int i = 0; i < N; ++i) {
            w[i] = numeri[static_cast<std::size_t>(ordine[i])];
            divisori[i] = TDivisore(w[i]);
        }
        for (unsigned c = 0; c < sequenze; ++c) {
            std::int64_t r = w[0];
            bool valida = true;
            for (int t = 0; t < N - 1 && valida; ++t) {
                const std::int64_t x = w[t + 1];
                switch (OperatoreIn<N>(c, t)) {
                case piu: r += x; break;
                case meno: r -= x; break;
                case per: r *= x; break;
                default: r = divisori[t + 1].Dividi(r); break;
                }
                valida = r != -1;
            }
            if (!valida || r <= 0)
                continue;
            const std::int64_t d = std::abs(r - obiettivo);
            if (d < distanza || (d == distanza && N < migliore.quantinumeriusati)) {
                distanza = d;
                migliore.risultato = static_cast<std::int32_t>(r);
                migliore.quantinumeriusati = N;
                migliore.operazione = std::string(testoSottoinsieme) + TestoEspressione<N>(w, c)
                                      + " = " + std::to_string(r);
            }
        }
    }
}

} // namespace

void ValutaNumeri(std::span<const std::int32_t> numeri, std::int32_t obiettivo,
                  std::string_view testoSottoinsieme, TValMigliore& migliore)
{
    switch (numeri.size()) {
    case 2: ValutaN<2>(numeri, obiettivo, testoSottoinsieme, migliore); break;
    case 3: ValutaN<3>(numeri, obiettivo, testoSottoinsieme, migliore); break;
    case 4: ValutaN<4>(numeri, obiettivo, testoSottoinsieme, migliore); break;
    case 5: ValutaN<5>(numeri, obiettivo, testoSottoinsieme, migliore); break;
    case 6: ValutaN<6>(numeri, obiettivo, testoSottoinsieme, migliore); break;
    default: break;  // a single number is no expression
    }
}
