#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "LetturaNumero.h"
#include "OracoloRicerca.h"
#include "Partita.h"
#include "PartitaDiProva.h"

namespace {

struct TGioco {
    std::int32_t obiettivo;
    std::array<std::int32_t, 6> numeri;
};

// The whole table searched in order, as the solve run does.
TValMigliore CercaTutto(TPartita& partita)
{
    for (std::int32_t i = 0; i < partita.numcombvalide(); ++i)
        partita.ValutaCombinazione(i);
    return partita.valmigliore();
}

struct TCasoRicerca {
    TGioco gioco;
    std::int32_t risultato;
    std::string operazione;
    std::int32_t quantinumeriusati;
};

// Known games: exact hits, the nearest reachable value, ties broken by fewer numbers
// and by search order, repeated numbers after edits.
TEST(Ricerca, FindsTheDocumentedBestForKnownGames)
{
    const TCasoRicerca casi[] = {
        {{813, {75, 2, 6, 3, 8, 100}}, 813, "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813", 4},
        {{250, {3, 7, 25, 1, 1, 1}}, 250, "/3/7/25/ > (7 + 3) x 25 = 250", 3},
        {{100, {25, 50, 75, 100, 1, 2}}, 100, "/100/1/ > 1 x 100 = 100", 2},
        {{999, {1, 1, 2, 2, 3, 3}}, 72, "/1/1/2/2/3/3/ > ((((1 + 1) x 3) x 2) x 2) x 3 = 72", 6},
        {{500, {100, 100, 100, 100, 100, 100}}, 500,
         "/100/100/100/100/100/ > 100 + 100 + 100 + 100 + 100 = 500", 5},
        {{287, {10, 25, 5, 3, 5, 100}}, 287, "/10/25/5/3/5/100/ > ((100 x 5 - 25) x 3 + 10) : 5 = 287", 6},
        {{100, {1, 1, 50, 25, 2, 2}}, 100, "/50/2/ > 2 x 50 = 100", 2},
    };
    for (const auto& caso : casi) {
        auto partita = PartitaCon(caso.gioco.obiettivo, caso.gioco.numeri);
        const auto migliore = CercaTutto(partita);
        EXPECT_EQ(migliore.risultato, caso.risultato) << caso.operazione;
        EXPECT_EQ(migliore.operazione, caso.operazione);
        EXPECT_EQ(migliore.quantinumeriusati, caso.quantinumeriusati) << caso.operazione;
    }
}

// Among equally close results the one with fewer numbers wins, even when found later.
TEST(Ricerca, ReplacesAnEqualResultOnlyWithFewerNumbers)
{
    auto partita = PartitaCon(100, {1, 1, 50, 25, 2, 2});
    for (std::int32_t i = 0; i <= 3; ++i)  // up to the subset 000111
        partita.ValutaCombinazione(i);
    EXPECT_EQ(partita.valmigliore().operazione, "/25/2/2/ > (2 x 25) x 2 = 100");
    partita.ValutaCombinazione(4);  // 001001
    EXPECT_EQ(partita.valmigliore().operazione, "/50/2/ > 2 x 50 = 100");
    EXPECT_EQ(partita.valmigliore().quantinumeriusati, 2);
}

struct TCasoValutazione {
    std::array<std::int64_t, 4> numeri;
    std::string operatori;
    bool valida;
    std::int64_t valore;
    std::string testo;
};

// Left to right, parentheses where x or : follow an operator, −1 as the invalid mark.
TEST(Oracolo, EvaluatesTheDocumentedSequences)
{
    const TCasoValutazione casi[] = {
        {{100, 2, 8, 3}, "+x-", true, 813, "(100 + 2) x 8 - 3"},
        {{2, 3, 4}, "xx", true, 24, "(2 x 3) x 4"},
        {{3, 4}, "x", true, 12, "3 x 4"},
        {{7, 2, 5}, ":+", false, 0, ""},
        {{4, 5, 10}, "-+", false, 0, ""},
        {{2, 5, 3}, "-:", false, 0, ""},
        {{10, 25, 5}, "-x", true, -75, "(10 - 25) x 5"},
    };
    for (const auto& caso : casi) {
        const auto n = static_cast<int>(caso.operatori.size()) + 1;
        const auto v = oracolo::Valuta(caso.numeri.data(), caso.operatori.data(), n);
        ASSERT_EQ(v.has_value(), caso.valida) << caso.operatori;
        if (v) {
            EXPECT_EQ(v->valore, caso.valore);
            EXPECT_EQ(v->testo, caso.testo);
        }
    }
}

// The operators advance like an odometer over + - x :, the last fastest.
TEST(Oracolo, AdvancesOperatorsInOdometerOrder)
{
    std::string operatori = "++";
    std::string visti = operatori;
    while (oracolo::Avanza(operatori))
        visti += " " + operatori;
    EXPECT_EQ(visti, "++ +- +x +: -+ -- -x -: x+ x- xx x: :+ :- :x ::");
}

// n! × 4^(n − 1) sequences a subset, 946,680 over the table.
TEST(Oracolo, EvaluatesEverySequenceOfTheTable)
{
    std::int64_t sequenze = 0;
    oracolo::Cerca(813, {75, 2, 6, 3, 8, 100}, &sequenze);
    EXPECT_EQ(sequenze, 946680);
}

// The fast search agrees with the plain transcription on seeded random games: drawn
// ones, and edited ones with repeated numbers and targets at the edges.
TEST(Ricerca, AgreesWithThePlainTranscription)
{
    std::mt19937 generatore(813);
    constexpr std::array<std::int32_t, 14> valori{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    auto caso = [&](std::int32_t da, std::int32_t a) {
        return std::uniform_int_distribution<std::int32_t>(da, a)(generatore);
    };
    TPartita estratta([&](std::int32_t n) { return caso(0, n - 1); });
    for (int gioco = 0; gioco < 300; ++gioco) {
        TGioco g;
        if (gioco % 3 == 0) {
            // Edited: few distinct values, so numbers repeat.
            std::array<std::int32_t, 3> scelti{};
            for (auto& valore : scelti)
                valore = valori[static_cast<std::size_t>(caso(0, 13))];
            const auto distinti = caso(1, 3);
            for (auto& numero : g.numeri)
                numero = scelti[static_cast<std::size_t>(caso(0, distinti - 1))];
            g.obiettivo = std::array<std::int32_t, 4>{100, 101, 999, caso(100, 999)}[static_cast<std::size_t>(caso(0, 3))];
        } else {
            estratta.EstraiNumeri();
            g = {estratta.obiettivo(), estratta.numeriestratti()};
        }
        auto partita = PartitaCon(g.obiettivo, g.numeri);
        const auto veloce = CercaTutto(partita);
        const auto atteso = oracolo::Cerca(g.obiettivo, g.numeri);
        ASSERT_EQ(veloce.operazione, atteso.operazione) << "game " << gioco;
        ASSERT_EQ(veloce.risultato, atteso.risultato);
        ASSERT_EQ(veloce.quantinumeriusati, atteso.quantinumeriusati);
    }
}

} // namespace
