#include "Statistiche.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <mutex>
#include <thread>

#include "Mappa.h"
#include "Sequenza.h"

namespace {

// The deck by value: 1 … 10 twice, 25, 50, 75 and 100 once.
constexpr std::size_t specie = 14;
constexpr std::array<std::int32_t, specie> carte{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
constexpr std::array<std::int32_t, specie> copie{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr std::size_t primaGrande = 10;
constexpr std::int32_t valoreMassimo = 2 * obiettivoMassimo;

// The values 1 … 1998 reached exactly, bit v for the value v: the nearest of them to a
// target is what the solve run finds, since no target is farther than 998 from a sum
// of two cards.
using TRaggiunti = std::bitset<valoreMassimo + 1>;

// A multiset of cards as a number in base 3, one digit a value: its count.
using TCodice = std::int32_t;

constexpr std::array<TCodice, specie + 1> Potenze()
{
    std::array<TCodice, specie + 1> potenze{};
    potenze[0] = 1;
    for (std::size_t i = 1; i <= specie; ++i)
        potenze[i] = 3 * potenze[i - 1];
    return potenze;
}
constexpr auto potenze = Potenze();

constexpr std::int32_t Copie(TCodice codice, std::size_t specie)
{
    return codice / potenze[specie] % 3;
}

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
struct TInsieme {
    std::vector<std::int64_t> valori;
    TRaggiunti raggiunti;
};

// Every multiset of quanti cards of the deck, by code.
std::vector<TCodice> Multiinsiemi(std::int32_t quanti)
{
    std::vector<TCodice> codici;
    auto aggiungi = [&](auto& self, std::size_t da, std::int32_t restano, TCodice codice) -> void {
        if (restano == 0) {
            codici.push_back(codice);
            return;
        }
        for (std::size_t s = da; s < specie; ++s) {
            for (std::int32_t c = 1; c <= std::min(copie[s], restano); ++c)
                self(self, s + 1, restano - c, codice + c * potenze[s]);
        }
    };
    aggiungi(aggiungi, 0, quanti, 0);
    return codici;
}

// Runs lavoro(inizio, fine) over 0 … quanti − 1 in blocks on every core; meanwhile this
// thread calls attesa a few times a second.
template <class Lavoro>
void InParallelo(std::int64_t quanti, Lavoro lavoro, const std::function<void()>& attesa)
{
    constexpr std::int64_t blocco = 8;
    const unsigned nuclei = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::int64_t> prossimo{0};
    std::atomic<unsigned> finiti{0};
    std::vector<std::jthread> fili;
    for (unsigned n = 0; n < nuclei; ++n) {
        fili.emplace_back([&] {
            for (std::int64_t inizio; (inizio = prossimo.fetch_add(blocco)) < quanti;)
                lavoro(inizio, std::min(inizio + blocco, quanti));
            ++finiti;
        });
    }
    while (attesa && finiti < nuclei) {
        attesa();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The multisets of up to five cards, a level per size, each made from those of one
// card fewer: the last card of a left-to-right expression is any of its cards, the
// others before it in any order.
class TTabellaInsiemi {
public:
    TTabellaInsiemi() : indice_(static_cast<std::size_t>(potenze[specie]), -1) {}

    // codici: Multiinsiemi(quanti), the levels below already built.
    void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici,
                           const std::function<void(std::int64_t)>& fatte, const std::function<void()>& attesa)
    {
        auto& livello = livelli_[static_cast<std::size_t>(quanti)];
        livello.resize(codici.size());
        for (std::size_t i = 0; i < codici.size(); ++i)
            indice_[static_cast<std::size_t>(codici[i])] = static_cast<std::int32_t>(i);
        InParallelo(
            static_cast<std::int64_t>(codici.size()),
            [&](std::int64_t inizio, std::int64_t fine) {
                for (auto i = inizio; i < fine; ++i)
                    livello[static_cast<std::size_t>(i)] = Costruisci(codici[static_cast<std::size_t>(i)], quanti);
                fatte(fine - inizio);
            },
            attesa);
    }

    // The values 1 … 1998 reached by the six cards of codice.
    TRaggiunti RaggiuntiDaSei(TCodice codice) const
    {
        TRaggiunti raggiunti;
        Combina(codice, 6, raggiunti, [&](std::int64_t valore) {
            if (valore >= 1 && valore <= valoreMassimo)
                raggiunti.set(static_cast<std::size_t>(valore));
        });
        return raggiunti;
    }

private:
    const TInsieme& Insieme(TCodice codice, std::int32_t quanti) const
    {
        return livelli_[static_cast<std::size_t>(quanti)][static_cast<std::size_t>(
            indice_[static_cast<std::size_t>(codice)])];
    }

    // Calls usa(valore) for every value the quanti cards of codice make with each of
    // them last (−1 for an inexact division), and adds to raggiunti what the cards
    // before it reach.
    template <class Usa>
    void Combina(TCodice codice, std::int32_t quanti, TRaggiunti& raggiunti, Usa usa) const
    {
        for (std::size_t s = 0; s < specie; ++s) {
            if (Copie(codice, s) == 0)
                continue;
            const auto& prima = Insieme(codice - potenze[s], quanti - 1);
            raggiunti |= prima.raggiunti;
            const std::int64_t x = carte[s];
            for (const auto v : prima.valori) {
                for (const TOperatore operatore : {piu, meno, per, diviso})
                    usa(Applica(v, operatore, x));
            }
        }
    }

    TInsieme Costruisci(TCodice codice, std::int32_t quanti) const
    {
        TInsieme insieme;
        if (quanti == 1) {
            for (std::size_t s = 0; s < specie; ++s) {
                if (Copie(codice, s) > 0)
                    insieme.valori.push_back(carte[s]);
            }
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

    std::vector<std::int32_t> indice_;                 // code → place in its level
    std::array<std::vector<TInsieme>, 6> livelli_;     // by size, 1 … 5
};

TEstrazione EstrazioneDi(TCodice codice)
{
    TEstrazione estrazione;
    estrazione.mani = 1;
    std::size_t n = 0;
    for (std::size_t s = 0; s < specie; ++s) {
        const auto c = Copie(codice, s);
        for (std::int32_t i = 0; i < c; ++i)
            estrazione.numeri[n++] = carte[s];
        // Of copie[s] cards of this value, c are dealt: C(2, c) or C(1, c) ways.
        estrazione.mani *= copie[s] == 2 && c == 1 ? 2 : 1;
        if (s >= primaGrande)
            estrazione.grandi += c;
    }
    return estrazione;
}

using TDistanze = std::array<std::int32_t, obiettivoMassimo - obiettivoMinimo + 1>;

// How far each target lies from the nearest value reached, 0 when it is reached.
TDistanze Distanze(const TRaggiunti& raggiunti)
{
    // The nearest value reached at or below each value, swept upwards.
    std::array<std::int32_t, valoreMassimo + 1> sotto{};
    std::int32_t ultimo = -valoreMassimo;
    for (std::int32_t v = 1; v <= valoreMassimo; ++v) {
        if (raggiunti[static_cast<std::size_t>(v)])
            ultimo = v;
        sotto[static_cast<std::size_t>(v)] = ultimo;
    }
    TDistanze distanze{};
    ultimo = 3 * valoreMassimo;
    for (std::int32_t v = valoreMassimo; v >= obiettivoMinimo; --v) {
        if (raggiunti[static_cast<std::size_t>(v)])
            ultimo = v;
        if (v <= obiettivoMassimo)
            distanze[static_cast<std::size_t>(v - obiettivoMinimo)] =
                std::min(v - sotto[static_cast<std::size_t>(v)], ultimo - v);
    }
    return distanze;
}

// One draw's share of the table.
void Conta(const TEstrazione& estrazione, const TDistanze& distanze, TStatistiche& statistiche)
{
    const std::int64_t mani = estrazione.mani;
    std::int64_t esatte = 0;
    for (std::size_t i = 0; i < distanze.size(); ++i) {
        auto& riga = statistiche.obiettivi[i];
        if (distanze[i] == 0) {
            ++esatte;
            ++riga.estrazioniEsatte;
            riga.maniEsatte += mani;
        } else {
            ++statistiche.mancate;
            statistiche.sommaDistanze += distanze[i];
            statistiche.mancatePesate += mani;
            statistiche.sommaDistanzePesate += mani * distanze[i];
        }
    }
    for (auto* conteggio : {&statistiche.tutte, &statistiche.perGrandi[static_cast<std::size_t>(estrazione.grandi)]}) {
        ++conteggio->estrazioni;
        conteggio->mani += mani;
        conteggio->esatte += esatte;
        conteggio->esattePesate += mani * esatte;
    }
    if (esatte == static_cast<std::int64_t>(distanze.size())) {
        ++statistiche.estrazioniComplete;
        statistiche.maniComplete += mani;
    }
}

TStatistiche Vuote()
{
    TStatistiche statistiche;
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo)
        statistiche.obiettivi.push_back({obiettivo, 0, 0});
    return statistiche;
}

void Somma(TStatistiche& a, const TStatistiche& b)
{
    auto somma = [](TConteggio& x, const TConteggio& y) {
        x.estrazioni += y.estrazioni;
        x.mani += y.mani;
        x.esatte += y.esatte;
        x.esattePesate += y.esattePesate;
    };
    somma(a.tutte, b.tutte);
    for (std::size_t g = 0; g < a.perGrandi.size(); ++g)
        somma(a.perGrandi[g], b.perGrandi[g]);
    for (std::size_t i = 0; i < a.obiettivi.size(); ++i) {
        a.obiettivi[i].estrazioniEsatte += b.obiettivi[i].estrazioniEsatte;
        a.obiettivi[i].maniEsatte += b.obiettivi[i].maniEsatte;
    }
    a.estrazioniComplete += b.estrazioniComplete;
    a.maniComplete += b.maniComplete;
    a.mancate += b.mancate;
    a.sommaDistanze += b.sommaDistanze;
    a.mancatePesate += b.mancatePesate;
    a.sommaDistanzePesate += b.sommaDistanzePesate;
}

} // namespace

std::vector<TEstrazione> TutteLeEstrazioni()
{
    std::vector<TEstrazione> estrazioni;
    for (const auto codice : Multiinsiemi(6))
        estrazioni.push_back(EstrazioneDi(codice));
    return estrazioni;
}

TStatistiche CalcolaStatistiche(TRegole regole, const TAvanzamento& avanzamento, const TPerEstrazione& perEstrazione)
{
    (void)regole;  // placeholder until the standard rules' table lands
    std::array<std::vector<TCodice>, 7> codici;  // by size, 1 … 6
    std::int64_t totale = 0;
    for (std::int32_t quanti = 1; quanti <= 6; ++quanti) {
        codici[static_cast<std::size_t>(quanti)] = Multiinsiemi(quanti);
        totale += static_cast<std::int64_t>(codici[static_cast<std::size_t>(quanti)].size());
    }
    const auto& estrazioni = codici[6];
    std::atomic<std::int64_t> fatte{0};
    const auto conta = [&](std::int64_t quante) { fatte += quante; };
    const std::function<void()> attesa = avanzamento ? std::function<void()>([&] { avanzamento(fatte, totale); })
                                                     : std::function<void()>();

    TTabellaInsiemi tabella;
    for (std::int32_t quanti = 1; quanti <= 5; ++quanti)
        tabella.CostruisciLivello(quanti, codici[static_cast<std::size_t>(quanti)], conta, attesa);

    TStatistiche statistiche = Vuote();
    std::mutex somma;
    InParallelo(
        static_cast<std::int64_t>(estrazioni.size()),
        [&](std::int64_t inizio, std::int64_t fine) {
            TStatistiche parziali = Vuote();
            for (auto i = inizio; i < fine; ++i) {
                const auto codice = estrazioni[static_cast<std::size_t>(i)];
                const auto estrazione = EstrazioneDi(codice);
                const auto distanze = Distanze(tabella.RaggiuntiDaSei(codice));
                if (perEstrazione)
                    perEstrazione(estrazione, distanze);
                Conta(estrazione, distanze, parziali);
            }
            const std::lock_guard chiave(somma);
            Somma(statistiche, parziali);
            conta(fine - inizio);
        },
        attesa);
    if (avanzamento)
        avanzamento(totale, totale);
    return statistiche;
}
