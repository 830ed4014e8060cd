#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gettone.h"
#include "Giorno.h"
#include "NomeGiocatore.h"
#include "Sfida.h"

namespace {

using std::chrono::year_month_day;

// The solve run's report game: 813 with 75 2 6 3 8 100.
const TGioco esempio{813, {75, 2, 6, 3, 8, 100}};

// A source of chance that deals esempio every round: the target, then the index in the
// deck of each card (the deck as Gioco.h lays it out).
TCasuale DaEsempio()
{
    const std::array<std::int32_t, 7> copione{813 - obiettivoMinimo, 22, 1, 5, 2, 7, 23};
    return [copione, i = std::size_t{0}](std::int32_t n) mutable {
        return copione[i++ % copione.size()] % n;
    };
}

TImpostazioniSfida Impostazioni(TRegole regole, std::int32_t secondi, std::int32_t turni = 3)
{
    TImpostazioniSfida impostazioni;
    impostazioni.regole = regole;
    impostazioni.secondi = secondi;
    impostazioni.turni = turni;
    return impostazioni;
}

// A step as the board numbers its places (1 … 6).
struct TMossa {
    std::size_t prima;
    TOperatore operatore;
    std::size_t seconda;
};

// (100 + 2) x 8 - 3 = 813; (100 + 2) x 8 = 816, 3 away: 7 points; 100 x 8 = 800, 13 away: none.
const std::vector<TMossa> esatta{{6, piu, 2}, {6, per, 5}, {6, meno, 4}};
const std::vector<TMossa> tre{{6, piu, 2}, {6, per, 5}};
const std::vector<TMossa> lontana{{6, per, 5}};

// A match on a clock the test moves by hand.
class Sfida : public ::testing::Test {
protected:
    void Crea(const TImpostazioniSfida& impostazioni)
    {
        sfida = std::make_unique<TSfida>(impostazioni, DaEsempio(), [this] { return adesso; }, RegoleNomi());
    }
    // The new player's token; the name must be taken.
    std::string Entra(const std::string& nome)
    {
        const auto ingresso = sfida->Entra(sfida->codice(), nome);
        EXPECT_EQ(ingresso.motivo, "") << nome;
        return ingresso.gettone;
    }
    void Gioca(const std::string& gettone, const std::vector<TMossa>& mosse)
    {
        for (const auto& mossa : mosse)
            ASSERT_EQ(sfida->Passo(gettone, mossa.prima - 1, mossa.operatore, mossa.seconda - 1), "");
    }
    std::string Testo(const std::string& gettone) const
    {
        const auto* tavola = sfida->Tavola(gettone);
        return tavola ? tavola->Testo() : "(nessuna tavola)";
    }

