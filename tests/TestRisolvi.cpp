#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Partita.h"
#include "Risolvi.h"
#include "Statistiche.h"

namespace {

struct TEsito {
    int stato;
    std::string uscita;
    std::string errore;
};

TEsito Esegui(std::vector<std::string_view> argomenti, TCasuale casuale = [](std::int32_t) { return 0; },
             std::function<std::string(const TStatistiche&)> grafico = {})
{
    TPartita partita(std::move(casuale));
    std::ostringstream uscita;
    std::ostringstream errore;
    const int stato = Risolvi(partita, argomenti, uscita, errore, TAmbiente{{",", "."}, false, std::move(grafico)});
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

// The list ends with its count; the first is the reported expression.
TEST(Risolvi, ListsEveryExpressionOfTheValueFound)
{
    const auto esito = Esegui({"--tutte", "813", "75", "2", "6", "3", "8", "100"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(esito.uscita.starts_with("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813\n")) << esito.uscita;
    const auto righe = std::count(esito.uscita.begin(), esito.uscita.end(), '\n');
    EXPECT_TRUE(esito.uscita.ends_with("\nespressioni distinte: " + std::to_string(righe - 1) + "\n"));
}

TEST(Risolvi, PrintsUsageOnHelp)
{
    const auto esito = Esegui({"--help"});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(esito.uscita.starts_with("Uso: numerello-risolvi")) << esito.uscita;
    EXPECT_EQ(esito.errore, "");
}

struct TCasoErrore {
    std::vector<std::string_view> argomenti;
    std::string errore;  // empty: the usage text
};

// Errors go to standard error only, with status 2.
TEST(Risolvi, RejectsWrongCountsAndValues)
{
    const std::string lungo(100000, '7');
    const TCasoErrore casi[] = {
        {{"813"}, ""},
        {{"813", "1", "2", "3", "4", "5"}, ""},
        {{"813", "1", "2", "3", "4", "5", "6", "7"}, ""},
        {{"--help", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: --help\n"},
        {{"1000", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: 1000\n"},
        {{"813", "1", "2", "11", "4", "5", "6"}, "Valore non ammesso: 11\n"},
        {{"813", "1", "2", "3", "4", "5", "6 "}, "Valore non ammesso: 6 \n"},
        {{"813", "", "2", "3", "4", "5", "6"}, "Valore non ammesso: \n"},
        {{lungo, "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: " + lungo + "\n"},
        {{"-5", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: -5\n"},
        {{"--mappa", "1", "2", "3", "4", "5"}, ""},
        {{"--mappa", "813", "1", "2", "3", "4", "5", "6"}, ""},
        {{"--mappa", "-5", "1", "2", "3", "4", "5"}, "Valore non ammesso: -5\n"},
        {{"--mappa", "1", "2", "3", "4", "5", "26"}, "Valore non ammesso: 26\n"},
        {{"--passi", "1", "2", "3", "4", "5", "6"}, ""},
        {{"--passi", "813", "1", "2", "3", "-5", "5", "6"}, "Valore non ammesso: -5\n"},
        {{"--tutte", "99", "1", "2", "3", "4", "5", "6"}, "Valore non ammesso: 99\n"},
        {{"--tutte"}, ""},
        {{"--help", "--mappa"}, ""},
        {{"--statistiche", "--csv"}, ""},
        {{"--statistiche", "--pdf", "x.pdf"}, ""},
        {{"--statistiche", "--csv", "a.csv", "--csv", "b.csv"}, ""},
        {{"--statistiche", "--grafico", "a.png", "1"}, ""},
    };
    for (const auto& caso : casi) {
        const auto esito = Esegui(caso.argomenti);
        EXPECT_EQ(esito.stato, 2);
        EXPECT_EQ(esito.uscita, "");
        if (caso.errore.empty())
            EXPECT_TRUE(esito.errore.starts_with("Uso: numerello-risolvi")) << esito.errore;
        else
            EXPECT_EQ(esito.errore, caso.errore);
    }
}

} // namespace

namespace {

// A folder of its own for each test, gone afterwards.
class FileDelleStatistiche : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_ = std::filesystem::temp_directory_path()
                    / ("numerello-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(cartella_);
        std::filesystem::create_directory(cartella_);
    }
    void TearDown() override { std::filesystem::remove_all(cartella_); }

    std::string Percorso(const std::string& nome) const { return (cartella_ / nome).string(); }
    std::vector<std::string> Contenuto() const
    {
        std::vector<std::string> nomi;
        for (const auto& voce : std::filesystem::directory_iterator(cartella_))
            nomi.push_back(voce.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
    static std::string Leggi(const std::string& percorso)
    {
        std::ifstream file(percorso, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::filesystem::path cartella_;
};

// The table on standard output; the CSV with its header and one row per target in
// "." decimals; the chart as drawn; nothing else left in the folder.
TEST_F(FileDelleStatistiche, WritesTheTableTheCsvAndTheChart)
{
    const auto csv = Percorso("tabella.csv");
    const auto png = Percorso("grafico.png");
    const auto esito = Esegui({"--statistiche", "--grafico", png, "--csv", csv}, [](std::int32_t) { return 0; },
                              [](const TStatistiche& s) { return "PNG di " + std::to_string(s.obiettivi.size()); });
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
                   [](const TStatistiche&) { return std::string(); });
    EXPECT_EQ(esito.stato, 2);
    EXPECT_EQ(esito.errore, "Impossibile disegnare il grafico \"" + png + "\"\n");
    EXPECT_TRUE(Contenuto().empty());
}

} // namespace
