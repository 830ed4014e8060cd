#include <algorithm>

#include "Sequenza.h"
#include "TabellaStatistiche.h"

namespace {

// The values a multiset of the draw can pass on to a result in 1 … 1998 when at most
// m numbers (each 1 … 100) still follow; any value beyond them is dropped.
struct TLimiti {
    std::int64_t minimo;
    std::int64_t massimo;
};

constexpr TLimiti Limiti(std::int32_t m)
{
    TLimiti limiti{1, valoreMassimo};
    for (std::int32_t i = 0; i < m; ++i)
        limiti = {std::min(limiti.minimo - 100, 100 * limiti.minimo), 100 * limiti.massimo};
    return limiti;
}

// What one multiset of cards makes, all of its cards used left to right in any order
// (valori, within the limits for the cards that may follow), and the values 1 … 1998
// made by any two or more of its cards.
struct TSinistro {
    std::vector<std::int64_t> valori;
    TRaggiunti raggiunti;
};

// The game's rules: the last card of a left-to-right expression is any of its cards,
// the others before it in any order.
class TTabellaSinistra : public TTabellaStatistiche {
public:
    void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici,
                           const std::function<void(std::int64_t)>& fatte,
                           const std::function<void()>& attesa) override
    {
        livelli_.CostruisciLivello(
            quanti, codici, [this](TCodice codice, std::int32_t n) { return Costruisci(codice, n); }, fatte, attesa);
    }

    TRaggiunti RaggiuntiDaSei(TCodice codice) const override
    {
        TRaggiunti raggiunti;
        Combina(codice, 6, raggiunti, [&](std::int64_t valore) {
            if (valore >= 1 && valore <= valoreMassimo)
                raggiunti.set(static_cast<std::size_t>(valore));
        });
        return raggiunti;
    }

private:
    // Calls usa(valore) for every value the quanti cards of codice make with each of
    // them last (−1 for an inexact division), and adds to raggiunti what the cards
    // before it reach.
    template <class Usa>
    void Combina(TCodice codice, std::int32_t quanti, TRaggiunti& raggiunti, Usa usa) const
    {
        for (std::size_t s = 0; s < quanteSpecie; ++s) {
            if (Copie(codice, s) == 0)
                continue;
            const auto& prima = livelli_.Insieme(codice - potenze[s], quanti - 1);
            raggiunti |= prima.raggiunti;
            const std::int64_t x = specieCarte[s];
            for (const auto v : prima.valori) {
                for (const TOperatore operatore : {piu, meno, per, diviso})
                    usa(Applica(v, operatore, x));
            }
        }
    }

    TSinistro Costruisci(TCodice codice, std::int32_t quanti) const
    {
        TSinistro insieme;
        if (quanti == 1) {
            insieme.valori.push_back(specieCarte[SpecieDi(codice)]);
            return insieme;
        }
        const TLimiti limiti = Limiti(6 - quanti);
        Combina(codice, quanti, insieme.raggiunti, [&](std::int64_t valore) {
            if (valore != -1 && valore >= limiti.minimo && valore <= limiti.massimo)
                insieme.valori.push_back(valore);
        });
        std::sort(insieme.valori.begin(), insieme.valori.end());
        insieme.valori.erase(std::unique(insieme.valori.begin(), insieme.valori.end()), insieme.valori.end());
        for (const auto v : insieme.valori) {
            if (v >= 1 && v <= valoreMassimo)
                insieme.raggiunti.set(static_cast<std::size_t>(v));
        }
        return insieme;
    }

    TLivelli<TSinistro> livelli_;
};

} // namespace

std::unique_ptr<TTabellaStatistiche> TabellaSinistra()
{
    return std::make_unique<TTabellaSinistra>();
}