    std::int64_t adesso = 7'000'000;
    std::unique_ptr<TSfida> sfida;
};

// A room code is six characters with nothing that reads as something else; tokens are
// 128-bit hexadecimal secrets, each new.
TEST(Gettone, CodesAndTokensHaveTheirShapeAndDiffer)
{
    std::set<std::string> codici;
    std::set<std::string> gettoni;
    for (int i = 0; i < 50; ++i) {
        const auto codice = NuovoCodiceStanza();
        ASSERT_EQ(codice.size(), 6U);
        EXPECT_EQ(codice.find_first_not_of(alfabetoCodice), std::string::npos) << codice;
        codici.insert(codice);
        const auto gettone = NuovoGettone();
        ASSERT_EQ(gettone.size(), 32U);
        EXPECT_EQ(gettone.find_first_not_of("0123456789abcdef"), std::string::npos) << gettone;
        gettoni.insert(gettone);
    }
    EXPECT_GT(codici.size(), 45U);
    EXPECT_EQ(gettoni.size(), 50U);
    EXPECT_EQ(alfabetoCodice.find_first_of("0O1I"), std::string::npos);

    EXPECT_TRUE(StessoCodice("k7m2qx", "K7M2QX"));
    EXPECT_TRUE(StessoCodice(" K7m2Qx ", "K7M2QX"));
    EXPECT_FALSE(StessoCodice("K7M2Q", "K7M2QX"));
    EXPECT_FALSE(StessoCodice("K7M2QXX", "K7M2QX"));
    EXPECT_FALSE(StessoCodice("K7M2QY", "K7M2QX"));
}

struct TCasoNome {
    std::string testo;
    std::string nome;    // as kept; empty when refused
    std::string motivo;  // empty when taken
};

std::string Ripeti(const std::string& testo, std::size_t volte)
{
    std::string ripetuto;
    for (std::size_t i = 0; i < volte; ++i)
        ripetuto += testo;
    return ripetuto;
}

// A name loses the spaces at either end, counts characters rather than bytes, and
// refuses bytes that are not UTF-8 and characters that would disturb the scoreboard.
TEST(NomeGiocatore, ReadsTrimsCountsAndRefuses)
{
    const TCasoNome casi[] = {
        {"Anna", "Anna", ""},
        {"  Anna Maria  ", "Anna Maria", ""},
        {"<b>Anna</b>", "<b>Anna</b>", ""},
        {"x", "x", ""},
        {Ripeti("è", 20), Ripeti("è", 20), ""},  // 40 bytes
        {"\xF0\x9F\x98\x80 Zoë", "\xF0\x9F\x98\x80 Zoë", ""},
        {"", "", "Scrivi un nome."},
        {"    ", "", "Scrivi un nome."},
        {Ripeti("è", 21), "", "Il nome è troppo lungo: al massimo 20 caratteri."},
        {Ripeti("a", 21), "", "Il nome è troppo lungo: al massimo 20 caratteri."},
        {" " + Ripeti("a", 20) + "  ", Ripeti("a", 20), ""},
        {"Ann\xC3", "", "Il nome contiene un carattere non valido."},
        {"\xC0\xA0x", "", "Il nome contiene un carattere non valido."},        // overlong
        {"\xED\xA0\x80x", "", "Il nome contiene un carattere non valido."},    // surrogate
        {"An\tna", "", "Il nome contiene un carattere di controllo, che non è ammesso."},
        {"Anna\n", "", "Il nome contiene un carattere di controllo, che non è ammesso."},
        {"An\x7Fna", "", "Il nome contiene un carattere di controllo, che non è ammesso."},  // DEL
        {"An\xC2\x85na", "", "Il nome contiene un carattere di controllo, che non è ammesso."},
        {"\xE2\x80\xAE" "annA", "", "Il nome contiene un carattere di controllo, che non è ammesso."},
    };
    for (const auto& caso : casi) {
        const auto letto = LeggiNome(caso.testo);
        EXPECT_EQ(letto.nome, caso.nome) << caso.testo;
        EXPECT_EQ(letto.motivo, caso.motivo) << caso.testo;
    }
}

// Names that differ only in letter case are one name.
TEST(NomeGiocatore, LetterCaseMakesNoOtherName)
{
    EXPECT_TRUE(StessoNome("Anna", "aNNA"));
    EXPECT_TRUE(StessoNome("NICOLÒ", "nicolò"));
    EXPECT_TRUE(StessoNome("ŁUKASZ", "łukasz"));
    EXPECT_TRUE(StessoNome("ΣΟΦΙΑ", "σοφια"));
    EXPECT_TRUE(StessoNome("ЁЛКА", "ёлка"));
    EXPECT_FALSE(StessoNome("Anna", "Ana"));
    EXPECT_FALSE(StessoNome("×", "÷"));
}

// A name that a room could not tell from another is refused or made the same; one
// that draws nothing, stacks accents over its neighbours or mixes scripts is refused.
// Emoji, flags and the scripts that need joiners are kept as typed.
TEST(NomeGiocatore, SingleNamesAcceptedOrRefused)
{
    const std::string controllo = "Il nome contiene un carattere di controllo, che non è ammesso.";
    const std::string nessunaLettera = "Il nome deve contenere almeno una lettera o una cifra.";
    const std::string segni = "Il nome ha troppi segni su una lettera: al massimo 2.";
    const std::string alfabeti = "Il nome mescola alfabeti diversi: scrivilo in uno solo (le cifre vanno bene).";
    const std::string famiglia = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string scozia = "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
    const TCasoNome casi[] = {
        // Every kind of space trimmed, and a run inside made one space.
        {"Anna\u00A0", "Anna", ""},
        {"\u3000Anna\u2003Maria\u00A0\u00A0", "Anna Maria", ""},
        {"Anna \u00A0\u202F Maria", "Anna Maria", ""},
        {"\u3164Anna\u3164", "Anna", ""},  // Hangul filler: a blank
        {Ripeti("ab\u00A0\u00A0", 7), Ripeti("ab ", 6) + "ab", ""},  // 20 once collapsed
        {"\u00A0", "", "Scrivi un nome."},
        {"\u3164", "", "Scrivi un nome."},
        {"\u3164\u00A0\u2800", "", nessunaLettera},  // braille blank: a symbol
        {"!!!", "", nessunaLettera},
        {"\U0001F600", "", nessunaLettera},
        {famiglia, "", nessunaLettera},
        {"R2-D2", "R2-D2", ""},
        {"007", "007", ""},
        // Emoji and flags: joiners and tags where they belong.
        {"Anna " + famiglia, "Anna " + famiglia, ""},
        {"Luca \U0001F1EE\U0001F1F9", "Luca \U0001F1EE\U0001F1F9", ""},
        {"Ewan " + scozia, "Ewan " + scozia, ""},
        {"Alex \U0001F3F3\uFE0F\u200D\U0001F308", "Alex \U0001F3F3\uFE0F\u200D\U0001F308", ""},
        {"Zoë \U0001F44B\U0001F3FD", "Zoë \U0001F44B\U0001F3FD", ""},  // skin tone
        {"علی\u200Cرضا", "علی\u200Cرضا", ""},                      // Persian, non-joiner
        {"\u0915\u094D\u200D\u0937", "\u0915\u094D\u200D\u0937", ""},  // Devanagari, joiner
        {"Anna\u200D", "", controllo},
        {"\u200DAnna", "", controllo},
        {"\u200B", "", controllo},
        {"Anna\u200B", "", controllo},
        {"\uFEFFAnna", "", controllo},
        {"An\u00ADna", "", controllo},
        {"Anna\U000E0067", "", controllo},
        // Combining marks: two on a letter, as Vietnamese writes; more draw over the lines around.
        {"Nguyễn Thị Ánh", "Nguyễn Thị Ánh", ""},
        {"Nguye\u0302\u0303n", "Nguye\u0302\u0303n", ""},
        {"Z" + Ripeti("\u0301", 19), "", segni},
        {"e\u0301\u0302\u0303", "", segni},
        {"\u1EC5\u0301", "", segni},              // ễ already carries two
        {"e\u0301\u0302\u034F\u0303", "", segni},  // an invisible joiner does not restart the count
        // One script, digits welcome; Japanese and Korean with their Han characters.
        {"Марія", "Марія", ""},
        {"Σοφία 2", "Σοφία 2", ""},
        {"田中さくら", "田中さくら", ""},
        {"김민준", "김민준", ""},
        {"Ａｎｎａ", "Ａｎｎａ", ""},
        {"\u0410nna", "", alfabeti},      // Cyrillic А, Latin nna
        {"\u041C\u0430llory", "", alfabeti},  // Cyrillic Ма
        {"Anna Σοφία", "", alfabeti},
    };
    for (const auto& caso : casi) {
        const auto letto = LeggiNome(caso.testo);
        EXPECT_EQ(letto.nome, caso.nome) << caso.testo;
        EXPECT_EQ(letto.motivo, caso.motivo) << caso.testo;
    }
}

struct TCoppiaNomi {
    std::string primo;
    std::string secondo;
    TRifiutoIngresso rifiuto;  // of the second, once the first is in
};

// One look, one name: with the first name in the room, a second that looks the same is
// refused (taken, or refused for mixing scripts), one that looks different gets in.
TEST_F(Sfida, LookAlikeNamesAreOneName)
{
    const auto preso = TRifiutoIngresso::nomePreso;
    const auto entra = TRifiutoIngresso::nessuno;
    const TCoppiaNomi coppie[] = {
        {"Anna", "aNNA", preso},
        {"Anna", "Anna\u00A0", preso},
        {"Anna", "\u2003Anna\u3000", preso},
        {"Anna", "Anna\u3164", preso},
        {"Anna", "An\u200Dna", preso},
        {"Anna", "Ａｎｎａ", preso},            // full-width
        {"Anna", "\u0410nna", TRifiutoIngresso::nome},  // Cyrillic А
        {"Anna Maria", "Anna\u00A0\u00A0Maria", preso},
        {"José", "Jose\u0301", preso},            // composed, decomposed
        {"Jose\u0301", "JOSÉ", preso},
        {"ﬁlippo", "Filippo", preso},             // ligature
        {"Straße", "STRASSE", preso},
        {"Ⅻ Legio", "xii legio", preso},         // a Roman numeral is its letters
        {"ΣΟΦΙΑ", "σοφια", preso},
        {"Anna", "Ana", entra},
        {"Anna", "Anna Maria", entra},
        {"Anna 1", "Anna 2", entra},
        {"José", "Jose", entra},
        {"Анна", "Anna", entra},                  // each in one script, and drawn differently
        {"Anna \U0001F1EE\U0001F1F9", "Anna \U0001F1EB\U0001F1F7", entra},
    };
    for (const auto& coppia : coppie) {
        Crea(Impostazioni(TRegole::sinistra, 30));
        Entra(coppia.primo);
        const auto ingresso = sfida->Entra(sfida->codice(), coppia.secondo);
        EXPECT_EQ(ingresso.rifiuto, coppia.rifiuto) << coppia.primo << " / " << coppia.secondo << ": " << ingresso.motivo;
        EXPECT_EQ(sfida->giocatori().size(), coppia.rifiuto == entra ? 2U : 1U) << coppia.secondo;
    }
}

// A removed player stays out under any name that looks like its own.
TEST_F(Sfida, RemovedNameStaysOutWithItsLookAlikes)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    Entra("Mallory");
    ASSERT_TRUE(sfida->Rimuovi("Mallory"));
    for (const std::string nome : {"Mallory\u00A0", "\u00A0MALLORY", "Ｍａｌｌｏｒｙ", "Mal\u200Dlory", "Mallory\u3164"}) {
        const auto ingresso = sfida->Entra(sfida->codice(), nome);
        EXPECT_EQ(ingresso.motivo, "Questo nome è stato escluso dalla sfida.") << nome;
        EXPECT_EQ(ingresso.rifiuto, TRifiutoIngresso::nomeEscluso) << nome;
    }
    EXPECT_EQ(sfida->Entra(sfida->codice(), "\u041C\u0430llory").rifiuto, TRifiutoIngresso::nome);
    EXPECT_TRUE(sfida->giocatori().empty());
    Entra("Mallory 2");
}

