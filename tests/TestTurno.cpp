#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Giornate.h"
#include "Giudizio.h"
#include "Giorno.h"
#include "Gioco.h"
#include "OracoloRicerca.h"
#include "Partita.h"
#include "Passo.h"
#include "TestiGiudizio.h"
#include "Turno.h"

namespace {

using std::chrono::year_month_day;

const TGioco esempio{813, {75, 2, 6, 3, 8, 100}};

constexpr year_month_day Data(int anno, unsigned mese, unsigned giorno)
{
    return year_month_day{std::chrono::year{anno}, std::chrono::month{mese}, std::chrono::day{giorno}};
}

TScelte Scelte(TRegole regole, std::int32_t secondi)
{
    TScelte scelte;
    scelte.regole = regole;
    scelte.secondi = secondi;
    return scelte;
}

// Whether obiettivo can be reached exactly from numeri, worked out independently of the
// search: the plain left-to-right oracle for the game's rules; for the usual rules, every
// pair of the values left combined in every way that keeps a positive whole number.
bool Raggiungibile(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole)
{
    if (regole == TRegole::sinistra)
        return oracolo::Cerca(obiettivo, numeri).risultato == obiettivo;
    const std::function<bool(std::vector<std::int64_t>)> Prova = [&](std::vector<std::int64_t> valori) {
        if (std::find(valori.begin(), valori.end(), obiettivo) != valori.end())
            return true;
        for (std::size_t i = 0; i < valori.size(); ++i) {
            for (std::size_t j = i + 1; j < valori.size(); ++j) {
                const auto a = std::max(valori[i], valori[j]);
                const auto b = std::min(valori[i], valori[j]);
                std::vector<std::int64_t> resto;
                for (std::size_t k = 0; k < valori.size(); ++k)
                    if (k != i && k != j)
                        resto.push_back(valori[k]);
                std::vector<std::int64_t> risultati{a + b, a * b};
                if (a > b)
                    risultati.push_back(a - b);
                if (a % b == 0)
                    risultati.push_back(a / b);
                for (const auto r : risultati) {
                    resto.push_back(r);
                    if (Prova(resto))
                        return true;
                    resto.pop_back();
                }
            }
        }
        return false;
    };
    return Prova(std::vector<std::int64_t>(numeri.begin(), numeri.end()));
}

// A round whose clock the test moves by hand.
class Turno : public ::testing::Test {
protected:
    // Plays esempio under regole and secondi: types testo, lets trascorsi milliseconds
    // pass, then ends the round as come says (a time-out through the clock's check).
    enum class TCome { consegna, scade, arrende };
    void Gioca(TRegole regole, std::int32_t secondi, const std::string& testo, std::int64_t trascorsi, TCome come)
    {
        turno.Scegli(Scelte(regole, secondi));
        turno.Inizia(esempio);
        turno.Scrivi(testo);
        adesso += trascorsi;
        if (come == TCome::consegna) {
            ASSERT_TRUE(turno.Consegna());
        } else if (come == TCome::scade) {
            ASSERT_TRUE(turno.ControllaTempo());
        } else {
            ASSERT_TRUE(turno.Arrenditi());
        }
        ASSERT_EQ(turno.fase(), TFase::finita);
    }
    std::string Testo(std::size_t passi) const
    {
        std::string testo;
        for (const auto& riga : RigheEsito(turno.risultato(), passi))
            testo += riga + '\n';
        return testo;
    }

