/*
 * Tests the solve run of a game through a view that logs each callback together with the game's
 * state at that moment. The tests check the exact order of refreshes, report clears, progress
 * steps and event pumps, and the four report lines that follow. The fixture sets the target and
 * six numbers through the game's own setters and fails if any is rejected.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Partita.h"
#include "VistaRicerca.h"

namespace {

// Records every call of the solve run, with the state the game was in.
class TVistaRegistro : public TVistaRicerca {
public:
    explicit TVistaRegistro(const TPartita& partita) : partita_(partita) {}

    void Aggiorna() override { chiamate.push_back("Aggiorna " + NomeStato()); }
    void PulisciRapporto() override
    {
        chiamate.push_back("Pulisci");
        // Emptying the lines here leaves righe with only the latest run's report, which the
        // second-search test relies on.
        righe.clear();
    }
    void AggiungiRigaRapporto(const std::string& riga) override
    {
        chiamate.push_back("Riga");
        righe.push_back(riga);
    }
    void ImpostaMassimoProgresso(std::int32_t massimo) override
    {
        chiamate.push_back("Massimo " + std::to_string(massimo));
    }
    void ImpostaPosizioneProgresso(std::int32_t posizione) override
    {
        chiamate.push_back("Posizione " + std::to_string(posizione));
    }
    void ElaboraEventi() override { chiamate.push_back("Eventi " + NomeStato()); }

    std::vector<std::string> chiamate;
    std::vector<std::string> righe;

private:
    std::string NomeStato() const
    {
        switch (partita_.stato()) {
        case TStato::nonestratto: return "nonestratto";
        case TStato::estratto: return "estratto";
        case TStato::calcoloincorso: return "calcoloincorso";
        case TStato::risolto: return "risolto";
        }
        // Reached only if the state holds a value outside the four enumerators.
        return "?";
    }
    const TPartita& partita_;
};

class CercaSoluzione : public ::testing::Test {
protected:
    // An ASSERT inside this helper returns only from the helper, so the test body goes on after a
    // rejected value.
    void Imposta(const char* obiettivo, std::array<const char*, 6> numeri)
    {
        ASSERT_TRUE(partita.ImpostaObiettivo(obiettivo));
        // Positions are 1-based; p - 1 picks the matching entry, so position 1 reads numeri[0].
        for (std::int32_t p = 1; p <= 6; ++p)
            ASSERT_TRUE(partita.ImpostaNumero(p, numeri[static_cast<std::size_t>(p - 1)]));
    }
    TPartita partita{[](std::int32_t) { return 0; }};
    // Declared after partita so it binds to a game that is already constructed, since members
    // initialise in declaration order.
    TVistaRegistro vista{partita};
};

// The run's order: refresh in calcoloincorso, clear, progress 0 … 57 with events after
// each subset, progress back to 0, four lines, refresh in risolto.
TEST_F(CercaSoluzione, ReportsProgressAfterEverySubsetThenFourLines)
{
    Imposta("813", {"75", "2", "6", "3", "8", "100"});
    // The first string shows up as the decimal separator of the time line: "," here gives "0,".
    partita.CercaSoluzione(vista, {",", "."});

    // 57 matches the number of subsets of two or more of six numbers: 15 + 20 + 15 + 6 + 1.
    std::vector<std::string> attese{"Aggiorna calcoloincorso", "Pulisci", "Massimo 57", "Posizione 0"};
    for (int i = 1; i <= 57; ++i) {
        attese.push_back("Posizione " + std::to_string(i));
        attese.push_back("Eventi calcoloincorso");
    }
    attese.insert(attese.end(), {"Posizione 0", "Riga", "Riga", "Riga", "Riga", "Aggiorna risolto"});
    EXPECT_EQ(vista.chiamate, attese);

    ASSERT_EQ(vista.righe.size(), 4u);
    EXPECT_EQ(vista.righe[0], "TROVATO!");
    EXPECT_EQ(vista.righe[1], "operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    EXPECT_EQ(vista.righe[2], "usando 4 numeri");
    EXPECT_TRUE(vista.righe[3].starts_with("tempo impiegato: 0,")) << vista.righe[3];
    EXPECT_TRUE(vista.righe[3].ends_with(" secondi")) << vista.righe[3];
    // The length check pins two decimals after a single 0.
    EXPECT_EQ(vista.righe[3].size(), std::string("tempo impiegato: 0,00 secondi").size());
    EXPECT_EQ(partita.stato(), TStato::risolto);
}

// A value short of the target is reported as near, not found.
TEST_F(CercaSoluzione, ReportsANearNumberWhenTheTargetIsOutOfReach)
{
    Imposta("999", {"1", "1", "2", "2", "3", "3"});
    partita.CercaSoluzione(vista, {".", ","});
    ASSERT_EQ(vista.righe.size(), 4u);
    EXPECT_EQ(vista.righe[0], "HO TROVATO UN NUMERO VICINO");
    // Each step is bracketed, so the expression is evaluated left to right.
    EXPECT_EQ(vista.righe[1], "operazione: /1/1/2/2/3/3/ > ((((1 + 1) x 3) x 2) x 2) x 3 = 72");
    EXPECT_EQ(vista.righe[2], "usando 6 numeri");
    EXPECT_TRUE(vista.righe[3].starts_with("tempo impiegato: 0.")) << vista.righe[3];
}

// A second search after an edit starts afresh and replaces the whole report.
TEST_F(CercaSoluzione, SecondSearchStartsFromTheResetBest)
{
    Imposta("500", {"100", "100", "100", "100", "100", "100"});
    partita.CercaSoluzione(vista, {});
    // The second report must show 100 + 100 from two numbers, not anything kept from the first
    // run.
    ASSERT_TRUE(partita.ImpostaObiettivo("200"));
    partita.CercaSoluzione(vista, {});
    ASSERT_EQ(vista.righe.size(), 4u);
    EXPECT_EQ(vista.righe[1], "operazione: /100/100/ > 100 + 100 = 200");
    EXPECT_EQ(vista.righe[2], "usando 2 numeri");
}

} // namespace
