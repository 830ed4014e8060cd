#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Espressione.h"
#include "Passo.h"
#include "Regole.h"
#include "Sequenza.h"
#include "Tessere.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;

constexpr TNumeri rapporto{75, 2, 6, 3, 8, 100};  // the game of the solve run's report
constexpr TNumeri doppi{5, 5, 7, 2, 10, 100};     // a repeated number
constexpr auto sinistra = TRegole::sinistra;
constexpr auto libere = TRegole::libere;

// One step as the player makes it: the places of the two tiles as numbered on the
// board (1 … 6) and the operator between them, as the answer field writes it.
struct TMossa {
    std::size_t prima;
    char operatore;
    std::size_t seconda;
};

TOperatore OperatoreDi(char simbolo)
{
    switch (simbolo) {
    case '+': return piu;
    case '-': return meno;
    case 'x': return per;
    default: return diviso;
    }
}

std::string Gioca(TTessere& tessere, const TMossa& mossa)
{
    return tessere.Combina(mossa.prima - 1, OperatoreDi(mossa.operatore), mossa.seconda - 1);
}

// Plays mosse, every one of which must be taken.
void GiocaTutte(TTessere& tessere, const std::vector<TMossa>& mosse)
{
    for (const auto& mossa : mosse)
        ASSERT_EQ(Gioca(tessere, mossa), "") << mossa.prima << mossa.operatore << mossa.seconda;
}

// The board as text, "75 · 6 3 8 [100 + 2=102] 1": each place's text (with its value
// once steps made it), the current tile in brackets, then the count of steps.
std::string Tavola(const TTessere& tessere)
{
    std::string testo;
    for (std::size_t casella = 0; casella < 6; ++casella) {
        const auto& tessera = tessere.tavola()[casella];
        const bool corrente = tessere.corrente() == casella;
        testo += corrente ? "[" : "";
        if (!tessera) {
            testo += "·";
        } else {
            testo += tessera->testo;
            if (!tessera->passi.empty())
                testo.append("=").append(std::to_string(tessera->valore));
        }
        testo += corrente ? "] " : " ";
    }
    return testo + std::to_string(tessere.passiFatti());
}

std::vector<std::string> TestiPassi(const std::vector<TPasso>& passi)
{
    std::vector<std::string> testi;
    for (const auto& passo : passi)
        testi.push_back(TestoPasso(passo));
    return testi;
}

struct TCasoPassi {
    TRegole regole;
    TNumeri numeri;
    std::vector<TMossa> mosse;
    std::string tavola;  // as Tavola writes it once the steps are made
};

