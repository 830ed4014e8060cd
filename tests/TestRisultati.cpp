#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "GraficoPunti.h"
#include "Registro.h"
#include "Risultati.h"

namespace {

TTurnoRegistrato Partita(TRegole regole, std::int32_t punti, std::optional<std::int64_t> valore)
{
    TTurnoRegistrato partita;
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
    EXPECT_EQ(testo("partite_sinistra"), QStringLiteral("2"));
    EXPECT_EQ(testo("puntiMedi_sinistra").size(), 3);  // 5 and a tenth, in the region's form
    EXPECT_EQ(testo("quotaEsatte_sinistra"), QStringLiteral("50%"));
    EXPECT_EQ(testo("serieMassima_sinistra"), QStringLiteral("1"));
    EXPECT_EQ(testo("serieAttuale_sinistra"), QStringLiteral("0"));
    EXPECT_EQ(testo("puntiTotali_libere"), QStringLiteral("7"));
    EXPECT_EQ(testo("quotaEsatte_libere"), QStringLiteral("0%"));
    EXPECT_FALSE(risultati.findChild<QLabel*>(QStringLiteral("Avviso"))->isVisible());
    const auto* grafico = risultati.findChild<TGraficoPunti*>();
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(grafico->Punti(TRegole::sinistra), (std::vector<std::int32_t>{10, 0}));
    EXPECT_EQ(grafico->Punti(TRegole::libere), (std::vector<std::int32_t>{7}));

    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
    risultati.Aggiorna();
    EXPECT_EQ(testo("partite_sinistra"), QStringLiteral("3"));
    EXPECT_EQ(testo("serieAttuale_sinistra"), QStringLiteral("1"));
    EXPECT_EQ(grafico->Punti(TRegole::sinistra), (std::vector<std::int32_t>{10, 0, 10}));
    EXPECT_EQ(grafico->Punti(TRegole::libere), (std::vector<std::int32_t>{7}));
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
    EXPECT_EQ(grafico->Punti(TRegole::sinistra), (std::vector<std::int32_t>{10}));
    EXPECT_EQ(grafico->Punti(TRegole::libere), (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(Testo(letta, "Avviso").contains(QStringLiteral("occupato da un altro programma")))
        << Testo(letta, "Avviso").toStdString();
    EXPECT_EQ(Testo(nuova, "partite_sinistra"), QStringLiteral("—"));
    EXPECT_TRUE(Testo(nuova, "Avviso").startsWith(QStringLiteral("Le cifre non si possono leggere")));

    blocco.reset();
    nuova.Aggiorna();
    EXPECT_EQ(Testo(nuova, "partite_sinistra"), QStringLiteral("1"));
    EXPECT_TRUE(Testo(nuova, "Avviso").isEmpty());
}

// The mean time of exact answers in seconds, each rule set its own; the days'
// results once for the player, counted over both rule sets.
TEST(Risultati, ShowsTimesAndDays)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const QDate oggi = QDate::currentDate();
    const auto Giocata = [](TRegole regole, std::int32_t punti, std::int64_t ms, std::optional<QDate> giorno) {
        TTurnoRegistrato partita = Partita(regole, punti, punti == 10 ? 500 : 503);
        partita.millisecondi = ms;
        partita.giorno = giorno;
        return partita;
    };
    for (const TTurnoRegistrato& partita : {
             Giocata(TRegole::sinistra, 10, 20000, oggi.addDays(-5)),
             Giocata(TRegole::sinistra, 10, 27000, oggi.addDays(-2)),
             Giocata(TRegole::libere, 7, 9000, oggi.addDays(-1)),   // not exact: no mean time
             Giocata(TRegole::sinistra, 0, 4000, oggi),
             Giocata(TRegole::sinistra, 10, 99000, oggi),           // practice: no day of its own
         })
        ASSERT_TRUE(registro.Salva(partita).salvata);

    // The region's separators, and the mean time (48,666 s) cut to tenths as a round's time is.
    const struct {
        QLocale regione;
        QString puntiMedi;
        QString tempo;
    } regioni[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("7,5"), QStringLiteral("48,6 s")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("7.5"), QStringLiteral("48.6 s")},
    };
    for (const auto& regione : regioni) {
        QLocale::setDefault(regione.regione);
        TRisultati risultati(registro);
        const auto Testo = [&risultati](const char* nome) {
            return risultati.findChild<QLabel*>(QLatin1String(nome))->text();
        };
        EXPECT_EQ(Testo("puntiMedi_sinistra"), regione.puntiMedi);
        EXPECT_EQ(Testo("tempoEsatte_sinistra"), regione.tempo);
        EXPECT_EQ(Testo("tempoEsatte_libere"), QStringLiteral("—"));
    }
    QLocale::setDefault(QLocale::c());
    TRisultati risultati(registro);
    const auto Testo = [&risultati](const char* nome) {
        return risultati.findChild<QLabel*>(QLatin1String(nome))->text();
    };
    EXPECT_EQ(Testo("Giorni"), QStringLiteral("Partite del giorno: 4 giorni, di fila 3 (il massimo 3)"));
}

// Each figure sits just right of its label, at the default size, in a wide window
// and in the smallest one; nothing in the view is cut.
TEST(Risultati, KeepsEachFigureBesideItsLabel)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));

    TRisultati risultati(registro);
    risultati.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&risultati));
    const int vicino = 3 * risultati.fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // Where the first figure sits at the default size: a wider window must not move it
    // away from its label.
    const int posto = risultati.findChild<QLabel*>(QStringLiteral("partite_sinistra"))->geometry().left();
    for (const QSize misura : {risultati.size(), QSize(1600, 900), risultati.minimumSizeHint()}) {
        risultati.resize(misura);
        QCoreApplication::processEvents();
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(risultati.width()).arg(risultati.height()).toStdString());
        for (const char* nome : {"partite", "tempoEsatte", "serieMassima"}) {
            const auto* sinistra = risultati.findChild<QLabel*>(QLatin1String(nome) + QLatin1String("_sinistra"));
            const auto* libere = risultati.findChild<QLabel*>(QLatin1String(nome) + QLatin1String("_libere"));
            const auto* etichetta = risultati.findChild<QLabel*>(QLatin1String(nome) + QLatin1String("_etichetta"));
            ASSERT_NE(etichetta, nullptr) << nome;
            EXPECT_EQ(etichetta->geometry().center().y(), sinistra->geometry().center().y()) << nome;
            const int distanza = sinistra->geometry().left() - etichetta->geometry().right();
            EXPECT_GT(distanza, 0) << nome;
            EXPECT_EQ(sinistra->geometry().left(), posto) << nome;
            EXPECT_LT(distanza, vicino) << nome;
            EXPECT_GT(libere->geometry().left(), sinistra->geometry().right()) << nome;
            EXPECT_LT(libere->geometry().left() - sinistra->geometry().right(), vicino) << nome;
        }
        for (const auto* parte : risultati.findChildren<QWidget*>()) {
            if (!parte->isVisible())
                continue;
            EXPECT_TRUE(risultati.rect().contains(parte->geometry())) << parte->objectName().toStdString();
            EXPECT_GE(parte->width(), parte->minimumSizeHint().width()) << parte->objectName().toStdString();
            EXPECT_GE(parte->height(), parte->minimumSizeHint().height()) << parte->objectName().toStdString();
        }
    }
}

