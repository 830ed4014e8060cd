#include "ElencoLibero.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#include <set>
#include <span>
#include <unordered_set>
#include <utility>

#include "InsiemeValori.h"
#include "Maschere.h"
#include "Sequenza.h"

namespace {

constexpr int somma = 0;
constexpr int prodotto = 1;

bool Contiene(const std::vector<std::int64_t>& valori, std::int64_t valore)
{
    return std::binary_search(valori.begin(), valori.end(), valore);
}

// Calls visita(p, q) for every p of primi and q of secondi that make valore: p + q
// (p x q), or with differenza p − q (p : q). Walks the shorter list and looks the
// partner up in the other.
template <typename TVisita>
void PerOgniCoppia(int famiglia, bool differenza, const std::vector<std::int64_t>& primi,
                   const std::vector<std::int64_t>& secondi, std::int64_t valore, TVisita visita)
{
    if (primi.size() <= secondi.size()) {
        for (const auto p : primi) {
            std::int64_t q = 0;
            if (famiglia == somma) {
                if (differenza ? p <= valore : p >= valore)
                    continue;
                q = differenza ? p - valore : valore - p;
            } else {
                if ((differenza ? p % valore : valore % p) != 0)
                    continue;
                q = differenza ? p / valore : valore / p;
            }
            if (Contiene(secondi, q))
                visita(p, q);
        }
        return;
    }
    for (const auto q : secondi) {
        std::int64_t p = 0;
        if (famiglia == somma) {
            if (differenza ? q > std::numeric_limits<std::int64_t>::max() - valore : q >= valore)
                continue;
            p = differenza ? valore + q : valore - q;
        } else {
            if (differenza ? q > std::numeric_limits<std::int64_t>::max() / valore : valore % q != 0)
                continue;
            p = differenza ? valore * q : valore / q;
        }
        if (Contiene(primi, p))
            visita(p, q);
    }
}

} // namespace

TElencoLibero::TElencoLibero(const std::array<std::int32_t, 6>& numeri_) : numeri(numeri_)
{
    TSemi valori;  // every value of the subset: a number alone or either family
    TInsiemeValori visti;
    std::vector<std::int64_t> raccolti;
    const auto raccogli = [&](std::int64_t valore) {
        if (visti.Inserisci(valore))
            raccolti.push_back(valore);
    };
    const auto chiudi = [&]() {
        std::sort(raccolti.begin(), raccolti.end());
        visti.Svuota();
        return std::exchange(raccolti, {});
    };
    for (unsigned m = 1; m < tutteLePosizioni; ++m) {
        if (std::has_single_bit(m)) {
            const std::int64_t numero = numeri[static_cast<std::size_t>(std::countr_zero(m))];
            valori[m] = blocchi[somma][m] = blocchi[prodotto][m] = catene[somma][m] = catene[prodotto][m] = {numero};
            continue;
        }
        // The values of each family's root, from every split of the subset in two.
        std::array<std::vector<std::int64_t>, 2> radice;
        for (const int famiglia : {somma, prodotto}) {
            PerOgniParteBassa(m, [&](unsigned a) {
                if (a == m)
                    return;
                for (const auto x : valori[a]) {
                    for (const auto y : valori[m ^ a]) {
                        if (famiglia == somma) {
                            raccogli(x + y);
                            if (x != y)
                                raccogli(x > y ? x - y : y - x);
                        } else {
                            raccogli(x * y);
                            if (x % y == 0)
                                raccogli(x / y);
                            if (y % x == 0)
                                raccogli(y / x);
                        }
                    }
                }
            });
            radice[static_cast<std::size_t>(famiglia)] = chiudi();
        }
        blocchi[somma][m] = radice[prodotto];
        blocchi[prodotto][m] = radice[somma];
        std::set_union(radice[somma].begin(), radice[somma].end(), radice[prodotto].begin(), radice[prodotto].end(),
                       std::back_inserter(valori[m]));
        // Chains: one block on the whole subset, or a block on the part holding the
        // lowest position joined to a chain on the rest.
        for (const int famiglia : {somma, prodotto}) {
            const auto f = static_cast<std::size_t>(famiglia);
            for (const auto valore : blocchi[f][m])
                raccogli(valore);
            PerOgniParteBassa(m, [&](unsigned a) {
                if (a == m)
                    return;
                for (const auto x : blocchi[f][a]) {
                    for (const auto y : catene[f][m ^ a])
                        raccogli(famiglia == somma ? x + y : x * y);
                }
            });
            catene[f][m] = chiudi();
        }
    }
}