    std::int64_t adesso = 1'000'000;
    TTurno turno{CasualeDaSeme(1), [this] { return adesso; }};
};

// A submitted round is one value: what was played and how, the answer and its time, the
// judgement, and the solve run's best answer with its report, working and count.
TEST_F(Turno, SubmittedRoundIsOneResultValue)
{
    turno.Scegli(Scelte(TRegole::sinistra, 30));
    turno.Inizia(esempio);
    turno.Scrivi("100 + 2 x 8 - 3");
    ASSERT_TRUE(turno.lettura().valida) << turno.lettura().problema;
    EXPECT_EQ(turno.lettura().valore, 813);
    adesso += 23'456;
    ASSERT_TRUE(turno.Consegna());

    ASSERT_EQ(turno.fase(), TFase::finita);
    const TRisultatoTurno& risultato = turno.risultato();
    EXPECT_EQ(risultato.gioco.obiettivo, 813);
    EXPECT_EQ(risultato.gioco.numeri, (std::array<std::int32_t, 6>{75, 2, 6, 3, 8, 100}));
    EXPECT_EQ(risultato.regole, TRegole::sinistra);
    EXPECT_EQ(risultato.secondi, 30);
    EXPECT_EQ(risultato.grandi, std::nullopt);
    EXPECT_EQ(risultato.giorno, std::nullopt);
    EXPECT_EQ(risultato.fine, TFine::consegnata);
    EXPECT_EQ(risultato.risposta, "100 + 2 x 8 - 3");
    EXPECT_EQ(risultato.valore, 813);
    EXPECT_EQ(risultato.millisecondi, 23'456);
    EXPECT_EQ(risultato.giudizio.distanza, 0);
    EXPECT_EQ(risultato.giudizio.punti, 10);
    EXPECT_EQ(risultato.giudizio.zeroPunti, TZeroPunti::no);
    EXPECT_TRUE(risultato.giudizio.esatta);
    EXPECT_EQ(risultato.giudizio.distanzaMigliore, 0);
    EXPECT_TRUE(risultato.giudizio.comeMigliore);
    EXPECT_EQ(risultato.migliore.risultato, 813);
    EXPECT_EQ(risultato.migliore.operazione, "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    EXPECT_EQ(risultato.migliore.quantinumeriusati, 4);
    EXPECT_EQ(risultato.migliore.passi.size(), 3U);
    EXPECT_EQ(risultato.rapporto, (std::array<std::string, 4>{"TROVATO!",
                                                             "operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813",
                                                             "usando 4 numeri",
                                                             "tempo impiegato: 0,00 secondi"}));  // the clock stood still
    EXPECT_EQ(risultato.soluzioni, 11U);
}

// A refused answer leaves the round on, with the first problem there to show.
TEST_F(Turno, RefusedAnswerChangesNothing)
{
    turno.Inizia(esempio);
    turno.Scrivi("100 + 101");
    EXPECT_FALSE(turno.lettura().valida);
    EXPECT_FALSE(turno.lettura().problema.empty());
    EXPECT_FALSE(turno.Consegna());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
    turno.Scrivi("");
    EXPECT_FALSE(turno.Consegna());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
}

struct TCasoFine {
    const char* nome;
    std::int32_t secondi;
    const char* testo;        // typed before the end
    std::int64_t trascorsi;   // milliseconds from the start to the end
    int come;                 // 0 submitted, 1 the clock, 2 gave up
    TFine fine;
    std::optional<std::int64_t> valore;
    const char* risposta;     // as kept
    std::int32_t punti;
    TZeroPunti zeroPunti;
    std::int64_t millisecondi; // the player's time as kept
    const char* titolo;        // the result's first line
};

// Each way a round ends: the answer kept only when submitted or valid at the time-out,
// the player's time from the start to the end (a time-out lasts exactly the clock,
// however late the tick), and a verdict that says how it ended, with that time in tenths.
TEST_F(Turno, EachEndingKeepsItsAnswerTimeAndHeadline)
{
    const auto nessuna = std::nullopt;
    const TCasoFine casi[] = {
        {"esatta", 30, "100 + 2 x 8 - 3", 23'456, 0, TFine::consegnata, 813, "100 + 2 x 8 - 3", 10, TZeroPunti::no,
         23'456, "Obiettivo raggiunto! 10 punti in 23,4 s."},
        {"vicina", 0, "100 x 8 + 6", 41'099, 0, TFine::consegnata, 806, "100 x 8 + 6", 5, TZeroPunti::no, 41'099,
         "Distanza 7: 5 punti in 41,0 s."},
        {"lontana", 0, "100 x 8", 900, 0, TFine::consegnata, 800, "100 x 8", 0, TZeroPunti::troppoLontana, 900,
         "Distanza 13: 0 punti in 0,9 s."},
        {"valida alla fine", 30, "100 + 2 x 8 - 3", 30'000, 1, TFine::scaduta, 813, "100 + 2 x 8 - 3", 10,
         TZeroPunti::no, 30'000, "Tempo scaduto. Vale la risposta scritta."},
        {"vicina, più tardi", 45, "100 x 8 + 6", 60'000, 1, TFine::scaduta, 806, "100 x 8 + 6", 5, TZeroPunti::no,
         45'000, "Tempo scaduto. Vale la risposta scritta."},
        {"non valida alla fine", 30, "100 + 2 x", 30'750, 1, TFine::scaduta, nessuna, "", 0,
         TZeroPunti::senzaRisposta, 30'000, "Tempo scaduto."},
        {"vuota alla fine", 90, "", 90'000, 1, TFine::scaduta, nessuna, "", 0, TZeroPunti::senzaRisposta, 90'000,
         "Tempo scaduto."},
        {"arresa con una risposta valida", 45, "100 + 2 x 8 - 3", 5'000, 2, TFine::arresa, nessuna, "", 0,
         TZeroPunti::senzaRisposta, 5'000, "Partita abbandonata dopo 5,0 s."},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Gioca(TRegole::sinistra, caso.secondi, caso.testo, caso.trascorsi, static_cast<TCome>(caso.come));
        const TRisultatoTurno& risultato = turno.risultato();
        EXPECT_EQ(risultato.fine, caso.fine);
        EXPECT_EQ(risultato.valore, caso.valore);
        EXPECT_EQ(risultato.risposta, caso.risposta);
        EXPECT_EQ(risultato.giudizio.punti, caso.punti);
        EXPECT_EQ(risultato.giudizio.zeroPunti, caso.zeroPunti);
        EXPECT_EQ(risultato.millisecondi, caso.millisecondi);
        EXPECT_EQ(risultato.giudizio.comeMigliore, caso.valore == 813);
        ASSERT_FALSE(turno.Verdetto().empty());
        EXPECT_EQ(turno.Verdetto()[0], caso.titolo);
        // Once over, neither the clock nor the keys change anything more.
        adesso += 100'000;
        EXPECT_FALSE(turno.ControllaTempo());
        EXPECT_FALSE(turno.Consegna());
        EXPECT_FALSE(turno.Arrenditi());
        turno.Scrivi("100");
        EXPECT_EQ(turno.risultato().fine, caso.fine);
        EXPECT_EQ(turno.risultato().millisecondi, caso.millisecondi);
        EXPECT_EQ(turno.testo(), caso.testo);
    }
}

struct TCasoTardi {
    const char* testo;        // typed before the hand-in
    std::int64_t trascorsi;   // milliseconds from the start to the hand-in
    TFine fine;
    std::optional<std::int64_t> valore;
    std::int64_t millisecondi;
    const char* titolo;
};

// A hand-in once the clock has run out (Enter in the moment before its tick notices, or
// after a stall) is too late: the round ends as the time-out would have ended it, the
// typed text counting when it is an answer, and its time is never beyond the clock.
TEST_F(Turno, HandInAfterTheClockRanOutIsATimeOut)
{
    const TCasoTardi casi[] = {
        {"100 + 2 x 8 - 3", 29'999, TFine::consegnata, 813, 29'999, "Obiettivo raggiunto! 10 punti in 29,9 s."},
        {"100 + 2 x 8 - 3", 30'000, TFine::scaduta, 813, 30'000, "Tempo scaduto. Vale la risposta scritta."},
        {"100 x 8 + 6", 30'080, TFine::scaduta, 806, 30'000, "Tempo scaduto. Vale la risposta scritta."},
        {"100 + 2 x", 30'050, TFine::scaduta, std::nullopt, 30'000, "Tempo scaduto."},
        {"100 + 2 x 8 - 3", 95'000, TFine::scaduta, 813, 30'000, "Tempo scaduto. Vale la risposta scritta."},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.testo) + " " + std::to_string(caso.trascorsi));
        turno.Scegli(Scelte(TRegole::sinistra, 30));
        turno.Inizia(esempio);
        turno.Scrivi(caso.testo);
        adesso += caso.trascorsi;
        ASSERT_TRUE(turno.Consegna());
        ASSERT_EQ(turno.fase(), TFase::finita);
        EXPECT_EQ(turno.risultato().fine, caso.fine);
        EXPECT_EQ(turno.risultato().valore, caso.valore);
        EXPECT_EQ(turno.risultato().millisecondi, caso.millisecondi);
        ASSERT_FALSE(turno.Verdetto().empty());
        EXPECT_EQ(turno.Verdetto()[0], caso.titolo);
    }
}

// The round owns the tiles: a step made, taken back or reset writes the tiles' expression
// as the answer; an exact tile hands in at once, and only an exact one; once over, the
// tiles walk the best answer as far as it is revealed, and take no step of the player's.
TEST_F(Turno, TilesWriteTheAnswerAndAnExactTileHandsIn)
{
    TScelte scelte = Scelte(TRegole::sinistra, 30);
    scelte.aPassi = true;
    turno.Scegli(scelte);
    EXPECT_EQ(turno.tessere(), nullptr);
    turno.Inizia(esempio);
    ASSERT_NE(turno.tessere(), nullptr);
    EXPECT_EQ(turno.Combina(5, piu, 1), "");
    EXPECT_EQ(turno.testo(), "100 + 2");
    EXPECT_FALSE(turno.ConsegnaEsatta());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
    EXPECT_TRUE(turno.Azzera());
    EXPECT_EQ(turno.testo(), "");
    EXPECT_FALSE(turno.Azzera());
    for (const auto& [prima, operatore, seconda] :
         {std::tuple{5U, piu, 1U}, std::tuple{5U, per, 4U}, std::tuple{5U, meno, 0U}})
        ASSERT_EQ(turno.Combina(prima, operatore, seconda), "");
    EXPECT_TRUE(turno.Annulla());
    EXPECT_EQ(turno.testo(), "(100 + 2) x 8");
    EXPECT_EQ(turno.Combina(5, meno, 3), "");
    EXPECT_EQ(turno.testo(), "(100 + 2) x 8 - 3");
    adesso += 9'000;
    ASSERT_TRUE(turno.ConsegnaEsatta());
    EXPECT_EQ(turno.risultato().fine, TFine::consegnata);
    EXPECT_EQ(turno.risultato().risposta, "(100 + 2) x 8 - 3");
    EXPECT_EQ(turno.risultato().millisecondi, 9'000);

    EXPECT_EQ(turno.tessere()->passiFatti(), 0U);
    EXPECT_NE(turno.Combina(5, piu, 1), "");
    EXPECT_EQ(turno.tessere()->passiFatti(), 0U);
    ASSERT_TRUE(turno.MostraPasso());
    EXPECT_EQ(turno.tessere()->Testo(), "100 + 2");
    while (turno.MostraPasso()) {
    }
    EXPECT_EQ(turno.tessere()->Testo(), "(100 + 2) x 8 - 3");
    EXPECT_EQ(turno.tessere()->passiFatti(), turno.risultato().migliore.passi.size());
}

// The clock ends nothing before its end, and nothing at all without a clock.
TEST_F(Turno, ClockEndsNothingBeforeItsEndNorWithoutOne)
{
    turno.Scegli(Scelte(TRegole::sinistra, 30));
    turno.Inizia(esempio);
    adesso += 29'999;
    EXPECT_FALSE(turno.ControllaTempo());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
    turno.Scegli(Scelte(TRegole::sinistra, 0));
    turno.Inizia(esempio);
    adesso += 10'000'000;
    EXPECT_FALSE(turno.ControllaTempo());
    EXPECT_EQ(turno.fase(), TFase::inCorso);
}

// The countdown runs from the whole clock to zero and no further; none without a clock.
TEST_F(Turno, CountdownRunsFromTheWholeClockToZero)
{
    turno.Scegli(Scelte(TRegole::sinistra, 30));
    turno.Inizia(esempio);
    EXPECT_EQ(turno.Rimasti(), 30'000);
    adesso += 12'300;
    EXPECT_EQ(turno.Rimasti(), 17'700);
    adesso += 100'000;
    EXPECT_EQ(turno.Rimasti(), 0);
    turno.Scegli(Scelte(TRegole::sinistra, 0));
    turno.Inizia(esempio);
    EXPECT_EQ(turno.Rimasti(), std::nullopt);
}

// Choices apply to the rounds started after them: the round on keeps its rules and clock.
TEST_F(Turno, ChoicesApplyFromTheNextRound)
{
    turno.Scegli(Scelte(TRegole::libere, 45));
    turno.Inizia(esempio);
    turno.Scegli(Scelte(TRegole::sinistra, 0));
    EXPECT_EQ(turno.regole(), TRegole::libere);
    EXPECT_EQ(turno.secondi(), 45);
    EXPECT_EQ(turno.Rimasti(), 45'000);
    turno.Arrenditi();
    EXPECT_EQ(turno.risultato().regole, TRegole::libere);
    EXPECT_EQ(turno.risultato().secondi, 45);
    turno.Inizia(esempio);
    EXPECT_EQ(turno.regole(), TRegole::sinistra);
    EXPECT_EQ(turno.Rimasti(), std::nullopt);
}

// The count of distinct expressions reaching the best value, under either rules, with
// the one meaning of "distinct" (the same numbers, equal once brackets and the order of
// terms and factors are set aside).
TEST_F(Turno, CountsDistinctSolutionsUnderEitherRules)
{
    const std::pair<TRegole, std::size_t> casi[] = {{TRegole::sinistra, 11}, {TRegole::libere, 23}};
    for (const auto& [regole, soluzioni] : casi) {
        Gioca(regole, 0, "", 0, TCome::arrende);
        EXPECT_EQ(turno.risultato().soluzioni, soluzioni) << NomeRegole(regole);
    }
}

// Step by step, as chosen: none of the working at first, one more step per request,
// and nothing of the report, which gives the answer away, until the last step; leaving
// step by step on a round over reveals the rest at once.
TEST_F(Turno, RevealsTheBestAnswerStepByStep)
{
    TScelte scelte = Scelte(TRegole::sinistra, 0);
    scelte.aPassi = true;
    turno.Scegli(scelte);
    EXPECT_FALSE(turno.MostraPasso());  // no round over
    turno.Inizia(esempio);
    turno.Arrenditi();
    EXPECT_EQ(turno.passiMostrati(), 0U);
    EXPECT_TRUE(turno.PassiNascosti());
    std::string righe;
    for (const auto& riga : turno.Righe())
        righe += riga + '\n';
    EXPECT_NE(righe.find("La risposta migliore, da sinistra a destra:\nAncora da scoprire: 3 passaggi.\n"),
              std::string::npos) << righe;
    EXPECT_EQ(righe.find("operazione:"), std::string::npos);

    EXPECT_TRUE(turno.MostraPasso());
    EXPECT_TRUE(turno.MostraPasso());
    EXPECT_EQ(turno.passiMostrati(), 2U);
    EXPECT_EQ(Testo(2).find("operazione:"), std::string::npos);
    EXPECT_NE(Testo(2).find("Passaggio 1 di 3: 100 + 2 = 102\nPassaggio 2 di 3: 102 x 8 = 816\n"
                            "Ancora da scoprire: 1 passaggio.\n"),
              std::string::npos) << Testo(2);
    EXPECT_TRUE(turno.MostraPasso());
    EXPECT_FALSE(turno.PassiNascosti());
    EXPECT_FALSE(turno.MostraPasso());
    EXPECT_EQ(turno.passiMostrati(), 3U);
    EXPECT_EQ(Testo(3), Testo(99));
    EXPECT_NE(Testo(3).find("Passaggio 3 di 3: 816 - 3 = 813\nLa risposta migliore arriva più vicino: distanza 0.\n"),
              std::string::npos) << Testo(3);

    turno.Inizia(esempio);
    turno.Arrenditi();
    EXPECT_EQ(turno.passiMostrati(), 0U);
    scelte.aPassi = false;
    turno.Scegli(scelte);
    EXPECT_EQ(turno.passiMostrati(), 3U);
    turno.Inizia(esempio);
    turno.Arrenditi();
    EXPECT_EQ(turno.passiMostrati(), 3U);
    EXPECT_FALSE(turno.PassiNascosti());
}

// A hint is the next step of the round's best answer, counted; past the last step there
// is none and nothing is counted. The round then earns at most 5 points, and its
// headline, answer line and line to share say so; the next round starts without.
TEST_F(Turno, HintsWalkTheBestAnswerAndCapThePoints)
{
    turno.Scegli(Scelte(TRegole::sinistra, 0));
    EXPECT_EQ(turno.Suggerimento(), std::nullopt);  // no round on
    turno.IniziaDelGiorno(Data(2026, 12, 13));
    // The game of that day, whatever it is, has a best answer of at least one step.
    const auto primo = turno.Suggerimento();
    ASSERT_TRUE(primo.has_value());
    EXPECT_EQ(turno.suggerimenti(), 1);

    turno.Inizia(esempio);
    EXPECT_EQ(turno.suggerimenti(), 0);
    const auto passo = turno.Suggerimento();
    ASSERT_TRUE(passo.has_value());
    EXPECT_EQ(TestoPasso(*passo), "100 + 2 = 102");
    EXPECT_EQ(TestoPasso(turno.Suggerimento().value()), "102 x 8 = 816");
    EXPECT_EQ(TestoPasso(turno.Suggerimento().value()), "816 - 3 = 813");
    EXPECT_EQ(turno.Suggerimento(), std::nullopt);
    EXPECT_EQ(turno.suggerimenti(), 3);
    turno.Scrivi("100 + 2 x 8 - 3");
    adesso += 23'456;
    ASSERT_TRUE(turno.Consegna());
    EXPECT_EQ(turno.Suggerimento(), std::nullopt);  // the round is over
    const TRisultatoTurno& risultato = turno.risultato();
    EXPECT_EQ(risultato.suggerimenti, 3);
    EXPECT_TRUE(risultato.giudizio.esatta);
    EXPECT_EQ(risultato.giudizio.punti, 5);
    EXPECT_EQ(turno.Verdetto().at(0), "Obiettivo raggiunto! 5 punti in 23,4 s con 3 suggerimenti.");
    EXPECT_EQ(turno.Righe().at(0),
              "La tua risposta: 100 + 2 x 8 - 3 = 813, distanza 0: 5 punti (con i suggerimenti al massimo 5 punti).");
    TRisultatoTurno delGiorno = risultato;
    delGiorno.giorno = Data(2026, 12, 13);
    EXPECT_EQ(RigaDaCondividere(delGiorno, {}),
              "Numerello n. 347, 13/12/2026: 813 raggiunto in 23,4 s, 5 punti con 3 suggerimenti (regole del gioco)");
    EXPECT_EQ(RigaDaCondividere(delGiorno, {}, true),
              "Numerello n. 347, 13/12/2026, allenamento: 813 raggiunto in 23,4 s, 5 punti con 3 suggerimenti (regole del gioco)");

    turno.Inizia(esempio);
    EXPECT_EQ(turno.suggerimenti(), 0);
    ASSERT_TRUE(turno.Suggerimento().has_value());
    turno.Scrivi("100 x 8 + 6");
    adesso += 9'000;
    ASSERT_TRUE(turno.Consegna());
    EXPECT_EQ(turno.risultato().giudizio.punti, 5);
    EXPECT_FALSE(turno.risultato().giudizio.limitati);
    EXPECT_EQ(turno.Verdetto().at(0), "Distanza 7: 5 punti in 9,0 s con 1 suggerimento.");
    EXPECT_EQ(turno.Righe().at(0), "La tua risposta: 100 x 8 + 6 = 806, distanza 7: 5 punti.");

    turno.Inizia(esempio);
    ASSERT_TRUE(turno.Suggerimento().has_value());
    adesso += 4'000;
    turno.Arrenditi();
    EXPECT_EQ(turno.Verdetto().at(0), "Partita abbandonata dopo 4,0 s con 1 suggerimento.");

    turno.Inizia(esempio);
    turno.Scrivi("100 + 2 x 8 - 3");
    ASSERT_TRUE(turno.Consegna());
    EXPECT_EQ(turno.risultato().suggerimenti, 0);
    EXPECT_EQ(turno.risultato().giudizio.punti, 10);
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

// The line to share says the date, the target, how close, the player's time as the
// headline says it, the points and the rules, and no number of any answer.
TEST_F(Turno, ShareLineRevealsNoAnswer)
{
    const TCasoCondivisa casi[] = {
        {"esatta", TRegole::sinistra, 30, "100 + 2 x 8 - 3", 23'456, false,
         "Numerello n. 347, 13/12/2026: 813 raggiunto in 23,4 s, 10 punti (regole del gioco)"},
        {"vicina", TRegole::libere, 0, "100 x 8 + 6", 41'000, false,
         "Numerello n. 347, 13/12/2026: 813, distanza 7 in 41,0 s, 5 punti (regole libere)"},
        {"scaduta con risposta", TRegole::sinistra, 45, "100 x 8 + 6", 46'000, false,
         "Numerello n. 347, 13/12/2026: 813, distanza 7 allo scadere dei 45,0 s, 5 punti (regole del gioco)"},
        {"scaduta senza", TRegole::sinistra, 30, "100 x", 30'000, false,
         "Numerello n. 347, 13/12/2026: 813, tempo scaduto (30,0 s) senza risposta, 0 punti (regole del gioco)"},
        {"arresa", TRegole::libere, 30, "", 12'590, true,
         "Numerello n. 347, 13/12/2026: 813, abbandonata dopo 12,5 s, 0 punti (regole libere)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        turno.Scegli(Scelte(caso.regole, caso.secondi));
        turno.Inizia(esempio);
        turno.Scrivi(caso.testo);
        adesso += caso.trascorsi;
        if (caso.arresa) {
            turno.Arrenditi();
        } else if (!turno.ControllaTempo()) {
            ASSERT_TRUE(turno.Consegna());
        }
        TRisultatoTurno risultato = turno.risultato();
        risultato.giorno = Data(2026, 12, 13);
        EXPECT_EQ(RigaDaCondividere(risultato, {}), caso.riga);
    }
}

// The line to share numbers the game from the first numbered day and gives the run of
// days of a date's result; practice has no run, and a date before the first numbered
// day has no number.
TEST(TurnoCondivisione, NumbersTheGameAndGivesTheRun)
{
    EXPECT_EQ(NumeroDelGiorno(Data(2026, 1, 1)), 1);
    EXPECT_EQ(NumeroDelGiorno(Data(2026, 12, 13)), 347);
    EXPECT_EQ(NumeroDelGiorno(Data(2028, 3, 1)), 791);  // across a 29 February
    EXPECT_EQ(NumeroDelGiorno(Data(2025, 12, 31)), std::nullopt);

    TRisultatoTurno risultato;
    risultato.gioco = esempio;
    risultato.giorno = Data(2026, 12, 13);
    risultato.risposta = "(100 + 2) x 8 - 3";
    risultato.valore = 813;
    risultato.millisecondi = 23'400;
    risultato.giudizio = Giudica(813, 813, 0);
    EXPECT_EQ(RigaDaCondividere(risultato, {}, false, 1),
              "Numerello n. 347, 13/12/2026: 813 raggiunto in 23,4 s, 10 punti, 1 giorno di fila (regole del gioco)");
    EXPECT_EQ(RigaDaCondividere(risultato, {}, false, 12),
              "Numerello n. 347, 13/12/2026: 813 raggiunto in 23,4 s, 10 punti, 12 giorni di fila (regole del gioco)");
    EXPECT_EQ(RigaDaCondividere(risultato, {}, true, 12),
              "Numerello n. 347, 13/12/2026, allenamento: 813 raggiunto in 23,4 s, 10 punti (regole del gioco)");
    risultato.giorno = Data(2025, 6, 1);
    EXPECT_EQ(RigaDaCondividere(risultato, {}), "Numerello, 01/06/2025: 813 raggiunto in 23,4 s, 10 punti (regole del gioco)");
}

// One figure for the player's time, in the region's form, in the headline and the line
// to share alike.
TEST(TurnoRegione, TheTimeShowsInTheRegionsFormEverywhere)
{
    const TSeparatori separatori{".", ","};
    std::int64_t adesso = 0;
    TTurno turno(CasualeDaSeme(1), [&adesso] { return adesso; }, separatori);
    turno.Scegli(Scelte(TRegole::sinistra, 0));  // no clock, so the hand-in is in time
    turno.Inizia(esempio);
    adesso = 1'234'567;
    turno.Scrivi("100 x 8 + 6");
    ASSERT_TRUE(turno.Consegna());
    ASSERT_FALSE(turno.Verdetto().empty());
    EXPECT_EQ(turno.Verdetto()[0], "Distanza 7: 5 punti in 1,234.5 s.");
    TRisultatoTurno risultato = turno.risultato();
    risultato.giorno = Data(2026, 12, 13);
    EXPECT_EQ(RigaDaCondividere(risultato, separatori),
              "Numerello n. 347, 13/12/2026: 813, distanza 7 in 1,234.5 s, 5 punti (regole del gioco)");
}

// The game of the day: the date's game, and the round knows its date until another
// round starts.
TEST_F(Turno, TheDaysRoundKnowsItsDate)
{
    const auto data = Data(2027, 1, 1);
    turno.Scegli(Scelte(TRegole::libere, 60));
    turno.IniziaDelGiorno(data);
    EXPECT_EQ(turno.gioco().obiettivo, GiocoDelGiorno(data).obiettivo);
    EXPECT_EQ(turno.gioco().numeri, GiocoDelGiorno(data).numeri);
    EXPECT_EQ(turno.giorno(), data);
    EXPECT_EQ(turno.grandi(), std::nullopt);
    EXPECT_EQ(turno.fase(), TFase::inCorso);
    EXPECT_EQ(turno.Condivisione(), std::nullopt);
    turno.Arrenditi();
    EXPECT_EQ(turno.risultato().giorno, data);
    ASSERT_TRUE(turno.Condivisione());
    EXPECT_EQ(turno.Condivisione()->rfind("Numerello n. 366, 01/01/2027: ", 0), 0U) << *turno.Condivisione();
    turno.Inizia(esempio);
    EXPECT_EQ(turno.giorno(), std::nullopt);
}

// The day's standing of a round is what the record answers, from its start: the date's
// result or practice, or waiting while the record cannot tell, which a later answer
// settles and no later "cannot tell" undoes. A round started before midnight stays its
// date's when it ends after; no other round has a standing.
TEST_F(Turno, TheDaysStandingIsWhatTheRecordAnswers)
{
    turno.IniziaDelGiorno(Data(2026, 12, 31));
    EXPECT_EQ(turno.giornata(), TGiornata::nessuna);
    turno.Registrato(std::nullopt);  // a busy record at its start
    EXPECT_EQ(turno.giornata(), TGiornata::inAttesa);
    adesso += 2 * 60 * 1000;  // past midnight
    turno.Arrenditi();
    EXPECT_EQ(turno.risultato().giorno, Data(2026, 12, 31));
    turno.Registrato(true);
    EXPECT_EQ(turno.giornata(), TGiornata::risultato);

    turno.IniziaDelGiorno(Data(2027, 1, 1));
    EXPECT_EQ(turno.giornata(), TGiornata::nessuna);
    turno.Registrato(false);  // told at its start
    EXPECT_EQ(turno.giornata(), TGiornata::allenamento);
    turno.Arrenditi();
    turno.Registrato(std::nullopt);  // its store waits: still practice
    EXPECT_EQ(turno.giornata(), TGiornata::allenamento);
    EXPECT_EQ(turno.Verdetto().at(0).rfind("Allenamento. ", 0), 0U);

    turno.Inizia(esempio);
    turno.Registrato(true);
    turno.Arrenditi();
    turno.Registrato(true);
    EXPECT_EQ(turno.giornata(), TGiornata::nessuna);
}

// An answer as close as any answer could come is said so first, whatever its points,
// which stay as the rules give them: 324 from 8 9 1 9 8 1 cannot come nearer than 306,
// 870 from 1 … 6 than 864. An exact answer's headline says it already; an answer the
// best beats gets no such line.
TEST_F(Turno, AnAnswerAsCloseAsTheBestSaysSoFirstWithItsOwnPoints)
{
    const TGioco lontano{324, {8, 9, 1, 9, 8, 1}};
    const TGioco vicino{870, {1, 2, 3, 4, 5, 6}};
    struct TCaso {
        TGioco gioco;
        const char* testo;
        bool scade;
        std::int32_t punti;
        std::vector<std::string> verdetto;
    };
    const TCaso casi[] = {
        {lontano, "1 + 1 x 9 + 8 + 8 x 9", false, 0,
         {"La migliore possibile!", "Distanza 18: 0 punti in 5,0 s.",
          "A 18 dall'obiettivo: 0 punti. I punti arrivano solo fino a 10 di distanza."}},
        {lontano, "1 + 1 x 9 + 8 + 8 x 9", true, 0,
         {"La migliore possibile!", "Tempo scaduto. Vale la risposta scritta.",
          "A 18 dall'obiettivo: 0 punti. I punti arrivano solo fino a 10 di distanza."}},
        {vicino, "5 + 1 x 6 x 3 x 4 x 2", false, 5,
         {"La migliore possibile!", "Distanza 6: 5 punti in 5,0 s.", "A 6 dall'obiettivo: 5 punti."}},
        {lontano, "9 x 8 x 1 x 1 x 9", false, 0,
         {"Distanza 324: 0 punti in 5,0 s.",
          "A 324 dall'obiettivo: 0 punti. I punti arrivano solo fino a 10 di distanza."}},
        {esempio, "(100 + 2) x 8 - 3", false, 10, {"Obiettivo raggiunto! 10 punti in 5,0 s.", "Esatto: 10 punti!"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.testo) + (caso.scade ? ", tempo scaduto" : ""));
        turno.Scegli(Scelte(TRegole::sinistra, caso.scade ? 5 : 0));
        turno.Inizia(caso.gioco);
        turno.Scrivi(caso.testo);
        adesso += 5'000;
        ASSERT_TRUE(caso.scade ? turno.ControllaTempo() : turno.Consegna());
        EXPECT_EQ(turno.risultato().giudizio.punti, caso.punti);
        EXPECT_EQ(turno.Verdetto(), caso.verdetto);
    }
}

// A practice round of the game of the day says so at the head of its verdict and in its
// line to share, which is never the date's; the date's result says neither.
TEST_F(Turno, PracticeOfTheDaySaysSo)
{
    struct TCaso {
        bool delGiorno;
        const char* verdetto;
        const char* inizio;
    };
    for (const TCaso& caso : {TCaso{false, "Allenamento. Partita abbandonata dopo 7,0 s.", "Numerello n. 366, 01/01/2027, allenamento: "},
                              TCaso{true, "Partita abbandonata dopo 7,0 s.", "Numerello n. 366, 01/01/2027: "}}) {
        SCOPED_TRACE(caso.inizio);
        turno.IniziaDelGiorno(Data(2027, 1, 1));
        adesso += 7'000;
        ASSERT_TRUE(turno.Arrenditi());
        turno.Registrato(caso.delGiorno);
        EXPECT_EQ(turno.Verdetto().at(0), caso.verdetto);
        const auto riga = turno.Condivisione();
        ASSERT_TRUE(riga);
        EXPECT_EQ(riga->rfind(caso.inizio, 0), 0U) << *riga;
        EXPECT_TRUE(riga->ends_with(", abbandonata dopo 7,0 s, 0 punti (regole del gioco)")) << *riga;
    }
}

// What the record keeps of a round of the game of the day from its start: the round
// abandoned at once, no answer and no time, with its best answer. The codice the record
// gives it is carried into its result, and not into the next round's.
TEST_F(Turno, TheRoundAbandonedAtItsStart)
{
    EXPECT_EQ(turno.Abbandono().gioco.obiettivo, 0);  // no round on
    turno.Scegli(Scelte(TRegole::sinistra, 60));
    turno.IniziaDelGiorno(Data(2027, 1, 1));
    adesso += 4'000;
    const TRisultatoTurno abbandono = turno.Abbandono();
    EXPECT_EQ(abbandono.gioco.obiettivo, GiocoDelGiorno(Data(2027, 1, 1)).obiettivo);
    EXPECT_EQ(abbandono.giorno, Data(2027, 1, 1));
    EXPECT_EQ(abbandono.secondi, 60);
    EXPECT_EQ(abbandono.fine, TFine::arresa);
    EXPECT_EQ(abbandono.millisecondi, 0);
    EXPECT_EQ(abbandono.valore, std::nullopt);
    EXPECT_EQ(abbandono.giudizio.punti, 0);
    EXPECT_EQ(turno.fase(), TFase::inCorso);

    turno.Inizia(esempio);
    EXPECT_EQ(turno.Abbandono().migliore.risultato, 813);
    turno.Identifica("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(turno.Abbandono().codice, "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(turno.Arrenditi());
    EXPECT_EQ(turno.risultato().codice, "0123456789abcdef0123456789abcdef");
    turno.Inizia(esempio);
    ASSERT_TRUE(turno.Arrenditi());
    EXPECT_EQ(turno.risultato().codice, "");
}

struct TCasoGiornate {
    const char* nome;
    std::vector<year_month_day> date;
    year_month_day oggi;
    TGiornate attese;
};

// The days' results over time: a run goes on across midnight, from one year to the next,
// and still counts on the day after its last date; a missed day breaks it.
TEST(Giornate, RunsAcrossMidnightAndBreakOnAMissedDay)
{
    const TCasoGiornate casi[] = {
        {"nessuna", {}, Data(2026, 12, 13), {0, 0, 0, false}},
        {"oggi", {Data(2026, 12, 13)}, Data(2026, 12, 13), {1, 1, 1, true}},
        {"oltre la mezzanotte", {Data(2026, 12, 31), Data(2027, 1, 1)}, Data(2027, 1, 1), {2, 2, 2, true}},
        {"ieri conta ancora", {Data(2026, 12, 31), Data(2027, 1, 1)}, Data(2027, 1, 2), {2, 2, 2, false}},
        {"un giorno saltato", {Data(2026, 12, 10), Data(2026, 12, 11), Data(2026, 12, 13)}, Data(2026, 12, 13),
         {3, 1, 2, true}},
        {"serie finita", {Data(2026, 12, 10), Data(2026, 12, 11)}, Data(2026, 12, 13), {2, 0, 2, false}},
        {"ripetute e in disordine", {Data(2027, 1, 1), Data(2026, 12, 31), Data(2027, 1, 1), Data(2026, 12, 30)},
         Data(2027, 1, 1), {3, 3, 3, true}},
        {"29 febbraio", {Data(2028, 2, 28), Data(2028, 2, 29), Data(2028, 3, 1)}, Data(2028, 3, 1), {3, 3, 3, true}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const TGiornate giornate = Giornate(caso.date, caso.oggi);
        EXPECT_EQ(giornate.giorni, caso.attese.giorni);
        EXPECT_EQ(giornate.diFila, caso.attese.diFila);
        EXPECT_EQ(giornate.diFilaMassimo, caso.attese.diFilaMassimo);
        EXPECT_EQ(giornate.giocatoOggi, caso.attese.giocatoOggi);
    }
}

// A new round is the game's own draw: the same random source gives the same game.
TEST(TurnoEstrazione, DrawsAsTheGameDoes)
{
    TTurno turno(CasualeDaSeme(7), [] { return 0; });
    turno.Scegli(Scelte(TRegole::sinistra, 30));
    TPartita partita(CasualeDaSeme(7));
    for (int volta = 0; volta < 5; ++volta) {
        turno.NuovoTurno();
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
        TScelte scelte = Scelte(regole, 0);
        scelte.soloRaggiungibili = true;
        TTurno turno(CasualeDaSeme(11), [] { return 0; });
        turno.Scegli(scelte);
        TPartita partita(CasualeDaSeme(11));
        partita.EstraiNumeri();
        for (int volta = 0; volta < 3; ++volta) {
            ASSERT_TRUE(turno.NuovoTurno()) << NomeRegole(regole);
            // The first draw side by side with the game's; later ones part ways, as the
            // round has drawn its target too.
            if (volta == 0) {
                EXPECT_EQ(turno.gioco().numeri, partita.numeriestratti());
            }
            EXPECT_TRUE(Raggiungibile(turno.gioco().numeri, turno.gioco().obiettivo, regole))
                << NomeRegole(regole) << ' ' << turno.gioco().obiettivo;
        }
        // The last target reached may be drawn: 999, from 100 10 10 9 75 8 (100 x 10 - 9 + 8).
        const std::array<std::int32_t, 7> estrazione{0, 23, 9, 19, 8, 22, 7};
        auto prossima = std::make_shared<std::size_t>(0);
        TTurno ultimo([=](std::int32_t n) { return *prossima < estrazione.size() ? estrazione[(*prossima)++] : n - 1; },
                      [] { return 0; });
        ultimo.Scegli(scelte);
        ASSERT_TRUE(ultimo.NuovoTurno()) << NomeRegole(regole);
        EXPECT_EQ(ultimo.gioco().numeri, (std::array<std::int32_t, 6>{100, 10, 10, 9, 75, 8}));
        EXPECT_EQ(ultimo.gioco().obiettivo, 999) << NomeRegole(regole);
    }
}

// With a count of large numbers chosen, a new round is the deck's draw with that count;
// with "solo obiettivi raggiungibili" too, that draw and a target reached.
TEST(TurnoEstrazione, DrawsTheChosenCountOfLargeNumbers)
{
    const auto Grandi = [](const TGioco& gioco) {
        return std::count_if(gioco.numeri.begin(), gioco.numeri.end(), [](std::int32_t n) { return n > 10; });
    };
    for (std::int32_t grandi = 0; grandi <= grandiMassimi; ++grandi) {
        SCOPED_TRACE(grandi);
        TTurno turno(CasualeDaSeme(21), [] { return 0; });
        TScelte scelte = Scelte(TRegole::sinistra, 30);
        scelte.grandi = grandi;
        turno.Scegli(scelte);
        const auto casuale = CasualeDaSeme(21);
        ASSERT_TRUE(turno.NuovoTurno());
        const TGioco atteso = EstraiConGrandi(casuale, grandi);
        EXPECT_EQ(turno.gioco().numeri, atteso.numeri);
        EXPECT_EQ(turno.gioco().obiettivo, atteso.obiettivo);
        // A round keeps the count it was drawn with, whatever is chosen meanwhile.
        const auto CambiaEArrenditi = [&turno, &scelte, grandi] {
            TScelte altre = scelte;
            altre.grandi = (grandi + 1) % (grandiMassimi + 1);
            turno.Scegli(altre);
            EXPECT_EQ(turno.grandi(), grandi);
            turno.Arrenditi();
            EXPECT_EQ(turno.risultato().grandi, grandi);
            turno.Scegli(scelte);
        };
        EXPECT_EQ(turno.grandi(), grandi);
        CambiaEArrenditi();
        scelte.soloRaggiungibili = true;
        for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
            scelte.regole = regole;
            turno.Scegli(scelte);
            ASSERT_TRUE(turno.NuovoTurno());
            EXPECT_EQ(Grandi(turno.gioco()), grandi);
            EXPECT_TRUE(Raggiungibile(turno.gioco().numeri, turno.gioco().obiettivo, regole));
            EXPECT_EQ(turno.grandi(), grandi);
            CambiaEArrenditi();
        }
    }
    TTurno turno(CasualeDaSeme(21), [] { return 0; });
    turno.NuovoTurno();
    EXPECT_EQ(turno.grandi(), std::nullopt);
    turno.Inizia(esempio);
    EXPECT_EQ(turno.grandi(), std::nullopt);
}

// A given game is no draw: it carries no count of large numbers, whatever the round
// before it was drawn with.
TEST(TurnoEstrazione, AGivenGameCarriesNoCountOfLargeNumbers)
{
    TTurno turno(CasualeDaSeme(21), [] { return 0; });
    TScelte scelte = Scelte(TRegole::sinistra, 30);
    scelte.grandi = 3;
    turno.Scegli(scelte);
    ASSERT_TRUE(turno.NuovoTurno());
    ASSERT_EQ(turno.grandi(), 3);
    turno.Arrenditi();
    turno.Inizia(esempio);
    EXPECT_EQ(turno.grandi(), std::nullopt);
    turno.Arrenditi();
    EXPECT_EQ(turno.risultato().grandi, std::nullopt);
}

} // namespace
