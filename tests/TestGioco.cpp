#include <array>
#include <cstdint>
#include <map>

#include <gtest/gtest.h>

#include "Casuale.h"
#include "Gioco.h"
#include "Testi.h"

namespace {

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

} // namespace
