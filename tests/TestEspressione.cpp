#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Espressione.h"
#include "Soluzioni.h"
#include "Testi.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;

constexpr TNumeri rapporto{75, 2, 6, 3, 8, 100};  // the game of the solve run's report
constexpr TNumeri doppi{5, 5, 7, 2, 10, 100};     // a repeated number
constexpr auto sinistra = TRegole::sinistra;
constexpr auto libere = TRegole::libere;

struct TCaso {
    TRegole regole;
    TNumeri numeri;
    std::string testo;
    std::int64_t valore;   // when the answer is valid
    std::string problema;  // empty for a valid answer
};

std::string Descrizione(const TCaso& caso)
{
    return std::string(NomeRegole(caso.regole)) + " \"" + caso.testo + "\"";
}

// What the player may write, and how each rule set reads it: left to right with
// leading brackets only under the game's rules, the usual precedence otherwise.
TEST(LeggiEspressione, ReadsValidAnswersUnderEachRuleSet)
{
    const TCaso casi[] = {
        {sinistra, rapporto, "100 + 2 x 8 - 3", 813, ""},
        {libere, rapporto, "100 + 2 x 8 - 3", 113, ""},
        {sinistra, rapporto, "(100 + 2) x 8 - 3", 813, ""},
        {libere, rapporto, "(100 + 2) x 8 - 3", 813, ""},
        {sinistra, rapporto, "((100 + 2) x 8 - 3)", 813, ""},
        {sinistra, rapporto, "(100 + 2) x 8 - 3 = 813", 813, ""},
        {libere, rapporto, "100 + 2 x 8 - 3 = 113", 113, ""},
        {libere, rapporto, "100 x (2 + 6) : 8", 100, ""},
        {libere, rapporto, "100", 100, ""},
        {libere, rapporto, "(((100)))", 100, ""},
        // Every spelling of the operators, with and without blanks.
        {sinistra, rapporto, "100+2*8-3", 813, ""},
        {sinistra, rapporto, "75 \xE2\x88\x92 3 \xC3\x97 2 \xC3\xB7 6", 24, ""},
        {libere, rapporto, "75 \xE2\x88\x92 3 \xC3\x97 2 \xC3\xB7 6", 74, ""},
        {sinistra, rapporto, "6 X 100 / 8 : 3", 25, ""},
        {libere, rapporto, "6 x 100 / 8 : 3", 25, ""},
        {libere, rapporto, "\t 0100+  02 = 0102 ", 102, ""},
        // A repeated number may be used as often as it is drawn.
        {sinistra, doppi, "5 x 5 - 7", 18, ""},
        // The game's rules allow zero and negative running values, except −1.
        {sinistra, doppi, "2 - 7 + 10", 5, ""},
        {sinistra, doppi, "5 - 5 + 7", 7, ""},
    };
    for (const auto& caso : casi) {
        const auto lettura = LeggiEspressione(caso.testo, caso.numeri, caso.regole);
        EXPECT_TRUE(lettura.valida) << Descrizione(caso) << ": " << lettura.problema;
        EXPECT_EQ(lettura.valore, caso.valore) << Descrizione(caso);
    }
}

