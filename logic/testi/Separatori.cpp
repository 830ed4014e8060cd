/*
 * Formats integers, tenths and hundredths with the region's thousands and decimal separators, the
 * decimal forms built on the integer one.
 */
#include "Separatori.h"

std::string TestoIntero(std::int64_t valore, const TSeparatori& separatori)
{
    // Negating in unsigned arithmetic gives the magnitude even for the smallest int64, whose
    // negation would overflow.
    const auto assoluto = static_cast<std::uint64_t>(valore);
    const std::string cifre = std::to_string(valore < 0 ? 0 - assoluto : assoluto);
    std::string testo = valore < 0 ? "-" : "";
    for (std::size_t i = 0; i < cifre.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits after it: for
        // 1234567, before the 2 and the 5.
        if (i > 0 && (cifre.size() - i) % 3 == 0)
            testo += separatori.migliaia;
        testo += cifre[i];
    }
    return testo;
}

std::string TestoDecimi(std::int64_t decimi, const TSeparatori& separatori)
{
    return TestoIntero(decimi / 10, separatori) + separatori.decimale + static_cast<char>('0' + decimi % 10);
}

std::string TestoCentesimi(std::int64_t centesimi, const TSeparatori& separatori)
{
    const auto decimi = centesimi % 100;
    return TestoIntero(centesimi / 100, separatori) + separatori.decimale + static_cast<char>('0' + decimi / 10)
           + static_cast<char>('0' + decimi % 10);
}