// Each step leaves its tile in the first tile's place; under the usual rules the text
// has brackets exactly where the reader would otherwise work out another step first,
// under the game's rules it is written as the search writes its answers.
TEST(TTessere, StepsBuildTilesUnderEachRuleSet)
{
    const TCasoPassi casi[] = {
        {libere, rapporto, {{6, '+', 2}}, "75 · 6 3 8 [100 + 2=102] 1"},
        {libere, rapporto, {{6, '+', 2}, {6, 'x', 5}, {6, '-', 4}}, "75 · 6 · · [(100 + 2) x 8 - 3=813] 3"},
        {libere, rapporto, {{5, '-', 4}, {6, 'x', 5}}, "75 2 6 · · [100 x (8 - 3)=500] 2"},
        {libere, rapporto, {{2, '+', 4}, {1, '-', 2}}, "[75 - (2 + 3)=70] · 6 · 8 100 2"},
        {libere, rapporto, {{2, '+', 3}, {6, '+', 2}}, "75 · · 3 8 [100 + (2 + 6)=108] 2"},
        {libere, rapporto, {{5, ':', 2}, {6, ':', 5}}, "75 · 6 3 · [100 : (8 : 2)=25] 2"},
        {libere, rapporto, {{1, 'x', 2}, {1, '-', 6}}, "[75 x 2 - 100=50] · 6 3 8 · 2"},
        {libere, rapporto, {{5, 'x', 4}, {6, '-', 5}}, "75 2 6 · · [100 - 8 x 3=76] 2"},
        {libere, rapporto, {{6, '+', 2}, {5, '-', 4}, {6, 'x', 5}}, "75 · 6 · · [(100 + 2) x (8 - 3)=510] 3"},
        // A later step may combine two tiles that are not the last one made.
        {libere, rapporto, {{6, '+', 2}, {5, '-', 4}, {1, 'x', 3}}, "[75 x 6=450] · · · 8 - 3=5 100 + 2=102 3"},
        {libere, doppi, {{1, 'x', 2}, {6, '-', 1}}, "· · 7 2 10 [100 - 5 x 5=75] 2"},
        {sinistra, rapporto, {{6, '+', 2}, {6, 'x', 5}, {6, '-', 4}}, "75 · 6 · · [(100 + 2) x 8 - 3=813] 3"},
        {sinistra, rapporto, {{5, 'x', 4}, {5, 'x', 2}}, "75 · 6 · [(8 x 3) x 2=48] 100 2"},
        {sinistra, rapporto, {{6, ':', 2}, {6, '-', 3}}, "75 · · 3 8 [100 : 2 - 6=44] 2"},
        // The running value may fall to zero or below, short of −1.
        {sinistra, rapporto, {{2, '-', 1}}, "· [2 - 75=-73] 6 3 8 100 1"},
        {sinistra, rapporto, {{2, '-', 1}, {2, '+', 6}}, "· [2 - 75 + 100=27] 6 3 8 · 2"},
        {sinistra, doppi, {{1, '-', 2}, {1, '+', 3}}, "[5 - 5 + 7=7] · · 2 10 100 2"},
        {sinistra, doppi, {{4, '-', 3}, {4, 'x', 1}}, "· 5 · [(2 - 7) x 5=-25] 10 100 2"},
    };
    for (const auto& caso : casi) {
        TTessere tessere(caso.numeri, caso.regole);
        GiocaTutte(tessere, caso.mosse);
        EXPECT_EQ(Tavola(tessere), caso.tavola) << NomeRegole(caso.regole);
    }
}

TEST(TTessere, StartsWithTheSixNumbersAndNoText)
{
    const TTessere tessere(rapporto, libere);
    EXPECT_EQ(Tavola(tessere), "75 2 6 3 8 100 0");
    EXPECT_EQ(tessere.Testo(), "");
    EXPECT_EQ(tessere.tavola()[5]->valore, 100);
}

// The working a tile carries, step by step, in the order the reader works it out:
// the left tile's steps, the right tile's, then the step that joins them.
TEST(TTessere, TileCarriesItsSteps)
{
    TTessere tessere(rapporto, libere);
    GiocaTutte(tessere, {{6, '+', 2}, {5, '-', 4}, {6, 'x', 5}});
    EXPECT_EQ(TestiPassi(tessere.tavola()[5]->passi),
              (std::vector<std::string>{"100 + 2 = 102", "8 - 3 = 5", "102 x 5 = 510"}));
    EXPECT_EQ(tessere.tavola()[5]->quanti, 4);
    EXPECT_EQ(tessere.tavola()[5]->usati, (std::array<bool, 6>{false, true, false, true, true, true}));
}

struct TCasoRifiuto {
    TRegole regole;
    TNumeri numeri;
    std::vector<TMossa> prima;  // steps taken before
    TMossa mossa;               // the step refused
    std::string motivo;
    std::string battuto;  // the same step typed, which the reader must refuse alike; empty: none
};

