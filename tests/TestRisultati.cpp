#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "GraficoPunti.h"
#include "Registro.h"
#include "Risultati.h"

namespace {

TPartitaGiocata Partita(TRegole regole, std::int32_t punti, std::optional<std::int64_t> valore)
{
    TPartitaGiocata partita;
    partita.regole = regole;
    partita.obiettivo = 500;
    partita.numeri = {100, 50, 4, 3, 9, 1};
    partita.risposta = valore ? QStringLiteral("100 x 5") : QString();
    partita.valore = valore;
    partita.punti = punti;
    return partita;
}

// The view shows each rule set's figures in its own column and the chart the last
// rounds' points, and catches up with the record on Aggiorna.
TEST(Risultati, ShowsTheRecordPerRuleSet)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 0, std::nullopt)));
    ASSERT_TRUE(registro.Salva(Partita(TRegole::libere, 7, 503)));

    TRisultati risultati(registro);
    risultati.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&risultati));
    const auto testo = [&risultati](const char* nome) {
        const auto* etichetta = risultati.findChild<QLabel*>(QLatin1String(nome));
        EXPECT_NE(etichetta, nullptr) << nome;
        return etichetta ? etichetta->text() : QString();
    };
    const QLocale lingua = risultati.locale();
    EXPECT_EQ(testo("partite_sinistra"), QStringLiteral("2"));
    EXPECT_EQ(testo("puntiMedi_sinistra"), lingua.toString(5.0, 'f', 1));
    EXPECT_EQ(testo("quotaEsatte_sinistra"), QStringLiteral("50%"));
    EXPECT_EQ(testo("serieMassima_sinistra"), QStringLiteral("1"));
    EXPECT_EQ(testo("serieAttuale_sinistra"), QStringLiteral("0"));
    EXPECT_EQ(testo("puntiTotali_libere"), QStringLiteral("7"));
    EXPECT_EQ(testo("quotaEsatte_libere"), QStringLiteral("0%"));
    EXPECT_FALSE(risultati.findChild<QLabel*>(QStringLiteral("Avviso"))->isVisible());
    const auto* grafico = risultati.findChild<TGraficoPunti*>();
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(grafico->Punti(), (std::vector<std::int32_t>{10, 0, 7}));

    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
    risultati.Aggiorna();
    EXPECT_EQ(testo("partite_sinistra"), QStringLiteral("3"));
    EXPECT_EQ(testo("serieAttuale_sinistra"), QStringLiteral("1"));
    EXPECT_EQ(grafico->Punti(), (std::vector<std::int32_t>{10, 0, 7, 10}));
    // The chart keeps room for its rounds at any font size, not a fixed pixel size.
    EXPECT_GE(grafico->height(), grafico->fontMetrics().height() * 5);
}

// While another program holds the record the view answers at once: it keeps the
// figures it read, or shows none, and says why; never zeros that look like an empty
// record.
TEST(Risultati, AnswersWhileTheRecordIsBusy)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
    ASSERT_TRUE(registro.Salva(Partita(TRegole::libere, 7, 503)));

    TRisultati letta(registro);
    const auto Testo = [](const TRisultati& risultati, const char* nome) {
        return risultati.findChild<QLabel*>(QLatin1String(nome))->text();
    };
    ASSERT_EQ(Testo(letta, "partite_sinistra"), QStringLiteral("1"));
    const auto* grafico = letta.findChild<TGraficoPunti*>();

    auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
    QElapsedTimer cronometro;
    cronometro.start();
    letta.Aggiorna();
    TRisultati nuova(registro);
    EXPECT_LT(cronometro.elapsed(), 1000);
    EXPECT_EQ(Testo(letta, "partite_sinistra"), QStringLiteral("1"));
    EXPECT_EQ(Testo(letta, "puntiTotali_libere"), QStringLiteral("7"));
    EXPECT_EQ(grafico->Punti(), (std::vector<std::int32_t>{10, 7}));
    EXPECT_TRUE(Testo(letta, "Avviso").contains(QStringLiteral("occupato da un altro programma")))
        << Testo(letta, "Avviso").toStdString();
    EXPECT_EQ(Testo(nuova, "partite_sinistra"), QStringLiteral("—"));
    EXPECT_TRUE(Testo(nuova, "Avviso").startsWith(QStringLiteral("Le cifre non si possono leggere")));

    blocco.reset();
    nuova.Aggiorna();
    EXPECT_EQ(Testo(nuova, "partite_sinistra"), QStringLiteral("1"));
    EXPECT_TRUE(Testo(nuova, "Avviso").isEmpty());
}

} // namespace