// Each reason for a refusal, named as the player should read it; where a text has
// more than one problem, the first one in the reading.
TEST(LeggiEspressione, NamesTheFirstProblem)
{
    const TCaso casi[] = {
        {sinistra, rapporto, "", 0, "Il testo è vuoto"},
        {libere, rapporto, "  \t", 0, "Il testo è vuoto"},
        {sinistra, rapporto, "100 + 11", 0, "Il numero 11 non è tra i sei"},
        {sinistra, rapporto, "100 + 11 + 200", 0, "Il numero 11 non è tra i sei"},
        {libere, rapporto, "99999999999999999999 + 2", 0, "Il numero 999999999999… non è tra i sei"},
        {sinistra, doppi, "5 + 5 + 5", 0, "Il numero 5 è usato più volte di quante compare tra i sei"},
        {sinistra, doppi, "7 : 2 + 100", 0, "7 : 2 non è una divisione esatta"},
        {libere, doppi, "(10 - 5) : 2", 0, "5 : 2 non è una divisione esatta"},
        {libere, doppi, "5 - 7 + 100", 0, "5 - 7 dà un numero non positivo"},
        {libere, doppi, "5 - 5 + 7", 0, "5 - 5 dà un numero non positivo"},
        {libere, doppi, "100 - 5 x 2 x 10", 0, "100 - 100 dà un numero non positivo"},
        {sinistra, rapporto, "2 - 3 + 100", 0, "2 - 3 dà -1, che le regole del gioco non ammettono"},
        {sinistra, doppi, "5 - 7 : 2", 0, "-2 : 2 dà -1, che le regole del gioco non ammettono"},
        {sinistra, rapporto, "3 - 8 x 2", 0, "Il risultato finale, -10, non è positivo"},
        {sinistra, doppi, "5 - 5", 0, "Il risultato finale, 0, non è positivo"},
        {libere, rapporto, "(100 + 2", 0, "Una parentesi aperta non è chiusa"},
        {sinistra, rapporto, "((100 + 2) x 8", 0, "Una parentesi aperta non è chiusa"},
        {libere, rapporto, "100 + 2)", 0, "Una parentesi chiusa non ha la sua parentesi aperta"},
        {sinistra, rapporto, "100 + (2 x 8)", 0, "Con le regole del gioco una parentesi si apre solo prima del primo numero"},
        {sinistra, rapporto, "100", 0, "Con le regole del gioco servono almeno due numeri"},
        {sinistra, rapporto, "(100) = 100", 0, "Con le regole del gioco servono almeno due numeri"},
        {libere, rapporto, "100 + ", 0, "Manca un numero dopo «+»"},
        {libere, rapporto, "100 \xC3\x97", 0, "Manca un numero dopo «\xC3\x97»"},
        {libere, rapporto, "(", 0, "Manca un numero dopo «(»"},
        {libere, rapporto, "100 + x 2", 0, "Manca un numero prima di «x»"},
        {libere, rapporto, "-2 + 100", 0, "Manca un numero prima di «-»"},
        {libere, rapporto, "100 x ()", 0, "Manca un numero prima di «)»"},
        {libere, rapporto, "100 + = 100", 0, "Manca un numero prima di «=»"},
        {libere, rapporto, "100 2", 0, "Manca un operatore prima di «2»"},
        {libere, rapporto, "100 (2 + 6)", 0, "Manca un operatore prima di «(»"},
        {libere, rapporto, "100 + 2a", 0, "Il carattere «a» non è ammesso"},
        {libere, rapporto, "100 ^ 2", 0, "Il carattere «^» non è ammesso"},
        {libere, rapporto, "100 \xE2\x82\xAC 2", 0, "Il carattere «€» non è ammesso"},
        {libere, rapporto, "100 + 2\n", 0, "Il carattere di controllo U+000A non è ammesso"},
        {libere, rapporto, "100\xC2\xA0+ 2", 0, "Il carattere invisibile U+00A0 non è ammesso"},
        {libere, rapporto, "100 +\xE2\x80\xAF" "2", 0, "Il carattere invisibile U+202F non è ammesso"},
        {libere, rapporto, "100 \xFF", 0, "Il testo contiene un carattere non valido"},
        {libere, rapporto, "100 \xC3", 0, "Il testo contiene un carattere non valido"},
        {sinistra, rapporto, "100 + 2 = 103", 0, "L'espressione vale 102, non 103"},
        {sinistra, rapporto, "100 + 2 = 99999999999999999999", 0, "L'espressione vale 102, non 999999999999…"},
        {sinistra, rapporto, "100 + 2 = -102", 0, "Manca il valore dopo «=»"},
        {sinistra, rapporto, "100 + 2 =", 0, "Manca il valore dopo «=»"},
        {sinistra, rapporto, "100 + 2 = 102 + 3", 0, "Dopo il valore finale non può seguire altro"},
        {sinistra, rapporto, "100 + 2 = 102 = 102", 0, "Dopo il valore finale non può seguire altro"},
    };
    for (const auto& caso : casi) {
        const auto lettura = LeggiEspressione(caso.testo, caso.numeri, caso.regole);
        EXPECT_FALSE(lettura.valida) << Descrizione(caso);
        EXPECT_EQ(lettura.problema, caso.problema) << Descrizione(caso);
    }
}

