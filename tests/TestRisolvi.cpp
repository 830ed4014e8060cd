#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "CartellaDiProva.h"
#include "Partita.h"
#include "Risolvi.h"
#include "Statistiche.h"
#include "Testi.h"

namespace {

struct TEsito {
    int stato;
    std::string uscita;
    std::string errore;
};

TEsito Esegui(std::vector<std::string_view> argomenti, TCasuale casuale = [](std::int32_t) { return 0; },
             std::function<std::string(const TStatistiche&, TRegole)> grafico = {})
{
    TPartita partita(std::move(casuale));
    std::ostringstream uscita;
    std::ostringstream errore;
    TAmbiente ambiente;
    ambiente.separatori = {",", "."};
    ambiente.grafico = std::move(grafico);
    const int stato = Risolvi(partita, argomenti, uscita, errore, ambiente);
    return {stato, uscita.str(), errore.str()};
}

// A call of the terminal on Christmas Eve 2026, with a seeded source for its draws.
TEsito EseguiIlGiorno(std::vector<std::string_view> argomenti)
{
    TPartita partita([](std::int32_t) { return 0; });
    std::ostringstream uscita;
    std::ostringstream errore;
    TAmbiente ambiente;
    ambiente.separatori = {",", "."};
    ambiente.oggi = std::chrono::year(2026) / 12 / 24;
    ambiente.casuale = CasualeDaSeme(7);
    const int stato = Risolvi(partita, argomenti, uscita, errore, ambiente);
    return {stato, uscita.str(), errore.str()};
}

// The report's first three lines, without the time.
std::string SenzaTempo(const std::string& uscita)
{
    return uscita.substr(0, uscita.find("tempo impiegato: "));
}

// Arguments go through the window's reader and rules: hexadecimal and signs included.
TEST(Risolvi, PrintsTheReportForAGameGivenAsArguments)
{
    const auto esito = Esegui({"0x32D", "75", "+2", "6", "3", "$8", "x64"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(esito.errore, "");
    EXPECT_EQ(SenzaTempo(esito.uscita),
              "TROVATO!\noperazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813\nusando 4 numeri\n");
    EXPECT_TRUE(esito.uscita.ends_with(" secondi\n"));
}

// Without arguments it draws, as the draw button does, and shows the game first.
TEST(Risolvi, DrawsAGameWhenGivenNoArguments)
{
    std::vector<std::int32_t> risposte{713, 0, 23, 10, 19, 20, 9};
    std::size_t prossima = 0;
    const auto esito = Esegui({}, [&](std::int32_t) { return risposte.at(prossima++); });
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(esito.uscita.starts_with("obiettivo: 813\nnumeri: 1 100 1 10 25 10\n"))
        << esito.uscita;
}

// The working comes after the report, one step a line.
TEST(Risolvi, PrintsTheWorkingAfterTheReport)
{
    const auto esito = Esegui({"--passi", "813", "75", "2", "6", "3", "8", "100"});
    EXPECT_EQ(esito.stato, 0);
    const auto tempo = esito.uscita.find(" secondi\n");
    ASSERT_NE(tempo, std::string::npos);
    EXPECT_EQ(SenzaTempo(esito.uscita),
              "TROVATO!\noperazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813\nusando 4 numeri\n");
    EXPECT_EQ(esito.uscita.substr(tempo + 9), "100 + 2 = 102\n102 x 8 = 816\n816 - 3 = 813\n");
}

// One row per target in order: target, expression, numbers used, tab-separated; then the count.
TEST(Risolvi, PrintsTheMapOfADraw)
{
    const auto esito = Esegui({"--mappa", "75", "2", "6", "3", "8", "x64"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(esito.errore, "");
    std::vector<std::string> righe;
    std::istringstream testo(esito.uscita);
    for (std::string riga; std::getline(testo, riga);)
        righe.push_back(riga);
    ASSERT_EQ(righe.size(), 901u);
    EXPECT_EQ(righe[0], "100\t/2/3/100/ > (3 - 2) x 100 = 100\t3");
    EXPECT_EQ(righe[713], "813\t/2/3/8/100/ > (100 + 2) x 8 - 3 = 813\t4");
    for (std::size_t i = 0; i < 900; ++i)
        EXPECT_TRUE(righe[i].starts_with(std::to_string(100 + i) + "\t/")) << righe[i];
    EXPECT_EQ(righe[900], "obiettivi raggiunti esattamente: 897 su 900");
}

// The first is the reported expression.
TEST(Risolvi, ListsEveryExpressionOfTheValueFound)
{
    const auto esito = Esegui({"--tutte", "813", "75", "2", "6", "3", "8", "100"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(esito.uscita.starts_with("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813\n")) << esito.uscita;
}

struct TCasoConteggi {
    std::vector<std::string_view> argomenti;
    long elencate;       // lines before the last
    std::string ultima;  // the last line
};

// The list ends with two counts: the expressions listed, and the distinct solutions
// (order of terms and factors and brackets the rules of signs remove set aside), the
// trainer's figure. Left to right one solution is listed once per order of its numbers.
// The figures are those of an independent reading of each listed expression.
TEST(Risolvi, EndsTheListWithTheExpressionsAndTheDistinctSolutions)
{
    const TCasoConteggi casi[] = {
        {{"--tutte", "813", "75", "2", "6", "3", "8", "100"}, 74, "espressioni elencate: 74; soluzioni distinte: 11"},
        {{"--tutte", "813", "75", "2", "6", "3", "8", "100", "--regole", "libere"}, 23,
         "espressioni elencate: 23; soluzioni distinte: 23"},
        // 100 x 5 and 5 x 100 one solution, 5 x 3 and 3 x 5 another.
        {{"--tutte", "287", "10", "25", "5", "3", "5", "100"}, 5, "espressioni elencate: 5; soluzioni distinte: 3"},
        {{"--tutte", "287", "10", "25", "5", "3", "5", "100", "--regole", "libere"}, 12,
         "espressioni elencate: 12; soluzioni distinte: 12"},
    };
    for (const auto& caso : casi) {
        const auto esito = Esegui(caso.argomenti);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(esito.errore, "");
        const auto righe = std::count(esito.uscita.begin(), esito.uscita.end(), '\n');
        EXPECT_EQ(righe - 1, caso.elencate) << caso.ultima;
        EXPECT_TRUE(esito.uscita.ends_with("\n" + caso.ultima + "\n")) << esito.uscita;
    }
}

// -h is --help; --version names the program and its version; each only alone.
TEST(Risolvi, PrintsUsageOnHelpAndTheVersion)
{
    for (const std::string_view aiuto : {"--help", "-h"}) {
        const auto esito = Esegui({aiuto});
        EXPECT_EQ(esito.stato, 0);
        EXPECT_TRUE(esito.uscita.starts_with("Uso: numerello-risolvi")) << esito.uscita;
        EXPECT_EQ(esito.errore, "");
    }
    const auto esito = Esegui({"--version"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(std::regex_match(esito.uscita, std::regex("numerello-risolvi [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << esito.uscita;
    EXPECT_EQ(esito.errore, "");
}

// What follows the line that says what is wrong with a call.
const std::string rimando = "Per l'uso: numerello-risolvi --help\n";

struct TCasoErrore {
    std::vector<std::string_view> argomenti;
    std::string errore;  // the line that says what is wrong
};

// A wrong call, a value refused included, goes to standard error only, with status 2:
// one line that says what is wrong, one that points to --help, never the usage itself.
// A negative number is a value, not an option.
TEST(Risolvi, RejectsWrongCallsAndValues)
{
    const std::string lungo(100000, '7');
    const TCasoErrore casi[] = {
        {{"813"}, "Servono l'obiettivo e i sei numeri, o nessun valore per sorteggiarli (valori dati: 1)"},
        {{"813", "1", "2", "3", "4", "5"},
         "Servono l'obiettivo e i sei numeri, o nessun valore per sorteggiarli (valori dati: 6)"},
        {{"813", "1", "2", "3", "4", "5", "6", "7"},
         "Servono l'obiettivo e i sei numeri, o nessun valore per sorteggiarli (valori dati: 8)"},
        {{"--help", "1", "2", "3", "4", "5", "6"}, "L'opzione --help va data da sola"},
        {{"1000", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: 1000"},
        {{"813", "1", "2", "11", "4", "5", "6"}, "Valore non ammesso: 11"},
        {{"813", "1", "2", "3", "4", "5", "6 "}, "Valore non ammesso: 6 "},
        {{"813", "", "2", "3", "4", "5", "6"}, "Valore non ammesso: "},
        {{lungo, "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: " + lungo},
        {{"-5", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: -5"},
        {{"813", "1", "2", "3", "4", "5", "-x64"}, "Valore non ammesso: -x64"},
        {{"813", "1", "-X64", "3", "4", "5", "6"}, "Valore non ammesso: -X64"},
        {{"813", "-", "2", "3", "4", "5", "6"}, "Valore non ammesso: -"},
        {{"--mappa", "1", "2", "3", "4", "5"}, "--mappa vuole i sei numeri (valori dati: 5)"},
        {{"--mappa", "813", "1", "2", "3", "4", "5", "6"}, "--mappa vuole i sei numeri (valori dati: 7)"},
        {{"--mappa", "-5", "1", "2", "3", "4", "5"}, "Valore non ammesso: -5"},
        {{"--mappa", "1", "2", "3", "4", "5", "26"}, "Valore non ammesso: 26"},
        {{"--passi", "1", "2", "3", "4", "5", "6"}, "--passi vuole l'obiettivo e i sei numeri (valori dati: 6)"},
        {{"--passi", "813", "1", "2", "3", "-5", "5", "6"}, "Valore non ammesso: -5"},
        {{"--tutte", "99", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: 99"},
        {{"--tutte"}, "--tutte vuole l'obiettivo e i sei numeri (valori dati: 0)"},
        {{"--help", "--mappa"}, "Le opzioni --mappa e --help non si usano insieme"},
        {{"--version", "1"}, "L'opzione --version va data da sola"},
        {{"-h", "--regole", "libere"}, "L'opzione --help va data da sola"},
        {{"--statistiche", "--csv"}, "Manca il valore di --csv"},
        {{"--statistiche", "--csv", "--grafico", "g.png"}, "Manca il valore di --csv"},
        {{"--statistiche", "--pdf", "x.pdf"}, "Opzione sconosciuta: --pdf"},
        {{"813", "1", "2", "-q", "3", "4", "5", "6"}, "Opzione sconosciuta: -q"},
        {{"--statistiche", "--csv", "a.csv", "--csv", "b.csv"}, "L'opzione --csv è data due volte"},
        {{"--statistiche", "--grafico", "a.png", "1"}, "--statistiche non vuole valori (valori dati: 1)"},
        {{"--csv", "a.csv", "813", "1", "2", "3", "4", "5", "6"}, "L'opzione --csv si usa solo con --statistiche"},
        {{"--mappa", "1", "2", "3", "4", "5", "6", "--grafico", "a.png"},
         "L'opzione --grafico si usa solo con --statistiche"},
        {{"--passi", "--tutte", "813", "1", "2", "3", "4", "5", "6"}, "Le opzioni --passi e --tutte non si usano insieme"},
        {{"--mappa", "1", "2", "3", "--mappa", "4", "5", "6"}, "L'opzione --mappa è data due volte"},
        {{"--regole"}, "Manca il valore di --regole"},
        {{"813", "1", "2", "3", "4", "5", "6", "--regole", "destra"},
         "Regole sconosciute: \"destra\" (si scrivono sinistra o libere)"},
        {{"--regole", "libere", "--regole", "libere"}, "L'opzione --regole è data due volte"},
        {{"--regole", "a\nb"}, "Regole sconosciute: \"a\\nb\" (si scrivono sinistra o libere)"},
        {{"--x\t\x1b"}, "Opzione sconosciuta: --x\\t\\x1b"},
        {{"--regole", "libere", "-5", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: -5"},
        {{"--mappa", "1", "2", "3", "4", "5", "26", "--regole", "libere"}, "Valore non ammesso: 26"},
        {{"--verifica"}, "Manca il valore di --verifica"},
        {{"--verifica", "100 + 2", "813", "1", "2"}, "--verifica vuole l'obiettivo e i sei numeri (valori dati: 3)"},
        {{"--verifica", "100 + 2", "1000", "1", "2", "3", "4", "5", "100"}, "Valore non ammesso: 1000"},
        {{"--verifica", "1 + 2", "--statistiche"}, "Le opzioni --statistiche e --verifica non si usano insieme"},
        // --passi adds to --grandi and --giorno, to no other form, and not alone.
        {{"--passi"}, "--passi vuole l'obiettivo e i sei numeri (valori dati: 0)"},
        {{"--passi", "--giorno", "813", "75", "2", "6", "3", "8", "100"},
         "--giorno vuole una data, o niente per oggi (valori dati: 7)"},
        {{"--passi", "--grandi", "2", "--giorno"}, "Le opzioni --grandi e --giorno non si usano insieme"},
        {{"--giorno", "--passi", "--tutte"}, "Le opzioni --passi e --tutte non si usano insieme"},
        {{"--mappa", "--passi", "1", "2", "3", "4", "5", "6"}, "Le opzioni --passi e --mappa non si usano insieme"},
        {{"--passi", "--passi", "--giorno"}, "L'opzione --passi è data due volte"},
        {{"--passi", "--grandi", "7"}, "I numeri grandi sono da 0 a 4, non \"7\""},
        {{"--giorno", "2027-13-01", "--passi"},
         "Data non valida: \"2027-13-01\" (si scrive AAAA-MM-GG, come 2026-12-24)"},
    };
    for (const auto& caso : casi) {
        const auto esito = Esegui(caso.argomenti);
        EXPECT_EQ(esito.stato, 2) << caso.errore;
        EXPECT_EQ(esito.uscita, "");
        EXPECT_EQ(esito.errore, caso.errore + "\n" + rimando);
    }
}

// --grandi draws with the large cards chosen, --giorno plays a date's game; each shows
// its game first, as a draw does, and refuses a count or a date it cannot take as it
// refuses any wrong call.
TEST(Risolvi, PlaysChosenLargeCardsAndTheGameOfTheDay)
{
    const auto esegui = EseguiIlGiorno;
    const auto vigilia = "obiettivo: 761\nnumeri: 9 6 9 4 2 5\nTROVATO!\n";
    for (const auto& argomenti : {std::vector<std::string_view>{"--giorno", "2026-12-24"},
                                  std::vector<std::string_view>{"--giorno"}}) {
        const auto esito = esegui(argomenti);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_TRUE(esito.uscita.starts_with(vigilia)) << esito.uscita;
    }
    EXPECT_TRUE(esegui({"--regole", "libere", "--giorno", "2027-02-28"})
                    .uscita.starts_with("obiettivo: 999\nnumeri: 2 3 9 10 10 7\nTROVATO!\n"));

    for (int grandi = 0; grandi <= 4; ++grandi) {
        const auto n = std::to_string(grandi);
        const auto esito = esegui({"--grandi", n});
        EXPECT_EQ(esito.stato, 0);
        std::istringstream righe(esito.uscita);
        std::string obiettivo;
        std::string numeri;
        std::getline(righe, obiettivo);
        std::getline(righe, numeri);
        ASSERT_TRUE(numeri.starts_with("numeri: ")) << esito.uscita;
        std::istringstream valori(numeri.substr(8));
        int quantiGrandi = 0;
        for (int valore = 0; valori >> valore;)
            quantiGrandi += valore > 10;
        EXPECT_EQ(quantiGrandi, grandi) << numeri;
    }

    const TCasoErrore sbagliati[] = {
        {{"--grandi", "5"}, "I numeri grandi sono da 0 a 4, non \"5\""},
        {{"--grandi", "-1"}, "I numeri grandi sono da 0 a 4, non \"-1\""},
        {{"--grandi", "04"}, "I numeri grandi sono da 0 a 4, non \"04\""},
        {{"--grandi", "/"}, "I numeri grandi sono da 0 a 4, non \"/\""},
        {{"--giorno", "2027-02-29"}, "Data non valida: \"2027-02-29\" (si scrive AAAA-MM-GG, come 2026-12-24)"},
        {{"--giorno", "24/12/2026"}, "Data non valida: \"24/12/2026\" (si scrive AAAA-MM-GG, come 2026-12-24)"},
        {{"--giorno", "2026-12x24"}, "Data non valida: \"2026-12x24\" (si scrive AAAA-MM-GG, come 2026-12-24)"},
        {{"--grandi"}, "Manca il valore di --grandi"},
        {{"--grandi", "2", "813"}, "--grandi non vuole valori (valori dati: 1)"},
        {{"--giorno", "2026-12-24", "2026-12-25"}, "--giorno vuole una data, o niente per oggi (valori dati: 2)"},
        {{"--giorno", "--grandi", "1"}, "Le opzioni --grandi e --giorno non si usano insieme"},
    };
    for (const auto& caso : sbagliati) {
        const auto esito = esegui(caso.argomenti);
        EXPECT_EQ(esito.stato, 2) << caso.errore;
        EXPECT_EQ(esito.uscita, "");
        EXPECT_EQ(esito.errore, caso.errore + "\n" + rimando);
    }
}

// --passi after --giorno or --grandi: the game, its report, then the working of the
// best answer, as for a game given; the options in any order.
TEST(Risolvi, PrintsTheWorkingOfTheGameOfTheDayAndOfADrawnGame)
{
    const auto esegui = EseguiIlGiorno;
    for (const auto& argomenti : {std::vector<std::string_view>{"--passi", "--giorno", "2027-01-01"},
                                  std::vector<std::string_view>{"--giorno", "2027-01-01", "--passi"}}) {
        const auto esito = esegui(argomenti);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(esito.errore, "");
        const auto tempo = esito.uscita.find(" secondi\n");
        ASSERT_NE(tempo, std::string::npos) << esito.uscita;
        EXPECT_EQ(SenzaTempo(esito.uscita), "obiettivo: 813\nnumeri: 75 9 2 4 3 8\nTROVATO!\n"
                                            "operazione: /75/9/4/3/8/ > ((75 - 8) x 3) x 4 + 9 = 813\n"
                                            "usando 5 numeri\n");
        EXPECT_EQ(esito.uscita.substr(tempo + 9), "75 - 8 = 67\n67 x 3 = 201\n201 x 4 = 804\n804 + 9 = 813\n");
    }

    // A drawn game: the same game and report as without --passi, then one step fewer
    // than the numbers used, the last giving the reported value.
    for (const std::string_view regole : {"sinistra", "libere"}) {
        const auto senza = Righe(esegui({"--grandi", "2", "--regole", regole}).uscita);
        const auto righe = Righe(esegui({"--regole", regole, "--passi", "--grandi", "2"}).uscita);
        ASSERT_EQ(senza.size(), 6u);
        ASSERT_GT(righe.size(), senza.size());
        EXPECT_TRUE(std::equal(senza.begin(), senza.end() - 1, righe.begin())) << regole;
        const auto usati = std::stoul(senza[4].substr(std::string("usando ").size()));
        EXPECT_EQ(righe.size() - senza.size(), usati - 1) << regole;
        const auto valore = senza[3].substr(senza[3].rfind(" = "));
        EXPECT_TRUE(righe.back().ends_with(valore)) << righe.back() << " " << senza[3];
    }
}

// Options may come anywhere among the values, and "--regole sinistra" is the default.
TEST(Risolvi, TakesOptionsAnywhere)
{
    const std::vector<std::vector<std::string_view>> chiamate{
        {"--passi", "813", "75", "2", "6", "3", "8", "100"},
        {"813", "75", "2", "--passi", "6", "3", "8", "100"},
        {"813", "75", "2", "6", "3", "8", "100", "--passi", "--regole", "sinistra"},
        {"--regole", "sinistra", "--passi", "813", "75", "2", "6", "3", "8", "100"},
    };
    const auto attesa = Esegui(chiamate[0]);
    ASSERT_EQ(attesa.stato, 0);
    const auto passi = [](const std::string& uscita) { return uscita.substr(uscita.find(" secondi\n")); };
    for (const auto& chiamata : chiamate) {
        const auto esito = Esegui(chiamata);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(SenzaTempo(esito.uscita), SenzaTempo(attesa.uscita));
        EXPECT_EQ(passi(esito.uscita), passi(attesa.uscita));
    }
    EXPECT_EQ(Esegui({"--mappa", "75", "2", "6", "3", "8", "x64", "--regole", "sinistra"}).uscita,
              Esegui({"--mappa", "75", "2", "6", "3", "8", "x64"}).uscita);
}

} // namespace

namespace {

std::vector<std::string_view> ConRegole(std::vector<std::string_view> argomenti, std::string_view regole)
{
    argomenti.push_back("--regole");
    argomenti.push_back(regole);
    return argomenti;
}

struct TCasoLibero {
    std::vector<std::string_view> gioco;  // target and six numbers
    std::string prima;                    // the report's first line
    std::regex operazione;                // its second line
    std::string numeri;                   // its third line
};

// Under the standard rules the report has the solve run's four lines, for the best
// answer: brackets anywhere, one number enough, the nearest value at any distance.
TEST(RisolviLibere, PrintsTheReportOfTheBestAnswer)
{
    const TCasoLibero casi[] = {
        {{"952", "25", "50", "75", "100", "3", "6"}, "TROVATO!",
         std::regex(R"(operazione: /25/50/75/100/3/6/ > .* = 952)"), "usando 6 numeri"},
        {{"100", "1", "2", "3", "4", "5", "100"}, "TROVATO!", std::regex("operazione: /100/ > 100 = 100"),
         "usando 1 numero"},
        {{"875", "25", "50", "1", "1", "2", "2"}, "HO TROVATO UN NUMERO VICINO",
         std::regex(R"(operazione: /25/50/1/1/2/2/ > .* = (850|900))"), "usando 6 numeri"},
        // A quotient of 2 (10 : 5) inside the answer.
        {{"704", "6", "25", "5", "5", "8", "10"}, "TROVATO!",
         std::regex(R"(operazione: /6/25/5/5/8/10/ > \(25 x 5 - 8\) x 6 \+ 10 : 5 = 704)"), "usando 6 numeri"},
        {{"807", "4", "2", "7", "9", "10", "1"}, "TROVATO!",
         std::regex(R"(operazione: /4/2/7/9/10/1/ > 10 x \(7 \+ 2\) x 9 \+ 1 - 4 = 807)"), "usando 6 numeri"},
    };
    for (const auto& caso : casi) {
        const auto esito = Esegui(ConRegole(caso.gioco, "libere"));
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(esito.errore, "");
        const auto righe = Righe(esito.uscita);
        ASSERT_EQ(righe.size(), 4u) << esito.uscita;
        EXPECT_EQ(righe[0], caso.prima);
        EXPECT_TRUE(std::regex_match(righe[1], caso.operazione)) << righe[1];
        EXPECT_EQ(righe[2], caso.numeri);
        EXPECT_TRUE(std::regex_match(righe[3], std::regex(R"(tempo impiegato: \d+,\d\d secondi)"))) << righe[3];
    }
}

// The steps follow the report, each a true operation on whole positive numbers, one
// fewer than the numbers used, the last giving the reported value.
TEST(RisolviLibere, PrintsTheStepsOfTheBestAnswer)
{
    const auto esito = Esegui({"--regole", "libere", "--passi", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(esito.stato, 0);
    const auto righe = Righe(esito.uscita);
    ASSERT_EQ(righe.size(), 4u + 5u) << esito.uscita;
    EXPECT_EQ(righe[0], "TROVATO!");
    const std::regex passo(R"((\d+) ([-+x:]) (\d+) = (\d+))");
    for (std::size_t i = 4; i < righe.size(); ++i) {
        std::smatch parti;
        ASSERT_TRUE(std::regex_match(righe[i], parti, passo)) << righe[i];
        const auto a = std::stoll(parti[1]);
        const auto b = std::stoll(parti[3]);
        const auto operatore = parti[2].str()[0];
        const auto atteso = operatore == '+' ? a + b : operatore == '-' ? a - b : operatore == 'x' ? a * b : a / b;
        EXPECT_TRUE(operatore != ':' || a % b == 0) << righe[i];
        EXPECT_EQ(std::stoll(parti[4]), atteso) << righe[i];
        EXPECT_GT(atteso, 0) << righe[i];
    }
    EXPECT_TRUE(righe.back().ends_with(" = 952")) << righe.back();
}

// Each solution once: the same two numbers multiplied, whichever comes first, is one
// line; every line reaches the value found, and the count says how many.
TEST(RisolviLibere, ListsEachSolutionOnce)
{
    const auto esito = Esegui({"--tutte", "100", "2", "50", "2", "1", "3", "4", "--regole", "libere"});
    EXPECT_EQ(esito.stato, 0);
    const auto righe = Righe(esito.uscita);
    ASSERT_GE(righe.size(), 2u) << esito.uscita;
    EXPECT_EQ(righe.back(), "espressioni elencate: 727; soluzioni distinte: 727");
    EXPECT_EQ(righe.size(), 728u);
    EXPECT_TRUE(std::regex_match(righe.front(), std::regex(R"(/\d+/\d+/ > .*)"))) << "two numbers first: " << righe.front();
    std::vector<std::string> soluzioni(righe.begin(), righe.end() - 1);
    for (const auto& soluzione : soluzioni)
        EXPECT_TRUE(soluzione.starts_with("/") && soluzione.ends_with(" = 100")) << soluzione;
    std::sort(soluzioni.begin(), soluzioni.end());
    EXPECT_EQ(std::adjacent_find(soluzioni.begin(), soluzioni.end()), soluzioni.end());
    const auto dueVolteCinquanta = std::count_if(soluzioni.begin(), soluzioni.end(), [](const std::string& s) {
        return s.ends_with("> 2 x 50 = 100") || s.ends_with("> 50 x 2 = 100");
    });
    EXPECT_EQ(dueVolteCinquanta, 1);
}

// The map under the standard rules: the same rows, and a best answer may lie above 999.
TEST(RisolviLibere, PrintsTheMapOfADraw)
{
    const auto esito = Esegui({"--regole", "libere", "--mappa", "1", "2", "3", "4", "5", "7"});
    EXPECT_EQ(esito.stato, 0);
    const auto righe = Righe(esito.uscita);
    ASSERT_EQ(righe.size(), 901u);
    for (std::size_t i = 0; i < 900; ++i)
        EXPECT_TRUE(std::regex_match(righe[i], std::regex(std::to_string(100 + i) + "\t/.*/ > .* = \\d+\t[1-6]")))
            << righe[i];
    EXPECT_TRUE(std::regex_match(righe[899], std::regex("999\t/1/2/3/4/5/7/ > .* = 1008\t6"))) << righe[899];
    EXPECT_TRUE(righe[900].starts_with("obiettivi raggiunti esattamente: ")) << righe[900];
    EXPECT_TRUE(righe[900].ends_with(" su 900")) << righe[900];
}

// The table under the standard rules reproduces the published count of games solved.
TEST(RisolviLibere, PrintsTheTable)
{
    const auto esito = Esegui({"--statistiche", "--regole", "libere"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(std::regex_search(esito.uscita, std::regex(R"(\n  tutte +11\.918\.700 +10\.871\.986 )")))
        << esito.uscita;
}

struct TCasoVerifica {
    std::string_view risposta;
    std::string_view regole;
    std::string inizio;    // the first three lines
    std::string confronto; // the line that compares it with the best
    std::vector<std::string_view> gioco{"813", "75", "2", "6", "3", "8", "100"};
    std::string migliore{"\nmigliore: /2/3/8/100/ > "};       // how the best answer's line starts
    std::string fineMigliore{" = 813\n"};                     // and how it, or the next, ends
};

// A valid answer: its value, distance and points, then the best answer under the same
// rules and whether it came as close. The game's rules read left to right.
TEST(RisolviVerifica, ScoresAValidAnswer)
{
    const TCasoVerifica casi[] = {
        {"(100 + 2) x 8 - 3", "sinistra", "valore: 813\ndistanza: 0\npunti: 10\n",
         "la risposta è vicina quanto la migliore"},
        {"100 + 2 x 8 - 3 = 813", "sinistra", "valore: 813\ndistanza: 0\npunti: 10\n",
         "la risposta è vicina quanto la migliore"},
        {"100 + 2 x 8", "sinistra", "valore: 816\ndistanza: 3\npunti: 7\n", "la migliore è più vicina di 3"},
        {"100 x 8 + 6", "sinistra", "valore: 806\ndistanza: 7\npunti: 5\n", "la migliore è più vicina di 7"},
        {"100 + 2 x 8 - 3", "libere", "valore: 113\ndistanza: 700\npunti: 0\n", "la migliore è più vicina di 700"},
        {"75", "libere", "valore: 75\ndistanza: 738\npunti: 0\n", "la migliore è più vicina di 738"},
        // The best is 1 away left to right, exact under the standard rules.
        {"(3 x 6 + 100 + 2) x 8", "sinistra", "valore: 960\ndistanza: 1\npunti: 7\n",
         "la risposta è vicina quanto la migliore", {"961", "75", "2", "6", "3", "8", "100"},
         "\nmigliore: /2/6/3/8/100/ > (3 x 6 + 100 + 2) x 8 = 960\n", "\ndistanza della migliore: 1\n"},
        {"(3 x 6 + 100 + 2) x 8", "libere", "valore: 960\ndistanza: 1\npunti: 7\n", "la migliore è più vicina di 1",
         {"961", "75", "2", "6", "3", "8", "100"}, "\nmigliore: /75/2/6/3/8/100/ > ", " = 961\ndistanza della migliore: 0\n"},
    };
    for (const auto& caso : casi) {
        std::vector<std::string_view> argomenti{"--verifica", caso.risposta};
        argomenti.insert(argomenti.end(), caso.gioco.begin(), caso.gioco.end());
        const auto esito = Esegui(ConRegole(argomenti, caso.regole));
        EXPECT_EQ(esito.stato, 0) << caso.risposta << ": " << esito.errore;
        EXPECT_EQ(esito.errore, "");
        EXPECT_TRUE(esito.uscita.starts_with(caso.inizio)) << esito.uscita;
        EXPECT_NE(esito.uscita.find(caso.migliore), std::string::npos) << esito.uscita;
        EXPECT_NE(esito.uscita.find(caso.fineMigliore), std::string::npos) << esito.uscita;
        EXPECT_TRUE(esito.uscita.ends_with("\n" + caso.confronto + "\n")) << esito.uscita;
    }
}

// A refused answer: status 1, one line on standard error with the reason, nothing else.
TEST(RisolviVerifica, RefusesAnInvalidAnswer)
{
    const std::vector<std::string_view> rapporto{"813", "75", "2", "6", "3", "8", "100"};
    const std::vector<std::string_view> doppi{"813", "5", "5", "7", "2", "10", "100"};
    const struct {
        std::string_view risposta;
        std::string_view regole;
        const std::vector<std::string_view>& gioco;
    } casi[] = {
        {"100 + 11", "sinistra", rapporto}, {"100 + 2 = 812", "libere", rapporto}, {"75", "sinistra", rapporto},
        {"", "libere", rapporto},
        {"5 - 5", "sinistra", doppi},  // a final value of 0
    };
    for (const auto& [risposta, regole, gioco] : casi) {
        auto argomenti = gioco;
        argomenti.insert(argomenti.end(), {"--verifica", risposta});
        const auto esito = Esegui(ConRegole(argomenti, regole));
        EXPECT_EQ(esito.stato, 1) << risposta;
        EXPECT_EQ(esito.uscita, "");
        EXPECT_TRUE(esito.errore.starts_with("Risposta non valida: ")) << esito.errore;
        EXPECT_GT(esito.errore.size(), std::string("Risposta non valida: \n").size()) << esito.errore;
        EXPECT_EQ(std::count(esito.errore.begin(), esito.errore.end(), '\n'), 1) << esito.errore;
        EXPECT_TRUE(esito.errore.ends_with("\n"));
    }
}

} // namespace

namespace {

// The statistics' files in a folder of their own.
using FileDelleStatistiche = CartellaDiProva;

// The table on standard output; the CSV with its header and one row per target in
// "." decimals; the chart as drawn; nothing else left in the folder.
TEST_F(FileDelleStatistiche, WritesTheTableTheCsvAndTheChart)
{
    const auto csv = Percorso("tabella.csv");
    const auto png = Percorso("grafico.png");
    const auto esito = Esegui({"--statistiche", "--grafico", png, "--csv", csv}, [](std::int32_t) { return 0; },
                              [](const TStatistiche& s, TRegole) { return "PNG di " + std::to_string(s.obiettivi.size()); });
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(esito.errore, "");
    EXPECT_NE(esito.uscita.find("Estrazioni distinte: 13.243; mani di sei carte"), std::string::npos) << esito.uscita;
    EXPECT_EQ(Contenuto(), (std::vector<std::string>{"grafico.png", "tabella.csv"}));
    EXPECT_EQ(Leggi(png), "PNG di 900");

    std::istringstream righe(Leggi(csv));
    std::string riga;
    std::getline(righe, riga);
    EXPECT_EQ(riga, "obiettivo,estrazioni_esatte,quota,quota_pesata");
    const std::regex forma(R"((\d{3}),(\d+),(0|1)\.\d{6},(0|1)\.\d{6})");
    for (int obiettivo = 100; obiettivo <= 999; ++obiettivo) {
        ASSERT_TRUE(std::getline(righe, riga));
        std::smatch parti;
        ASSERT_TRUE(std::regex_match(riga, parti, forma)) << riga;
        EXPECT_EQ(parti[1], std::to_string(obiettivo));
    }
    EXPECT_FALSE(std::getline(righe, riga));
}

// A path that cannot be written is told with the reason before any work, and leaves
// nothing behind; a chart that cannot be drawn leaves no file either.
TEST_F(FileDelleStatistiche, RefusesPathsThatCannotBeWritten)
{
    const auto mancante = Percorso("manca/tabella.csv");
    auto esito = Esegui({"--statistiche", "--csv", mancante});
    EXPECT_EQ(esito.stato, 2);
    EXPECT_EQ(esito.uscita, "");
    EXPECT_EQ(esito.errore, "Impossibile scrivere il file \"" + mancante + "\": la cartella non esiste\n");

    esito = Esegui({"--statistiche", "--csv", Percorso("tabella.csv"), "--grafico", cartella_.string()});
    EXPECT_EQ(esito.stato, 2);
    EXPECT_EQ(esito.uscita, "");
    EXPECT_EQ(esito.errore, "Impossibile scrivere il file \"" + cartella_.string() + "\": è una cartella\n");
    EXPECT_TRUE(Contenuto().empty());

    const auto png = Percorso("grafico.png");
    esito = Esegui({"--statistiche", "--grafico", png}, [](std::int32_t) { return 0; },
                   [](const TStatistiche&, TRegole) { return std::string(); });
    EXPECT_EQ(esito.stato, 2);
    EXPECT_EQ(esito.errore, "Impossibile disegnare il grafico \"" + png + "\"\n");
    EXPECT_TRUE(Contenuto().empty());
}

struct TCasoFile {
    std::vector<std::string> argomenti;  // after --statistiche
    std::string errore;
};

// What cannot or must not be written is refused before any work, with the true
// reason, and nothing in the folder changes: no device, FIFO, socket or link is
// replaced, and one file is not given for both the CSV and the chart.
TEST_F(FileSpeciali, RefusesWhatItMustNotWrite)
{
    const auto F = [this](const std::string& nome) { return Percorso(nome); };
    const auto stesso = [](const std::string& csv, const std::string& grafico) {
        return "Lo stesso file è dato a --csv (\"" + csv + "\") e a --grafico (\"" + grafico + "\")";
    };
    const auto rifiuto = [](const std::string& file, const std::string& motivo) {
        return "Impossibile scrivere il file \"" + file + "\": " + motivo;
    };
    const int lettura = ::open(F("vecchio.csv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_NE(lettura, -1);
    const auto soloLettura = "/proc/self/fd/" + std::to_string(lettura);
    const TCasoFile casi[] = {
        {{"--csv", ""}, rifiuto("", "nome vuoto")},
        {{"--csv", "/dev/fd/1000"}, rifiuto("/dev/fd/1000", "il descrittore 1000 non è aperto")},
        {{"--grafico", soloLettura},
         rifiuto(soloLettura, "il descrittore " + std::to_string(lettura) + " è aperto solo in lettura")},
        {{"--csv", "-", "--grafico", "/dev/stdout"}, stesso("-", "/dev/stdout")},
        {{"--csv", "/proc/x.csv"}, rifiuto("/proc/x.csv", "nella cartella \"/proc\" non si possono creare file")},
        {{"--csv", F("vecchio.csv/x.csv")}, rifiuto(F("vecchio.csv/x.csv"), "una parte del percorso non è una cartella")},
        {{"--csv", F("nuova/")}, rifiuto(F("nuova/"), "il nome finisce con \"/\", come quello di una cartella")},
        {{"--csv", F("rotto")}, rifiuto(F("rotto"), "la cartella non esiste")},
        {{"--csv", F("fifo")}, rifiuto(F("fifo"), "è una FIFO che nessuno sta leggendo")},
        {{"--grafico", F("presa")}, rifiuto(F("presa"), "è un socket, non un file")},
        {{"--csv", F("ciclo1")}, rifiuto(F("ciclo1"), "troppi collegamenti simbolici (forse un ciclo)")},
        {{"--csv", F("nuovo.csv"), "--grafico", F("nuovo.csv")}, stesso(F("nuovo.csv"), F("nuovo.csv"))},
        {{"--csv", F("nuovo.csv"), "--grafico", F("sotto/../nuovo.csv")}, stesso(F("nuovo.csv"), F("sotto/../nuovo.csv"))},
        {{"--grafico", F("vecchio.csv"), "--csv", F("./vecchio.csv")}, stesso(F("./vecchio.csv"), F("vecchio.csv"))},
        {{"--csv", F("collegamento"), "--grafico", F("vecchio.csv")}, stesso(F("collegamento"), F("vecchio.csv"))},
        {{"--csv", "/dev/null", "--grafico", "/dev/null"}, stesso("/dev/null", "/dev/null")},
    };
    const auto prima = Fotografia();
    for (const auto& caso : casi) {
        std::vector<std::string_view> argomenti{"--statistiche"};
        argomenti.insert(argomenti.end(), caso.argomenti.begin(), caso.argomenti.end());
        const auto esito = Esegui(argomenti);
        EXPECT_EQ(esito.stato, 2) << caso.errore;
        EXPECT_EQ(esito.uscita, "");
        EXPECT_EQ(esito.errore, caso.errore + "\n");
        EXPECT_EQ(Fotografia(), prima) << caso.errore;
    }
    ::close(lettura);
}

struct TCasoCoppia {
    std::string grafico;  // the name given to --grafico, in the folder
    std::string disegno;  // what the chart's module returns; empty when it cannot draw
    std::string motivo;   // after the chart's name in the message
};

// --csv and --grafico together are both written or neither: a chart that cannot be
// drawn or written, or whose reader goes away, leaves the old CSV as it was and no new
// file; the table on standard output is there whole, before the message, and the
// command ends with status 2 rather than by SIGPIPE.
TEST_F(FileSpeciali, ReplacesBothOrNeither)
{
    const TCasoCoppia casi[] = {
        {"/dev/full", "PNG", "Impossibile scrivere il file \"/dev/full\": spazio esaurito"},
        {Percorso("nuovo.png"), "", "Impossibile disegnare il grafico \"" + Percorso("nuovo.png") + "\""},
        {Percorso("fifo"), "PNG", "Impossibile scrivere il file \"" + Percorso("fifo") + "\": chi leggeva ha smesso di leggere"},
    };
    const auto prima = Fotografia();
    for (const auto& caso : casi) {
        // The FIFO's reader is there when the files are opened, and gone when the chart is written.
        const int lettore = ::open(Percorso("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_NE(lettore, -1);
        const auto esito = Esegui({"--statistiche", "--csv", Percorso("vecchio.csv"), "--grafico", caso.grafico},
                                  [](std::int32_t) { return 0; },
                                  [&](const TStatistiche&, TRegole) {
                                      ::close(lettore);
                                      return caso.disegno;
                                  });
        EXPECT_EQ(esito.stato, 2) << caso.motivo;
        EXPECT_EQ(esito.errore, caso.motivo + "\n");
        EXPECT_NE(esito.uscita.find("Estrazioni distinte: 13.243; mani di sei carte"), std::string::npos) << caso.motivo;
        EXPECT_EQ(Fotografia(), prima) << caso.motivo;
    }
}

// A file that cannot take the data fails the command after the work, with the reason.
TEST_F(FileSpeciali, FailsWhenTheDeviceIsFull)
{
    const auto esito = Esegui({"--statistiche", "--csv", "/dev/full"});
    EXPECT_EQ(esito.stato, 2);
    EXPECT_EQ(esito.errore, "Impossibile scrivere il file \"/dev/full\": spazio esaurito\n");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace

