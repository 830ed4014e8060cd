/*
 * Tests that tie each calendar date to one fixed game. Text is parsed by LeggiData into a
 * year_month_day, GiocoDelGiorno turns that into a target and six numbers, and TestoData and
 * TestoDataItaliana format dates back to text. The daily draw is checked against pinned values,
 * against the cards in mazzo, and against MiglioreRisposta under both rule sets. Parsing is
 * checked by round-tripping text.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Giorno.h"
#include "Migliore.h"
#include "Gioco.h"
#include "Testi.h"

namespace {

using namespace std::chrono;

// Fixed for good: a change here changes every player's game of the day.
TEST(Giorno, GamesOfKnownDatesNeverChange)
{
    struct TCaso {
        const char* data;
        TGioco gioco;
    };
    const std::array<TCaso, 3> casi{{
        {"2026-12-24", {761, {9, 6, 9, 4, 2, 5}}},
        {"2027-01-01", {813, {75, 9, 2, 4, 3, 8}}},
        {"2027-02-28", {999, {2, 3, 9, 10, 10, 7}}},
    }};
    for (const auto& caso : casi) {
        // The dates in casi must parse, because the optional is dereferenced without a check.
        const auto gioco = GiocoDelGiorno(*LeggiData(caso.data));
        EXPECT_EQ(gioco.obiettivo, caso.gioco.obiettivo) << caso.data;
        EXPECT_EQ(gioco.numeri, caso.gioco.numeri) << caso.data;
    }
}

// Every day of a year: a draw the deck can deal, a target reached exactly under both rule sets.
TEST(Giorno, EveryDayOfAYearDrawsAReachableTarget)
{
    // The range is half-open, ending before 2028-01-01, so it visits each of the 365 days of 2027
    // once.
    for (sys_days giorno = sys_days(2027y / January / 1); giorno < sys_days(2028y / January / 1); giorno += days(1)) {
        const year_month_day data(giorno);
        const auto gioco = GiocoDelGiorno(data);
        int grandi = 0;
        for (const auto& [valore, quante] : Conta(gioco.numeri)) {
            // A value may appear in the draw only as many times as mazzo holds it. For example,
            // two 10s need at least two 10s in the deck.
            ASSERT_EQ(std::count(mazzo.begin(), mazzo.end(), valore) >= quante, true) << TestoData(data);
            grandi += valore > 10 ? quante : 0;
        }
        ASSERT_EQ(MiglioreRisposta(gioco.numeri, gioco.obiettivo, TRegole::sinistra).risultato, gioco.obiettivo)
            << TestoData(data);
        ASSERT_EQ(MiglioreRisposta(gioco.numeri, gioco.obiettivo, TRegole::libere).risultato, gioco.obiettivo)
            << TestoData(data);
        // Calling it a second time for the same date must give the same numbers, so the draw
        // depends only on the date.
        ASSERT_EQ(GiocoDelGiorno(data).numeri, gioco.numeri) << "lo stesso giorno, la stessa partita";
    }
}

TEST(Giorno, ReadsOnlyRealDates)
{
    struct TCaso {
        const char* testo;
        bool valida;
    };
    // The template size 12 must equal the number of entries listed.
    for (const auto& caso : std::array<TCaso, 12>{{{"2026-12-13", true},
                                                    {"2028-02-29", true},
                                                    {"0001-01-01", true},
                                                    {"2027-02-29", false},
                                                    {"2026-13-01", false},
                                                    {"2026-00-10", false},
                                                    {"2026-1-13", false},
                                                    {"13/12/2026", false},
                                                    {"2026-12-13 ", false},
                                                    {"+026-12-13", false},
                                                    {"0000-01-01", false},
                                                    {"", false}}}) {
        const auto data = LeggiData(caso.testo);
        EXPECT_EQ(data.has_value(), caso.valida) << caso.testo;
        if (data) {
            // A parsed date must format back to the exact input, so only zero-padded YYYY-MM-DD
            // text is accepted.
            EXPECT_EQ(TestoData(*data), caso.testo);
        }
    }
    EXPECT_EQ(TestoDataItaliana(2026y / December / 13), "13/12/2026");
}

} // namespace
