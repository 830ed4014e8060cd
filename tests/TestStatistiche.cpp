#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OracoloRicerca.h"
#include "PartitaDiProva.h"
#include "Statistiche.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;
using TDistanze = std::vector<std::int32_t>;  // per target 100 … 999; 0: reached

// The draws whose verdicts a table's tests keep: the extremes given, then eight drawn
// with the seed, each sorted as the table names it; their verdicts still empty.
std::map<TNumeri, TDistanze> Campione(std::vector<TNumeri> campione, std::uint32_t seme)
{
    const auto estrazioni = TutteLeEstrazioni();
    std::mt19937 casuale(seme);
    for (int i = 0; i < 8; ++i)
        campione.push_back(estrazioni[std::uniform_int_distribution<std::size_t>(0, estrazioni.size() - 1)(casuale)].numeri);
    std::map<TNumeri, TDistanze> verdetti;
    for (auto& numeri : campione) {
        std::sort(numeri.begin(), numeri.end());
        verdetti[numeri];
    }
    return verdetti;
}

// The table computed once for every test here, with the verdicts of a seeded sample
// of draws and of the extremes: the smallest cards, and all four large ones.
class Statistiche : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        verdetti_ = Campione({{1, 1, 2, 2, 3, 3}, {1, 25, 50, 75, 100, 2}}, 20261212);
        std::mutex chiave;
        statistiche_ = CalcolaStatistiche(TRegole::sinistra, {}, [&](const TEstrazione& estrazione, std::span<const std::int32_t> distanze) {
            const std::lock_guard bloccata(chiave);
            ++chiamate_;
            maniViste_ += estrazione.mani;
            esatteViste_ += std::count(distanze.begin(), distanze.end(), 0);
            if (const auto verdetto = verdetti_.find(estrazione.numeri); verdetto != verdetti_.end())
                verdetto->second.assign(distanze.begin(), distanze.end());
        });
    }

    static inline TStatistiche statistiche_;
    static inline std::map<TNumeri, TDistanze> verdetti_;
    static inline std::int64_t chiamate_ = 0;
    static inline std::int64_t maniViste_ = 0;
    static inline std::int64_t esatteViste_ = 0;
};

// How far each target 100 … 999 lies from the nearest value marked reached (1 … 1999).
TDistanze DistanzeDa(const std::vector<bool>& raggiunto)
{
    TDistanze distanze;
    for (std::int32_t obiettivo = 100; obiettivo <= 999; ++obiettivo) {
        std::int32_t d = 0;
        while (!raggiunto[static_cast<std::size_t>(obiettivo - d)] && !raggiunto[static_cast<std::size_t>(obiettivo + d)])
            ++d;
        distanze.push_back(d);
    }
    return distanze;
}

// The plain transcription's verdicts: every sequence of the search evaluated, then the
// nearest positive value to each target.
TDistanze VerdettiOracolo(const TNumeri& numeri)
{
    std::vector<bool> raggiunto(2000);
    oracolo::Percorri(numeri, [&](int n, const std::string&, const std::int64_t* w, const char* operatori) {
        const auto valore = oracolo::Valore(w, operatori, n);
        if (valore && *valore >= 1 && *valore < 2000)
            raggiunto[static_cast<std::size_t>(*valore)] = true;
    });
    return DistanzeDa(raggiunto);
}

// Each sampled draw's verdict for every target (reached exactly, or how far off)
// agrees with the plain transcription, and with the solve run on a few targets.
TEST_F(Statistiche, VerdictsAgreeWithThePlainTranscription)
{
    for (const auto& [numeri, distanze] : verdetti_) {
        ASSERT_EQ(distanze.size(), 900u);
        EXPECT_EQ(distanze, VerdettiOracolo(numeri)) << numeri[0] << " " << numeri[5];

        auto partita = PartitaCon(100, numeri);
        for (const std::int32_t obiettivo : {100, 537, 999})
            EXPECT_EQ(std::abs(CercaPer(partita, obiettivo).risultato - obiettivo),
                      distanze[static_cast<std::size_t>(obiettivo - 100)]);
    }
}

