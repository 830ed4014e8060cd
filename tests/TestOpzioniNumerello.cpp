/*
 * Tests for the command-line reader of numerello. LeggiAvvio turns the argument list into a
 * TAvvio. When `fine` is set, the TAvvio holds an exit status and a text to print. Otherwise it
 * holds the form to open and the values given to it. UsoNumerello yields the usage text that many
 * expected messages end with. The first test pins that text word for word, the second walks a
 * table of calls that end at once, and the third checks what is read when a window opens.
 */
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "OpzioniNumerello.h"

namespace {

// Builds a vector of views over the braced list so a test can write its arguments inline; the
// views point at string literals, so they outlive the call.
TAvvio Leggi(std::initializer_list<std::string_view> argomenti)
{
    return LeggiAvvio(std::vector<std::string_view>(argomenti));
}

// The usage, written from the table, in the words and columns users and scripts know.
TEST(UsoNumerello, WritesEachFormThenEachOptionInOneColumn)
{
    // The whole text is compared exactly, so any change to the wording, the spacing or the column
    // of the descriptions breaks this test.
    EXPECT_EQ(UsoNumerello(),
              "Uso: numerello [--allenamento [OBIETTIVO N1 N2 N3 N4 N5 N6 | --grandi N | --giorno]]\n"
              "                [opzioni di Qt]\n"
              "     numerello --sfida [--turni N] [--solo-questo-computer] [--porta P] [opzioni di Qt]\n"
              "Il gioco dei numeri: sei numeri, quattro operazioni, un obiettivo.\n"
              "\n"
              "  --allenamento   apre l'allenamento a tempo al posto della finestra del gioco;\n"
              "                  con un obiettivo (100..999) e sei numeri (1..10, 25, 50, 75, 100)\n"
              "                  si gioca quella partita, e il tempo parte subito\n"
              "  --grandi N      con --allenamento: sceglie N numeri grandi (da 0 a 4) e\n"
              "                  sorteggia subito una partita\n"
              "  --giorno        con --allenamento: gioca subito la partita del giorno (di oggi)\n"
              "  --sfida         apre una sfida per una stanza: chi gioca entra dal browser del\n"
              "                  telefono con l'indirizzo e il codice, scritti anche qui sotto\n"
              "  --turni N       con --sfida: quanti turni (da 1 a 20, 5 se non detto)\n"
              "  --solo-questo-computer\n"
              "                  con --sfida: si entra solo da questo computer (127.0.0.1)\n"
              "  --porta P       con --sfida: la porta da aprire (8765 se non detta; se è\n"
              "                  occupata, una delle successive)\n"
              "  --help          mostra questo aiuto ed esce\n"
              "  --version       mostra la versione ed esce\n"
              "\n"
              "Accetta anche le opzioni comuni ai programmi Qt, come -platform, -style, -reverse.\n");
}

// Every call that opens nothing: its status and what it says. A mistake of the command
// line is one line after "numerello: ", then the usage; a value refused is one line alone.
TEST(LeggiAvvio, EndsWithTheStatusAndTheWordsOfEachMistake)
{
    // One call that ends at once: its arguments, the expected exit status, the expected text, and
    // whether the usage follows that text.
    const struct {
        std::vector<std::string_view> argomenti;
        int stato;
        std::string testo;  // with usage: the line before it
        // When true, the full output is "numerello: " + testo + '\n' + usage; when false, testo is
        // the whole output. Refused values, such as "101" or "04", are printed without the usage.
        bool conUso;
    } casi[] = {
        {{"--help"}, 0, UsoNumerello(), false},
        {{"-h", "--boh"}, 0, UsoNumerello(), false},
        {{"--boh", "--help"}, 2, "argomento sconosciuto: --boh", true},
        {{"partita"}, 2, "argomento sconosciuto: partita", true},
        {{"--reverse=1"}, 2, "argomento sconosciuto: --reverse=1", true},
        {{"-style"}, 2, "all'opzione -style manca il valore", true},
        {{"--allenamento", "813", "75", "2"}, 2, "--allenamento vuole l'obiettivo e sei numeri, oppure niente", true},
        {{"--allenamento", "813", "75", "2", "6", "3", "8", "101"}, 2, "Valore non ammesso: 101\n", false},
        {{"--allenamento", "813", "75", "2", "6", "3", "8", "-x64"}, 2, "Valore non ammesso: -x64\n", false},
        {{"--allenamento", "--grandi"}, 2, "a --grandi manca il numero", true},
        {{"--allenamento", "--grandi", "04"}, 2, "I numeri grandi sono da 0 a 4, non \"04\"\n", false},
        {{"--allenamento", "--grandi", "a\nb\x7f"}, 2, "I numeri grandi sono da 0 a 4, non \"a?b?\"\n", false},
        {{"--sfida", "--turni", "21"}, 2, "i turni sono da 1 a 20", true},
        {{"--sfida", "--porta", "0"}, 2, "la porta è da 1 a 65535", true},
        {{"--sfida", "--porta"}, 2, "a --porta manca il numero", true},
        {{"--porta", "80", "--giorno"}, 2, "--turni, --solo-questo-computer e --porta valgono solo con --sfida", true},
        {{"--allenamento", "--sfida", "--turni", "3"}, 2, "--sfida e --allenamento non vanno insieme", true},
        {{"--giorno"}, 2, "--grandi e --giorno valgono solo con --allenamento", true},
        {{"--allenamento", "--grandi", "2", "--giorno"}, 2, "--grandi e --giorno non vanno insieme", true},
        {{"--allenamento", "813", "75", "2", "6", "3", "8", "100", "--giorno"}, 2,
         "una partita data non va con --grandi né con --giorno", true},
    };
    // Order matters: {"-h", "--boh"} ends with help and status 0, while {"--boh", "--help"} ends
    // with status 2 for the unknown argument. The earlier of the two decides.
    for (const auto& caso : casi) {
        // The failure label is only the first argument (or empty), so several cases share a label
        // such as "--allenamento …".
        SCOPED_TRACE(caso.argomenti.empty() ? "" : std::string(caso.argomenti.front()) + " …");
        const TAvvio avvio = LeggiAvvio(caso.argomenti);
        ASSERT_TRUE(avvio.fine.has_value());
        EXPECT_EQ(avvio.fine->stato, caso.stato);
        EXPECT_EQ(avvio.fine->testo, caso.conUso ? "numerello: " + caso.testo + '\n' + UsoNumerello() : caso.testo);
    }
    // --version stays out of the table because its text carries a version not fixed here. Only the
    // "numerello " prefix and status 0 are checked.
    const TAvvio versione = Leggi({"--version"});
    ASSERT_TRUE(versione.fine.has_value());
    EXPECT_EQ(versione.fine->stato, 0);
    EXPECT_TRUE(versione.fine->testo.starts_with("numerello ")) << versione.fine->testo;
}

// What opens: each form with what was given to it; Qt's options, with one dash or two and
// their values, are left to QApplication, noting the platform and the display chosen.
TEST(LeggiAvvio, ReadsEachFormAndPassesQtsOptionsOn)
{
    // Qt options come in three shapes here: "-platform offscreen" with a separate value,
    // "--style=Fusion" joined by '=', and "-reverse" alone. None is taken as a mistake, and
    // -platform sets piattaformaScelta.
    const TAvvio gioco = Leggi({"-platform", "offscreen", "--allenamento", "813", "75", "2", "6", "3", "8", "100",
                                "--style=Fusion", "-reverse"});
    EXPECT_FALSE(gioco.fine.has_value());
    EXPECT_TRUE(gioco.allenamento);
    ASSERT_TRUE(gioco.gioco.has_value());
    EXPECT_EQ(gioco.gioco->obiettivo, 813);
    EXPECT_EQ(gioco.gioco->numeri, (std::array<std::int32_t, 6>{75, 2, 6, 3, 8, 100}));
    EXPECT_TRUE(gioco.piattaformaScelta);

    // --grandi may come before --allenamento. Zero big numbers is a valid count, and no game is
    // given.
    const TAvvio grandi = Leggi({"--grandi", "0", "--allenamento"});
    EXPECT_FALSE(grandi.fine.has_value());
    EXPECT_EQ(grandi.grandi, 0);
    EXPECT_FALSE(grandi.gioco.has_value());
    EXPECT_FALSE(grandi.piattaformaScelta);

    // "03" is accepted as 3 turns, while "04" is refused for --grandi. The value after -display is
    // kept in schermo.
    const TAvvio sfida = Leggi({"--sfida", "--turni", "03", "--porta", "9000", "--solo-questo-computer", "-display", ":7"});
    EXPECT_FALSE(sfida.fine.has_value());
    EXPECT_TRUE(sfida.sfida);
    EXPECT_FALSE(sfida.allenamento);
    EXPECT_EQ(sfida.turni, 3);
    EXPECT_EQ(sfida.porta, 9000);
    EXPECT_TRUE(sfida.soloQuestoComputer);
    EXPECT_EQ(sfida.schermo, ":7");

    // With no arguments, the plain game window opens: nothing ends, and neither training nor a
    // challenge is chosen.
    const TAvvio finestra = Leggi({});
    EXPECT_FALSE(finestra.fine || finestra.allenamento || finestra.sfida);
}

} // namespace
