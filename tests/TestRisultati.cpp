#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "GraficoPunti.h"
#include "Registro.h"
#include "RegistroDiProva.h"
#include "Risultati.h"
#include "RisultatoSfida.h"
#include "RispostaDiProva.h"
#include "TabellaTurni.h"

namespace {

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

// Rows of an old record outside the game count in no figure, and the view says how many.
TEST(Risultati, CountsRowsOutsideTheGame)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        TRegistro registro(cartella.path());
        ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)).salvata);
    }
    {
        TConnessioneGrezza grezza(QDir(cartella.path()).filePath(QStringLiteral("risultati.sqlite")));
        grezza.Esegui(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        grezza.Esegui(QStringLiteral("UPDATE partite SET punti = 'dieci'"));
        grezza.Esegui(QStringLiteral(
            "INSERT INTO partite (quando, regole, secondi, obiettivo, numeri, risposta, valore, punti,"
            " distanza_migliore, migliore, codice) SELECT quando, regole, secondi, 'abc', numeri, risposta,"
            " valore, 10, distanza_migliore, migliore, 'ffffffffffffffffffffffffffffffff' FROM partite"));
    }
    TRegistro registro(cartella.path());
    TRisultati risultati(registro);
    EXPECT_EQ(risultati.findChild<QLabel*>(QStringLiteral("Avviso"))->text(),
              QStringLiteral("2 partite illeggibili non contate."));
    EXPECT_EQ(risultati.findChild<QLabel*>(QStringLiteral("partite_sinistra"))->text(), QStringLiteral("0"));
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
        for (const auto* altro : vuoto->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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

// A round stored at a local time, so that the list's time reads the same in any zone.
TTurnoRegistrato Giocata(const char* quando, TRegole regole, std::int32_t obiettivo,
                         std::array<std::int32_t, 6> numeri, const char* risposta, std::int32_t punti,
                         std::optional<std::int64_t> ms, std::optional<TFine> esito,
                         std::optional<QDate> giorno = std::nullopt)
{
    TTurnoRegistrato partita;
    partita.quando = QDateTime::fromString(QLatin1String(quando), Qt::ISODate);
    partita.quando.setTimeZone(QTimeZone::systemTimeZone());
    partita.regole = regole;
    partita.obiettivo = obiettivo;
    partita.numeri = numeri;
    partita.risposta = QString::fromUtf8(risposta);
    partita.valore = partita.risposta.isEmpty() ? std::nullopt : std::optional<std::int64_t>(obiettivo);
    partita.punti = punti;
    partita.millisecondi = ms;
    partita.esito = esito;
    partita.giorno = giorno;
    return partita;
}

// Four rounds of every kind, stored oldest first: the day's result and a practice
// replay of it, a round under the usual rules, and one from before times and endings
// were kept.
class ElencoRisultati : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella_.isValid());
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const QDate giorno(2026, 3, 14);
        // The last one an exact answer after a hint: 5 points at most.
        TTurnoRegistrato conSuggerimento = Giocata("2026-03-16T07:00:59", TRegole::sinistra, 250,
                                                   {25, 50, 75, 100, 1, 2}, "100 x 2 + 50", 5, std::nullopt,
                                                   std::nullopt);
        conSuggerimento.suggerimenti = 1;
        for (const TTurnoRegistrato& partita : {
                 Giocata("2026-03-14T09:05:10", TRegole::sinistra, 813, {75, 2, 6, 3, 8, 100},
                         "(100 + 2) x 8 - 3", 10, 23456, TFine::consegnata, giorno),
                 Giocata("2026-03-14T09:10:00", TRegole::sinistra, 813, {75, 2, 6, 3, 8, 100}, "", 0, 60000,
                         TFine::scaduta, giorno),
                 Giocata("2026-03-15T18:30:00", TRegole::libere, 500, {100, 50, 4, 3, 9, 1}, "100 x 5 + 3", 7,
                         1234567, TFine::consegnata),
                 conSuggerimento,
             })
            ASSERT_TRUE(registro_.Salva(partita).salvata);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The rows as the list shows them, top to bottom, cells split by " | ".
    static std::vector<QString> Righe(const TTabellaTurni& tabella)
    {
        std::vector<QString> righe;
        for (int r = 0; r < tabella.model()->rowCount(); ++r) {
            QStringList celle;
            for (int c = 0; c < tabella.model()->columnCount(); ++c)
                celle << tabella.model()->index(r, c).data().toString();
            righe.push_back(celle.join(QStringLiteral(" | ")));
        }
        return righe;
    }

    QTemporaryDir cartella_;
    TRegistro registro_{cartella_.path()};
};

