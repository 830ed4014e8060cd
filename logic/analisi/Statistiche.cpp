/*
 * Computes the table over every distinct six-card draw. Calcola first builds the rule set's levels
 * of one to five cards, then splits the draws over threads. Each worker turns a draw into its
 * values (EstrazioneDi), its distance from each target (Distanze) and its counts (Conta), all in a
 * private table. That table is merged into the shared one under a lock (Somma), and progress is
 * one atomic count over every multiset built and every draw counted.
 */
#include "Statistiche.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "TabellaStatistiche.h"

// The table over every draw: the draws by value, the distance of each target from what
// a draw reaches, and the counts; what a draw reaches is the rule set's own table.

namespace {

// Species are visited in ascending order, so numeri comes out ascending. Hands are a product over
// values: for example, two 3s, one 7 and three large cards give 1 × 2 × 1 = 2 hands.
TEstrazione EstrazioneDi(TCodice codice)
{
    TEstrazione estrazione;
    estrazione.mani = 1;
    std::size_t n = 0;
    for (std::size_t s = 0; s < quanteSpecie; ++s) {
        const auto c = Copie(codice, s);
        for (std::int32_t i = 0; i < c; ++i)
            estrazione.numeri[n++] = specieCarte[s];
        // Of copieCarte[s] cards of this value, c are dealt: C(2, c) or C(1, c) ways.
        estrazione.mani *= copieCarte[s] == 2 && c == 1 ? 2 : 1;
        if (s >= primaSpecieGrande)
            estrazione.grandi += c;
    }
    return estrazione;
}

using TDistanze = std::array<std::int32_t, quantiObiettivi>;

// How far each target lies from the nearest value reached, 0 when it is reached.
TDistanze Distanze(const TRaggiunti& raggiunti)
{
    // The nearest value reached at or below each value, swept upwards.
    std::array<std::int32_t, valoreMassimo + 1> sotto{};
    // Starts below any reachable value, so a target with nothing reached beneath it gets a
    // distance from below greater than valoreMassimo, and the value above wins.
    std::int32_t ultimo = -valoreMassimo;
    for (std::int32_t v = 1; v <= valoreMassimo; ++v) {
        if (raggiunti[static_cast<std::size_t>(v)])
            ultimo = v;
        sotto[static_cast<std::size_t>(v)] = ultimo;
    }
    TDistanze distanze{};
    // Likewise starts far above. The sweep begins at valoreMassimo, so values past
    // obiettivoMassimo still count as the nearest above a target. For example, reached values 98
    // and 105 give target 100 the distance min(2, 5) = 2.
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
    // Targets this draw reaches exactly, added once to each group row below.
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
    // Each draw goes into the overall row and into the row for its number of large cards, 0 … 4.
    for (auto* conteggio : {&statistiche.tutte, &statistiche.perGrandi[static_cast<std::size_t>(estrazione.grandi)]}) {
        ++conteggio->estrazioni;
        conteggio->mani += mani;
        conteggio->esatte += esatte;
        conteggio->esattePesate += mani * esatte;
    }
    // Complete only when every distanze entry is 0.
    if (esatte == static_cast<std::int64_t>(distanze.size())) {
        ++statistiche.estrazioniComplete;
        statistiche.maniComplete += mani;
    }
}

// Rows run 100 … 999 in order, so row i is target i + 100, the same index as a distanze entry.
TStatistiche Vuote()
{
    TStatistiche statistiche;
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo)
        statistiche.obiettivi.push_back({obiettivo, 0, 0});
    return statistiche;
}

// Both tables must come from Vuote, so that their target rows line up index by index.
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

namespace {

// The table under the rules of tabella, which builds the multisets of up to five cards
// and tells what each draw reaches; the rest is common to both rule sets.
TStatistiche Calcola(TTabellaStatistiche& tabella, const TAvanzamento& avanzamento,
                     const TPerEstrazione& perEstrazione)
{
    std::array<std::vector<TCodice>, 7> codici;  // by size, 1 … 6
    // The progress total counts the multisets of every size 1 … 6: levels 1 … 5 are built, and the
    // size-6 ones are counted as draws.
    std::int64_t totale = 0;
    for (std::int32_t quanti = 1; quanti <= 6; ++quanti) {
        codici[static_cast<std::size_t>(quanti)] = Multiinsiemi(quanti);
        totale += static_cast<std::int64_t>(codici[static_cast<std::size_t>(quanti)].size());
    }
    const auto& estrazioni = codici[6];
    std::atomic<std::int64_t> fatte{0};
    const auto conta = [&](std::int64_t quante) { fatte += quante; };
    // With no avanzamento, attesa stays empty and nothing reports progress while the work runs.
    const std::function<void()> attesa = avanzamento ? std::function<void()>([&] { avanzamento(fatte, totale); })
                                                     : std::function<void()>();

    // Levels are built in increasing size, since each one is built from those below it.
    for (std::int32_t quanti = 1; quanti <= 5; ++quanti)
        tabella.CostruisciLivello(quanti, codici[static_cast<std::size_t>(quanti)], conta, attesa);

    TStatistiche statistiche = Vuote();
    std::mutex somma;
    InParallelo(
        static_cast<std::int64_t>(estrazioni.size()),
        [&](std::int64_t inizio, std::int64_t fine) {
            // Each chunk counts into its own table and takes the lock only once, to merge, so
            // workers share no counters while counting.
            TStatistiche parziali = Vuote();
            for (auto i = inizio; i < fine; ++i) {
                const auto codice = estrazioni[static_cast<std::size_t>(i)];
                const auto estrazione = EstrazioneDi(codice);
                const auto distanze = Distanze(tabella.RaggiuntiDaSei(codice));
                // Called from worker threads, without the lock.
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

} // namespace

TStatistiche CalcolaStatistiche(TRegole regole, const TAvanzamento& avanzamento, const TPerEstrazione& perEstrazione)
{
    // Any rule set other than libere takes the game's own table.
    const auto tabella = regole == TRegole::libere ? TabellaLibere() : TabellaSinistra();
    return Calcola(*tabella, avanzamento, perEstrazione);
}