// A step the rules refuse says why, in the words the reader uses for the same step
// typed, and leaves the board, its current tile and its undo as they were.
TEST(TTessere, RefusesStepsTheRulesForbidAndChangesNothing)
{
    const TCasoRifiuto casi[] = {
        {libere, rapporto, {}, {1, ':', 2}, "75 : 2 non è una divisione esatta", "75 : 2"},
        {libere, rapporto, {}, {2, '-', 1}, "2 - 75 dà un numero non positivo", "2 - 75 + 100"},
        {libere, doppi, {}, {1, '-', 2}, "5 - 5 dà un numero non positivo", "5 - 5 + 7"},
        {libere, rapporto, {{6, '+', 2}}, {6, ':', 1}, "102 : 75 non è una divisione esatta", "(100 + 2) : 75"},
        {libere, rapporto, {{5, '-', 4}}, {4, '+', 1}, "Quella tessera non c'è più", ""},
        {libere, rapporto, {}, {3, 'x', 3}, "Servono due tessere diverse", ""},
        {sinistra, rapporto, {}, {1, ':', 2}, "75 : 2 non è una divisione esatta", "75 : 2"},
        {sinistra, rapporto, {}, {2, '-', 4}, "2 - 3 dà -1, che le regole del gioco non ammettono", "2 - 3 + 100"},
        {sinistra, rapporto, {{2, '-', 5}}, {2, ':', 3},
         "-6 : 6 dà -1, che le regole del gioco non ammettono", "2 - 8 : 6 + 100"},
        {sinistra, rapporto, {{2, '-', 1}}, {2, ':', 4}, "-73 : 3 non è una divisione esatta", "2 - 75 : 3"},
        {sinistra, rapporto, {{6, '+', 2}}, {1, 'x', 3}, "Con le regole del gioco si prosegue dal valore corrente", ""},
        // Nor is the running value a second tile to another.
        {sinistra, rapporto, {{3, '+', 2}}, {1, '-', 3}, "Con le regole del gioco si prosegue dal valore corrente", ""},
        {sinistra, rapporto, {{6, '+', 2}}, {6, '-', 2}, "Quella tessera non c'è più", ""},
    };
    for (const auto& caso : casi) {
        TTessere tessere(caso.numeri, caso.regole);
        GiocaTutte(tessere, caso.prima);
        const auto prima = Tavola(tessere);
        const auto testo = tessere.Testo();
        EXPECT_EQ(Gioca(tessere, caso.mossa), caso.motivo);
        EXPECT_EQ(Tavola(tessere), prima) << caso.motivo;
        EXPECT_EQ(tessere.Testo(), testo) << caso.motivo;
        if (!caso.battuto.empty()) {
            EXPECT_EQ(LeggiEspressione(caso.battuto, caso.numeri, caso.regole).problema, caso.motivo);
        }
    }
}

// Undo takes back one step at a time, each time to the board as it was, down to the
// six numbers; a reset goes there at once.
TEST(TTessere, UndoesStepByStepAndResets)
{
    for (const auto regole : {libere, sinistra}) {
        TTessere tessere(rapporto, regole);
        std::vector<std::string> tavole{Tavola(tessere)};
        for (const TMossa& mossa : std::vector<TMossa>{{6, '+', 2}, {6, 'x', 5}, {6, '-', 4}, {6, '+', 1}, {6, ':', 3}}) {
            ASSERT_EQ(Gioca(tessere, mossa), "");
            tavole.push_back(Tavola(tessere));
        }
        while (tavole.size() > 1) {
            tavole.pop_back();
            EXPECT_TRUE(tessere.Annulla());
            EXPECT_EQ(Tavola(tessere), tavole.back());
        }
        EXPECT_EQ(Tavola(tessere), "75 2 6 3 8 100 0");
        EXPECT_EQ(tessere.Testo(), "");
        EXPECT_FALSE(tessere.Annulla());

        GiocaTutte(tessere, {{6, '+', 2}, {6, 'x', 5}});
        tessere.Azzera();
        EXPECT_EQ(Tavola(tessere), "75 2 6 3 8 100 0");
        EXPECT_FALSE(tessere.Annulla());
        // The board plays on after a reset as it did at first.
        GiocaTutte(tessere, {{6, '+', 2}});
        EXPECT_EQ(Tavola(tessere), "75 · 6 3 8 [100 + 2=102] 1");
    }
}

