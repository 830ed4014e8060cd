#include "Distinte.h"

#include <unordered_set>

#include "ScritturaLibera.h"
#include "Sequenza.h"
#include "Soluzioni.h"

namespace {

// A left-to-right expression as the standard rules write it once the rules of signs
// have removed its brackets: each step either extends the chain of its own family
// (+ and − one, x and : the other) or closes the chain so far into one term of a new
// chain. The number on the right of a step is always a single number, so nothing else
// is ever flattened.
std::string FormaSenzaParentesi(const TSequenza& sequenza)
{
    char famiglia = 0;  // 0: a number alone so far
    std::vector<TTermine> diretti;
    std::vector<TTermine> inversi;
    std::int64_t valore = sequenza.numeri[0];
    diretti.push_back({valore, std::to_string(valore)});
    for (std::int32_t t = 1; t < sequenza.quanti; ++t) {
        const auto operatore = sequenza.operatori[static_cast<std::size_t>(t - 1)];
        const std::int64_t x = sequenza.numeri[static_cast<std::size_t>(t)];
        const char sua = operatore == piu || operatore == meno ? '+' : 'x';
        if (famiglia != sua) {
            TTermine chiusa{valore, famiglia == 0 ? diretti.front().testo : ScriviCatena(famiglia, diretti, inversi)};
            diretti = {std::move(chiusa)};
            inversi.clear();
            famiglia = sua;
        }
        (operatore == piu || operatore == per ? diretti : inversi).push_back({x, std::to_string(x)});
        valore = Applica(valore, operatore, x);
    }
    return ScriviCatena(famiglia, std::move(diretti), std::move(inversi));
}

} // namespace

std::size_t QuanteSoluzioniDistinte(const std::array<std::int32_t, 6>& numeri, std::int64_t valore, TRegole regole)
{
    if (regole == TRegole::libere)
        return TutteLeSoluzioni(numeri, valore, TRegole::libere).size();
    std::unordered_set<std::string> forme;
    PercorriSequenze(numeri, [&](const TSequenza& sequenza) {
        if (sequenza.valore == valore)
            forme.insert(FormaSenzaParentesi(sequenza));
    });
    return forme.size();
}
