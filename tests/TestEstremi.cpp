#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "OracoloRicerca.h"
#include "Partita.h"
#include "VistaMuta.h"

namespace {

// Keeps the report lines, as the window's report area does.
class TVistaRighe : public TVistaMuta {
public:
    void PulisciRapporto() override { righe.clear(); }
    void AggiungiRigaRapporto(const std::string& riga) override { righe.push_back(riga); }

    std::vector<std::string> righe;
};

// "tempo impiegato: 0,13 secondi": whole seconds, the decimal comma, two decimals
// (a search here takes far less than the thousand seconds that would add grouping).
bool TempoBenScritto(std::string_view riga)
{
    constexpr std::string_view prima = "tempo impiegato: ";
    constexpr std::string_view dopo = " secondi";
    if (!riga.starts_with(prima) || !riga.ends_with(dopo))
        return false;
    const auto numero = riga.substr(prima.size(), riga.size() - prima.size() - dopo.size());
    const auto virgola = numero.find(',');
    const auto cifre = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    return virgola != std::string_view::npos && cifre(numero.substr(0, virgola))
           && numero.size() - virgola == 3 && cifre(numero.substr(virgola + 1));
}

struct TCasoEstremo {
    std::int32_t numero;  // all six numbers
    std::int32_t obiettivo;
    std::int32_t risultato;
    std::int32_t quantinumeriusati;
};

// Edited games at the limits: six equal numbers, the smallest and largest cards and
// the one whose products leave 32 bits, against the lowest and highest targets.
// Repeated numbers make every order appear many times, so ties between equal
// expressions and the preference for fewer numbers decide most of these; the
// expected value and count are worked out by hand, the text comes from the plain
// transcription of the search.
TEST(Estremi, SearchAndReportAgreeWithThePlainTranscription)
{
    const TCasoEstremo casi[] = {
        {100, 100, 100, 3}, {100, 101, 101, 3}, {100, 500, 500, 5}, {100, 998, 600, 6}, {100, 999, 600, 6},
        {75, 100, 79, 6},   {75, 101, 79, 6},   {75, 500, 450, 6},  {75, 998, 450, 6},  {75, 999, 450, 6},
        {1, 100, 6, 6},     {1, 101, 6, 6},     {1, 500, 6, 6},     {1, 998, 6, 6},     {1, 999, 6, 6},
        {10, 100, 100, 2},  {10, 101, 101, 5},  {10, 500, 500, 6},  {10, 998, 999, 6},  {10, 999, 999, 6},
    };
    for (const auto& caso : casi) {
        const auto gioco = std::to_string(caso.numero) + " x 6 -> " + std::to_string(caso.obiettivo);
        TPartita partita([](std::int32_t) { return 0; });
        ASSERT_TRUE(partita.ImpostaObiettivo(std::to_string(caso.obiettivo))) << gioco;
        for (std::int32_t p = 1; p <= 6; ++p)
            ASSERT_TRUE(partita.ImpostaNumero(p, std::to_string(caso.numero))) << gioco;
        TVistaRighe vista;
        partita.CercaSoluzione(vista, {",", "."});

        std::array<std::int32_t, 6> numeri{};
        numeri.fill(caso.numero);
        const auto atteso = oracolo::Cerca(caso.obiettivo, numeri);
        const auto& trovato = partita.valmigliore();
        EXPECT_EQ(atteso.risultato, caso.risultato) << gioco;
        EXPECT_EQ(atteso.quantinumeriusati, caso.quantinumeriusati) << gioco;
        EXPECT_EQ(trovato.risultato, atteso.risultato) << gioco;
        EXPECT_EQ(trovato.operazione, atteso.operazione) << gioco;
        EXPECT_EQ(trovato.quantinumeriusati, atteso.quantinumeriusati) << gioco;
        EXPECT_EQ(partita.stato(), TStato::risolto) << gioco;

        ASSERT_EQ(vista.righe.size(), 4u) << gioco;
        EXPECT_EQ(vista.righe[0], atteso.risultato == caso.obiettivo ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO")
            << gioco;
        EXPECT_EQ(vista.righe[1], "operazione: " + atteso.operazione) << gioco;
        EXPECT_EQ(vista.righe[2], "usando " + std::to_string(atteso.quantinumeriusati) + " numeri") << gioco;
        EXPECT_TRUE(TempoBenScritto(vista.righe[3])) << gioco << ": " << vista.righe[3];
    }
}

} // namespace
