/*
 * Evaluates operator sequences strictly left to right and enumerates every subset, order and
 * operator choice of six numbers, keeping the value nearest a target. Percorri drives the
 * enumeration and hands each sequence to a visitor; Cerca's visitor computes the value with Valore
 * and builds text with Testo only when a sequence becomes the new best. Avanza steps the operators
 * through "+-x:" like an odometer.
 */
#include "OracoloRicerca.h"

#include <cstdlib>
#include <vector>

namespace oracolo {

std::optional<std::int64_t> Valore(const std::int64_t* numeri, const char* operatori, int n)
{
    std::int64_t r = numeri[0];
    for (int t = 1; t < n; ++t) {
        const std::int64_t x = numeri[t];
        switch (operatori[t - 1]) {
        case '+': r = r + x; break;
        case '-': r = r - x; break;
        case 'x': r = r * x; break;
        // Division counts only when exact and the divisor is nonzero; -1 is the failure mark.
        case ':': r = (x == 0 || r % x != 0) ? -1 : r / x; break;
        }
        // Any step that yields -1, such as 2 - 3, also ends the sequence with nothing, since it
        // matches the failure mark.
        if (r == -1)
            return std::nullopt;
    }
    return r;
}

std::string Testo(const std::int64_t* numeri, const char* operatori, int n)
{
    std::string testo = std::to_string(numeri[0]);
    for (int t = 1; t < n; ++t) {
        const char o = operatori[t - 1];
        // Past the first operator, x or : brackets everything so far, so 2 + 3 x 4 prints as "(2 +
        // 3) x 4", matching the left-to-right value 20.
        if (t == 1 || o == '+' || o == '-')
            testo = testo + " " + o + " " + std::to_string(numeri[t]);
        else
            testo = "(" + testo + ")" + " " + o + " " + std::to_string(numeri[t]);
    }
    return testo;
}

std::optional<TValutazione> Valuta(const std::int64_t* numeri, const char* operatori, int n)
{
    const auto valore = Valore(numeri, operatori, n);
    if (!valore)
        return std::nullopt;
    return TValutazione{*valore, Testo(numeri, operatori, n)};
}

bool Avanza(std::string& operatori)
{
    // The rightmost operator that is not ':' moves on and those after it reset to '+', so "+:"
    // becomes "-+".
    for (auto h = operatori.size(); h-- > 0;) {
        const char o = operatori[h];
        if (o == ':')
            continue;
        operatori[h] = o == '+' ? '-' : o == '-' ? 'x' : ':';
        for (auto i = h + 1; i < operatori.size(); ++i)
            operatori[i] = '+';
        return true;
    }
    return false;
}

void Percorri(const std::array<std::int32_t, 6>& numeri, const TVisita& visita)
{
    // Masks 1 to 63 cover every non-empty subset; skipping those with fewer than two numbers
    // leaves 57.
    for (int mask = 1; mask <= 63; ++mask) {
        const auto comb = InBinario(mask, 6);
        if (comb.quantiuno < 2)
            continue;
        std::vector<std::int32_t> scelti;
        std::string sottoinsieme = "/";
        for (int p = 0; p < 6; ++p) {
            if (comb.binario[static_cast<std::size_t>(p)] == '1') {
                scelti.push_back(numeri[static_cast<std::size_t>(p)]);
                sottoinsieme += std::to_string(numeri[static_cast<std::size_t>(p)]) + "/";
            }
        }
        sottoinsieme += " > ";
        const int n = comb.quantiuno;
        int fattoriale = 1;
        for (int i = 2; i <= n; ++i)
            fattoriale *= i;
        for (int k = 0; k < fattoriale; ++k) {
            auto slot = scelti;
            Permuta(k, slot);
            // Widened to 64 bits because five factors of 100 already give 10^10, beyond 32 bits.
            const std::vector<std::int64_t> w(slot.begin(), slot.end());
            std::string operatori(static_cast<std::size_t>(n - 1), '+');
            do {
                visita(n, sottoinsieme, w.data(), operatori.data());
            } while (Avanza(operatori));
        }
    }
}

TValMigliore Cerca(std::int32_t obiettivo, const std::array<std::int32_t, 6>& numeri,
                   std::int64_t* sequenze)
{
    TValMigliore migliore;
    Percorri(numeri, [&](int n, const std::string& sottoinsieme, const std::int64_t* w, const char* operatori) {
        if (sequenze)
            ++*sequenze;
        // The text only for a sequence taken: the rules allow either, and it is 30 times faster.
        const auto valore = Valore(w, operatori, n);
        if (!valore || *valore <= 0)
            return;
        const auto d = std::llabs(*valore - obiettivo);
        const auto bd = std::llabs(std::int64_t{migliore.risultato} - obiettivo);
        // A strictly closer value wins; on equal distance only fewer numbers used replaces the
        // best, so among full ties the first found stays.
        if (d < bd || (d == bd && n < migliore.quantinumeriusati)) {
            migliore.risultato = static_cast<std::int32_t>(*valore);
            migliore.operazione = sottoinsieme + Testo(w, operatori, n) + " = " + std::to_string(*valore);
            migliore.quantinumeriusati = n;
        }
    });
    return migliore;
}

} // namespace oracolo
