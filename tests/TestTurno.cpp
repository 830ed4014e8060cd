#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Distinte.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "Migliore.h"
#include "Partita.h"
#include "Gioco.h"
#include "Turno.h"

namespace {

const TGioco esempio{813, {75, 2, 6, 3, 8, 100}};

// A round whose clock the test moves by hand.
class Turno : public ::testing::Test {
protected:
    std::int64_t adesso = 1'000'000;
    TTurno turno{CasualeDaSeme(1), [this] { return adesso; }};
};

// A valid answer ends the round with its points, and the best answer is the solve run's.
TEST_F(Turno, ValidAnswerIsScoredAgainstTheSolveRunsBest)
{
    turno.Inizia(esempio, TRegole::sinistra, 30);
    turno.Scrivi("100 + 2 x 8 - 3");
    ASSERT_TRUE(turno.lettura().valida) << turno.lettura().problema;
    EXPECT_EQ(turno.lettura().valore, 813);
    ASSERT_TRUE(turno.Consegna());

    ASSERT_EQ(turno.fase(), TFase::finita);
    const TEsito& esito = turno.esito();
    EXPECT_EQ(esito.risposta, "100 + 2 x 8 - 3");
    EXPECT_EQ(esito.valore, 813);
    EXPECT_EQ(esito.distanza, 0);
    EXPECT_EQ(esito.punti, 10);
    EXPECT_FALSE(esito.scaduto);
    EXPECT_TRUE(esito.comeMigliore);
    EXPECT_EQ(esito.rapporto[0], "TROVATO!");
    EXPECT_EQ(esito.rapporto[1], "operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    EXPECT_EQ(esito.rapporto[2], "usando 4 numeri");
    EXPECT_EQ(esito.rapporto[3], "tempo impiegato: 0,00 secondi");  // the clock stood still
    EXPECT_EQ(esito.distanzaMigliore, 0);
    EXPECT_EQ(esito.migliore.passi.size(), 3U);
    EXPECT_GE(esito.soluzioni, 1U);
}

// A refused answer leaves the round on; the first problem is there to show.
TEST_F(Turno, RefusedAnswerDoesNotEndTheRound)
{
    turno.Inizia(esempio, TRegole::sinistra, 30);
    turno.Scrivi("100 + 101");
    EXPECT_FALSE(turno.lettura().valida);
    EXPECT_FALSE(turno.lettura().problema.empty());
    EXPECT_FALSE(turno.Consegna());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
}

// Giving up is no answer: no points, never as close as the best, the best still shown.
TEST_F(Turno, GivingUpIsNoAnswer)
{
    turno.Inizia(esempio, TRegole::sinistra, 0);
    turno.Scrivi("100 + 2 x 8 - 3");
    turno.Arrenditi();
    ASSERT_EQ(turno.fase(), TFase::finita);
    EXPECT_EQ(turno.esito().risposta, "");
    EXPECT_EQ(turno.esito().valore, std::nullopt);
    EXPECT_EQ(turno.esito().punti, 0);
    EXPECT_FALSE(turno.esito().comeMigliore);
    EXPECT_EQ(turno.esito().migliore.risultato, 813);
}

struct TCasoTempo {
    const char* nome;
    std::int32_t secondi;
    std::int64_t trascorsi;  // milliseconds since the start
    std::string testo;
    bool finito;
    std::optional<std::int64_t> valore;
};

// The clock ends the round once it reaches zero, with the typed text only if valid;
// without a clock nothing ends it.
TEST_F(Turno, ClockEndsTheRoundWithTheTypedAnswerOnlyIfValid)
{
    const TCasoTempo casi[] = {
        {"prima della fine", 30, 29'999, "100 + 2 x 8 - 3", false, std::nullopt},
        {"valida alla fine", 30, 30'000, "100 + 2 x 8 - 3", true, 813},
        {"vicina, più tardi", 45, 60'000, "100 x 8", true, 800},
        {"non valida alla fine", 30, 30'000, "100 + 2 x", true, std::nullopt},
        {"vuota alla fine", 90, 90'000, "", true, std::nullopt},
        {"senza tempo", 0, 10'000'000, "100 + 2 x 8 - 3", false, std::nullopt},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        adesso = 1'000'000;
        turno.Inizia(esempio, TRegole::sinistra, caso.secondi);
        turno.Scrivi(caso.testo);
        adesso += caso.trascorsi;
        EXPECT_EQ(turno.ControllaTempo(), caso.finito);
        EXPECT_EQ(turno.fase(), caso.finito ? TFase::finita : TFase::inCorso);
        if (!caso.finito)
            continue;
        EXPECT_TRUE(turno.esito().scaduto);
        EXPECT_EQ(turno.esito().valore, caso.valore);
        EXPECT_EQ(turno.esito().risposta, caso.valore ? caso.testo : "");
        EXPECT_EQ(turno.esito().punti, Punti(esempio.obiettivo, caso.valore));
        // Once over, the clock changes nothing more.
        adesso += 100'000;
        EXPECT_FALSE(turno.ControllaTempo());
    }
}

// The countdown runs from the whole clock to zero and no further; none without a clock.
TEST_F(Turno, CountdownRunsFromTheWholeClockToZero)
{
    turno.Inizia(esempio, TRegole::sinistra, 30);
    EXPECT_EQ(turno.Rimasti(), 30'000);
    adesso += 12'300;
    EXPECT_EQ(turno.Rimasti(), 17'700);
    adesso += 100'000;
    EXPECT_EQ(turno.Rimasti(), 0);
    turno.Inizia(esempio, TRegole::sinistra, 0);
    EXPECT_EQ(turno.Rimasti(), std::nullopt);
}

struct TCasoFine {
    const char* nome;
    std::int32_t secondi;
    const char* testo;         // typed before the end
    std::int64_t trascorsi;    // milliseconds from the start to the end
    enum { consegna, scade, arrende } come;
    std::int64_t millisecondi; // the player's time as kept
    const char* titolo;        // the result's first line
};

// Each way a round ends keeps the player's time, from the start to the end (a time-out
// lasts exactly the clock, however late the tick), and the result opens with a headline
// that says how it ended, with that time in tenths.
TEST_F(Turno, EachEndingKeepsThePlayersTimeAndHeadsTheResult)
{
    const TCasoFine casi[] = {
        {"esatta", 30, "100 + 2 x 8 - 3", 23'456, TCasoFine::consegna, 23'456, "Obiettivo raggiunto! 10 punti in 23,4 s."},
        {"vicina", 0, "100 x 8 + 6", 41'099, TCasoFine::consegna, 41'099, "Distanza 7: 5 punti in 41,0 s."},
        {"lontana", 0, "100 x 8", 900, TCasoFine::consegna, 900, "Distanza 13: 0 punti in 0,9 s."},
        {"scaduta tardi", 30, "100 x 8 + 6", 30'750, TCasoFine::scade, 30'000, "Tempo scaduto."},
        {"arresa", 45, "100 + 2", 5'000, TCasoFine::arrende, 5'000, "Partita abbandonata dopo 5,0 s."},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        turno.Inizia(esempio, TRegole::sinistra, caso.secondi);
        turno.Scrivi(caso.testo);
        adesso += caso.trascorsi;
        if (caso.come == TCasoFine::consegna)
            ASSERT_TRUE(turno.Consegna());
        else if (caso.come == TCasoFine::scade)
            ASSERT_TRUE(turno.ControllaTempo());
        else
            turno.Arrenditi();
        ASSERT_EQ(turno.fase(), TFase::finita);
        EXPECT_EQ(turno.esito().millisecondi, caso.millisecondi);
        EXPECT_EQ(turno.esito().scaduto, caso.come == TCasoFine::scade);
        const auto righe = RigheEsito(turno.esito(), TRegole::sinistra);
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe[0], caso.titolo);
    }
}

// The count of distinct solutions is the one meaning of "distinct", under either rules.
TEST_F(Turno, CountsDistinctSolutionsWithTheOneMeaning)
{
    for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
        turno.Inizia(esempio, regole, 0);
        turno.Arrenditi();
        EXPECT_EQ(turno.esito().soluzioni, QuanteSoluzioniDistinte(esempio.numeri, 813, regole)) << NomeRegole(regole);
    }
}

// Step by step: the steps so far, each on its line, and how many are left; nothing of
// the report, which would give the answer away, until the last step.
TEST_F(Turno, StepByStepRevealsOnlyTheStepsSoFar)
{
    turno.Inizia(esempio, TRegole::sinistra, 0);
    turno.Arrenditi();
    const auto Testo = [this](std::size_t passi) {
        std::string testo;
        for (const auto& riga : RigheEsito(turno.esito(), TRegole::sinistra, passi))
            testo += riga + '\n';
        return testo;
    };
    const std::string nessuno = Testo(0);
    EXPECT_NE(nessuno.find("La risposta migliore, da sinistra a destra:\nAncora da scoprire: 3 passaggi.\n"),
              std::string::npos) << nessuno;
    EXPECT_EQ(Testo(2).find("operazione:"), std::string::npos);
    EXPECT_NE(Testo(2).find("Passaggio 1 di 3: 100 + 2 = 102\nPassaggio 2 di 3: 102 x 8 = 816\n"
                            "Ancora da scoprire: 1 passaggio.\n"),
              std::string::npos) << Testo(2);
    EXPECT_EQ(Testo(3), Testo(99));
    std::string tutta;
    for (const auto& riga : RigheEsito(turno.esito(), TRegole::sinistra))
        tutta += riga + '\n';
    EXPECT_EQ(Testo(3), tutta);
    EXPECT_NE(tutta.find("Passaggi: 100 + 2 = 102; 102 x 8 = 816; 816 - 3 = 813"), std::string::npos);
}

struct TCasoCondivisa {
    const char* nome;
    TRegole regole;
    std::int32_t secondi;
    const char* testo;
    std::int64_t trascorsi;
    bool arresa;
    const char* riga;
};

// The line to share says the date, the target, how close and how fast, the points and
// the rules, and no number of any answer.
TEST_F(Turno, ShareLineRevealsNoAnswer)
{
    const auto data = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}};
    const TCasoCondivisa casi[] = {
        {"esatta", TRegole::sinistra, 30, "100 + 2 x 8 - 3", 23'900, false,
         "Numerello, 13/12/2026: 813 raggiunto in 23 s, 10 punti (regole del gioco)"},
        {"vicina", TRegole::libere, 0, "100 x 8 + 6", 41'000, false,
         "Numerello, 13/12/2026: 813, distanza 7 in 41 s, 5 punti (regole libere)"},
        {"scaduta con risposta", TRegole::sinistra, 45, "100 x 8 + 6", 46'000, false,
         "Numerello, 13/12/2026: 813, distanza 7 allo scadere dei 45 s, 5 punti (regole del gioco)"},
        {"scaduta senza", TRegole::sinistra, 30, "100 x", 30'000, false,
         "Numerello, 13/12/2026: 813, tempo scaduto (30 s) senza risposta, 0 punti (regole del gioco)"},
        {"arresa", TRegole::libere, 30, "", 12'500, true,
         "Numerello, 13/12/2026: 813, abbandonata dopo 12 s, 0 punti (regole libere)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        turno.Inizia(esempio, caso.regole, caso.secondi);
        turno.Scrivi(caso.testo);
        adesso += caso.trascorsi;
        if (caso.arresa) {
            turno.Arrenditi();
        } else if (!turno.ControllaTempo()) {
            ASSERT_TRUE(turno.Consegna());
        }
        EXPECT_EQ(RigaDaCondividere(data, esempio.obiettivo, turno.esito(), caso.regole), caso.riga);
    }
}

// The game of the day: the date's game, and the round knows its date until another
// round starts.
TEST_F(Turno, TheDaysRoundKnowsItsDate)
{
    const auto data = std::chrono::year_month_day{std::chrono::year{2027}, std::chrono::January, std::chrono::day{1}};
    turno.IniziaDelGiorno(data, TRegole::libere, 60);
    EXPECT_EQ(turno.gioco().obiettivo, PartitaDelGiorno(data).obiettivo);
    EXPECT_EQ(turno.gioco().numeri, PartitaDelGiorno(data).numeri);
    EXPECT_EQ(turno.giorno(), data);
    EXPECT_EQ(turno.grandi(), std::nullopt);
    EXPECT_EQ(turno.fase(), TFase::inCorso);
    turno.Inizia(esempio, TRegole::libere, 60);
    EXPECT_EQ(turno.giorno(), std::nullopt);
}

// "Nuova partita" is the game's own draw: the same random source gives the same game.
TEST(TurnoEstrazione, DrawsAsTheGameDoes)
{
    TTurno turno(CasualeDaSeme(7), [] { return 0; });
    TPartita partita(CasualeDaSeme(7));
    for (int volta = 0; volta < 5; ++volta) {
        turno.NuovaPartita(TRegole::sinistra, 30, false, std::nullopt);
        partita.EstraiNumeri();
        EXPECT_EQ(turno.gioco().obiettivo, partita.obiettivo());
        EXPECT_EQ(turno.gioco().numeri, partita.numeriestratti());
        EXPECT_EQ(turno.fase(), TFase::inCorso);
        EXPECT_EQ(turno.secondi(), 30);
    }
}

// "solo obiettivi raggiungibili": the game's draw of the numbers, then a target the
// rules reach exactly.
TEST(TurnoEstrazione, ReachableOnlyDrawsATargetTheRulesReach)
{
    for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
        TTurno turno(CasualeDaSeme(11), [] { return 0; });
        TPartita partita(CasualeDaSeme(11));
        partita.EstraiNumeri();
        for (int volta = 0; volta < 3; ++volta) {
            ASSERT_TRUE(turno.NuovaPartita(regole, 0, true, std::nullopt)) << NomeRegole(regole);
            // The first draw side by side with the game's; later ones part ways, as the
            // turn has drawn its target too.
            if (volta == 0) {
                EXPECT_EQ(turno.gioco().numeri, partita.numeriestratti());
            }
            EXPECT_EQ(MiglioreRisposta(turno.gioco().numeri, turno.gioco().obiettivo, regole).risultato,
                      turno.gioco().obiettivo)
                << NomeRegole(regole) << ' ' << turno.gioco().obiettivo;
        }
        // The last target reached may be drawn: 999, from 100 10 10 9 75 8 (100 x 10 - 9 + 8).
        const std::array<std::int32_t, 7> estrazione{0, 23, 9, 19, 8, 22, 7};
        auto prossima = std::make_shared<std::size_t>(0);
        TTurno ultimo([=](std::int32_t n) { return *prossima < estrazione.size() ? estrazione[(*prossima)++] : n - 1; },
                      [] { return 0; });
        ASSERT_TRUE(ultimo.NuovaPartita(regole, 0, true, std::nullopt)) << NomeRegole(regole);
        EXPECT_EQ(ultimo.gioco().numeri, (std::array<std::int32_t, 6>{100, 10, 10, 9, 75, 8}));
        EXPECT_EQ(ultimo.gioco().obiettivo, 999) << NomeRegole(regole);
    }
}

// With a count of large numbers chosen, "Nuova partita" is the deck's draw with that
// count; with "solo obiettivi raggiungibili" too, that draw and a target reached.
TEST(TurnoEstrazione, DrawsTheChosenCountOfLargeNumbers)
{
    const auto Grandi = [](const TGioco& gioco) {
        return std::count_if(gioco.numeri.begin(), gioco.numeri.end(), [](std::int32_t n) { return n > 10; });
    };
    for (std::int32_t grandi = 0; grandi <= grandiMassimi; ++grandi) {
        SCOPED_TRACE(grandi);
        TTurno turno(CasualeDaSeme(21), [] { return 0; });
        const auto casuale = CasualeDaSeme(21);
        ASSERT_TRUE(turno.NuovaPartita(TRegole::sinistra, 30, false, grandi));
        const TGioco atteso = EstraiConGrandi(casuale, grandi);
        EXPECT_EQ(turno.gioco().numeri, atteso.numeri);
        EXPECT_EQ(turno.gioco().obiettivo, atteso.obiettivo);
        EXPECT_EQ(turno.grandi(), grandi);
        for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
            ASSERT_TRUE(turno.NuovaPartita(regole, 30, true, grandi));
            EXPECT_EQ(Grandi(turno.gioco()), grandi);
            EXPECT_EQ(MiglioreRisposta(turno.gioco().numeri, turno.gioco().obiettivo, regole).risultato,
                      turno.gioco().obiettivo);
        }
    }
    TTurno turno(CasualeDaSeme(21), [] { return 0; });
    turno.NuovaPartita(TRegole::sinistra, 30, false, std::nullopt);
    EXPECT_EQ(turno.grandi(), std::nullopt);
}

} // namespace