struct TCasoIngresso {
    const char* nome;
    const char* codice;  // nullptr: the room's own
    const char* motivo;
    TRifiutoIngresso rifiuto;
};

// Who gets in: the room's code in any letter case, a name of 1 … 20 characters not yet
// in the room; a refusal says why and lets nobody in.
TEST_F(Sfida, JoinRefusalsSayWhy)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    Entra("Anna");
    std::string minuscolo = sfida->codice();
    std::transform(minuscolo.begin(), minuscolo.end(), minuscolo.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const TCasoIngresso casi[] = {
        {"Bruno", minuscolo.c_str(), "", TRifiutoIngresso::nessuno},
        {"Carla", "", "Il codice della stanza non è giusto.", TRifiutoIngresso::codice},
        {"Carla", "ZZZZZZ0", "Il codice della stanza non è giusto.", TRifiutoIngresso::codice},
        {"   ", nullptr, "Scrivi un nome.", TRifiutoIngresso::nome},
        {"Carla Carla Carla Ca", nullptr, "", TRifiutoIngresso::nessuno},
        {"Carla Carla Carla Car", nullptr, "Il nome è troppo lungo: al massimo 20 caratteri.", TRifiutoIngresso::nome},
        {"anna", nullptr, "Questo nome c'è già nella stanza: scegline un altro.", TRifiutoIngresso::nomePreso},
        {" BRUNO ", nullptr, "Questo nome c'è già nella stanza: scegline un altro.", TRifiutoIngresso::nomePreso},
        {"Car\x01la", nullptr, "Il nome contiene un carattere di controllo, che non è ammesso.",
         TRifiutoIngresso::nome},
    };
    for (const auto& caso : casi) {
        const auto ingresso = sfida->Entra(caso.codice ? std::string(caso.codice) : sfida->codice(), caso.nome);
        EXPECT_EQ(ingresso.motivo, caso.motivo) << caso.nome;
        EXPECT_EQ(ingresso.rifiuto, caso.rifiuto) << caso.nome;
        EXPECT_EQ(ingresso.gettone.empty(), !std::string(caso.motivo).empty()) << caso.nome;
    }
    ASSERT_EQ(sfida->giocatori().size(), 3U);
    EXPECT_EQ(sfida->giocatori()[0].nome, "Anna");
    EXPECT_EQ(sfida->giocatori()[1].nome, "Bruno");
    EXPECT_NE(sfida->giocatori()[0].gettone, sfida->giocatori()[1].gettone);
    EXPECT_EQ(sfida->Rientra(sfida->giocatori()[1].gettone), "Bruno");
    EXPECT_EQ(sfida->Rientra("0123456789abcdef0123456789abcdef"), std::nullopt);
}

// The room takes 100 players; the 101st is told it is full.
TEST_F(Sfida, FullRoomRefuses)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    for (int i = 0; i < giocatoriMassimi; ++i)
        Entra("Giocatore " + std::to_string(i));
    const auto ingresso = sfida->Entra(sfida->codice(), "Ultimo");
    EXPECT_EQ(ingresso.motivo, "La stanza è piena: al massimo 100 giocatori.");
    EXPECT_EQ(ingresso.rifiuto, TRifiutoIngresso::stanzaPiena);
    EXPECT_EQ(sfida->giocatori().size(), 100U);
}

// Both rule sets on the tiles, through the match: every step on the player's own board,
// a step the rules refuse told with the tiles' reason, undo and reset.
TEST_F(Sfida, StepsFollowTheMatchRules)
{
    for (const auto regole : {TRegole::sinistra, TRegole::libere}) {
        SCOPED_TRACE(NomeRegole(regole));
        Crea(Impostazioni(regole, 30));
        const auto anna = Entra("Anna");
        const auto bruno = Entra("Bruno");
        ASSERT_TRUE(sfida->IniziaTurno());
        EXPECT_EQ(sfida->gioco().obiettivo, esempio.obiettivo);
        EXPECT_EQ(sfida->gioco().numeri, esempio.numeri);
        EXPECT_EQ(Testo(anna), "");

        Gioca(anna, esatta);
        EXPECT_EQ(Testo(anna), "(100 + 2) x 8 - 3");
        EXPECT_EQ(Testo(bruno), "");  // each player has a board of its own

        Gioca(bruno, {{6, piu, 2}});
        // Another pair of tiles: the usual rules allow it, the game's go on from the running value.
        const auto altra = sfida->Passo(bruno, 0, per, 2);
        if (regole == TRegole::sinistra) {
            EXPECT_EQ(altra, "Con le regole del gioco si prosegue dal valore corrente.");
            EXPECT_EQ(Testo(bruno), "100 + 2");
        } else {
            EXPECT_EQ(altra, "");
            EXPECT_EQ(Testo(bruno), "75 x 6");
        }
        EXPECT_EQ(sfida->Passo(bruno, 5, diviso, 4), "102 : 8 non è una divisione esatta.");
        EXPECT_EQ(sfida->Passo(bruno, 5, piu, 1), "Quella tessera non c'è più.");
        EXPECT_EQ(sfida->Passo(bruno, 5, piu, 9), "Quella tessera non c'è più.");
        EXPECT_EQ(sfida->Passo(bruno, 5, static_cast<TOperatore>(7), 3), "Operazione sconosciuta.");

        EXPECT_EQ(sfida->Annulla(bruno), "");
        EXPECT_EQ(sfida->Tavola(bruno)->passiFatti(), regole == TRegole::sinistra ? 0U : 1U);
        EXPECT_EQ(sfida->Azzera(bruno), "");
        EXPECT_EQ(sfida->Tavola(bruno)->passiFatti(), 0U);
        EXPECT_EQ(sfida->Annulla(bruno), "Non c'è nessun passaggio da annullare.");
    }
}

// A player acts only for itself and only while it may: not before a round, not with a
// token the room does not know, not once handed in, not after the clock.
TEST_F(Sfida, StepsOutOfTurnAreRefused)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    EXPECT_EQ(sfida->Passo(anna, 5, piu, 1), "Nessun turno in corso.");
    EXPECT_EQ(sfida->Consegna(anna), "Nessun turno in corso.");
    ASSERT_TRUE(sfida->IniziaTurno());

    const std::string estraneo(32, 'f');
    for (const auto& motivo : {sfida->Passo(estraneo, 5, piu, 1), sfida->Annulla(estraneo),
                               sfida->Azzera(estraneo), sfida->Consegna(estraneo), sfida->Passo("", 5, piu, 1)})
        EXPECT_EQ(motivo, "Non sei un giocatore di questa sfida.");
    EXPECT_EQ(sfida->Tavola(estraneo), nullptr);

    EXPECT_EQ(sfida->Consegna(anna), "Non c'è ancora niente da consegnare: combina prima le tessere.");
    Gioca(anna, {{2, meno, 1}});  // 2 - 75: a running value, not an answer
    EXPECT_EQ(sfida->Consegna(anna), "Il risultato finale, -73, non è positivo.");
    EXPECT_FALSE(sfida->HaConsegnato(anna));
    EXPECT_EQ(sfida->Azzera(anna), "");
    Gioca(anna, esatta);
    adesso += 5'000;
    EXPECT_EQ(sfida->Consegna(anna), "");
    EXPECT_TRUE(sfida->HaConsegnato(anna));
    EXPECT_EQ(sfida->Consegnate(), 1);
    EXPECT_EQ(sfida->InGioco(), 2);
    for (const auto& motivo : {sfida->Passo(anna, 0, piu, 1), sfida->Annulla(anna), sfida->Azzera(anna),
                               sfida->Consegna(anna)})
        EXPECT_EQ(motivo, "Hai già consegnato la tua risposta.");

    Gioca(bruno, tre);
    adesso += 25'000;  // the clock is over, the round not closed yet
    EXPECT_EQ(sfida->Rimasti(), 0);
    EXPECT_EQ(sfida->Passo(bruno, 5, meno, 3), "Tempo scaduto.");
    EXPECT_EQ(sfida->Annulla(bruno), "Tempo scaduto.");
    EXPECT_EQ(sfida->Consegna(bruno), "Tempo scaduto: risposta non accettata.");
    EXPECT_EQ(sfida->fase(), TFaseSfida::turno);
    EXPECT_EQ(Testo(bruno), "(100 + 2) x 8");
}

// A hand-in that arrives once the clock has ended the round is refused for its time, as
// one a moment earlier would be; one after a round everyone finished, or the host closed,
// finds no round on.
TEST_F(Sfida, AHandInAfterTheClockEndedTheRoundWasLate)
{
    Crea(Impostazioni(TRegole::sinistra, 30, 2));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    ASSERT_EQ(sfida->Consegna(anna), "");
    Gioca(bruno, tre);
    adesso += 30'000;
    ASSERT_TRUE(sfida->ControllaTempo());
    EXPECT_EQ(sfida->chiusura(), TChiusuraTurno::tempo);
    EXPECT_EQ(sfida->Consegna(bruno), "Tempo scaduto: risposta non accettata.");
    EXPECT_EQ(sfida->Consegna(anna), "Nessun turno in corso.");

    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(bruno, tre);
    ASSERT_TRUE(sfida->ChiudiTurno());
    EXPECT_EQ(sfida->chiusura(), TChiusuraTurno::ospite);
    EXPECT_EQ(sfida->Consegna(bruno), "Nessun turno in corso.");
    EXPECT_EQ(sfida->Consegna(anna), "Nessun turno in corso.");
}

// The round ends when the last player in it hands in; its scoreboard orders the
// answers by points, then time, with what each handed in and the judge's verdict.
TEST_F(Sfida, HandInsEndTheRoundAndAreJudged)
{
    Crea(Impostazioni(TRegole::sinistra, 60, 2));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    const auto carla = Entra("Carla");
    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(sfida->numeroTurno(), 1);
    EXPECT_EQ(sfida->Rimasti(), 60'000);

    Gioca(bruno, tre);
    adesso += 9'000;
    ASSERT_EQ(sfida->Consegna(bruno), "");
    Gioca(carla, lontana);
    adesso += 3'000;
    ASSERT_EQ(sfida->Consegna(carla), "");
    Gioca(anna, esatta);
    adesso += 300;
    EXPECT_EQ(sfida->Rimasti(), 60'000 - 12'300);
    EXPECT_EQ(sfida->fase(), TFaseSfida::turno);
    ASSERT_EQ(sfida->Consegna(anna), "");

    EXPECT_EQ(sfida->fase(), TFaseSfida::risultati);
    EXPECT_EQ(sfida->Rimasti(), std::nullopt);
    EXPECT_EQ(sfida->Tavola(anna), nullptr);
    EXPECT_FALSE(sfida->ControllaTempo());
    EXPECT_FALSE(sfida->ChiudiTurno());
    ASSERT_EQ(sfida->turni().size(), 1U);
    const auto& turno = sfida->turni().back();
    EXPECT_EQ(turno.numero, 1);
    EXPECT_EQ(turno.gioco.obiettivo, 813);
    EXPECT_EQ(turno.migliore.risultato, 813);
    EXPECT_EQ(turno.migliore.operazione, "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    ASSERT_EQ(turno.risposte.size(), 3U);
    const auto& primo = turno.risposte[0];
    EXPECT_EQ(primo.nome, "Anna");
    EXPECT_EQ(primo.risultato.risposta, "(100 + 2) x 8 - 3");
    EXPECT_EQ(primo.risultato.valore, 813);
    EXPECT_EQ(primo.risultato.giudizio.distanza, 0);
    EXPECT_EQ(primo.risultato.giudizio.punti, 10);
    EXPECT_EQ(primo.risultato.millisecondi, 12'300);
    EXPECT_EQ(primo.risultato.fine, TFine::consegnata);
    EXPECT_EQ(turno.risposte[1].nome, "Bruno");
    EXPECT_EQ(turno.risposte[1].risultato.valore, 816);
    EXPECT_EQ(turno.risposte[1].risultato.giudizio.distanza, 3);
    EXPECT_EQ(turno.risposte[1].risultato.giudizio.punti, 7);
    EXPECT_EQ(turno.risposte[1].risultato.millisecondi, 9'000);
    EXPECT_EQ(turno.risposte[2].nome, "Carla");
    EXPECT_EQ(turno.risposte[2].risultato.risposta, "100 x 8");
    EXPECT_EQ(turno.risposte[2].risultato.giudizio.punti, 0);
    EXPECT_EQ(turno.risposte[2].risultato.millisecondi, 12'000);

    // Only the scoring answers' times count towards the standing.
    EXPECT_EQ(sfida->giocatori()[0].punti, 10);
    EXPECT_EQ(sfida->giocatori()[0].millisecondi, 12'300);
    EXPECT_EQ(sfida->giocatori()[2].punti, 0);
    EXPECT_EQ(sfida->giocatori()[2].millisecondi, 0);

    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(sfida->numeroTurno(), 2);
    EXPECT_EQ(Testo(anna), "");  // a fresh board each round
    EXPECT_TRUE(sfida->ChiudiTurno());
    EXPECT_EQ(sfida->fase(), TFaseSfida::finita);
    EXPECT_FALSE(sfida->IniziaTurno());
    const auto tardi = sfida->Entra(sfida->codice(), "Dario");
    EXPECT_EQ(tardi.motivo, "La sfida è finita: non si entra più.");
    EXPECT_EQ(tardi.rifiuto, TRifiutoIngresso::finita);
    EXPECT_TRUE(sfida->Risultato().completa);
}

// At time-out each player who did not hand in is judged on the tile it stood on, when
// that is an answer, with the clock as its time; a tile that is no answer counts as none.
TEST_F(Sfida, TimeOutJudgesCurrentTiles)
{
    Crea(Impostazioni(TRegole::libere, 30));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    const auto carla = Entra("Carla");
    const auto dario = Entra("Dario");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    Gioca(bruno, tre);
    Gioca(carla, {{6, piu, 2}, {1, per, 3}});  // the current tile: 75 x 6 = 450
    adesso += 4'000;
    ASSERT_EQ(sfida->Consegna(dario), "Non c'è ancora niente da consegnare: combina prima le tessere.");
    adesso += 25'999;
    EXPECT_FALSE(sfida->ControllaTempo());
    EXPECT_EQ(sfida->Rimasti(), 1);
    adesso += 5'000;  // the tick comes late
    EXPECT_TRUE(sfida->ControllaTempo());
    EXPECT_FALSE(sfida->ControllaTempo());

    const auto& risposte = sfida->turni().back().risposte;
    ASSERT_EQ(risposte.size(), 4U);
    const struct {
        const char* nome;
        const char* risposta;
        std::optional<std::int64_t> valore;
        std::int32_t punti;
    } attese[] = {
        {"Anna", "(100 + 2) x 8 - 3", 813, 10},
        {"Bruno", "(100 + 2) x 8", 816, 7},
        {"Carla", "75 x 6", 450, 0},
        {"Dario", "", std::nullopt, 0},
    };
    for (std::size_t i = 0; i < risposte.size(); ++i) {
        EXPECT_EQ(risposte[i].nome, attese[i].nome);
        EXPECT_EQ(risposte[i].risultato.risposta, attese[i].risposta) << attese[i].nome;
        EXPECT_EQ(risposte[i].risultato.valore, attese[i].valore) << attese[i].nome;
        EXPECT_EQ(risposte[i].risultato.giudizio.punti, attese[i].punti) << attese[i].nome;
        EXPECT_EQ(risposte[i].risultato.millisecondi, 30'000) << attese[i].nome;
        EXPECT_NE(risposte[i].risultato.fine, TFine::consegnata) << attese[i].nome;
    }
    EXPECT_EQ(risposte[3].risultato.giudizio.distanza, std::nullopt);
    EXPECT_EQ(risposte[2].risultato.giudizio.distanza, 363);
}

// Under the game's rules a running value of 0 or below stands on the board but is no
// answer: at time-out it counts as none.
TEST_F(Sfida, TimeOutTakesNoRunningValueBelowOne)
{
    Crea(Impostazioni(TRegole::sinistra, 45, 1));
    const auto anna = Entra("Anna");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, {{2, meno, 1}});
    adesso += 45'000;
    EXPECT_TRUE(sfida->ControllaTempo());
    const auto& risposta = sfida->turni().back().risposte.at(0);
    EXPECT_EQ(risposta.risultato.risposta, "");
    EXPECT_EQ(risposta.risultato.valore, std::nullopt);
    EXPECT_EQ(risposta.risultato.millisecondi, 45'000);
    EXPECT_EQ(sfida->fase(), TFaseSfida::finita);
}

// A player who joins during a round waits for the next; one who joins between rounds
// plays the next.
TEST_F(Sfida, LateJoinerPlaysFromTheNextRound)
{
    Crea(Impostazioni(TRegole::sinistra, 0, 3));
    const auto anna = Entra("Anna");
    EXPECT_EQ(sfida->giocatori()[0].dalTurno, 1);
    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(sfida->Rimasti(), std::nullopt);
    const auto bruno = Entra("Bruno");
    EXPECT_EQ(sfida->giocatori()[1].dalTurno, 2);
    EXPECT_EQ(sfida->Tavola(bruno), nullptr);
    EXPECT_EQ(sfida->InGioco(), 1);
    EXPECT_EQ(sfida->Passo(bruno, 5, piu, 1), "Sei entrato a turno iniziato: giochi dal prossimo.");
    EXPECT_EQ(sfida->Consegna(bruno), "Sei entrato a turno iniziato: giochi dal prossimo.");

    Gioca(anna, esatta);
    adesso += 100'000;  // no clock: the round waits for its players
    EXPECT_FALSE(sfida->ControllaTempo());
    ASSERT_EQ(sfida->Consegna(anna), "");  // Bruno is not in the round: it ends
    EXPECT_EQ(sfida->fase(), TFaseSfida::risultati);
    EXPECT_EQ(sfida->turni().back().risposte.size(), 1U);
    EXPECT_EQ(sfida->turni().back().risposte[0].risultato.millisecondi, 100'000);

    const auto carla = Entra("Carla");
    EXPECT_EQ(sfida->giocatori()[2].dalTurno, 2);
    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(sfida->InGioco(), 3);
    Gioca(bruno, esatta);
    ASSERT_EQ(sfida->Consegna(bruno), "");
    adesso += 2'000;
    EXPECT_TRUE(sfida->ChiudiTurno());  // the host ends a round without a clock
    const auto& risposte = sfida->turni().back().risposte;
    ASSERT_EQ(risposte.size(), 3U);
    EXPECT_EQ(risposte[0].nome, "Bruno");
    EXPECT_EQ(risposte[1].nome, "Anna");
    EXPECT_EQ(risposte[1].risultato.millisecondi, 2'000);
    EXPECT_EQ(risposte[2].nome, "Carla");
    (void)carla;
}

// A removed player leaves the room for good: its token and its name are refused, and a
// round that waited only for it ends.
TEST_F(Sfida, RemovedPlayerCannotComeBack)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    ASSERT_EQ(sfida->Consegna(anna), "");
    EXPECT_FALSE(sfida->Rimuovi("Nessuno"));
    EXPECT_TRUE(sfida->Rimuovi("bruno"));
    EXPECT_EQ(sfida->fase(), TFaseSfida::risultati);
    ASSERT_EQ(sfida->turni().back().risposte.size(), 1U);
    EXPECT_EQ(sfida->turni().back().risposte[0].nome, "Anna");

    EXPECT_EQ(sfida->Rientra(bruno), std::nullopt);
    EXPECT_EQ(sfida->Entra(sfida->codice(), "Bruno").motivo, "Questo nome è stato escluso dalla sfida.");
    EXPECT_EQ(sfida->Entra(sfida->codice(), "Bruno").rifiuto, TRifiutoIngresso::nomeEscluso);
    EXPECT_EQ(sfida->Entra(sfida->codice(), " BRUNO").motivo, "Questo nome è stato escluso dalla sfida.");
    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(sfida->Passo(bruno, 5, piu, 1), "Non sei un giocatore di questa sfida.");
    EXPECT_EQ(sfida->InGioco(), 1);
    ASSERT_EQ(sfida->giocatori().size(), 1U);

    // The last player in a round removed: the round ends with nobody's answer.
    EXPECT_TRUE(sfida->Rimuovi("Anna"));
    EXPECT_EQ(sfida->fase(), TFaseSfida::risultati);
    EXPECT_TRUE(sfida->turni().back().risposte.empty());
    EXPECT_FALSE(sfida->IniziaTurno());  // nobody left to play
}

// A removed player's hand-in goes with it: the round waits for everyone still in it.
TEST_F(Sfida, RemovedPlayersHandInDoesNotEndTheRound)
{
    Crea(Impostazioni(TRegole::sinistra, 30));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    Entra("Carla");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    ASSERT_EQ(sfida->Consegna(anna), "");
    ASSERT_TRUE(sfida->Rimuovi("Anna"));
    EXPECT_EQ(sfida->Consegnate(), 0);
    Gioca(bruno, esatta);
    ASSERT_EQ(sfida->Consegna(bruno), "");
    EXPECT_EQ(sfida->fase(), TFaseSfida::turno);
    EXPECT_EQ(sfida->Consegnate(), 1);
    EXPECT_EQ(sfida->InGioco(), 2);
}

// The standing: points, then the total time of the scoring answers; level on both,
// one place, and the next after them counts those above it.
TEST_F(Sfida, StandingSharesPlacesOnTies)
{
    Crea(Impostazioni(TRegole::sinistra, 30, 2));
    const auto anna = Entra("Anna");
    const auto bruno = Entra("Bruno");
    const auto carla = Entra("Carla");
    const auto dario = Entra("Dario");
    const auto elena = Entra("Elena");
    EXPECT_EQ(sfida->TestoClassifica(),
              "1. Anna — 0 punti (0,0 s)\n1. Bruno — 0 punti (0,0 s)\n1. Carla — 0 punti (0,0 s)\n"
              "1. Dario — 0 punti (0,0 s)\n1. Elena — 0 punti (0,0 s)\n");

    // Round 1: Bruno and Carla exact at 12.3 s, Anna exact at 4 s, Dario 3 away at 1 s.
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    Gioca(bruno, esatta);
    Gioca(carla, esatta);
    Gioca(dario, tre);
    adesso += 1'000;
    ASSERT_EQ(sfida->Consegna(dario), "");
    adesso += 3'000;
    ASSERT_EQ(sfida->Consegna(anna), "");
    adesso += 8'345;
    ASSERT_EQ(sfida->Consegna(carla), "");
    ASSERT_EQ(sfida->Consegna(bruno), "");
    adesso += 30'000;
    ASSERT_TRUE(sfida->ControllaTempo());
    const auto& risposte = sfida->turni().back().risposte;
    std::vector<std::string> ordine;
    for (const auto& risposta : risposte)
        ordine.push_back(risposta.nome);
    // Level answers keep the order the players joined in.
    EXPECT_EQ(ordine, (std::vector<std::string>{"Anna", "Bruno", "Carla", "Dario", "Elena"}));

    // Round 2: only Dario scores, 3 away again at 2 s, and leads with 14 points.
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(dario, tre);
    adesso += 2'000;
    ASSERT_EQ(sfida->Consegna(dario), "");
    ASSERT_TRUE(sfida->ChiudiTurno());
    ASSERT_EQ(sfida->fase(), TFaseSfida::finita);

    const auto classifica = sfida->Classifica();
    ASSERT_EQ(classifica.size(), 5U);
    const struct {
        std::int32_t posizione;
        const char* nome;
        std::int32_t punti;
        std::int64_t millisecondi;
    } attese[] = {
        {1, "Dario", 14, 3'000}, {2, "Anna", 10, 4'000}, {3, "Bruno", 10, 12'345},
        {3, "Carla", 10, 12'345}, {5, "Elena", 0, 0},
    };
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        EXPECT_EQ(classifica[i].posizione, attese[i].posizione) << i;
        EXPECT_EQ(classifica[i].nome, attese[i].nome) << i;
        EXPECT_EQ(classifica[i].punti, attese[i].punti) << i;
        EXPECT_EQ(classifica[i].millisecondi, attese[i].millisecondi) << i;
    }
    EXPECT_EQ(sfida->TestoClassifica(),
              "1. Dario — 14 punti (3,0 s)\n"
              "2. Anna — 10 punti (4,0 s)\n"
              "3. Bruno — 10 punti (12,3 s)\n"
              "3. Carla — 10 punti (12,3 s)\n"
              "5. Elena — 0 punti (0,0 s)\n");

    const auto risultato = sfida->Risultato();
    EXPECT_EQ(risultato.codice, sfida->codice());
    EXPECT_EQ(risultato.impostazioni.turni, 2);
    EXPECT_EQ(risultato.giorno, std::nullopt);
    EXPECT_EQ(risultato.turni.size(), 2U);
    EXPECT_EQ(risultato.classifica.size(), 5U);
    EXPECT_EQ(risultato.classifica[0].nome, "Dario");
    EXPECT_TRUE(risultato.completa);
}

// Times are written with the region's separators, and a single point is one.
TEST_F(Sfida, StandingTextUsesTheRegionsSeparators)
{
    TSeparatori inglesi;
    inglesi.decimale = ".";
    inglesi.migliaia = ",";
    sfida = std::make_unique<TSfida>(Impostazioni(TRegole::sinistra, 0, 1), DaEsempio(),
                                     [this] { return adesso; }, RegoleNomi(), inglesi);
    const auto anna = Entra("Anna");
    ASSERT_TRUE(sfida->IniziaTurno());
    Gioca(anna, esatta);
    adesso += 1'234'567;
    ASSERT_EQ(sfida->Consegna(anna), "");
    EXPECT_EQ(sfida->TestoClassifica(), "1. Anna — 10 punti (1,234.5 s)\n");
}

// A match on the game of the day: one round on the day's game of the date the host set.
TEST_F(Sfida, DayMatchPlaysTheDaysGame)
{
    TImpostazioniSfida impostazioni = Impostazioni(TRegole::sinistra, 90, 7);
    impostazioni.delGiorno = true;
    Crea(impostazioni);
    EXPECT_EQ(sfida->turniTotali(), 1);
    const auto anna = Entra("Anna");
    EXPECT_FALSE(sfida->IniziaTurno());  // no date yet
    const year_month_day data{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}};
    sfida->Giorno(data);
    ASSERT_TRUE(sfida->IniziaTurno());
    const auto delGiorno = GiocoDelGiorno(data);
    EXPECT_EQ(sfida->gioco().obiettivo, delGiorno.obiettivo);
    EXPECT_EQ(sfida->gioco().numeri, delGiorno.numeri);
    adesso += 90'000;
    ASSERT_TRUE(sfida->ControllaTempo());
    EXPECT_EQ(sfida->fase(), TFaseSfida::finita);
    // The day's game is always reached exactly under the game's rules.
    EXPECT_EQ(sfida->turni().back().migliore.risultato, delGiorno.obiettivo);

    const auto risultato = sfida->Risultato();
    EXPECT_EQ(risultato.giorno, data);
    EXPECT_TRUE(risultato.impostazioni.delGiorno);
    EXPECT_TRUE(risultato.completa);
    ASSERT_EQ(risultato.turni.size(), 1U);
    EXPECT_EQ(risultato.turni[0].risposte.at(0).nome, "Anna");
    (void)anna;
}

// Settings change only before the first round and only within their ranges; out of range
// at creation, the defaults hold.
TEST_F(Sfida, SettingsOnlyBeforeTheFirstRound)
{
    Crea(Impostazioni(TRegole::sinistra, 31, 0));
    EXPECT_EQ(sfida->impostazioni().turni, TImpostazioniSfida{}.turni);
    EXPECT_EQ(sfida->impostazioni().secondi, tempoPredefinito);

    const TImpostazioniSfida fuori[] = {
        Impostazioni(TRegole::libere, 30, 0),  Impostazioni(TRegole::libere, 30, 21),
        Impostazioni(TRegole::libere, 29, 5),  Impostazioni(TRegole::libere, -1, 5),
    };
    for (const auto& impostazioni : fuori)
        EXPECT_FALSE(sfida->Imposta(impostazioni));
    auto grandi = Impostazioni(TRegole::libere, 45, 20);
    grandi.grandi = 5;
    EXPECT_FALSE(sfida->Imposta(grandi));
    grandi.grandi = 4;
    EXPECT_TRUE(sfida->Imposta(grandi));
    EXPECT_EQ(sfida->impostazioni().regole, TRegole::libere);
    EXPECT_EQ(sfida->turniTotali(), 20);

    EXPECT_FALSE(sfida->IniziaTurno());  // nobody in the room
    Entra("Anna");
    ASSERT_TRUE(sfida->IniziaTurno());
    EXPECT_EQ(std::count_if(sfida->gioco().numeri.begin(), sfida->gioco().numeri.end(),
                            [](std::int32_t numero) { return numero >= 25; }),
              4);
    EXPECT_FALSE(sfida->Imposta(Impostazioni(TRegole::sinistra, 30, 3)));
    EXPECT_EQ(sfida->impostazioni().regole, TRegole::libere);
}

// A clock at the ends of its range: the times stop at the largest value instead of wrapping.
TEST_F(Sfida, ExtremeClockDoesNotOverflow)
{
    Crea(Impostazioni(TRegole::sinistra, 0, 2));
    const auto anna = Entra("Anna");
    for (int turno = 0; turno < 2; ++turno) {
        adesso = std::numeric_limits<std::int64_t>::min() + 1;
        ASSERT_TRUE(sfida->IniziaTurno());
        Gioca(anna, esatta);
        adesso = std::numeric_limits<std::int64_t>::max();
        ASSERT_EQ(sfida->Consegna(anna), "");
        EXPECT_EQ(sfida->turni().back().risposte[0].risultato.millisecondi, std::numeric_limits<std::int64_t>::max());
    }
    EXPECT_EQ(sfida->giocatori()[0].punti, 20);
    EXPECT_EQ(sfida->giocatori()[0].millisecondi, std::numeric_limits<std::int64_t>::max());
}

} // namespace
