#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Casuale.h"
#include "Gioco.h"
#include "Testi.h"

namespace {

// The chosen count of large cards, never a card more often than the deck holds it, and
// every card of each kind about as likely as the others.
TEST(Gioco, DealsTheChosenCountOfLargeCardsEvenly)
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

// A draw from a source that gives fixed answers: the target first, from 900 values;
// then the large cards, each answer an index into those not yet taken of 25, 50, 75,
// 100; then the small ones, the same way into 1 … 10, 1 … 10. The large cards come first.
TEST(Gioco, DealsTheLargeCardsFirstFromAScriptedSource)
{
    const struct {
        std::vector<std::int32_t> risposte;
        std::int32_t grandi;
        TGioco atteso;
        std::vector<std::int32_t> limiti;  // the n of each answer asked for
    } casi[] = {
        {{5, 1, 2, 3, 4, 5, 6}, 2, {105, {50, 100, 4, 6, 8, 10}}, {900, 4, 3, 20, 19, 18, 17}},
        {{899, 19, 18, 0, 0, 9, 9}, 0, {999, {10, 9, 1, 2, 2, 3}}, {900, 20, 19, 18, 17, 16, 15}},
        {{0, 3, 0, 1, 0, 19, 0}, 4, {100, {100, 25, 75, 50, 10, 1}}, {900, 4, 3, 2, 1, 20, 19}},
    };
    for (const auto& caso : casi) {
        auto limiti = std::make_shared<std::vector<std::int32_t>>();
        const TCasuale scritta = [&caso, limiti](std::int32_t n) {
            limiti->push_back(n);
            return caso.risposte.at(limiti->size() - 1);
        };
        const auto gioco = EstraiConGrandi(scritta, caso.grandi);
        EXPECT_EQ(gioco.obiettivo, caso.atteso.obiettivo) << caso.grandi << " grandi";
        EXPECT_EQ(gioco.numeri, caso.atteso.numeri) << caso.grandi << " grandi";
        EXPECT_EQ(*limiti, caso.limiti) << caso.grandi << " grandi";
    }
}

} // namespace