// The distinct draws and their weights, counted the long way: every hand of six of
// the 24 cards, by the values it holds.
TEST_F(Statistiche, CountsEveryDistinctDrawByItsHands)
{
    const std::array<std::int32_t, 24> mazzo{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    std::map<TNumeri, std::int32_t> mani;
    std::array<int, 24> scelta{};
    std::fill(scelta.begin(), scelta.begin() + 6, 1);
    do {
        TNumeri numeri{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < mazzo.size(); ++i) {
            if (scelta[i])
                numeri[n++] = mazzo[i];
        }
        std::sort(numeri.begin(), numeri.end());
        ++mani[numeri];
    } while (std::prev_permutation(scelta.begin(), scelta.end()));

    const auto estrazioni = TutteLeEstrazioni();
    ASSERT_EQ(estrazioni.size(), 13243u);
    ASSERT_EQ(mani.size(), 13243u);
    for (const auto& estrazione : estrazioni) {
        EXPECT_EQ(estrazione.mani, mani.at(estrazione.numeri));
        EXPECT_EQ(estrazione.grandi, std::count_if(estrazione.numeri.begin(), estrazione.numeri.end(),
                                                   [](std::int32_t n) { return n > 10; }));
    }
    EXPECT_EQ(chiamate_, 13243);
    EXPECT_EQ(maniViste_, 134596);
}

// The totals, the groups and the rows tell the same games.
TEST_F(Statistiche, TotalsAgreeWithGroupsRowsAndDraws)
{
    const auto& s = statistiche_;
    EXPECT_EQ(s.tutte.estrazioni, 13243);
    EXPECT_EQ(s.tutte.mani, 134596);
    EXPECT_EQ(s.tutte.esatte, esatteViste_);
    EXPECT_EQ(s.mancate, 13243 * 900 - s.tutte.esatte);
    EXPECT_EQ(s.mancatePesate, 134596 * 900 - s.tutte.esattePesate);

    TConteggio gruppi;
    for (const auto& g : s.perGrandi) {
        gruppi.estrazioni += g.estrazioni;
        gruppi.mani += g.mani;
        gruppi.esatte += g.esatte;
        gruppi.esattePesate += g.esattePesate;
    }
    EXPECT_EQ(gruppi.estrazioni, s.tutte.estrazioni);
    EXPECT_EQ(gruppi.mani, s.tutte.mani);
    EXPECT_EQ(gruppi.esatte, s.tutte.esatte);
    EXPECT_EQ(gruppi.esattePesate, s.tutte.esattePesate);
    EXPECT_EQ(s.perGrandi[4].estrazioni, 55);  // all four large cards with any of the 55 pairs of small values

    ASSERT_EQ(s.obiettivi.size(), 900u);
    std::int64_t esatte = 0;
    std::int64_t pesate = 0;
    for (std::size_t i = 0; i < s.obiettivi.size(); ++i) {
        EXPECT_EQ(s.obiettivi[i].obiettivo, static_cast<std::int32_t>(100 + i));
        esatte += s.obiettivi[i].estrazioniEsatte;
        pesate += s.obiettivi[i].maniEsatte;
    }
    EXPECT_EQ(esatte, s.tutte.esatte);
    EXPECT_EQ(pesate, s.tutte.esattePesate);
}


// A group's figures as published: games, games solved exactly, and the weighted share
// in per cent, to the two decimals printed.
struct TCifrePubblicate {
    std::int64_t partite;
    std::int64_t esatte;
    double quotaPesata;
};

void ControllaCifre(const TConteggio& conteggio, const TCifrePubblicate& pubblicate, const char* gruppo)
{
    EXPECT_EQ(conteggio.estrazioni * 900, pubblicate.partite) << gruppo;
    EXPECT_EQ(conteggio.esatte, pubblicate.esatte) << gruppo;
    EXPECT_NEAR(100.0 * static_cast<double>(conteggio.esattePesate) / static_cast<double>(conteggio.mani * 900),
                pubblicate.quotaPesata, 0.005)
        << gruppo;
}

// The left-to-right table's headline and its groups by large numbers, pinned here apart
// from docs/, which scripts/statistiche.sh rewrites from whatever the build computes.
TEST_F(Statistiche, KeepsThePublishedFigures)
{
    ControllaCifre(statistiche_.tutte, {11918700, 10048625, 89.23}, "tutte");
    const std::array<TCifrePubblicate, 5> perGrandi{{
        {2565000, 1808269, 79.16},
        {5227200, 4581753, 93.25},
        {3321000, 2992882, 94.38},
        {756000, 629282, 87.81},
        {49500, 36439, 75.89},
    }};
    for (std::size_t g = 0; g < perGrandi.size(); ++g)
        ControllaCifre(statistiche_.perGrandi[g], perGrandi[g], ("grandi " + std::to_string(g)).c_str());
    EXPECT_EQ(statistiche_.estrazioniComplete, 100);
}

// The standard rules' table, with the verdicts of a seeded sample of draws and of the
// extremes.
class StatisticheLibere : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        verdetti_ = Campione({{1, 1, 2, 2, 3, 3}, {1, 25, 50, 75, 100, 2}, {3, 6, 25, 50, 75, 100}}, 20261213);
        std::mutex chiave;
        statistiche_ = CalcolaStatistiche(TRegole::libere, {}, [&](const TEstrazione& estrazione, std::span<const std::int32_t> distanze) {
            const std::lock_guard bloccata(chiave);
            if (const auto verdetto = verdetti_.find(estrazione.numeri); verdetto != verdetti_.end())
                verdetto->second.assign(distanze.begin(), distanze.end());
        });
    }

    static inline TStatistiche statistiche_;
    static inline std::map<TNumeri, TDistanze> verdetti_;
};

