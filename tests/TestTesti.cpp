#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Rapporto.h"
#include "Separatori.h"
#include "TempoImpiegato.h"

namespace {

const TSeparatori italiani{",", "."};
const TSeparatori inglesi{".", ","};
const TSeparatori francesi{",", "\u202f"};

struct TCasoTempo {
    std::int64_t millisecondi;
    std::string italiano;
    std::string inglese;
};

// Two decimals, halves rounded up from the whole milliseconds, thousands grouped.
TEST(TestoTempo, RoundsHalvesUpAndGroupsThousands)
{
    const TCasoTempo casi[] = {
        {0, "0,00", "0.00"},           {4, "0,00", "0.00"},          {5, "0,01", "0.01"},
        {125, "0,13", "0.13"},         {1005, "1,01", "1.01"},       {1500, "1,50", "1.50"},
        {9995, "10,00", "10.00"},      {999995, "1.000,00", "1,000.00"},
        {1234500, "1.234,50", "1,234.50"}, {1234567890, "1.234.567,89", "1,234,567.89"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(TestoTempo(caso.millisecondi, {",", "."}), caso.italiano) << caso.millisecondi;
        EXPECT_EQ(TestoTempo(caso.millisecondi, {".", ","}), caso.inglese) << caso.millisecondi;
    }
    EXPECT_EQ(TestoTempo(1234500, {",", "\u202f"}), "1\u202f234,50");
}

// A player's time: tenths cut as a stopwatch cuts them, so that 2,894 ms is 2,8 s
// wherever it is shown, in the region's form.
TEST(TestoDurata, CutsToTenthsWithTheRegionsSeparators)
{
    const struct {
        std::int64_t millisecondi;
        std::string italiano;
        std::string inglese;
    } casi[] = {
        {0, "0,0 s", "0.0 s"},           {99, "0,0 s", "0.0 s"},       {100, "0,1 s", "0.1 s"},
        {2894, "2,8 s", "2.8 s"},        {23456, "23,4 s", "23.4 s"},  {59999, "59,9 s", "59.9 s"},
        {1234567, "1.234,5 s", "1,234.5 s"}, {-5, "0,0 s", "0.0 s"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(TestoDurata(caso.millisecondi, italiani), caso.italiano) << caso.millisecondi;
        EXPECT_EQ(TestoDurata(caso.millisecondi, inglesi), caso.inglese) << caso.millisecondi;
    }
    EXPECT_EQ(TestoDurata(1234567, francesi), "1\u202f234,5 s");
}

// The search is timed from its first step to its last, and the report says what it found.
TEST(RicercaCronometrata, TimesTheSearchAndReportsIt)
{
    std::int64_t adesso = 5000;
    TValMigliore trovata;
    trovata.risultato = 813;
    trovata.operazione = "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813";
    trovata.quantinumeriusati = 4;
    const auto ricerca = RicercaCronometrata(
        [&] {
            adesso += 1005;
            return trovata;
        },
        813, italiani, [&] { return adesso; });
    EXPECT_EQ(ricerca.migliore.operazione, trovata.operazione);
    EXPECT_EQ(ricerca.righe[0], "TROVATO!");
    EXPECT_EQ(ricerca.righe[1], "operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    EXPECT_EQ(ricerca.righe[2], "usando 4 numeri");
    EXPECT_EQ(ricerca.righe[3], "tempo impiegato: 1,01 secondi");

    // A clock set back meanwhile reads no time rather than a negative one.
    const auto indietro = RicercaCronometrata(
        [&] {
            adesso -= 300;
            return trovata;
        },
        900, inglesi, [&] { return adesso; });
    EXPECT_EQ(indietro.righe[0], "HO TROVATO UN NUMERO VICINO");
    EXPECT_EQ(indietro.righe[3], "tempo impiegato: 0.00 secondi");
}

} // namespace