// A record with no rounds says so in a sentence of its own in place of the chart,
// over nothing; the chart returns with the first round.
TEST(Risultati, SaysARecordIsEmptyOverNothing)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    TRisultati risultati(registro);
    risultati.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&risultati));
    const auto* vuoto = risultati.findChild<QLabel*>(QStringLiteral("Vuoto"));
    const auto* grafico = risultati.findChild<TGraficoPunti*>();
    ASSERT_TRUE(vuoto->isVisible());
    EXPECT_TRUE(vuoto->text().startsWith(QStringLiteral("Nessuna partita registrata: ")));
    EXPECT_FALSE(grafico->isVisible());
    for (const QSize misura : {risultati.size(), risultati.minimumSizeHint()}) {
        risultati.resize(misura);
        QCoreApplication::processEvents();
        for (const auto* altro : risultati.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (altro != vuoto && altro->isVisible()) {
                EXPECT_FALSE(altro->geometry().intersects(vuoto->geometry())) << altro->objectName().toStdString();
            }
        }
    }

    ASSERT_TRUE(registro.Salva(Partita(TRegole::libere, 7, 503)));
    risultati.Aggiorna();
    EXPECT_FALSE(vuoto->isVisible());
    EXPECT_TRUE(grafico->isVisible());
}

// Esc and Ctrl+W close the view, as any window of the program closes.
TEST(Risultati, ClosesFromTheKeyboard)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    for (const QKeyCombination tasto : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        SCOPED_TRACE(QKeySequence(tasto).toString().toStdString());
        TRisultati risultati(registro);
        risultati.show();
        risultati.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&risultati));
        QTest::keyClick(&risultati, tasto.key(), tasto.keyboardModifiers());
        EXPECT_FALSE(risultati.isVisible());
    }
}

} // namespace
