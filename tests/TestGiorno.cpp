#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Casuale.h"
#include "Distinte.h"
#include "Giorno.h"
#include "Migliore.h"
#include "Gioco.h"

namespace {

using namespace std::chrono;

std::map<std::int32_t, int> Conta(const std::array<std::int32_t, 6>& numeri)
{
    std::map<std::int32_t, int> quante;
    for (const auto n : numeri)
        ++quante[n];
    return quante;
}

// The chosen count of large cards, never a card more often than the deck holds it, and
// every card of each kind about as likely as the others.
TEST(Gioco, GrandiScelti)
{
    const auto casuale = CasualeDaSeme(20261213);
    for (std::int32_t grandi = 0; grandi <= grandiMassimi; ++grandi) {
        std::map<std::int32_t, int> frequenze;
        constexpr int estrazioni = 4000;
        for (int i = 0; i < estrazioni; ++i) {
            const auto gioco = EstraiConGrandi(casuale, grandi);
            ASSERT_GE(gioco.obiettivo, obiettivoMinimo);
            ASSERT_LE(gioco.obiettivo, obiettivoMassimo);
            int trovati = 0;
            for (const auto& [valore, quante] : Conta(gioco.numeri)) {
                const bool grande = valore > 10;
                ASSERT_TRUE(grande || valore >= 1) << valore;
                ASSERT_LE(quante, grande ? 1 : 2) << "carta " << valore << " con " << grandi << " grandi";
                trovati += grande ? quante : 0;
                frequenze[valore] += quante;
            }
            ASSERT_EQ(trovati, grandi);
        }
        // Each large card is taken grandi / 4 of the time, each small one (6 − grandi) / 10.
        for (const auto& [valore, volte] : frequenze) {
            const double attesa = valore > 10 ? estrazioni * grandi / 4.0 : estrazioni * (6 - grandi) / 10.0;
            EXPECT_NEAR(volte, attesa, 0.1 * attesa) << "carta " << valore << " con " << grandi << " grandi";
        }
        EXPECT_EQ(frequenze.size(), static_cast<std::size_t>((grandi > 0 ? 4 : 0) + (grandi < 6 ? 10 : 0)));
    }
}

// Fixed for good: a change here changes every player's game of the day.
TEST(Giorno, PartiteFissate)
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
        const auto gioco = PartitaDelGiorno(*LeggiData(caso.data));
        EXPECT_EQ(gioco.obiettivo, caso.gioco.obiettivo) << caso.data;
        EXPECT_EQ(gioco.numeri, caso.gioco.numeri) << caso.data;
    }
}

// Every day of a year: a draw the deck can deal, a target reached exactly under both rule sets.
TEST(Giorno, OgniGiornoDiUnAnno)
{
    for (sys_days giorno = sys_days(2027y / January / 1); giorno < sys_days(2028y / January / 1); giorno += days(1)) {
        const year_month_day data(giorno);
        const auto gioco = PartitaDelGiorno(data);
        int grandi = 0;
        for (const auto& [valore, quante] : Conta(gioco.numeri)) {
            ASSERT_EQ(std::count(mazzo.begin(), mazzo.end(), valore) >= quante, true) << TestoData(data);
            grandi += valore > 10 ? quante : 0;
        }
        ASSERT_EQ(MiglioreRisposta(gioco.numeri, gioco.obiettivo, TRegole::sinistra).risultato, gioco.obiettivo)
            << TestoData(data);
        ASSERT_EQ(MiglioreRisposta(gioco.numeri, gioco.obiettivo, TRegole::libere).risultato, gioco.obiettivo)
            << TestoData(data);
        ASSERT_EQ(PartitaDelGiorno(data).numeri, gioco.numeri) << "lo stesso giorno, la stessa partita";
    }
}

TEST(Giorno, LeggeSoloDateVere)
{
    struct TCaso {
        const char* testo;
        bool valida;
    };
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
            EXPECT_EQ(TestoData(*data), caso.testo);
        }
    }
    EXPECT_EQ(TestoDataItaliana(2026y / December / 13), "13/12/2026");
}

// One meaning of "distinct": the order of terms and factors, and the brackets the rules
// of signs remove, make no new solution under either rules.
TEST(Distinte, UnSoloSignificato)
{
    struct TCaso {
        std::array<std::int32_t, 6> numeri;
        std::int64_t valore;
        TRegole regole;
        std::size_t quante;
    };
    for (const auto& caso : std::array<TCaso, 3>{{
             // --tutte lists 74 texts left to right; they are 11 solutions, each one of
             // the 23 that the standard rules list ("(100 + 2) x 8 - 3" for both
             // (100 + 2) x 8 - 3 and (2 + 100) x 8 - 3).
             {{75, 2, 6, 3, 8, 100}, 813, TRegole::sinistra, 11},
             {{75, 2, 6, 3, 8, 100}, 813, TRegole::libere, 23},
             // 5 texts; 100 x 5 and 5 x 100 one, 5 x 3 and 3 x 5 one: 3 solutions.
             {{10, 25, 5, 3, 5, 100}, 287, TRegole::sinistra, 3},
         }})
        EXPECT_EQ(QuanteSoluzioniDistinte(caso.numeri, caso.valore, caso.regole), caso.quante)
            << caso.valore << ' ' << NomeRegole(caso.regole);
}

} // namespace
