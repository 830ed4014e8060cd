#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RapportoStatistiche.h"
#include "Statistiche.h"
#include "Testi.h"

namespace {

// A small table made by hand: 8,000 draws of 40,000 hands; every figure chosen so that
// its share or mean falls on, or just off, half a hundredth.
TStatistiche TabellaDiProva()
{
    TStatistiche s;
    s.tutte = {8000, 40000, 1234567, 9001800};  // 17.1467… %; weighted exactly 25.005 %
    s.perGrandi[0] = s.tutte;
    for (std::int32_t obiettivo = 100; obiettivo <= 999; ++obiettivo)
        s.obiettivi.push_back({obiettivo, 0, 0});
    s.obiettivi[0] = {100, 2, 2};        // 0.025 %, weighted 0.005 %
    s.obiettivi[1] = {101, 3, 1};        // 0.0375 %, weighted 0.0025 %
    s.obiettivi[2] = {102, 7999, 39999}; // 99.9875 %, weighted 99.9975 %
    s.estrazioniComplete = 1;            // 0.0125 %
    s.maniComplete = 2;                  // 0.005 %
    s.mancate = 8;
    s.sommaDistanze = 1;                 // 0.125
    s.mancatePesate = 200;
    s.sommaDistanzePesate = 27;          // 0.135
    return s;
}

bool Contiene(const std::vector<std::string>& righe, const std::string& riga)
{
    return std::find(righe.begin(), righe.end(), riga) != righe.end();
}

std::size_t Caratteri(const std::string& testo)
{
    return static_cast<std::size_t>(
        std::count_if(testo.begin(), testo.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Shares and means round half up to the hundredth (never to even, never down), thousands
// are grouped, and the weighted share counts hands, not draws.
TEST(TestoStatistiche, RoundsHalfUpGroupsAndWeighsByHands)
{
    const auto righe = Righe(TestoStatistiche(TabellaDiProva(), TSeparatori{",", "."}, TRegole::sinistra));
    EXPECT_TRUE(Contiene(righe, "Estrazioni distinte: 8.000; mani di sei carte (tutte ugualmente probabili): 40.000."));
    EXPECT_TRUE(Contiene(righe, "  tutte                  7.200.000     1.234.567       17,15 %       25,01 %"));
    EXPECT_TRUE(Contiene(righe, "  0 numeri grandi        7.200.000     1.234.567       17,15 %       25,01 %"));
    EXPECT_TRUE(Contiene(righe, "  1 numero grande                0             0        0,00 %        0,00 %"));
    EXPECT_TRUE(Contiene(righe, "  100                            2        0,03 %        0,01 %"));
    EXPECT_TRUE(Contiene(righe, "  101                            3        0,04 %        0,00 %"));
    EXPECT_TRUE(Contiene(righe, "  102                        7.999       99,99 %      100,00 %"));
    EXPECT_TRUE(Contiene(righe, "Estrazioni che raggiungono tutti i 900 obiettivi: 1 (0,01 %; pesate 0,01 %)"));
    EXPECT_TRUE(Contiene(righe, "Distanza media dall'obiettivo quando non è raggiunto: 0,13 (pesata 0,14)"));
    // The easiest target first among the easiest, the two with hands after it.
    const auto facili = std::find(righe.begin(), righe.end(), "I dieci obiettivi più facili (quota pesata più alta)");
    ASSERT_LT(facili + 4, righe.end());
    EXPECT_EQ(facili[2].substr(0, 5), "  102");
    EXPECT_EQ(facili[3].substr(0, 5), "  100");
    EXPECT_EQ(facili[4].substr(0, 5), "  101");
}

// Under a group separator of several bytes (U+202F, as fr_FR groups) every row of a
// block keeps the same width in characters.
TEST(TestoStatistiche, ColumnsAlignUnderAMultiByteSeparator)
{
    const std::string spazio = "\u202f";
    const auto righe = Righe(TestoStatistiche(TabellaDiProva(), TSeparatori{",", spazio}, TRegole::sinistra));
    ASSERT_TRUE(Contiene(righe, "  tutte                  7" + spazio + "200" + spazio + "000     1" + spazio + "234"
                                    + spazio + "567       17,15 %       25,01 %"));
    std::vector<std::size_t> larghezze;
    for (const auto& riga : righe) {
        if (riga.starts_with("  ") && riga.find("(numeri grandi") == std::string::npos)
            larghezze.push_back(Caratteri(riga));
    }
    // The blocks of the games and of the targets: 2 + 18 + 4 × 14 and 2 + 18 + 3 × 14.
    EXPECT_EQ(std::count(larghezze.begin(), larghezze.end(), 76u), 7);
    EXPECT_EQ(std::count(larghezze.begin(), larghezze.end(), 62u), 22);
    EXPECT_EQ(larghezze.size(), 29u);
}

// The heading names the rules the table was computed under; the rest is the same.
TEST(TestoStatistiche, HeadingNamesTheRules)
{
    const auto sinistra = TestoStatistiche(TabellaDiProva(), TSeparatori{}, TRegole::sinistra);
    const auto libere = TestoStatistiche(TabellaDiProva(), TSeparatori{}, TRegole::libere);
    EXPECT_TRUE(sinistra.starts_with("Il gioco da sinistra a destra: ogni estrazione distinta contro ogni obiettivo "
                                     "da 100 a 999\n(due o più numeri, ciascuno al più una volta, divisione solo esatta).\n"));
    EXPECT_TRUE(libere.starts_with("Le regole libere: ogni estrazione distinta contro ogni obiettivo da 100 a 999\n"
                                   "(uno o più numeri, ciascuno al più una volta, parentesi in ogni ordine,\n"
                                   "ogni passaggio un intero positivo).\n"));
    const auto corpo = [](const std::string& testo) { return testo.substr(testo.find("Estrazioni distinte")); };
    EXPECT_EQ(corpo(sinistra), corpo(libere));
}

// The CSV writes shares as fractions with six decimals and a point, weighted by hands.
TEST(CsvStatistiche, OneRowPerTargetWithPointDecimals)
{
    const auto righe = Righe(CsvStatistiche(TabellaDiProva()));
    ASSERT_EQ(righe.size(), 901u);
    EXPECT_EQ(righe[0], "obiettivo,estrazioni_esatte,quota,quota_pesata");
    EXPECT_EQ(righe[1], "100,2,0.000250,0.000050");
    EXPECT_EQ(righe[3], "102,7999,0.999875,0.999975");
    EXPECT_EQ(righe[900], "999,0,0.000000,0.000000");
}

} // namespace
