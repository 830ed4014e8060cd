#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Partita.h"
#include "Risolvi.h"

namespace {

struct TEsito {
    int stato;
    std::string uscita;
    std::string errore;
};

TEsito Esegui(std::vector<std::string_view> argomenti, TCasuale casuale = [](std::int32_t) { return 0; })
{
    TPartita partita(std::move(casuale));
    std::ostringstream uscita;
    std::ostringstream errore;
    const int stato = Risolvi(partita, argomenti, uscita, errore, TAmbiente{{",", "."}, false, {}});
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
