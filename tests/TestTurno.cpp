#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Migliore.h"
#include "Partita.h"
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
    EXPECT_EQ(esito.passiMigliore.size(), 3U);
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

} // namespace
