/*
 * Formats a millisecond count as seconds with two decimals, inserting the caller's thousands
 * separator into the integer digits.
 */
#include "TempoImpiegato.h"

std::string TestoTempo(std::int64_t millisecondi, const TSeparatori& separatori)
{
    // In whole hundredths: rounding the seconds as a double would print 1.005 as 1.00.
    const std::int64_t centesimi = (millisecondi + 5) / 10;
    const std::string intero = std::to_string(centesimi / 100);

    std::string testo;
    for (std::size_t i = 0; i < intero.size(); ++i) {
        // A separator goes before digit i when a multiple of three digits remains: for "1234", i =
        // 1 leaves 3, giving "1.234".
        if (i > 0 && (intero.size() - i) % 3 == 0)
            testo += separatori.migliaia;
        testo += intero[i];
    }
    const auto decimi = centesimi % 100;
    testo += separatori.decimale;
    testo += static_cast<char>('0' + decimi / 10);
    testo += static_cast<char>('0' + decimi % 10);
    return testo;
}