struct TCasoEsatta {
    TRegole regole;
    std::vector<TMossa> mosse;
    std::int32_t obiettivo;
    std::optional<std::size_t> casella;  // 1 … 6
};

// A tile worth the target can be handed in at once; under the game's rules only the
// running value, since a single number is no answer there.
TEST(TTessere, FindsATileWorthTheTarget)
{
    const TCasoEsatta casi[] = {
        {libere, {{6, '+', 2}, {6, 'x', 5}, {6, '-', 4}}, 813, 6},
        {sinistra, {{6, '+', 2}, {6, 'x', 5}, {6, '-', 4}}, 813, 6},
        {libere, {}, 100, 6},
        {sinistra, {}, 100, std::nullopt},
        {libere, {{6, '+', 2}}, 75, 1},
        {sinistra, {{6, '+', 2}}, 75, std::nullopt},
        {libere, {{6, '+', 2}, {6, 'x', 5}}, 813, std::nullopt},
        // The current tile before a lower place worth the same.
        {libere, {{5, ':', 2}, {6, ':', 5}, {6, 'x', 4}}, 75, 6},
    };
    for (const auto& caso : casi) {
        TTessere tessere(rapporto, caso.regole);
        GiocaTutte(tessere, caso.mosse);
        const auto esatta = tessere.Esatta(caso.obiettivo);
        const auto attesa = caso.casella ? std::optional<std::size_t>(*caso.casella - 1) : std::nullopt;
        EXPECT_EQ(esatta, attesa) << NomeRegole(caso.regole) << " " << caso.obiettivo << " " << Tavola(tessere);
    }
}

// What the tiles build, typed into the answer field, reads as the tiles worked it out:
// the same value, the same numbers taken and the same steps. Checked after every step
// of a seeded sample of games played at random, refused steps included.
TEST(TTessere, TypingTheBuiltTextReadsAsTheTiles)
{
    std::mt19937 casuale(20261213);
    const std::array<TNumeri, 3> giochi{rapporto, doppi, TNumeri{1, 1, 2, 2, 25, 50}};
    for (const auto regole : {libere, sinistra}) {
        std::int32_t piuNumeri = 0;
        for (std::int32_t partita = 0; partita < 600; ++partita) {
            const auto& numeri = giochi[static_cast<std::size_t>(partita) % giochi.size()];
            TTessere tessere(numeri, regole);
            for (std::int32_t tentativo = 0; tentativo < 40 && tessere.passiFatti() < 5; ++tentativo) {
                const std::size_t prima = regole == sinistra && tessere.corrente() ? *tessere.corrente() : casuale() % 6;
                const std::size_t seconda = casuale() % 6;
                const auto operatore = static_cast<TOperatore>(casuale() % 4);
                const auto tavola = Tavola(tessere);
                if (!tessere.Combina(prima, operatore, seconda).empty()) {
                    EXPECT_EQ(Tavola(tessere), tavola);
                    continue;
                }
                const auto& tessera = *tessere.tavola()[*tessere.corrente()];
                ASSERT_EQ(tessere.Testo(), tessera.testo);
                // The game's rules let the running value fall to zero or below; its
                // working reads the same all the same.
                const auto lettura = tessera.valore > 0 ? LeggiEspressione(tessera.testo, numeri, regole)
                                                        : LeggiCalcolo(tessera.testo, numeri, regole);
                ASSERT_TRUE(lettura.valida) << tessera.testo << ": " << lettura.problema;
                EXPECT_EQ(lettura.valore, tessera.valore) << tessera.testo;
                EXPECT_EQ(lettura.usati, tessera.usati) << tessera.testo;
                EXPECT_EQ(lettura.quanti, tessera.quanti) << tessera.testo;
                EXPECT_EQ(TestiPassi(lettura.passi), TestiPassi(tessera.passi)) << tessera.testo;
                piuNumeri = std::max(piuNumeri, tessera.quanti);
            }
        }
        // The sample must reach tiles of all six numbers, or it checks little.
        EXPECT_EQ(piuNumeri, 6) << NomeRegole(regole);
    }
}

} // namespace