// Every round stored, newest first, in the player's words and the region's numbers.
TEST_F(ElencoRisultati, ListsTheRoundsNewestFirst)
{
    TRisultati risultati(registro_);
    const auto* tabella = risultati.findChild<TTabellaTurni*>();
    ASSERT_NE(tabella, nullptr);
    QStringList intestazioni;
    for (int c = 0; c < tabella->model()->columnCount(); ++c)
        intestazioni << tabella->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(intestazioni.join(QStringLiteral(" | ")),
              QStringLiteral("Data e ora | Regole | Obiettivo | Numeri | Risposta | Punti | Suggerimenti | Tempo | Fine | Partita"));
    EXPECT_EQ(Righe(*tabella), (std::vector<QString>{
        QStringLiteral("16/03/2026 07:00 | del gioco | 250 | 25 50 75 100 1 2 | 100 x 2 + 50 | 5 | 1 | — | — | allenamento"),
        QStringLiteral("15/03/2026 18:30 | libere | 500 | 100 50 4 3 9 1 | 100 x 5 + 3 | 7 | 0 | 1.234,5 s | consegnata | allenamento"),
        QStringLiteral("14/03/2026 09:10 | del gioco | 813 | 75 2 6 3 8 100 | — | 0 | 0 | 60,0 s | tempo scaduto | allenamento"),
        QStringLiteral("14/03/2026 09:05 | del gioco | 813 | 75 2 6 3 8 100 | (100 + 2) x 8 - 3 | 10 | 0 | 23,4 s | consegnata | risultato del giorno"),
    }));

    // A round stored later joins at the top when the view reads the record again.
    ASSERT_TRUE(registro_.Salva(Giocata("2026-03-17T12:00:00", TRegole::libere, 999, {1, 2, 3, 4, 5, 6}, "",
                                        0, 4000, TFine::arresa)).salvata);
    risultati.Aggiorna();
    ASSERT_EQ(Righe(*tabella).size(), 5U);
    EXPECT_EQ(Righe(*tabella).front(),
              QStringLiteral("17/03/2026 12:00 | libere | 999 | 1 2 3 4 5 6 | — | 0 | 0 | 4,0 s | abbandonata | allenamento"));
}

// The record gives the newest rounds first and no more than asked.
TEST_F(ElencoRisultati, RecordGivesTheLastRoundsNewestFirst)
{
    const TElencoTurni elenco = registro_.Elenco(3);
    ASSERT_EQ(elenco.problema, TProblema::nessuno);
    ASSERT_EQ(elenco.turni.size(), 3U);
    EXPECT_EQ(elenco.turni[0].turno.obiettivo, 250);
    EXPECT_EQ(elenco.turni[1].turno.obiettivo, 500);
    EXPECT_EQ(elenco.turni[2].turno.risposta, QString());
    EXPECT_FALSE(elenco.turni[2].delGiorno);
    EXPECT_TRUE(registro_.Elenco(4).turni[3].delGiorno);
    EXPECT_TRUE(registro_.Elenco(0).turni.empty());
}

