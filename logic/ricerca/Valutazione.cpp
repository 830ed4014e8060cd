#include "Valutazione.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

#include "Sequenza.h"

namespace {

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

// The operator in slot t (0-based) of the sequence with code c: two bits a slot, the
// last slot lowest, so counting c up is the odometer with the last operator fastest.
template <int N>
constexpr TOperatore OperatoreIn(unsigned c, int t)
{
    return static_cast<TOperatore>((c >> (2 * (N - 2 - t))) & 3u);
}

// The expression text of the sequence with operator code c over w.
template <int N>
std::string TestoDelCodice(const std::array<std::int64_t, N>& w, unsigned c)
{
    std::array<TOperatore, N - 1> operatori{};
    for (int t = 0; t < N - 1; ++t)
        operatori[static_cast<std::size_t>(t)] = OperatoreIn<N>(c, t);
    return TestoEspressione(w, operatori);
}

// The working of the sequence with operator code c over w, a valid one.
template <int N>
std::vector<TPasso> PassiDelCodice(const std::array<std::int64_t, N>& w, unsigned c)
{
    std::vector<TPasso> passi;
    std::int64_t r = w[0];
    for (int t = 0; t < N - 1; ++t) {
        const auto operatore = OperatoreIn<N>(c, t);
        const std::int64_t dopo = Applica(r, operatore, w[t + 1]);
        passi.push_back({r, simboliOperatori[operatore], w[t + 1], dopo});
        r = dopo;
    }
    return passi;
}

// The value of the sequence with operator code c over w, strictly left to right in
// 64-bit integers; −1 when it is invalid.
template <int N>
std::int64_t Valore(const std::array<std::int64_t, N>& w, unsigned c)
{
    std::int64_t r = w[0];
    for (int t = 0; t < N - 1 && r != -1; ++t)
        r = Applica(r, OperatoreIn<N>(c, t), w[t + 1]);
    return r;
}

// Two sequences at once, one a lane: the vector width every x86-64 processor has.
// Doubles hold every value exactly: no magnitude exceeds 100^6 < 2^53.
constexpr int corsie = 2;
using TCorsie = double __attribute__((vector_size(corsie * sizeof(double))));
using TVeri = std::int64_t __attribute__((vector_size(corsie * sizeof(std::int64_t))));
static_assert(FLT_EVAL_METHOD == 0, "doubles must be rounded as doubles");

// Adding and taking away 1.5 × 2^52 rounds any |q| < 2^51 to the nearest integer.
constexpr double arrotonda = 0x1.8p52;

// The search of one subset. Each lane takes one order of the numbers and evaluates
// every operator sequence on it from the first number, the lanes sharing the
// operators; a division is exact when the quotient, rounded, multiplies back to the
// dividend. The lanes only select the sequences that may come at least as close as
// the best at the start of the block; those are then judged one by one in the search
// order, in integers, so that the first of equals wins as the rules require.
template <int N>
void ValutaN(std::span<const std::int32_t> numeri, unsigned maschera, std::int32_t obiettivo,
             std::string_view testoSottoinsieme, TValMigliore& migliore)
{
    static constexpr auto ordini = OrdiniPermuta<N>();
    constexpr unsigned sequenze = 1u << (2 * (N - 1));
    constexpr std::size_t numeroOrdini = ordini.size();

    std::int64_t distanza = std::abs(std::int64_t{migliore.risultato} - obiettivo);
    std::array<std::uint16_t, sequenze> scelte{};    // codes with a lane selected
    std::array<std::uint8_t, sequenze> quali{};      // which lanes, a bit each

    for (std::size_t primo = 0; primo < numeroOrdini; primo += corsie) {
        const std::size_t attive = std::min<std::size_t>(corsie, numeroOrdini - primo);
        std::array<TCorsie, N> w{};
        std::array<TCorsie, N> reciproco{};
        for (int t = 0; t < N; ++t) {
            for (int j = 0; j < corsie; ++j) {
                // Spare lanes repeat the last order and are never judged.
                const auto& ordine = ordini[primo + std::min<std::size_t>(j, attive - 1)];
                w[t][j] = numeri[static_cast<std::size_t>(ordine[t])];
                reciproco[t][j] = 1.0 / w[t][j];  // infinite for 0: every division by it fails
            }
        }

        const double soglia = static_cast<double>(distanza);
        const double bersaglio = obiettivo;
        std::size_t quante = 0;
        for (unsigned c = 0; c < sequenze; ++c) {
            TCorsie r = w[0];
            TVeri valida = TVeri{} == TVeri{};  // all true
            for (int t = 0; t < N - 1; ++t) {
                const TCorsie x = w[t + 1];
                switch (OperatoreIn<N>(c, t)) {
                case piu: r = r + x; break;
                case meno: r = r - x; break;
                case per: r = r * x; break;
                default: {
                    const TCorsie q = (r * reciproco[t + 1] + arrotonda) - arrotonda;
                    r = q * x == r ? q : TCorsie{} - 1;
                    break;
                }
                }
                valida &= r != -1;
            }
            const TCorsie d = r > bersaglio ? r - bersaglio : bersaglio - r;
            const TVeri scelta = valida & (r > 0) & (d <= soglia);
            unsigned bit = 0;
            for (int j = 0; j < corsie; ++j)
                bit |= static_cast<unsigned>(scelta[j] & 1) << j;
            scelte[quante] = static_cast<std::uint16_t>(c);
            quali[quante] = static_cast<std::uint8_t>(bit);
            quante += bit != 0;
        }

        for (std::size_t j = 0; j < attive; ++j) {
            std::array<std::int64_t, N> wj{};
            for (int t = 0; t < N; ++t)
                wj[t] = numeri[static_cast<std::size_t>(ordini[primo + j][t])];
            for (std::size_t s = 0; s < quante; ++s) {
                if (!(quali[s] >> j & 1))
                    continue;
                const std::int64_t r = Valore<N>(wj, scelte[s]);
                if (r <= 0)  // invalid (−1) or not a candidate
                    continue;
                const std::int64_t d = std::abs(r - obiettivo);
                if (d < distanza || (d == distanza && N < migliore.quantinumeriusati)) {
                    distanza = d;
                    migliore.risultato = static_cast<std::int32_t>(r);
                    migliore.quantinumeriusati = N;
                    migliore.operazione = std::string(testoSottoinsieme) + TestoDelCodice<N>(wj, scelte[s])
                                          + " = " + std::to_string(r);
                    migliore.usati = PosizioniDi(maschera);
                    migliore.passi = PassiDelCodice<N>(wj, scelte[s]);
                }
            }
        }
    }
}

} // namespace

void ValutaNumeri(std::span<const std::int32_t> numeri, unsigned maschera, std::int32_t obiettivo,
                  std::string_view testoSottoinsieme, TValMigliore& migliore)
{
    switch (numeri.size()) {
    case 2: ValutaN<2>(numeri, maschera, obiettivo, testoSottoinsieme, migliore); break;
    case 3: ValutaN<3>(numeri, maschera, obiettivo, testoSottoinsieme, migliore); break;
    case 4: ValutaN<4>(numeri, maschera, obiettivo, testoSottoinsieme, migliore); break;
    case 5: ValutaN<5>(numeri, maschera, obiettivo, testoSottoinsieme, migliore); break;
    case 6: ValutaN<6>(numeri, maschera, obiettivo, testoSottoinsieme, migliore); break;
    default: break;  // a single number is no expression
    }
}