// The plain enumeration under the standard rules: any two numbers on the table replaced
// by a result of one operation (positive, exact), until one is left; every number that
// ever lies on the table is a value some of the cards make.
TDistanze VerdettiLiberi(const TNumeri& numeri)
{
    std::vector<bool> raggiunto(2000);
    auto segna = [&](std::int64_t v) {
        if (v >= 1 && v < 2000)
            raggiunto[static_cast<std::size_t>(v)] = true;
    };
    auto risultati = [](std::int64_t a, std::int64_t b) {
        std::vector<std::int64_t> r{a + b, a * b};
        if (a != b)
            r.push_back(std::max(a, b) - std::min(a, b));
        if (a % b == 0)
            r.push_back(a / b);
        else if (b % a == 0)
            r.push_back(b / a);
        return r;
    };
    std::set<std::vector<std::int64_t>> visti;
    auto percorri = [&](auto& self, std::vector<std::int64_t> tavolo) -> void {
        std::sort(tavolo.begin(), tavolo.end());
        if (!visti.insert(tavolo).second)
            return;
        for (const auto v : tavolo)
            segna(v);
        for (std::size_t i = 0; i < tavolo.size(); ++i) {
            for (std::size_t j = i + 1; j < tavolo.size(); ++j) {
                for (const auto r : risultati(tavolo[i], tavolo[j])) {
                    if (tavolo.size() == 2) {
                        segna(r);
                        continue;
                    }
                    auto dopo = tavolo;
                    dopo.erase(dopo.begin() + static_cast<std::ptrdiff_t>(j));
                    dopo[i] = r;
                    self(self, dopo);
                }
            }
        }
    };
    percorri(percorri, std::vector<std::int64_t>(numeri.begin(), numeri.end()));
    return DistanzeDa(raggiunto);
}

// The standard rules' headline, as published and as the exhaustive counts elsewhere
// give it.
TEST_F(StatisticheLibere, KeepsThePublishedFigures)
{
    ControllaCifre(statistiche_.tutte, {11918700, 10871986, 93.74}, "tutte");
    EXPECT_EQ(statistiche_.estrazioniComplete, 1226);
}

// Each sampled draw's verdict for every target agrees with the plain enumeration; one
// card alone counts (100 with a 100 drawn).
TEST_F(StatisticheLibere, VerdictsAgreeWithThePlainEnumeration)
{
    for (const auto& [numeri, distanze] : verdetti_) {
        ASSERT_EQ(distanze.size(), 900u);
        EXPECT_EQ(distanze, VerdettiLiberi(numeri)) << numeri[0] << " " << numeri[1] << " " << numeri[2] << " "
                                                    << numeri[3] << " " << numeri[4] << " " << numeri[5];
    }
    EXPECT_EQ(verdetti_.at({3, 6, 25, 50, 75, 100})[0], 0);
    EXPECT_EQ(verdetti_.at({3, 6, 25, 50, 75, 100})[952 - 100], 0);
    EXPECT_EQ(std::count(verdetti_.at({1, 1, 2, 2, 3, 3}).begin(), verdetti_.at({1, 1, 2, 2, 3, 3}).end(), 0), 0);
}

// The exhaustive counts published for the standard rules: 10,871,986 of the 11,918,700
// games exact, 1,226 draws reaching every target; and the groups and rows add up to them.
TEST_F(StatisticheLibere, ReproducesThePublishedCounts)
{
    const auto& s = statistiche_;
    EXPECT_EQ(s.tutte.estrazioni * 900, 11918700);
    EXPECT_EQ(s.tutte.esatte, 10871986);
    EXPECT_EQ(s.estrazioniComplete, 1226);
    EXPECT_EQ(s.mancate, 11918700 - 10871986);

    std::int64_t esatte = 0;
    std::int64_t pesate = 0;
    for (const auto& riga : s.obiettivi) {
        esatte += riga.estrazioniEsatte;
        pesate += riga.maniEsatte;
    }
    EXPECT_EQ(esatte, s.tutte.esatte);
    EXPECT_EQ(pesate, s.tutte.esattePesate);
    std::int64_t gruppi = 0;
    for (const auto& g : s.perGrandi)
        gruppi += g.esatte;
    EXPECT_EQ(gruppi, s.tutte.esatte);
}

} // namespace
