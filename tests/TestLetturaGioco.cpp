#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "LetturaGioco.h"

namespace {

struct TCasoGioco {
    std::vector<std::string_view> valori;
    std::optional<TGioco> gioco;  // none: refused
    std::string_view rifiutato;   // when refused: the value named
};

std::string Elenco(const std::vector<std::string_view>& valori)
{
    std::string elenco;
    for (const auto valore : valori)
        elenco += '"' + std::string(valore) + "\" ";
    return elenco;
}

// Seven values are the target and the six numbers, six the numbers alone; each read as
// a dialog reads it (hexadecimal after $, x, 0x; a sign), the target within 100 … 999,
// each number of the deck; the first value refused is named as typed.
TEST(LeggiGioco, ReadsTheValuesOrNamesTheFirstRefused)
{
    const TCasoGioco casi[] = {
        {{"813", "75", "2", "6", "3", "8", "100"}, TGioco{813, {75, 2, 6, 3, 8, 100}}, {}},
        {{"75", "2", "6", "3", "8", "100"}, TGioco{0, {75, 2, 6, 3, 8, 100}}, {}},
        {{"0x32D", "75", "+2", "6", "3", "$8", "x64"}, TGioco{813, {75, 2, 6, 3, 8, 100}}, {}},
        {{"0X3e7", "X19", "$A", "1", "1", "25", "50"}, TGioco{999, {25, 10, 1, 1, 25, 50}}, {}},
        {{" 100", "+1", "  10", "0x1", "$64", "0x4B", "x32"}, TGioco{100, {1, 10, 1, 100, 75, 50}}, {}},
        // Out of range: the target, then a number that is no card.
        {{"99", "75", "2", "6", "3", "8", "100"}, std::nullopt, "99"},
        {{"1000", "75", "2", "6", "3", "8", "100"}, std::nullopt, "1000"},
        {{"813", "75", "2", "11", "3", "8", "100"}, std::nullopt, "11"},
        {{"75", "2", "6", "3", "8", "26"}, std::nullopt, "26"},
        {{"813", "0", "2", "6", "3", "8", "100"}, std::nullopt, "0"},
        // Signs: a minus is never a card nor a target.
        {{"-813", "75", "2", "6", "3", "8", "100"}, std::nullopt, "-813"},
        {{"813", "75", "-5", "6", "3", "8", "100"}, std::nullopt, "-5"},
        {{"813", "1", "2", "3", "4", "5", "-x64"}, std::nullopt, "-x64"},
        {{"813", "1", "-X64", "3", "4", "5", "6"}, std::nullopt, "-X64"},
        {{"813", "1", "2", "-$8", "4", "5", "6"}, std::nullopt, "-$8"},
        // Not numbers: nothing after the digits, no empty value, no other base.
        {{"813", "75", "2", "6", "3", "8", "100 "}, std::nullopt, "100 "},
        {{"813", "", "2", "6", "3", "8", "100"}, std::nullopt, ""},
        {{"813", "75", "due", "6", "3", "8", "100"}, std::nullopt, "due"},
        {{"8l3", "75", "2", "6", "3", "8", "100"}, std::nullopt, "8l3"},
        {{"813", "75", "2", "6", "3", "8", "0b11"}, std::nullopt, "0b11"},
        {{"813", "75", "2", "6", "3", "8", "1e2"}, std::nullopt, "1e2"},
        {{"813", "75", "2", "6", "3", "8", "0x"}, std::nullopt, "0x"},
        {{"813", "75", "2", "6", "3", "8", "$1G"}, std::nullopt, "$1G"},
        // Among several refused, the first in order.
        {{"813", "75", "200", "6", "3", "8", "300"}, std::nullopt, "200"},
        {{"5", "75", "2", "6", "3", "8", "300"}, std::nullopt, "5"},
    };
    for (const auto& caso : casi) {
        const auto letto = LeggiGioco(caso.valori);
        ASSERT_EQ(letto.gioco.has_value(), caso.gioco.has_value()) << Elenco(caso.valori);
        if (caso.gioco) {
            EXPECT_EQ(letto.gioco->obiettivo, caso.gioco->obiettivo) << Elenco(caso.valori);
            EXPECT_EQ(letto.gioco->numeri, caso.gioco->numeri) << Elenco(caso.valori);
            EXPECT_EQ(letto.rifiutato, "") << Elenco(caso.valori);
        } else {
            EXPECT_EQ(letto.rifiutato, caso.rifiutato) << Elenco(caso.valori);
        }
    }
}

// Neither six nor seven values: no game, and no value to blame.
TEST(LeggiGioco, GivesNothingForAnotherCount)
{
    for (const std::vector<std::string_view>& valori :
         {std::vector<std::string_view>{}, {"813"}, {"813", "1", "2", "3", "4"}, {"813", "1", "2", "3", "4", "5", "6", "7"}}) {
        const auto letto = LeggiGioco(valori);
        EXPECT_FALSE(letto.gioco.has_value()) << Elenco(valori);
        EXPECT_EQ(letto.rifiutato, "") << Elenco(valori);
    }
}

struct TCasoGrandi {
    std::string_view testo;
    std::optional<std::int32_t> grandi;
};

// One digit from 0 to 4 and nothing else: no sign, no leading zero, no hexadecimal.
TEST(LeggiGrandi, TakesOneDigitFromZeroToFour)
{
    const TCasoGrandi casi[] = {
        {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4},
        {"5", std::nullopt}, {"7", std::nullopt}, {"9", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt},
        {"04", std::nullopt}, {"x2", std::nullopt}, {"0x2", std::nullopt}, {"", std::nullopt}, {" 2", std::nullopt},
        {"2 ", std::nullopt}, {"due", std::nullopt}, {"/", std::nullopt}, {":", std::nullopt},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(LeggiGrandi(caso.testo), caso.grandi) << '"' << caso.testo << '"';
}

// After a "-": a digit, "$", "x" or "X" makes a value; anything else an option.
TEST(NumeroConSegno, TellsSignedValuesFromOptions)
{
    const std::pair<std::string_view, bool> casi[] = {
        {"-5", true}, {"-0x64", true}, {"-$8", true}, {"-x64", true}, {"-X64", true}, {"-x", true},
        {"-", false}, {"5", false}, {"x64", false}, {"+5", false}, {"--x64", false}, {"-q", false},
        {"-h", false}, {"-platform", false}, {"-.5", false}, {"", false},
    };
    for (const auto& [argomento, valore] : casi)
        EXPECT_EQ(NumeroConSegno(argomento), valore) << '"' << argomento << '"';
}

} // namespace
