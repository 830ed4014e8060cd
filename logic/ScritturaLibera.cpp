/*
 * Writes a chain of one operator family, sums with + and − or products with x and :. Direct terms
 * come first, joined by the plus or times sign. Each inverse term follows, prefixed by the minus
 * or division sign.
 */
#include "ScritturaLibera.h"

#include <algorithm>

std::string ScriviCatena(char famiglia, std::vector<TTermine> diretti, std::vector<TTermine> inversi)
{
    const auto ordine = [](const TTermine& a, const TTermine& b) {
        // Terms go by falling value and, on equal values, by text: 8 and 100 are written "100 +
        // 8".
        return a.valore != b.valore ? a.valore > b.valore : a.testo < b.testo;
    };
    std::sort(diretti.begin(), diretti.end(), ordine);
    std::sort(inversi.begin(), inversi.end(), ordine);
    // Only a sum has blanks among the children of a product, and only it needs brackets.
    const auto scrivi = [famiglia](const TTermine& termine) {
        // Example: in a product, terms "100 + 2" and "8" are written "(100 + 2) x 8".
        return famiglia == 'x' && termine.testo.find(' ') != std::string::npos ? "(" + termine.testo + ")"
                                                                               : termine.testo;
    };
    const std::string piu = famiglia == '+' ? " + " : " x ";
    const std::string meno = famiglia == '+' ? " - " : " : ";
    std::string testo;
    for (const auto& termine : diretti)
        testo += (testo.empty() ? "" : piu) + scrivi(termine);
    for (const auto& termine : inversi)
        testo += meno + scrivi(termine);
    return testo;
}
