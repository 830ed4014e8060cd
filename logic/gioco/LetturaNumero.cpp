#include "LetturaNumero.h"

#include <algorithm>
#include <limits>

#include "Gioco.h"

namespace {

int CifraEsadecimale(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix at the start of testo, 0 if there is none.
std::size_t LunghezzaPrefisso(std::string_view testo)
{
    if (testo.starts_with("0x") || testo.starts_with("0X"))
        return 2;
    if (testo.starts_with('$') || testo.starts_with('x') || testo.starts_with('X'))
        return 1;
    return 0;
}

} // namespace

std::int32_t LeggiNumero(std::string_view testo)
{
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos)
        return 0;
    testo.remove_prefix(inizio);

    bool negativo = false;
    if (testo.front() == '+' || testo.front() == '-') {
        negativo = testo.front() == '-';
        testo.remove_prefix(1);
    }

    const std::size_t prefisso = LunghezzaPrefisso(testo);
    const bool esadecimale = prefisso > 0;
    testo.remove_prefix(prefisso);
    if (testo.empty())
        return 0;

    // Accumulated in 64 bits; every digit is checked against the limit before the
    // next, so the accumulator never grows past 2^36. A "-" takes the magnitude down
    // to −2^31 and no further, so that a minus sign never yields a positive value.
    const std::uint64_t base = esadecimale ? 16 : 10;
    const std::uint64_t limite = negativo      ? std::uint64_t{1} << 31
                                 : esadecimale ? 0xFFFF'FFFFu
                                               : std::numeric_limits<std::int32_t>::max();
    std::uint64_t valore = 0;
    for (const char c : testo) {
        const int cifra = CifraEsadecimale(c);
        if (cifra < 0 || static_cast<std::uint64_t>(cifra) >= base)
            return 0;
        valore = valore * base + static_cast<std::uint64_t>(cifra);
        if (valore > limite)
            return 0;
    }

    // Two's-complement conversion and negation in unsigned arithmetic: "$FFFFFFFF"
    // gives −1, "-$80000000" and "-2147483648" the lowest 32-bit value.
    auto bit = static_cast<std::uint32_t>(valore);
    if (negativo)
        bit = 0u - bit;
    return static_cast<std::int32_t>(bit);
}

bool NumeroAmmesso(std::int32_t valore)
{
    return std::find(specieCarte.begin(), specieCarte.end(), valore) != specieCarte.end();
}

bool ObiettivoAmmesso(std::int32_t valore)
{
    return valore >= obiettivoMinimo && valore <= obiettivoMassimo;
}
