#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gioco.h"
#include "Partita.h"
#include "VistaMuta.h"

namespace {

// A source that replays fixed answers, recording the bounds it was asked for.
struct TSorgenteScritta {
    std::vector<std::int32_t> risposte;
    std::vector<std::int32_t> limiti;
    std::size_t prossima = 0;
};

// The subset table keeps the masks 1 … 63 with two or more ones, in mask order.
TEST(CreaCombinazioni, KeepsFiftySevenSubsetsInMaskOrder)
{
    const TPartita partita(CasualeDaSeme(1));
    ASSERT_EQ(partita.numcombvalide(), 57);
    ASSERT_EQ(partita.comb().size(), 57u);
    const std::array<std::string, 8> testa{"000011", "000101", "000110", "000111",
                                           "001001", "001010", "001011", "001100"};
    for (std::size_t i = 0; i < testa.size(); ++i)
        EXPECT_EQ(partita.comb()[i].binario, testa[i]);
    EXPECT_EQ(partita.comb().back().binario, "111111");
    EXPECT_EQ(partita.comb().back().quantiuno, 6);

    std::map<int, int> perNumero;
    for (const auto& c : partita.comb()) {
        EXPECT_EQ(c.quantiuno, std::count(c.binario.begin(), c.binario.end(), '1')) << c.binario;
        ++perNumero[c.quantiuno];
    }
    EXPECT_EQ(perNumero, (std::map<int, int>{{2, 15}, {3, 20}, {4, 15}, {5, 6}, {6, 1}}));
}

// Bit 0 of the mask stands for the last character.
TEST(InBinario, WritesLowestBitRightmostAndCountsOnes)
{
    EXPECT_EQ(InBinario(1, 6).binario, "000001");
    EXPECT_EQ(InBinario(32, 6).binario, "100000");
    EXPECT_EQ(InBinario(0, 6).binario, "000000");
    EXPECT_EQ(InBinario(0, 6).quantiuno, 0);
    EXPECT_EQ(InBinario(5, 3).binario, "101");
    EXPECT_EQ(InBinario(5, 3).quantiuno, 2);
}

// Index 0 is not the identity; each index gives a different order.
TEST(Permuta, OrdersThreeNumbersAsDocumented)
{
    const std::array<std::string, 6> attesi{"cab", "cba", "bca", "acb", "bac", "abc"};
    for (std::int32_t k = 0; k < 6; ++k) {
        std::array<std::int32_t, 3> w{'a', 'b', 'c'};
        Permuta(k, w);
        EXPECT_EQ(std::string(w.begin(), w.end()), attesi[static_cast<std::size_t>(k)]) << k;
    }
    for (int n = 1; n <= 6; ++n) {
        int fattoriale = 1;
        for (int i = 2; i <= n; ++i)
            fattoriale *= i;
        std::vector<std::vector<std::int32_t>> ordini;
        for (int k = 0; k < fattoriale; ++k) {
            std::vector<std::int32_t> w(static_cast<std::size_t>(n));
            std::iota(w.begin(), w.end(), 0);
            Permuta(k, w);
            ordini.push_back(w);
        }
        std::sort(ordini.begin(), ordini.end());
        EXPECT_EQ(std::unique(ordini.begin(), ordini.end()), ordini.end()) << n;
    }
}

// The target is drawn first, from 900 values; then six cards from the 24-card deck,
// drawing again whenever the index hits a card already taken.
TEST(EstraiNumeri, DrawsTargetFirstThenRedrawsTakenCards)
{
    auto sorgente = std::make_shared<TSorgenteScritta>();
    sorgente->risposte = {713, 0, 0, 0, 23, 23, 10, 19, 20, 9};
    TPartita partita([sorgente](std::int32_t n) {
        sorgente->limiti.push_back(n);
        return sorgente->risposte.at(sorgente->prossima++);
    });
    partita.EstraiNumeri();
    EXPECT_EQ(partita.obiettivo(), 813);
    EXPECT_EQ(partita.numeriestratti(), (std::array<std::int32_t, 6>{1, 100, 1, 10, 25, 10}));
    EXPECT_EQ(partita.stato(), TStato::estratto);
    ASSERT_EQ(sorgente->prossima, sorgente->risposte.size());
    EXPECT_EQ(sorgente->limiti.front(), 900);
    EXPECT_TRUE(std::all_of(sorgente->limiti.begin() + 1, sorgente->limiti.end(),
                            [](std::int32_t n) { return n == 24; }));
}

// Over many draws: the target stays in 100 … 999 and no card comes up more often
// than the deck holds it.
TEST(EstraiNumeri, NeverExceedsTheDeck)
{
    TPartita partita(CasualeDaSeme(20261212));
    std::map<std::int32_t, int> visti;
    for (int estrazione = 0; estrazione < 20000; ++estrazione) {
        partita.EstraiNumeri();
        ASSERT_GE(partita.obiettivo(), 100);
        ASSERT_LE(partita.obiettivo(), 999);
        std::map<std::int32_t, int> carte;
        for (const auto numero : partita.numeriestratti())
            ++carte[numero];
        for (const auto& [valore, volte] : carte) {
            ++visti[valore];
            ASSERT_LE(volte, valore <= 10 ? 2 : 1) << valore;
            ASSERT_TRUE(valore <= 10 || valore == 25 || valore == 50 || valore == 75 || valore == 100);
        }
    }
    EXPECT_EQ(visti.size(), 14u);  // every card turns up
}

// creation → nonestratto → estratto → calcoloincorso → risolto → estratto, by a draw or by
// an edit of the target or of a number; a rejected edit changes nothing in any state.
TEST(Stato, FollowsDrawsEditsAndSearches)
{
    TPartita partita(CasualeDaSeme(7));
    TVistaMuta vista;
    EXPECT_EQ(partita.stato(), TStato::nonestratto);
    EXPECT_EQ(partita.obiettivo(), 0);
    EXPECT_EQ(partita.numeriestratti(), (std::array<std::int32_t, 6>{}));

    partita.EstraiNumeri();
    EXPECT_EQ(partita.stato(), TStato::estratto);
    EXPECT_TRUE(partita.ImpostaNumero(2, "50"));
    EXPECT_EQ(partita.stato(), TStato::estratto);

    partita.CercaSoluzione(vista, {});
    EXPECT_EQ(partita.stato(), TStato::risolto);
    EXPECT_FALSE(partita.ImpostaObiettivo("abc"));
    EXPECT_EQ(partita.stato(), TStato::risolto);
    EXPECT_TRUE(partita.ImpostaObiettivo("250"));
    EXPECT_EQ(partita.stato(), TStato::estratto);

    partita.CercaSoluzione(vista, {});
    EXPECT_FALSE(partita.ImpostaNumero(1, "11"));
    EXPECT_EQ(partita.stato(), TStato::risolto);
    EXPECT_TRUE(partita.ImpostaNumero(1, "75"));
    EXPECT_EQ(partita.stato(), TStato::estratto);

    partita.CercaSoluzione(vista, {});
    const auto valmigliore = partita.valmigliore();
    partita.EstraiNumeri();
    EXPECT_EQ(partita.stato(), TStato::estratto);
    EXPECT_EQ(partita.valmigliore().operazione, valmigliore.operazione);  // the draw keeps it
}

// A game given as values replaces the whole game, after a search too, and leaves it
// ready for the solve run as a draw does.
TEST(ImpostaGioco, SetsTheWholeGameAsADrawDoes)
{
    TPartita partita([](std::int32_t) { return 0; });
    TVistaMuta vista;
    partita.ImpostaGioco({813, {75, 2, 6, 3, 8, 100}});
    EXPECT_EQ(partita.stato(), TStato::estratto);
    EXPECT_EQ(partita.obiettivo(), 813);
    EXPECT_EQ(partita.numeriestratti(), (std::array<std::int32_t, 6>{75, 2, 6, 3, 8, 100}));
    partita.CercaSoluzione(vista, {});
    EXPECT_EQ(partita.valmigliore().operazione, "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813");

    partita.ImpostaGioco({999, {1, 1, 2, 2, 3, 3}});
    EXPECT_EQ(partita.stato(), TStato::estratto);
    EXPECT_EQ(partita.obiettivo(), 999);
    EXPECT_EQ(partita.numeriestratti(), (std::array<std::int32_t, 6>{1, 1, 2, 2, 3, 3}));
}

} // namespace