// Sorting by a column orders by the value, not by its text: points and times as
// numbers, a round without a time before any time; a second sort reverses.
TEST_F(ElencoRisultati, SortsByColumnsValues)
{
    TRisultati risultati(registro_);
    auto* tabella = risultati.findChild<TTabellaTurni*>();
    ASSERT_NE(tabella, nullptr);
    const auto Date = [tabella] {
        QStringList date;
        for (int r = 0; r < tabella->model()->rowCount(); ++r)
            date << tabella->model()->index(r, 0).data().toString().left(5) + QLatin1Char(' ')
                    + tabella->model()->index(r, 0).data().toString().right(5);
        return date.join(QStringLiteral(", "));
    };
    const struct {
        int colonna;
        Qt::SortOrder ordine;
        const char* date;
    } casi[] = {
        {5, Qt::AscendingOrder, "14/03 09:10, 16/03 07:00, 15/03 18:30, 14/03 09:05"},
        {5, Qt::DescendingOrder, "14/03 09:05, 15/03 18:30, 16/03 07:00, 14/03 09:10"},
        {6, Qt::DescendingOrder, "16/03 07:00, 14/03 09:05, 15/03 18:30, 14/03 09:10"},
        {7, Qt::AscendingOrder, "16/03 07:00, 14/03 09:05, 14/03 09:10, 15/03 18:30"},
        {0, Qt::AscendingOrder, "14/03 09:05, 14/03 09:10, 15/03 18:30, 16/03 07:00"},
    };
    for (const auto& caso : casi) {
        tabella->sortByColumn(caso.colonna, caso.ordine);
        EXPECT_EQ(Date(), QString::fromUtf8(caso.date))
            << caso.colonna << ' ' << caso.ordine << ": " << Date().toStdString();
    }

    // A click on a header sorts by it.
    risultati.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&risultati));
    risultati.findChild<QTabWidget*>()->setCurrentWidget(tabella);
    const QHeaderView* testata = tabella->horizontalHeader();
    QTest::mouseClick(testata->viewport(), Qt::LeftButton, {},
                      QPoint(testata->sectionViewportPosition(5) + testata->sectionSize(5) / 2, testata->height() / 2));
    EXPECT_EQ(testata->sortIndicatorSection(), 5);
    const QString punti = QStringLiteral("%1 %2 %3 %4").arg(tabella->model()->index(0, 5).data().toString(),
        tabella->model()->index(1, 5).data().toString(), tabella->model()->index(2, 5).data().toString(),
        tabella->model()->index(3, 5).data().toString());
    EXPECT_TRUE(punti == QStringLiteral("0 5 7 10") || punti == QStringLiteral("10 7 5 0")) << punti.toStdString();
}

// Ctrl+C puts the selected rows on the clipboard as a spreadsheet pastes them, in the
// order shown.
TEST_F(ElencoRisultati, CopiesTheSelectedRows)
{
    TRisultati risultati(registro_);
    auto* tabella = risultati.findChild<TTabellaTurni*>();
    ASSERT_NE(tabella, nullptr);
    risultati.findChild<QTabWidget*>()->setCurrentWidget(tabella);
    risultati.show();
    risultati.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&risultati));
    tabella->setFocus();
    QGuiApplication::clipboard()->clear();
    tabella->selectRow(3);
    tabella->selectionModel()->select(tabella->model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(tabella, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("15/03/2026 18:30\tlibere\t500\t100 50 4 3 9 1\t100 x 5 + 3\t7\t0\t1.234,5 s\tconsegnata\tallenamento\n"
                             "14/03/2026 09:05\tdel gioco\t813\t75 2 6 3 8 100\t(100 + 2) x 8 - 3\t10\t0\t23,4 s\tconsegnata\trisultato del giorno\n"));
}

