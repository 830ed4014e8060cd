/*
 * Writes a flattened chain of + and − or x and : terms. Both groups are sorted by decreasing
 * value, then text; direct terms are joined first, inverse ones after. FormaCatena also rebuilds
 * the working: each term's own steps, then one step folding it into the running value.
 */
#include "ScritturaLibera.h"

#include <algorithm>

namespace {

template <typename T>
void Ordina(std::vector<T>& diretti, std::vector<T>& inversi)
{
    // Ties on value fall back to text, so the written chain does not depend on input order.
    const auto ordine = [](const T& a, const T& b) {
        return a.valore != b.valore ? a.valore > b.valore : a.testo < b.testo;
    };
    std::sort(diretti.begin(), diretti.end(), ordine);
    std::sort(inversi.begin(), inversi.end(), ordine);
}

// The text of a chain already in order.
template <typename T>
std::string Scrivi(char famiglia, const std::vector<T>& diretti, const std::vector<T>& inversi)
{
    // Only a sum has blanks among the children of a product, and only it needs brackets.
    const auto scrivi = [famiglia](const T& termine) {
        // In a product, a term with a blank is a written-out sum and needs brackets: (100 + 6) x
        // 75.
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

} // namespace

std::string ScriviCatena(char famiglia, std::vector<TTermine> diretti, std::vector<TTermine> inversi)
{
    Ordina(diretti, inversi);
    return Scrivi(famiglia, diretti, inversi);
}

TTermineLavorato FormaCatena(std::int64_t valore, char famiglia, std::vector<TTermineLavorato> diretti,
                             std::vector<TTermineLavorato> inversi)
{
    Ordina(diretti, inversi);
    TTermineLavorato forma{valore, Scrivi(famiglia, diretti, inversi), {}};
    // One step per term after the first, plus every term's own steps: three terms of two steps
    // each give 2 + 6 = 8.
    std::size_t quanti = diretti.size() + inversi.size() - 1;
    for (const auto* termini : {&diretti, &inversi}) {
        for (const auto& termine : *termini)
            quanti += termine.passi.size();
    }
    forma.passi.reserve(quanti);
    bool primo = true;
    std::int64_t corrente = 0;
    const auto prendi = [&](const TTermineLavorato& termine, char operatore) {
        forma.passi.insert(forma.passi.end(), termine.passi.begin(), termine.passi.end());
        // The first term only seeds the running value and makes no step of its own.
        if (primo) {
            primo = false;
            corrente = termine.valore;
            return;
        }
        // For 100 + 6 - 50: steps 100 + 6 = 106, then 106 - 50 = 56.
        const std::int64_t dopo = operatore == '+'   ? corrente + termine.valore
                                  : operatore == '-' ? corrente - termine.valore
                                  : operatore == 'x' ? corrente * termine.valore
                                                     : corrente / termine.valore;
        forma.passi.push_back({corrente, operatore, termine.valore, dopo});
        corrente = dopo;
    };
    // Applying every direct term before any inverse one keeps each running value at or above the
    // final result.
    for (const auto& termine : diretti)
        prendi(termine, famiglia == '+' ? '+' : 'x');
    for (const auto& termine : inversi)
        prendi(termine, famiglia == '+' ? '-' : ':');
    return forma;
}