std::vector<std::string> TElencoLibero::Soluzioni(std::int64_t valore)
{
    std::vector<std::string> soluzioni;
    if (valore < 1)
        return soluzioni;
    // Subsets with the same numbers have the same solutions: only the first is listed.
    std::set<std::vector<std::int32_t>> insiemiVisti;
    for (const auto maschera : maschereInOrdine) {
        std::vector<std::int32_t> usati;
        for (std::size_t p = 0; p < 6; ++p) {
            if ((maschera >> p) & 1u)
                usati.push_back(numeri[p]);
        }
        auto insieme = usati;
        std::sort(insieme.begin(), insieme.end());
        if (!insiemiVisti.insert(std::move(insieme)).second)
            continue;
        std::vector<std::string> testi = Forme(maschera, somma, valore);
        if (!std::has_single_bit(maschera)) {
            const auto& prodotti = Forme(maschera, prodotto, valore);
            testi.insert(testi.end(), prodotti.begin(), prodotti.end());
        }
        std::sort(testi.begin(), testi.end());
        const auto prima = TestoSottoinsieme(usati);
        const auto dopo = " = " + std::to_string(valore);
        for (const auto& testo : testi)
            soluzioni.push_back(prima + testo + dopo);
    }
    return soluzioni;
}

// The forms of value valore on the whole of maschera whose root is of famiglia; for one
// position, the number itself when it is valore. Each text once.
const std::vector<std::string>& TElencoLibero::Forme(unsigned maschera, int famiglia, std::int64_t valore)
{
    const auto chiave = std::make_tuple(maschera, famiglia, valore);
    if (const auto trovata = forme.find(chiave); trovata != forme.end())
        return trovata->second;
    std::vector<std::string> testi;
    std::unordered_set<std::string> visti;
    const auto aggiungi = [&](const std::vector<TTermine>& diretti, const std::vector<TTermine>& inversi) {
        auto testo = ScriviCatena(famiglia == somma ? '+' : 'x', diretti, inversi);
        if (visti.insert(testo).second)
            testi.push_back(std::move(testo));
    };
    if (std::has_single_bit(maschera)) {
        if (numeri[static_cast<std::size_t>(std::countr_zero(maschera))] == valore)
            testi.push_back(std::to_string(valore));
    } else {
        const auto f = static_cast<std::size_t>(famiglia);
        // The positions of the terms added (factors multiplied) against those subtracted
        // (divided); the former never empty.
        for (unsigned diretti = maschera; diretti != 0; diretti = (diretti - 1) & maschera) {
            const unsigned inversi = maschera ^ diretti;
            if (inversi == 0) {
                for (const auto& termini : Parti(famiglia, maschera, valore, true))
                    aggiungi(termini, {});
            } else {
                PerOgniCoppia(famiglia, true, catene[f][diretti], catene[f][inversi], valore,
                              [&](std::int64_t p, std::int64_t q) {
                                  const auto& sopra = Parti(famiglia, diretti, p, false);
                                  const auto& sotto = Parti(famiglia, inversi, q, false);
                                  for (const auto& d : sopra) {
                                      for (const auto& i : sotto)
                                          aggiungi(d, i);
                                  }
                              });
            }
        }
    }
    return forme.emplace(chiave, std::move(testi)).first->second;
}

// The ways to cut maschera into blocks of famiglia (terms of a sum, factors of a
// product) whose chain is worth valore, each way once per placing of the positions.
// almenoDue: not the whole subset as one block.
const TElencoLibero::TParti& TElencoLibero::Parti(int famiglia, unsigned maschera, std::int64_t valore, bool almenoDue)
{
    const auto chiave = std::make_tuple(maschera, famiglia, valore, almenoDue);
    if (const auto trovate = parti.find(chiave); trovate != parti.end())
        return trovate->second;
    const auto f = static_cast<std::size_t>(famiglia);
    TParti risultato;
    PerOgniParteBassa(maschera, [&](unsigned blocco) {
        if (blocco == maschera) {
            if (!almenoDue) {
                for (const auto& testo : Forme(maschera, 1 - famiglia, valore))
                    risultato.push_back({{valore, testo}});
            }
            return;
        }
        const unsigned resto = maschera ^ blocco;
        PerOgniCoppia(famiglia, false, blocchi[f][blocco], catene[f][resto], valore, [&](std::int64_t t, std::int64_t u) {
            const auto& testi = Forme(blocco, 1 - famiglia, t);
            const auto& seguiti = Parti(famiglia, resto, u, false);
            for (const auto& testo : testi) {
                for (const auto& seguito : seguiti) {
                    auto termini = seguito;
                    termini.push_back({t, testo});
                    risultato.push_back(std::move(termini));
                }
            }
        });
    });
    return parti.emplace(chiave, std::move(risultato)).first->second;
}
