#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "Distinte.h"
#include "Espressione.h"
#include "Mappa.h"
#include "Migliore.h"
#include "OracoloRicerca.h"
#include "PartitaDiProva.h"
#include "Soluzioni.h"
#include "Testi.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;

// An answer as the analyses write it ("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813") read by
// the player's reader against numeri: the text after the list, its value included.
TLettura LetturaDi(const std::string& operazione, const TNumeri& numeri, TRegole regole)
{
    const auto inizio = operazione.find(" > ");
    if (inizio == std::string::npos)
        return {};
    return LeggiEspressione(std::string_view(operazione).substr(inizio + 3), numeri, regole);
}

// Every row of the map is what the solve run reports for its target, ties included:
// the example, a draw that misses many targets with many equal expressions, and an
// edited one with repeated large numbers.
TEST(MappaObiettivi, EqualsTheSolveRunForEveryTarget)
{
    for (const TNumeri numeri : {TNumeri{75, 2, 6, 3, 8, 100}, TNumeri{1, 1, 2, 2, 3, 3}, TNumeri{25, 5, 100, 5, 100, 7}}) {
        const auto mappa = MappaObiettivi(numeri, TRegole::sinistra);
        ASSERT_EQ(mappa.size(), 900u);
        auto partita = PartitaCon(100, numeri);
        for (std::int32_t obiettivo = 100; obiettivo <= 999; ++obiettivo) {
            const auto& atteso = CercaPer(partita, obiettivo);
            const auto& riga = mappa[static_cast<std::size_t>(obiettivo - 100)];
            ASSERT_EQ(riga.operazione, atteso.operazione) << obiettivo;
            ASSERT_EQ(riga.risultato, atteso.risultato) << obiettivo;
            ASSERT_EQ(riga.quantinumeriusati, atteso.quantinumeriusati) << obiettivo;
        }
    }
}

// The plain transcription's list: every sequence of the value in search order, fewest
// numbers first, each text once.
std::vector<std::string> ElencoOracolo(const TNumeri& numeri, std::int64_t valore)
{
    std::array<std::vector<std::string>, 7> perQuanti;
    oracolo::Percorri(numeri, [&](int n, const std::string& sottoinsieme, const std::int64_t* w, const char* operatori) {
        if (oracolo::Valore(w, operatori, n) == valore)
            perQuanti[static_cast<std::size_t>(n)].push_back(sottoinsieme + oracolo::Testo(w, operatori, n) + " = "
                                                             + std::to_string(valore));
    });
    std::vector<std::string> elenco;
    std::unordered_set<std::string> visti;
    for (const auto& testi : perQuanti) {
        for (const auto& testo : testi) {
            if (visti.insert(testo).second)
                elenco.push_back(testo);
        }
    }
    return elenco;
}

struct TCasoSoluzioni {
    std::int32_t obiettivo;
    TNumeri numeri;
};

// Every expression of the value found, in the order the rules give, each text once,
// each worth that value, the first being the one the solve run reports; repeated
// numbers make equal texts that must be listed once.
TEST(TutteLeSoluzioni, ListsEachExpressionOfTheValueOnceInOrder)
{
    const TCasoSoluzioni casi[] = {
        {813, {75, 2, 6, 3, 8, 100}},
        {100, {1, 1, 50, 25, 2, 2}},
        {999, {1, 1, 2, 2, 3, 3}},
    };
    for (const auto& caso : casi) {
        auto partita = PartitaCon(caso.obiettivo, caso.numeri);
        const auto& migliore = CercaPer(partita, caso.obiettivo);
        const auto soluzioni = TutteLeSoluzioni(caso.numeri, migliore.risultato, TRegole::sinistra);
        ASSERT_FALSE(soluzioni.empty());
        EXPECT_EQ(soluzioni.front(), migliore.operazione);
        EXPECT_EQ(soluzioni, ElencoOracolo(caso.numeri, migliore.risultato)) << caso.obiettivo;
        EXPECT_EQ(std::unordered_set<std::string>(soluzioni.begin(), soluzioni.end()).size(), soluzioni.size());
        for (const auto& soluzione : soluzioni) {
            const auto lettura = LetturaDi(soluzione, caso.numeri, TRegole::sinistra);
            ASSERT_TRUE(lettura.valida) << soluzione << ": " << lettura.problema;
            ASSERT_FALSE(lettura.passi.empty()) << soluzione;
            EXPECT_EQ(lettura.passi.back().dopo, migliore.risultato) << soluzione;
        }
    }
}

// The best answer carries what it is made of, under both rule sets and from each way
// of finding it (the solve run, the single search, the map): the positions whose
// numbers its text lists, in position order, and the working that reading its text gives.
TEST(MiglioreRisposta, CarriesItsPositionsAndWorking)
{
    const auto controlla = [](const TValMigliore& migliore, const TNumeri& numeri, TRegole regole) {
        std::string elenco = "/";
        std::int32_t quanti = 0;
        for (std::size_t p = 0; p < numeri.size(); ++p) {
            if (migliore.usati[p]) {
                elenco += std::to_string(numeri[p]) + "/";
                ++quanti;
            }
        }
        EXPECT_TRUE(migliore.operazione.starts_with(elenco + " > ")) << migliore.operazione;
        EXPECT_EQ(quanti, migliore.quantinumeriusati) << migliore.operazione;
        const auto lettura = LetturaDi(migliore.operazione, numeri, regole);
        EXPECT_TRUE(lettura.valida) << migliore.operazione << ": " << lettura.problema;
        EXPECT_EQ(TestoPassi(migliore.passi), TestoPassi(lettura.passi)) << migliore.operazione;
        EXPECT_EQ(migliore.passi.empty(), migliore.quantinumeriusati == 1) << migliore.operazione;
    };
    for (const TNumeri numeri : {TNumeri{75, 2, 6, 3, 8, 100}, TNumeri{25, 5, 100, 5, 100, 7}, TNumeri{6, 25, 5, 5, 8, 10}}) {
        auto partita = PartitaCon(100, numeri);
        for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
            const auto mappa = MappaObiettivi(numeri, regole);
            for (std::int32_t obiettivo = 100; obiettivo <= 999; ++obiettivo) {
                SCOPED_TRACE(std::string(NomeRegole(regole)) + " " + std::to_string(obiettivo));
                controlla(mappa[static_cast<std::size_t>(obiettivo - 100)], numeri, regole);
                if (obiettivo % 97 != 0)
                    continue;
                const auto migliore = MiglioreRisposta(numeri, obiettivo, regole);
                controlla(migliore, numeri, regole);
                if (regole == TRegole::sinistra) {
                    const auto& soluzione = CercaPer(partita, obiettivo);
                    EXPECT_EQ(soluzione.usati, migliore.usati);
                    EXPECT_EQ(TestoPassi(soluzione.passi), TestoPassi(migliore.passi));
                }
            }
        }
    }
}

// The working --passi prints is the best answer's own, worked out left to right
// whatever its brackets.
TEST(MiglioreRisposta, CarriesTheWorkingLeftToRight)
{
    EXPECT_EQ(TestoPassi(MiglioreRisposta({75, 2, 6, 3, 8, 100}, 813, TRegole::sinistra).passi),
              "100 + 2 = 102\n102 x 8 = 816\n816 - 3 = 813\n");
}

// One meaning of "distinct": the order of terms and factors, and the brackets the rules
// of signs remove, make no new solution under either rules.
TEST(Distinte, OrderAndRemovableBracketsMakeNoNewSolution)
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
