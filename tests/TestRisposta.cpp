/*
 * Tests how an answer's text becomes a 32-bit number and which values the game's setters accept
 * for the target and the six numbers. The fixture first sets the target to 500 and all six
 * positions to 3. Each table case re-runs SetUp, so a rejected answer is checked against that
 * starting value. An accepted earlier case therefore cannot change what the next case expects.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Partita.h"
#include "LetturaNumero.h"

namespace {

// One row of the table: the text given to LeggiNumero and the value it must return.
struct TCasoLettura {
    std::string testo;
    std::int32_t valore;
};

// The answer reader's forms: blanks, sign, decimal, the hexadecimal prefixes and the
// 32-bit limits; every other text reads 0.
TEST(LeggiNumero, ReadsEachFormAndZeroOtherwise)
{
    // Traced cases: "$64" is hexadecimal 64, i.e. 100; "-$10" is -16; "$FFFFFFFF" reads as the
    // 32-bit pattern -1, yet "-$FFFFFFFF" and any value past either limit read 0.
    const TCasoLettura casi[] = {
        {"250", 250}, {"  250", 250}, {"250 ", 0}, {"0100", 100}, {"+7", 7}, {"-5", -5},
        {"$64", 100}, {"x64", 100}, {"X64", 100}, {"0x64", 100}, {"0X64", 100}, {"0x3E7", 999},
        {"0x3e7", 999}, {"x19", 25}, {"-$10", -16}, {"+0x10", 16}, {"$00000000000A", 10},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
        {"-2147483649", 0}, {"$FFFFFFFF", -1}, {"$7FFFFFFF", INT32_MAX}, {"$100000000", 0},
        {"-$80000000", INT32_MIN}, {"-$80000001", 0}, {"-$FFFFFFFF", 0}, {"-$FFFFFF9C", 0}, {"99999999999999999999", 0},
        {"", 0}, {"   ", 0}, {"+", 0}, {"-", 0}, {"$", 0}, {"0x", 0}, {"+$", 0},
        {"abc", 0}, {"1e2", 0}, {"12abc", 0}, {"\t5", 0}, {"5\n", 0}, {"+-5", 0}, {"- 5", 0},
        {"$ 5", 0}, {"0x-5", 0}, {"$g", 0}, {"0b101", 0}, {"1.0", 0}, {"１", 0}, {"x0x10", 0},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(LeggiNumero(caso.testo), caso.valore) << '"' << caso.testo << '"';
}

struct TCasoModifica {
    std::string risposta;
    // Whether the setter must return true for this answer.
    bool ammessa;
    std::int32_t valore;  // what the field holds afterwards
};

class Modifiche : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(partita.ImpostaObiettivo("500"));
        for (std::int32_t p = 1; p <= 6; ++p)
            ASSERT_TRUE(partita.ImpostaNumero(p, "3"));
    }
    // The game is built with a callable that returns 0 for every argument.
    TPartita partita{[](std::int32_t) { return 0; }};
};

// The target takes 100 … 999; a rejected answer leaves it as it was.
TEST_F(Modifiche, TargetAcceptsOnlyHundredToNineHundredNinetyNine)
{
    const TCasoModifica casi[] = {
        {"100", true, 100}, {"999", true, 999}, {" 250", true, 250}, {"$64", true, 100},
        {"x64", true, 100}, {"0x64", true, 100}, {"0100", true, 100}, {"0x3E7", true, 999},
        {"99", false, 500}, {"1000", false, 500}, {"0", false, 500}, {"abc", false, 500},
        {"", false, 500}, {"250 ", false, 500}, {"-500", false, 500}, {"$1F4 ", false, 500},
    };
    for (const auto& caso : casi) {
        // Restores target 500 and the six 3s, so a previous accepted case cannot shift this case's
        // expected value.
        SetUp();
        EXPECT_EQ(partita.ImpostaObiettivo(caso.risposta), caso.ammessa) << caso.risposta;
        EXPECT_EQ(partita.obiettivo(), caso.valore) << caso.risposta;
    }
}

// A number takes 1 … 10, 25, 50, 75 or 100, whatever the other positions hold.
TEST_F(Modifiche, NumberAcceptsOnlyTheCardValues)
{
    const TCasoModifica casi[] = {
        {"1", true, 1}, {"10", true, 10}, {"25", true, 25}, {"50", true, 50}, {"75", true, 75},
        {"100", true, 100}, {"+7", true, 7}, {"x19", true, 25}, {"3", true, 3},
        {"0", false, 3}, {"11", false, 3}, {"20", false, 3}, {"24", false, 3}, {"26", false, 3},
        {"99", false, 3}, {"101", false, 3}, {"-5", false, 3}, {"1e2", false, 3},
        {"12abc", false, 3}, {"", false, 3}, {"$FFFFFFFF", false, 3}, {"-$FFFFFFFF", false, 3},
    };
    for (const auto& caso : casi) {
        // Each answer is tried at all six positions, each from the fresh starting state.
        for (std::int32_t p = 1; p <= 6; ++p) {
            SetUp();
            EXPECT_EQ(partita.ImpostaNumero(p, caso.risposta), caso.ammessa) << caso.risposta;
            // Positions are counted from 1, while the returned sequence is indexed from 0.
            EXPECT_EQ(partita.numeriestratti()[static_cast<std::size_t>(p - 1)], caso.valore)
                << caso.risposta << " at " << p;
        }
    }
}

// A position outside 1 … 6 is rejected and touches nothing.
TEST_F(Modifiche, RejectsPositionOutsideTheSix)
{
    // Snapshot taken first, so that both rejected calls can be shown to change nothing.
    const auto prima = partita.numeriestratti();
    EXPECT_FALSE(partita.ImpostaNumero(0, "5"));
    EXPECT_FALSE(partita.ImpostaNumero(7, "5"));
    EXPECT_EQ(partita.numeriestratti(), prima);
}

} // namespace
