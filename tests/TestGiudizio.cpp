#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Giudizio.h"

namespace {

struct TCasoGiudizio {
    std::optional<std::int64_t> valore;  // none: no answer
    std::int64_t distanzaMigliore;
    std::optional<std::int64_t> distanza;
    std::int32_t punti;
    TZeroPunti zeroPunti;
    bool esatta;
    bool comeMigliore;
};

// The judge, for the target 500: points as on television at each boundary on both sides
// of the target, why an answer earns nothing, and whether it came as close as the best
// answer (never without an answer, even when the best reaches nothing nearer).
TEST(Giudizio, JudgesDistancePointsAndTheBest)
{
    const auto nessuna = std::nullopt;
    const TCasoGiudizio casi[] = {
        {500, 0, 0, 10, TZeroPunti::no, true, true},
        {495, 0, 5, 7, TZeroPunti::no, false, false},
        {505, 5, 5, 7, TZeroPunti::no, false, true},
        {494, 5, 6, 5, TZeroPunti::no, false, false},
        {506, 6, 6, 5, TZeroPunti::no, false, true},
        {490, 10, 10, 5, TZeroPunti::no, false, true},
        {510, 0, 10, 5, TZeroPunti::no, false, false},
        {489, 11, 11, 0, TZeroPunti::troppoLontana, false, true},
        {511, 11, 11, 0, TZeroPunti::troppoLontana, false, true},
        {1, 0, 499, 0, TZeroPunti::troppoLontana, false, false},
        {nessuna, 0, nessuna, 0, TZeroPunti::senzaRisposta, false, false},
        {nessuna, 499, nessuna, 0, TZeroPunti::senzaRisposta, false, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE((caso.valore ? std::to_string(*caso.valore) : "nessuna risposta") + ", migliore a "
                     + std::to_string(caso.distanzaMigliore));
        EXPECT_EQ(Punti(500, caso.valore), caso.punti);
        const TGiudizio giudizio = Giudica(500, caso.valore, caso.distanzaMigliore);
        EXPECT_EQ(giudizio.distanza, caso.distanza);
        EXPECT_EQ(giudizio.punti, caso.punti);
        EXPECT_EQ(giudizio.zeroPunti, caso.zeroPunti);
        EXPECT_EQ(giudizio.esatta, caso.esatta);
        EXPECT_EQ(giudizio.distanzaMigliore, caso.distanzaMigliore);
        EXPECT_EQ(giudizio.comeMigliore, caso.comeMigliore);
    }
}

struct TCasoSuggerimenti {
    std::optional<std::int64_t> valore;  // none: no answer
    std::int32_t suggerimenti;
    std::int32_t punti;
    bool limitati;
};

// With a hint a round earns at most 5 points, whatever the answer; an exact answer stays
// exact, and a round without hints keeps the television's points.
TEST(Giudizio, AHintCapsThePointsAtFive)
{
    const TCasoSuggerimenti casi[] = {
        {500, 0, 10, false},
        {500, 1, 5, true},
        {500, 3, 5, true},
        {495, 1, 5, true},
        {494, 1, 5, false},
        {510, 2, 5, false},
        {489, 1, 0, false},
        {std::nullopt, 1, 0, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE((caso.valore ? std::to_string(*caso.valore) : "nessuna risposta") + ", suggerimenti "
                     + std::to_string(caso.suggerimenti));
        const TGiudizio giudizio = Giudica(500, caso.valore, 0, caso.suggerimenti);
        EXPECT_EQ(giudizio.punti, caso.punti);
        EXPECT_EQ(giudizio.limitati, caso.limitati);
        EXPECT_EQ(giudizio.suggerimenti, caso.suggerimenti);
        EXPECT_EQ(giudizio.esatta, caso.valore == 500);
    }
    TValMigliore migliore;
    migliore.risultato = 500;
    EXPECT_EQ(Giudica(500, 500, migliore, 1).punti, 5);
}

// Against the best answer itself, its distance is read off its value, on either side.
TEST(Giudizio, ReadsTheBestAnswersDistanceOffItsValue)
{
    TValMigliore migliore;
    migliore.risultato = 507;
    EXPECT_EQ(Giudica(500, 493, migliore).distanzaMigliore, 7);
    EXPECT_TRUE(Giudica(500, 493, migliore).comeMigliore);
    EXPECT_FALSE(Giudica(500, 492, migliore).comeMigliore);
    migliore.risultato = 496;
    EXPECT_EQ(Giudica(500, 504, migliore).distanzaMigliore, 4);
}

} // namespace