// Each rule set's panel holds its own rounds in the order played, whatever the other's:
// rounds played in turns are never paired by their place.
TEST(Risultati, ChartsEachRuleSetOnItsOwn)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    for (const auto& [regole, punti] : std::initializer_list<std::pair<TRegole, std::int32_t>>{
             {TRegole::sinistra, 10}, {TRegole::libere, 7}, {TRegole::libere, 5}, {TRegole::sinistra, 0},
             {TRegole::libere, 10}})
        ASSERT_TRUE(registro.Salva(Partita(regole, punti, std::nullopt)).salvata);

    TRisultati risultati(registro);
    risultati.resize(700, 640);
    risultati.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&risultati));
    auto* grafico = risultati.findChild<TGraficoPunti*>();
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(grafico->Punti(TRegole::sinistra), (std::vector<std::int32_t>{10, 0}));
    EXPECT_EQ(grafico->Punti(TRegole::libere), (std::vector<std::int32_t>{7, 5, 10}));
    EXPECT_EQ(grafico->accessibleDescription(),
              QStringLiteral("Regole del gioco, dalla meno recente: 10, 0; Regole libere, dalla meno recente: 7, 5, 10"));

    // In the picture: each colour's bars on a band of their own, one above the other,
    // as many as that rule set's rounds, counted from the left.
    const QImage immagine = grafico->grab().toImage();
    const auto Barre = [&immagine](TRegole regole, int& alto, int& basso) {
        const QRgb colore = TGraficoPunti::ColoreSerie(regole).rgb();
        alto = immagine.height();
        basso = -1;
        for (int y = 0; y < immagine.height(); ++y) {
            for (int x = 0; x < immagine.width(); ++x) {
                if (immagine.pixel(x, y) == colore) {
                    alto = std::min(alto, y);
                    basso = std::max(basso, y);
                }
            }
        }
        // Runs of the colour along the bars' foot.
        int barre = 0;
        bool dentro = false;
        for (int x = 0; x < immagine.width(); ++x) {
            const bool qui = immagine.pixel(x, basso) == colore;
            barre += qui && !dentro;
            dentro = qui;
        }
        return barre;
    };
    int altoSinistra = 0, bassoSinistra = 0, altoLibere = 0, bassoLibere = 0;
    EXPECT_EQ(Barre(TRegole::sinistra, altoSinistra, bassoSinistra), 2);
    EXPECT_EQ(Barre(TRegole::libere, altoLibere, bassoLibere), 3);
    EXPECT_LT(bassoSinistra, altoLibere);
}

// Opened from a window, the view is its child window and opens over its middle, kept
// on the screen where the window is near an edge.
TEST(Risultati, OpensCentredOverItsWindow)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QRect finestra;
        QPoint atteso;   // the view's top left, 400 × 300
    } casi[] = {
        {QRect(schermo.topLeft() + QPoint(100, 60), QSize(500, 400)), schermo.topLeft() + QPoint(150, 110)},
        {QRect(schermo.topLeft() + QPoint(20, 10), QSize(200, 100)), schermo.topLeft()},
    };
    for (const auto& caso : casi) {
        QWidget allenamento;
        allenamento.setGeometry(caso.finestra);
        allenamento.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&allenamento));
        // As the trainer makes it.
        auto* risultati = new TRisultati(registro);
        risultati->setParent(&allenamento, risultati->windowFlags() | Qt::Window);
        risultati->resize(400, 300);
        risultati->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(risultati));
        EXPECT_TRUE(risultati->isWindow());
        EXPECT_EQ(risultati->parentWidget(), &allenamento);
        EXPECT_EQ(risultati->frameGeometry().topLeft(), caso.atteso);
    }
}