// Every expression the search writes, brackets and all, is an answer the player may
// type under the game's rules, worth what the search says.
TEST(LeggiEspressione, ReadsEveryExpressionOfTheSearch)
{
    const auto soluzioni = TutteLeSoluzioni(rapporto, 813, sinistra);
    ASSERT_FALSE(soluzioni.empty());
    for (const auto& soluzione : soluzioni) {
        const auto espressione = std::string_view(soluzione).substr(soluzione.find(" > ") + 3);
        const auto lettura = LeggiEspressione(espressione, rapporto, sinistra);
        EXPECT_TRUE(lettura.valida) << soluzione << ": " << lettura.problema;
        EXPECT_EQ(lettura.valore, 813) << soluzione;
    }
}

// A repeated value takes the first free position that holds it.
TEST(LeggiEspressione, MarksThePositionsTaken)
{
    const auto lettura = LeggiEspressione("5 + 5 x 2", doppi, sinistra);
    ASSERT_TRUE(lettura.valida) << lettura.problema;
    EXPECT_EQ(lettura.usati, (std::array<bool, 6>{true, true, false, true, false, false}));
    EXPECT_EQ(lettura.quanti, 3);
}

struct TCasoPassi {
    TRegole regole;
    TNumeri numeri;
    std::string testo;
    std::string passi;  // as --passi prints them
};

// The steps come in the order they are worked out: left to right under the game's
// rules, whatever the brackets; tighter operators and brackets first under the standard
// rules, each step's number being the right operand, which may itself be a result.
TEST(LeggiEspressione, ListsTheStepsInTheOrderOfWorking)
{
    const TCasoPassi casi[] = {
        {sinistra, rapporto, "100 + 2 x 8 - 3", "100 + 2 = 102\n102 x 8 = 816\n816 - 3 = 813\n"},
        {sinistra, rapporto, "(100 + 2) x 8 - 3 = 813", "100 + 2 = 102\n102 x 8 = 816\n816 - 3 = 813\n"},
        {sinistra, {10, 25, 5, 3, 5, 100}, "((100 x 5 - 25) x 3 + 10) : 5",
         "100 x 5 = 500\n500 - 25 = 475\n475 x 3 = 1425\n1425 + 10 = 1435\n1435 : 5 = 287\n"},
        {libere, rapporto, "100 + 2 x 8 - 3", "2 x 8 = 16\n100 + 16 = 116\n116 - 3 = 113\n"},
        {libere, rapporto, "75 - 3 x 8 : (6 - 2)", "3 x 8 = 24\n6 - 2 = 4\n24 : 4 = 6\n75 - 6 = 69\n"},
        {libere, {3, 6, 25, 50, 75, 100}, "((100 + 6) x 3 x 75 - 50) : 25 = 952",
         "100 + 6 = 106\n106 x 3 = 318\n318 x 75 = 23850\n23850 - 50 = 23800\n23800 : 25 = 952\n"},
        {libere, {2, 2, 3, 4, 5, 6}, "2 x 2", "2 x 2 = 4\n"},
        {libere, rapporto, "100", ""},  // one number: nothing to work out
    };
    for (const auto& caso : casi) {
        const auto lettura = LeggiEspressione(caso.testo, caso.numeri, caso.regole);
        EXPECT_TRUE(lettura.valida) << Descrizione({caso.regole, caso.numeri, caso.testo, 0, ""}) << ": " << lettura.problema;
        EXPECT_EQ(TestoPassi(lettura.passi), caso.passi) << caso.testo;
    }
}

} // namespace