// A match for a room of giocati rounds out of 3, started at inizio (local time),
// won by vincitore over Anna.
TRisultatoSfida SfidaGiocata(const char* codice, const char* inizio, std::int32_t giocati, const char* vincitore)
{
    TRisultatoSfida sfida;
    sfida.codice = codice;
    sfida.inizio = std::chrono::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{
        QDateTime(QDate::fromString(QLatin1String(inizio).left(10), Qt::ISODate),
                  QTime::fromString(QLatin1String(inizio).mid(11), Qt::ISODate))
            .toMSecsSinceEpoch()}};
    sfida.impostazioni.turni = 3;
    sfida.impostazioni.regole = TRegole::libere;
    for (std::int32_t n = 1; n <= giocati; ++n) {
        TTurnoSfida turno;
        turno.numero = n;
        turno.gioco = {813, {75, 2, 6, 3, 8, 100}};
        turno.risposte = {RispostaDiProva(vincitore, "813", 813, 0, 10, 10'000, true),
                          RispostaDiProva("Anna", "", {}, {}, 0, 30'000, false)};
        sfida.turni.push_back(turno);
    }
    sfida.classifica = {{1, vincitore, 10 * giocati, 10'000LL * giocati}, {2, "Anna", 0, 0}};
    sfida.completa = giocati == 3;
    return sfida;
}

// The cells of a table as shown, rows top to bottom, cells split by " | ".
std::vector<QString> Celle(const QTableWidget& tabella)
{
    std::vector<QString> righe;
    for (int r = 0; r < tabella.rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < tabella.columnCount(); ++c)
            celle << (tabella.item(r, c) ? tabella.item(r, c)->text() : QString());
        righe.push_back(celle.join(QStringLiteral(" | ")));
    }
    return righe;
}

// The matches hosted are listed newest first on a page of their own, the selected
// one's standing under them; a name with markup shows its characters; a record opened
// read-only lists them too, and the selection stays on its match as the list grows.
TEST(Risultati, ListsTheMatchesAndTheirStanding)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        TRegistro registro(cartella.path());
        ASSERT_TRUE(registro.SalvaSfida(SfidaGiocata("AAAAAA", "2026-03-14T09:05:00", 3, "<b>Zoe</b>")));
        ASSERT_TRUE(registro.SalvaSfida(SfidaGiocata("BBBBBB", "2026-03-15T18:30:00", 2, "Bruno")));
    }
    TRegistro registro(cartella.path(), TRegistro::TModo::solaLettura);
    TRisultati risultati(registro);
    const auto* elenco = risultati.findChild<QTableWidget*>(QStringLiteral("ElencoSfide"));
    const auto* classifica = risultati.findChild<QTableWidget*>(QStringLiteral("ClassificaSfida"));
    ASSERT_NE(elenco, nullptr);
    ASSERT_NE(classifica, nullptr);
    EXPECT_TRUE(risultati.findChild<QLabel*>(QStringLiteral("VuotoSfide"))->isHidden());
    EXPECT_EQ(Celle(*elenco), (std::vector<QString>{
                                  "15/03/2026 18:30 | libere | 2 di 3, interrotta | 2 | Bruno",
                                  "14/03/2026 09:05 | libere | 3 | 2 | <b>Zoe</b>",
                              }));
    EXPECT_EQ(Celle(*classifica), (std::vector<QString>{"1 | Bruno | 20 | 20,0 s", "2 | Anna | 0 | —"}));

    auto* scelta = const_cast<QTableWidget*>(elenco);
    scelta->selectRow(1);
    EXPECT_EQ(Celle(*classifica), (std::vector<QString>{"1 | <b>Zoe</b> | 30 | 30,0 s", "2 | Anna | 0 | —"}));
    EXPECT_EQ(risultati.findChild<QLabel*>(QStringLiteral("TitoloClassifica"))->textFormat(), Qt::PlainText);

    {
        TRegistro scrittura(cartella.path());
        ASSERT_TRUE(scrittura.SalvaSfida(SfidaGiocata("CCCCCC", "2026-03-16T07:00:00", 1, "Carla")));
    }
    risultati.Aggiorna();
    ASSERT_EQ(elenco->rowCount(), 3);
    EXPECT_EQ(elenco->currentRow(), 2);
    EXPECT_EQ(Celle(*classifica).front(), QStringLiteral("1 | <b>Zoe</b> | 30 | 30,0 s"));
    QLocale::setDefault(QLocale::c());
}

// Before any match the page says where matches come from.
TEST(Risultati, SaysNoMatchIsStored)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    TRisultati risultati(registro);
    EXPECT_FALSE(risultati.findChild<QLabel*>(QStringLiteral("VuotoSfide"))->isHidden());
    EXPECT_EQ(risultati.findChild<QTableWidget*>(QStringLiteral("ElencoSfide"))->rowCount(), 0);
}

} // namespace
