#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include "Allenamento.h"
#include "AllenamentoDiProva.h"
#include "BloccoRegistro.h"
#include "DataCivile.h"
#include "Esci.h"
#include "Giorno.h"
#include "Mappa.h"
#include "Registro.h"
#include "Risponditore.h"
#include "Risultati.h"
#include "Unit5.h"

namespace {

// A round from the keyboard: the focus starts in the answer field, the running value
// and the yellow numbers follow the typing, Enter submits; the round is in the record
// and the result shows the points and the solve run's best answer.
TEST_F(Allenamento, TypedAnswerIsReadAsTypedAndSubmittedWithEnter)
{
    finestra->Gioca(esempio);
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
    EXPECT_EQ(Controllo<QLabel>("PanelTarget")->text(), QStringLiteral("813"));
    EXPECT_EQ(Tempo(), QStringLiteral("0:30"));
    EXPECT_EQ(Gialli(), std::vector<bool>(6, false));

    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2"));
    EXPECT_EQ(Lettura(), QStringLiteral("= 102"));
    EXPECT_EQ(Gialli(), (std::vector<bool>{false, true, false, false, false, true}));
    QTest::keyClicks(Risposta(), QStringLiteral(" x"));
    EXPECT_FALSE(Lettura().startsWith(QLatin1Char('='))) << Lettura().toStdString();  // a number is missing
    QTest::keyClicks(Risposta(), QStringLiteral(" 8 - 3"));
    EXPECT_EQ(Lettura(), QStringLiteral("= 813"));
    EXPECT_EQ(Gialli(), (std::vector<bool>{false, true, false, true, true, true}));

    adesso += 12'300;
    finestra->Scandisci();
    EXPECT_EQ(Tempo(), QStringLiteral("0:18"));
    QTest::keyClick(Risposta(), Qt::Key_Return);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    const QString esito = Esito();
    EXPECT_TRUE(esito.contains(QStringLiteral("La tua risposta: 100 + 2 × 8 − 3 = 813, distanza 0: 10 punti.")))
        << esito.toStdString();
    EXPECT_EQ(esito, QStringLiteral("La tua risposta: 100 + 2 × 8 − 3 = 813, distanza 0: 10 punti.\n"
                                    "La risposta migliore, da sinistra a destra:\n"
                                    "Passaggio 1 di 3: 100 + 2 = 102\n"
                                    "Passaggio 2 di 3: 102 × 8 = 816\n"
                                    "Passaggio 3 di 3: 816 − 3 = 813\n"
                                    "La tua risposta arriva vicino quanto la migliore.\n"
                                    "Soluzioni distinte che arrivano a 813: 11."));
    // The solve run's own report stays in the main window and the terminal.
    for (const char* suo : {"TROVATO", "operazione:", "usando", "tempo impiegato"})
        EXPECT_FALSE(esito.contains(QString::fromLatin1(suo))) << suo;
    EXPECT_EQ(Banner(), QStringLiteral("Obiettivo raggiunto! 10 punti in 12,3 s.\nEsatto: 10 punti!"));

    EXPECT_EQ(registro.UltimiPunti(), std::vector<std::int32_t>{10});
    const TRiepilogo riepilogo = registro.Riepilogo(TRegole::sinistra);
    EXPECT_EQ(riepilogo.partite, 1);
    EXPECT_EQ(riepilogo.comeMigliore, 1);
}

// An answer as close as any could come is said so first and never shows red, though
// its points stay 0: from 8 9 1 9 8 1 nothing comes nearer to 324 than 306. An answer
// the best beats, on the same game, still does.
TEST_F(Allenamento, TheBestPossibleAnswerIsNeverRed)
{
    const QColor rosso(0xb7, 0x1c, 0x1c);
    const struct {
        const char* risposta;
        const char* inizio;
        bool inRosso;
    } casi[] = {
        {"1 + 1 x 9 + 8 + 8 x 9", "La migliore possibile!\nDistanza 18: 0 punti in 5,0 s.\n", false},
        {"9 x 8 x 1 x 1 x 9", "Distanza 324: 0 punti in 5,0 s.\n", true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.risposta);
        finestra->Gioca(TGioco{324, {8, 9, 1, 9, 8, 1}});
        QTest::keyClicks(Risposta(), QString::fromLatin1(caso.risposta));
        adesso += 5'000;
        QTest::keyClick(Risposta(), Qt::Key_Return);
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        EXPECT_TRUE(Banner().startsWith(QString::fromUtf8(caso.inizio))) << Banner().toStdString();
        EXPECT_EQ(Controllo<QLabel>("LBanner")->palette().color(QPalette::Window) == rosso, caso.inRosso);
    }
    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{0, 0}));
}

// With nothing chosen, a dealt round's target is one its numbers reach under its rules.
TEST_F(Allenamento, ADealtRoundReachesItsTargetByDefault)
{
    EXPECT_TRUE(Controllo<QCheckBox>("CRaggiungibili")->isChecked());
    for (int volta = 0; volta < 5; ++volta) {
        finestra->NuovoTurno();
        const TTurno& turno = finestra->turno();
        ASSERT_EQ(turno.fase(), TFase::inCorso);
        const auto raggiunti = ObiettiviRaggiunti(turno.gioco().numeri, turno.regole());
        EXPECT_TRUE(std::ranges::binary_search(raggiunti, turno.gioco().obiettivo)) << turno.gioco().obiettivo;
        QTest::mouseClick(Controllo<QPushButton>("PArrenditi"), Qt::LeftButton);
        ASSERT_EQ(turno.fase(), TFase::finita);
    }
}

struct TCasoScadenza {
    const char* testo;
    const char* banner;
    const char* esito;
    std::int32_t punti;
};

// When the time runs out, the typed text counts if it is a valid answer, otherwise the
// round has no answer; the banner says why it earns nothing.
TEST_F(Allenamento, TimeoutSubmitsOnlyAValidTypedAnswer)
{
    const TCasoScadenza casi[] = {
        {"100 x 8", "Tempo scaduto. Vale la risposta scritta.\nA 13 dall'obiettivo: 0 punti. "
                    "I punti arrivano solo fino a 10 di distanza.",
         "La tua risposta: 100 × 8 = 800, distanza 13: 0 punti.", 0},
        {"100 x 8 +", "Tempo scaduto.\n«100 × 8 +» non vale come risposta. Manca un numero dopo «+». 0 punti.",
         "Nessuna risposta: 0 punti.", 0},
        {"100 x 100", "Tempo scaduto.\n«100 × 100» non vale come risposta. Il numero 100 è usato più volte di "
                      "quante compare tra i sei. 0 punti.",
         "Nessuna risposta: 0 punti.", 0},
        {"", "Tempo scaduto.\nNessuna risposta scritta: 0 punti.", "Nessuna risposta: 0 punti.", 0},
        {"100 x 8 + 6 = 806", "Tempo scaduto. Vale la risposta scritta.\nA 7 dall'obiettivo: 5 punti.",
         "La tua risposta: 100 × 8 + 6 = 806, distanza 7: 5 punti.", 5},
        {"100 x 8 + 6", "Tempo scaduto. Vale la risposta scritta.\nA 7 dall'obiettivo: 5 punti.",
         "La tua risposta: 100 × 8 + 6 = 806, distanza 7: 5 punti.", 5},
    };
    std::vector<std::int32_t> punti;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo);
        finestra->Gioca(esempio);
        QTest::keyClicks(Risposta(), QString::fromUtf8(caso.testo));
        adesso += 29'999;
        finestra->Scandisci();
        EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
        EXPECT_EQ(Tempo(), QStringLiteral("0:01"));
        adesso += 1;
        finestra->Scandisci();
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        EXPECT_EQ(Banner().toStdString(), caso.banner);
        EXPECT_TRUE(Esito().startsWith(QString::fromUtf8(caso.esito))) << Esito().toStdString();
        punti.push_back(caso.punti);
    }
    EXPECT_EQ(registro.UltimiPunti(), punti);
}

// Escape gives up: no answer, no points, the best answer shown, the round recorded.
TEST_F(Allenamento, EscapeGivesUp)
{
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2 x 8 - 3"));
    Arrenditi();
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(Banner(), QStringLiteral("Partita abbandonata dopo 0,0 s.\nNessuna risposta: 0 punti."));
    EXPECT_TRUE(Esito().startsWith(QStringLiteral("Nessuna risposta: 0 punti.")));
    EXPECT_TRUE(Esito().contains(QStringLiteral("La risposta migliore arriva più vicino: distanza 0.")));
    EXPECT_EQ(registro.UltimiPunti(), std::vector<std::int32_t>{0});
}

// Ctrl+N draws and starts a round with the focus in the answer field; the rules and the
// clock chosen are those of the next window too.
TEST_F(Allenamento, CtrlNStartsARoundUnderTheRememberedChoices)
{
    auto* regole = Controllo<QComboBox>("CRegole");
    auto* tempo = Controllo<QComboBox>("CTempo");
    EXPECT_EQ(regole->currentText(), QStringLiteral("da sinistra a destra"));
    EXPECT_EQ(tempo->currentText(), QStringLiteral("30 s"));
    tempo->setCurrentIndex(tempo->findText(QStringLiteral("nessuno")));
    regole->setCurrentIndex(regole->findText(QStringLiteral("libere")));

    QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_EQ(finestra->turno().regole(), TRegole::libere);
    EXPECT_EQ(finestra->turno().secondi(), 0);
    EXPECT_EQ(Tempo(), QStringLiteral("—"));
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
    EXPECT_EQ(Controllo<QLabel>("PanelTarget")->text(), QString::number(finestra->turno().gioco().obiettivo));

    TAllenamento seconda(registro);
    EXPECT_EQ(seconda.findChild<QComboBox*>(QStringLiteral("CRegole"))->currentText(), QStringLiteral("libere"));
    EXPECT_EQ(seconda.findChild<QComboBox*>(QStringLiteral("CTempo"))->currentText(), QStringLiteral("nessuno"));
}

// Each way a round ends is stored with the player's time on the round's clock: a
// time-out lasts the clock, however late the tick that noticed it.
TEST_F(Allenamento, StoresHowEachRoundEndedAndItsTime)
{
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("(100 + 2) x 8 - 3"));
    adesso += 12'345;
    QTest::keyClick(Risposta(), Qt::Key_Return);
    finestra->Gioca(esempio);
    adesso += 31'000;
    finestra->Scandisci();
    finestra->Gioca(esempio);
    adesso += 5'000;
    Arrenditi();
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);

    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT millisecondi, esito FROM partite ORDER BY id")),
              (QStringList{QStringLiteral("12345 consegnata"), QStringLiteral("30000 scaduta"),
                           QStringLiteral("5000 arresa")}));
}

// "Risultati" and Ctrl+R open one results view beside the trainer, brought forward when
// asked again, and a round stored while it is open shows in it at once.
TEST_F(Allenamento, ResultsOpenOnceAndShowEachRoundStored)
{
    QTest::keyClick(finestra.get(), Qt::Key_R, Qt::ControlModifier);
    Scegli("ARisultati");
    const auto viste = finestra->findChildren<TRisultati*>();
    ASSERT_EQ(viste.size(), 1);
    EXPECT_TRUE(viste.front()->isVisible());
    const auto* partite = viste.front()->findChild<QLabel*>(QStringLiteral("partite_sinistra"));
    ASSERT_NE(partite, nullptr);
    EXPECT_NE(partite->text(), QStringLiteral("1"));

    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("(100 + 2) x 8 - 3"));
    QTest::keyClick(Risposta(), Qt::Key_Return);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(partite->text(), QStringLiteral("1"));
}

// A round submitted while another program holds the record: the window answers at
// once, says the round waits and why, and stores it by itself once the lock goes.
TEST_F(Allenamento, ARoundWaitsForABusyRecordAndIsStoredAfter)
{
    auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("(100 + 2) x 8 - 3"));
    QElapsedTimer cronometro;
    cronometro.start();
    QTest::keyClick(Risposta(), Qt::Key_Return);
    EXPECT_LT(cronometro.elapsed(), 1000);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(Controllo<QLabel>("LStato")->text(),
              QStringLiteral("1 partita in attesa di essere registrata: "
                             "il registro dei risultati è occupato da un altro programma."));
    EXPECT_EQ(registro.InAttesa(), 1u);

    blocco.reset();
    EXPECT_TRUE(QTest::qWaitFor([this] { return registro.InAttesa() == 0; }, 10'000));
    EXPECT_EQ(registro.UltimiPunti(), std::vector<std::int32_t>{10});
    EXPECT_TRUE(Controllo<QLabel>("LStato")->text().isEmpty()) << Controllo<QLabel>("LStato")->text().toStdString();
}

struct TCasoLungo {
    const char* nome;
    TGioco gioco;
    const char* regole;
    const char* testo;  // typed when the clock runs out
};

// The longest results (a time-out with an answer typed; a six-number best answer with
// its working) show whole at the window's default size: no scroll bar, no line cut.
TEST_F(Allenamento, LongestResultsShowWholeAtTheDefaultSize)
{
    const TCasoLungo casi[] = {
        {"vicina, sei numeri, gioco", {999, {1, 1, 2, 2, 3, 4}}, "da sinistra a destra", "1 + 1 x 4 x 2 x 2 x 3 = 96"},
        {"vicina, sei numeri, libere", {999, {1, 1, 2, 2, 3, 4}}, "libere", "4 x (2 + 1) x (2 + 1) x 3 = 108"},
        {"esatta, sei numeri, gioco", {863, {4, 6, 7, 9, 25, 75}}, "da sinistra a destra", "75 + 25 - 4 x 9 + 6"},
        {"esatta, sei numeri, libere", {863, {4, 6, 7, 9, 25, 75}}, "libere", "75 x 9 + (25 + 7) x 6"},
    };
    const QSize predefinita = finestra->size();
    auto* esito = Controllo<QPlainTextEdit>("MEsito");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto* regole = Controllo<QComboBox>("CRegole");
        regole->setCurrentIndex(regole->findText(QString::fromLatin1(caso.regole)));
        finestra->Gioca(caso.gioco);
        QTest::keyClicks(Risposta(), QString::fromLatin1(caso.testo));
        adesso += 30'000;
        finestra->Scandisci();
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        ASSERT_TRUE(finestra->turno().risultato().valore.has_value());
        QApplication::processEvents();
        EXPECT_EQ(finestra->size(), predefinita);
        EXPECT_EQ(esito->verticalScrollBar()->maximum(), 0) << Esito().toStdString();
        EXPECT_FALSE(esito->verticalScrollBar()->isVisible());
        EXPECT_FALSE(esito->horizontalScrollBar()->isVisible());
    }
}

// Once a round is over, typing, Space and Enter change nothing, wherever the round ended
// (the answer field, a click on "Consegna"); only Ctrl+N starts the next.
TEST_F(Allenamento, KeysAfterARoundDoNotStartAnother)
{
    const auto Tasti = [] {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QStringLiteral("100 + 2"));
        QTest::keyClick(fuoco, Qt::Key_Space);
        QTest::keyClick(fuoco, Qt::Key_Return);
        QTest::keyClick(fuoco, Qt::Key_Enter);
        QTest::keyClick(fuoco, Qt::Key_Escape);
    };
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2 x 8 - 3"));
    QTest::keyClick(Risposta(), Qt::Key_Return);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    const QString esito = Esito();
    Tasti();
    EXPECT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(Esito(), esito);

    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("100 x 8"));
    QTest::mouseClick(Controllo<QPushButton>("PConsegna"), Qt::LeftButton);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    const QString vicina = Esito();
    Tasti();
    EXPECT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(Esito(), vicina);
    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{10, 0}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
}

// The trainer opened with no game keeps the first keys where they change nothing and
// says how to start; Ctrl+W closes it.
TEST_F(Allenamento, IdleTrainerSaysHowToStartAndCtrlWCloses)
{
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2 "));
    QTest::keyClick(Risposta(), Qt::Key_Return);
    EXPECT_EQ(finestra->turno().fase(), TFase::nessuna);
    EXPECT_EQ(Lettura(), QStringLiteral("Premi Ctrl+N per una nuova partita."));
    EXPECT_NE(Risposta()->placeholderText(), QStringLiteral("per esempio (100 + 2) x 8 - 3"));
    EXPECT_FALSE(Risposta()->placeholderText().contains(QStringLiteral("(100 + 2) x 8 - 3")));
    QTest::keyClick(Risposta(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(finestra->isVisible());
}

// Ctrl+Q asks every window to close, as its close button would; one that refuses stays
// and keeps the program running.
TEST_F(Allenamento, CtrlQClosesEveryWindowThatAgrees)
{
    class TOstinata : public QWidget {
    protected:
        void closeEvent(QCloseEvent* evento) override { evento->ignore(); }
    };
    TEsci esci;
    qApp->installEventFilter(&esci);
    QWidget altra;
    altra.show();
    QTest::keyClick(Risposta(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_FALSE(altra.isVisible());

    TOstinata ostinata;
    ostinata.show();
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    QTest::keyClick(Risposta(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ostinata.isVisible());
    qApp->removeEventFilter(&esci);
}

// "Numeri grandi": the choice draws the next rounds with that many of 25, 50, 75, 100,
// is stored with each round, and is the next window's choice too.
TEST_F(Allenamento, DrawsWithTheChosenCountOfLargeNumbers)
{
    auto* grandi = Controllo<QComboBox>("CGrandi");
    EXPECT_EQ(grandi->currentText(), QStringLiteral("a caso"));
    for (std::int32_t n = 0; n <= 4; ++n) {
        grandi->setCurrentIndex(grandi->findText(QString::number(n)));
        QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
        const auto& numeri = finestra->turno().gioco().numeri;
        EXPECT_EQ(std::count_if(numeri.begin(), numeri.end(), [](std::int32_t x) { return x > 10; }), n);
        Arrenditi();
    }
    TAllenamento seconda(registro);
    EXPECT_EQ(seconda.findChild<QComboBox*>(QStringLiteral("CGrandi"))->currentText(), QStringLiteral("4"));
    finestra->ScegliGrandi(std::nullopt);
    EXPECT_EQ(grandi->currentText(), QStringLiteral("a caso"));
    QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(finestra->turno().grandi(), std::nullopt);
    Arrenditi();

    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT IFNULL(grandi, 'caso') FROM partite ORDER BY id")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("caso")}));
}

// The game of the day: its ready card shows which game, under which rules and clock,
// with no number on the board and nothing started; "Inizia" (Enter) starts it. The
// first round started is the day's result, stored with its date, and its card stays:
// points, time, answer, the run of days, the line to share that "Copia" puts on the
// clipboard, a countdown. Choosing the day's game again shows that card; replaying it is
// practice, and says so.
TEST_F(Allenamento, TheDaysGameHasAReadyCardAndAResultCard)
{
    const QDate oggi = QDate::currentDate();
    const std::chrono::year_month_day data = DataCivile(oggi);
    const TGioco delGiorno = GiocoDelGiorno(data);
    const QString titolo = QStringLiteral("Partita del giorno n. %1, %2")
                               .arg(*NumeroDelGiorno(data))
                               .arg(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    auto* copia = Controllo<QPushButton>("PCopia");
    auto* inizia = Controllo<QPushButton>("PInizia");
    const auto* giorno = Controllo<QLabel>("LGiorno");
    const QStringList inizi{QStringLiteral("iniziate-*.json")};

    Scegli("AGiorno");
    EXPECT_EQ(Controllo<QLabel>("LTitoloGiorno")->text(), titolo);
    EXPECT_TRUE(giorno->text().contains(QStringLiteral("Regole: da sinistra a destra. Tempo: 30 s.")))
        << giorno->text().toStdString();
    EXPECT_EQ(finestra->turno().fase(), TFase::nessuna);
    EXPECT_EQ(Controllo<QLabel>("PanelTarget")->text(), QStringLiteral("?"));
    for (int p = 1; p <= 6; ++p) {
        const auto* tessera = finestra->findChild<QPushButton*>(QStringLiteral("PTessera%1").arg(p));
        EXPECT_TRUE(tessera->text().isEmpty() && !tessera->isEnabled()) << p;
    }
    EXPECT_TRUE(QDir(cartella.path()).entryList(inizi).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), inizia);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_EQ(finestra->turno().gioco().obiettivo, delGiorno.obiettivo);
    EXPECT_EQ(finestra->turno().gioco().numeri, delGiorno.numeri);
    EXPECT_FALSE(inizia->isVisible());
    EXPECT_FALSE(copia->isEnabled());
    EXPECT_TRUE(giorno->text().contains(QStringLiteral("È il tuo risultato del giorno"))) << giorno->text().toStdString();
    // Its start is beside the record while it is on, for the next start should it never end.
    EXPECT_EQ(QDir(cartella.path()).entryList(inizi).size(), 1);
    adesso += 7'000;
    Arrenditi();
    const QString riga = QStringLiteral("Numerello n. %1, %2: %3, abbandonata dopo 7,0 s, 0 punti, 1 giorno di fila "
                                        "(regole del gioco)")
                             .arg(*NumeroDelGiorno(data))
                             .arg(oggi.toString(QStringLiteral("dd/MM/yyyy")))
                             .arg(delGiorno.obiettivo);
    EXPECT_EQ(giorno->text(), QStringLiteral("È il tuo risultato del giorno.\n0 punti in 7,0 s\nNessuna risposta.\n"
                                             "Giorni di fila: 1 (il più lungo: 1)\n")
                                  + riga);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Prossima partita del giorno tra \\d\\d:[0-5]\\d:[0-5]\\d$"))
                    .match(Controllo<QLabel>("LAttesa")->text())
                    .hasMatch())
        << Controllo<QLabel>("LAttesa")->text().toStdString();
    ASSERT_TRUE(copia->isEnabled());
    QTest::mouseClick(copia, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), riga);

    // Again: the same card, nothing started.
    Scegli("AGiorno");
    EXPECT_FALSE(inizia->isVisible());
    EXPECT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_TRUE(giorno->text().endsWith(riga));

    QTest::mouseClick(Controllo<QPushButton>("PRigioca"), Qt::LeftButton);
    ASSERT_EQ(finestra->turno().fase(), TFase::inCorso);
    Arrenditi();
    EXPECT_TRUE(giorno->text().startsWith(QStringLiteral("Allenamento"))) << giorno->text().toStdString();
    // Practice is never shared as the day's result, nor with a run.
    QTest::mouseClick(copia, Qt::LeftButton);
    const QString allenamento = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(allenamento.contains(QStringLiteral(", allenamento: "))) << allenamento.toStdString();
    EXPECT_FALSE(allenamento.contains(QStringLiteral("di fila"))) << allenamento.toStdString();
    EXPECT_TRUE(QDir(cartella.path()).entryList(inizi).isEmpty());
    finestra->Gioca(esempio);
    EXPECT_FALSE(Controllo("CartaGiorno")->isVisible());

    const QString iso = oggi.toString(Qt::ISODate);
    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT giorno, del_giorno, esito FROM partite ORDER BY id")),
              (QStringList{iso + QStringLiteral(" 1 arresa"), iso + QStringLiteral(" 0 arresa")}));

    // Another window on the same record, later: the result card, from the record.
    TAllenamento seconda(registro, CasualeDaSeme(4), [this] { return adesso; });
    seconda.MostraGiorno();
    EXPECT_FALSE(seconda.findChild<QPushButton*>(QStringLiteral("PInizia"))->isVisibleTo(&seconda));
    EXPECT_EQ(seconda.turno().fase(), TFase::nessuna);
    EXPECT_TRUE(seconda.findChild<QLabel*>(QStringLiteral("LGiorno"))
                    ->text()
                    .startsWith(QStringLiteral("Il tuo risultato del giorno.\n0 punti in 7,0 s\n")));
}

// An earlier day's game, from the card's calendar, is practice on that date's numbers:
// stored as an ordinary round, never as a date's result; today, a later date or one
// before the first numbered day starts nothing.
TEST_F(Allenamento, AnEarlierDaysGameIsPracticeOnly)
{
    const QDate ieri = QDate::currentDate().addDays(-1);
    for (const QDate& nessuno : {QDate::currentDate(), QDate::currentDate().addDays(1), QDate(2025, 12, 31)}) {
        finestra->GiocaGiornoPassato(nessuno);
        EXPECT_EQ(finestra->turno().fase(), TFase::nessuna) << nessuno.toString(Qt::ISODate).toStdString();
    }
    finestra->GiocaGiornoPassato(ieri);
    ASSERT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_EQ(finestra->turno().gioco().numeri, GiocoDelGiorno(DataCivile(ieri)).numeri);
    EXPECT_TRUE(Controllo<QLabel>("LGiorno")->text().contains(QStringLiteral("allenamento")));
    Arrenditi();
    EXPECT_FALSE(Controllo<QPushButton>("PCopia")->isEnabled());
    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT IFNULL(giorno, '-'), del_giorno FROM partite")),
              QStringList{QStringLiteral("- 0")});
    EXPECT_EQ(registro.GiornoIniziato(ieri), std::optional(false));
}

// A day's round that waits for a busy record learns its standing once stored.
TEST_F(Allenamento, ADaysRoundThatWaitedLearnsItsStandingWhenStored)
{
    auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
    finestra->GiocaDelGiorno();
    Arrenditi();
    const auto* giorno = Controllo<QLabel>("LGiorno");
    EXPECT_TRUE(giorno->text().contains(QStringLiteral("si saprà"))) << giorno->text().toStdString();
    blocco.reset();
    EXPECT_TRUE(QTest::qWaitFor([giorno] { return giorno->text().contains(QStringLiteral("risultato del giorno."))
                                                  && !giorno->text().contains(QStringLiteral("si saprà")); },
                                10'000))
        << giorno->text().toStdString();
}

// Step by step, as chosen and remembered: the result shows none of the best answer's
// working at first, then one step per Ctrl+P or click, then all of it.
TEST_F(Allenamento, RevealsTheBestAnswerStepByStep)
{
    auto* passi = Controllo<QCheckBox>("CPassi");
    auto* passo = Controllo<QPushButton>("PPasso");
    passi->setChecked(true);
    finestra->Gioca(esempio);
    Arrenditi();
    EXPECT_TRUE(Esito().contains(QStringLiteral("Ancora da scoprire: 3 passaggi."))) << Esito().toStdString();
    EXPECT_FALSE(Esito().contains(QStringLiteral("Passaggio 1")));
    ASSERT_TRUE(passo->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Esito().contains(QStringLiteral("Passaggio 1 di 3: 100 + 2 = 102\nAncora da scoprire: 2 passaggi.")))
        << Esito().toStdString();
    QTest::mouseClick(passo, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Esito().contains(QStringLiteral("Passaggio 2 di 3: 102 × 8 = 816\nPassaggio 3 di 3: 816 − 3 = 813\n")));
    EXPECT_FALSE(Esito().contains(QStringLiteral("Ancora da scoprire")));
    EXPECT_FALSE(passo->isEnabled());

    TAllenamento seconda(registro);
    EXPECT_TRUE(seconda.findChild<QCheckBox*>(QStringLiteral("CPassi"))->isChecked());
    // Unticked on a finished round: the rest at once.
    finestra->Gioca(esempio);
    Arrenditi();
    EXPECT_FALSE(Esito().contains(QStringLiteral("Passaggio 3 di 3")));
    passi->setChecked(false);
    EXPECT_TRUE(Esito().contains(QStringLiteral("Passaggio 3 di 3")));
}

// The clock kept in the settings is used only when it is one offered; anything else,
// however written, is the default 30 s, never "none".
TEST_F(Cartella, ClockOutOfRangeFallsBackToTheDefault)
{
    ASSERT_TRUE(cartella.isValid());
    const struct {
        const char* scritto;
        const char* tempo;
    } casi[] = {
        {"99999999999999999999999", "30 s"},
        {"999999", "30 s"},
        {"-45", "30 s"},
        {"45.0", "30 s"},
        {"trenta", "30 s"},
        {"", "30 s"},
        {"45", "45 s"},
        {"0", "nessuno"},
    };
    TRegistro registro(cartella.path());
    int riga = 0;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.scritto);
        // A folder of its own for each case: no settings read before can linger.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           cartella.filePath(QStringLiteral("config%1").arg(++riga)));
        const QString file = QSettings().fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile impostazioni(file);
        ASSERT_TRUE(impostazioni.open(QIODevice::WriteOnly));
        impostazioni.write(QByteArray("[allenamento]\nsecondi=") + caso.scritto + "\n");
        impostazioni.close();
        TAllenamento finestra(registro);
        EXPECT_EQ(finestra.findChild<QComboBox*>(QStringLiteral("CTempo"))->currentText(),
                  QString::fromLatin1(caso.tempo));
    }
}

// Choices that cannot be kept (a folder where the settings file goes) are said once,
// in the status line, and play goes on.
TEST_F(Cartella, SaysOnceThatChoicesCannotBeKept)
{
    ASSERT_TRUE(cartella.isValid());
    ASSERT_TRUE(QDir().mkpath(QSettings().fileName()));
    TRegistro registro(cartella.path());
    TAllenamento finestra(registro);
    auto* tempo = finestra.findChild<QComboBox*>(QStringLiteral("CTempo"));
    const auto* stato = finestra.findChild<QLabel*>(QStringLiteral("LStato"));
    EXPECT_TRUE(stato->text().isEmpty());
    tempo->setCurrentIndex(tempo->findText(QStringLiteral("45 s")));
    const QString detto = stato->text();
    EXPECT_TRUE(detto.startsWith(QStringLiteral("Le scelte non si possono salvare"))) << detto.toStdString();
    tempo->setCurrentIndex(tempo->findText(QStringLiteral("60 s")));
    EXPECT_EQ(stato->text(), detto);
    EXPECT_EQ(finestra.turno().fase(), TFase::nessuna);
    finestra.Gioca(esempio);
    EXPECT_EQ(finestra.turno().secondi(), 60);
}

// Each remembered choice that cannot be kept says so in the same words and the same
// line, the tiles' "hand in at once" as much as the panel's.
TEST_F(Cartella, EveryRememberedChoiceSaysItCannotBeKept)
{
    ASSERT_TRUE(cartella.isValid());
    ASSERT_TRUE(QDir().mkpath(QSettings().fileName()));
    TRegistro registro(cartella.path());
    for (const char* nome : {"CSubito", "CPassi", "CTicchettio"}) {
        SCOPED_TRACE(nome);
        TAllenamento finestra(registro);
        const auto* stato = finestra.findChild<QLabel*>(QStringLiteral("LStato"));
        finestra.findChild<QCheckBox*>(QString::fromLatin1(nome))->toggle();
        EXPECT_TRUE(stato->text().startsWith(QStringLiteral("Le scelte non si possono salvare in «")))
            << stato->text().toStdString();
    }
}

// The main window's context menu: the trainer on the current draw once there is one,
// a plain trainer always; none over the report, and a right click on a panel opens no
// dialog.
class MenuPrincipale : public Cartella {
protected:
    void SetUp() override
    {
        form.apriAllenamento = [this](const std::optional<TGioco>& gioco) {
            richiesti.push_back(gioco);
            aperti.push_back(ApriAllenamento(registro, gioco));
        };
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Right click on a control; the menu it opened, if any.
    QMenu* Menu(const char* nome)
    {
        auto* controllo = form.findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_NE(controllo, nullptr) << nome;
        return Menu(controllo);
    }
    QMenu* Menu(QWidget* controllo)
    {
        const QPoint punto = controllo->rect().center();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, controllo->mapToGlobal(punto));
        QApplication::sendEvent(controllo, &evento);
        return form.findChild<QMenu*>(QStringLiteral("MenuAllenamento"));
    }
    static QStringList Voci(const QMenu& menu)
    {
        QStringList voci;
        for (const auto* azione : menu.actions())
            voci << azione->text();
        return voci;
    }
    static void Chiudi(QMenu* menu)
    {
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TForm5 form{CasualeDaSeme(5)};
    TRisponditore risponditore{form};
    TRegistro registro{cartella.path()};
    std::vector<std::optional<TGioco>> richiesti;
    std::vector<std::unique_ptr<TAllenamento>> aperti;
};

TEST_F(MenuPrincipale, OffersTheTrainerOnTheCurrentDraw)
{
    QMenu* menu = Menu("PanelTarget");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Voci(*menu), QStringList{QStringLiteral("Allenamento a tempo")});
    Chiudi(menu);

    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PSorteggia")), Qt::LeftButton);
    ASSERT_EQ(form.partita().stato(), TStato::estratto);
    menu = Menu("LNum3");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Voci(*menu), (QStringList{QStringLiteral("Allenati su questa partita"), QStringLiteral("Allenamento a tempo")}));
    menu->actions().front()->trigger();
    Chiudi(menu);

    ASSERT_EQ(richiesti.size(), 1U);
    ASSERT_TRUE(richiesti[0].has_value());
    EXPECT_EQ(richiesti[0]->obiettivo, form.partita().obiettivo());
    EXPECT_EQ(richiesti[0]->numeri, form.partita().numeriestratti());
    // The trainer is a window of its own, its round on that game already running.
    ASSERT_EQ(aperti.size(), 1U);
    const TAllenamento& allenamento = *aperti[0];
    EXPECT_TRUE(allenamento.isWindow());
    EXPECT_TRUE(allenamento.isVisible());
    EXPECT_TRUE(allenamento.windowTitle().startsWith(QStringLiteral("Allenamento")));
    EXPECT_EQ(allenamento.turno().fase(), TFase::inCorso);
    EXPECT_EQ(allenamento.findChild<QLabel*>(QStringLiteral("PanelTarget"))->text(),
              QString::number(form.partita().obiettivo()));
    // The main window is as it was.
    EXPECT_EQ(form.partita().stato(), TStato::estratto);
    EXPECT_EQ(form.size(), QSize(522, 468));
}

TEST_F(MenuPrincipale, NoneOverTheReportNorDuringASearchAndRightClickEditsNothing)
{
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PSorteggia")), Qt::LeftButton);
    // Where the click lands: the text area, and the report's frame around it.
    auto* rapporto = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    EXPECT_EQ(Menu(rapporto->viewport()), nullptr);
    EXPECT_EQ(Menu(rapporto), nullptr);
    if (QWidget* suo = QApplication::activePopupWidget())  // the report's own text menu
        suo->close();

    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PanelTarget")), Qt::RightButton);
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("LNum1")), Qt::RightButton);
    EXPECT_TRUE(risponditore.richieste.isEmpty());

    // The search processes events between subsets: a right click then offers nothing.
    bool provato = false;
    QMenu* menu = nullptr;
    QTimer::singleShot(0, &form, [&] {
        provato = form.partita().stato() == TStato::calcoloincorso;
        menu = Menu("PanelTarget");
    });
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PRisolvi")), Qt::LeftButton);
    EXPECT_EQ(form.partita().stato(), TStato::risolto);
    EXPECT_TRUE(provato);
    EXPECT_EQ(menu, nullptr);
    EXPECT_TRUE(richiesti.empty());
}


// F1 opens "Come si gioca" beside the round, which goes on with its clock; Esc closes it,
// not the round, and the keys go back to the answer field.
TEST_F(Allenamento, F1OpensTheHelpAndEscGivesTheRoundBack)
{
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    auto* aiuto = finestra->findChild<QDialog*>(QStringLiteral("ComeSiGioca"));
    ASSERT_NE(aiuto, nullptr);
    ASSERT_TRUE(aiuto->isVisible());
    EXPECT_FALSE(aiuto->isModal());
    const QString testo = aiuto->findChild<QTextBrowser*>()->toPlainText();
    for (const char* detto : {"Come si gioca", "10 punti per l'obiettivo", "La partita del giorno",
                              "prima partita del giorno iniziata", "da sinistra a destra", "Ctrl+1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(detto))) << detto;
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);

    ASSERT_TRUE(QTest::qWaitForWindowActive(aiuto));
    QTest::keyClick(aiuto, Qt::Key_Escape);
    EXPECT_FALSE(aiuto->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    QTest::keyClicks(Risposta(), QStringLiteral(" x 8 - 3"));
    adesso += 9'000;
    QTest::keyClick(Risposta(), Qt::Key_Return);
    EXPECT_EQ(finestra->turno().risultato().giudizio.punti, 10);
}

// The first start offers the help on the status line, without opening anything; it is
// gone once the help is opened or a round is over, and later starts do not offer it.
TEST_F(Allenamento, TheHelpIsOfferedOnTheFirstStartOnly)
{
    const QString offerta = QStringLiteral("Premi F1 per sapere come si gioca.");
    const auto Stato = [](const TAllenamento& allenamento) {
        return allenamento.findChild<QLabel*>(QStringLiteral("LStato"))->text();
    };
    EXPECT_EQ(Stato(*finestra), offerta);
    EXPECT_EQ(QApplication::activeWindow(), finestra.get());
    EXPECT_EQ(QApplication::focusWidget(), Risposta());
    finestra->Gioca(esempio);
    EXPECT_EQ(Stato(*finestra), offerta);
    Arrenditi();
    EXPECT_TRUE(Stato(*finestra).isEmpty()) << Stato(*finestra).toStdString();

    const TAllenamento seconda(registro);
    EXPECT_TRUE(Stato(seconda).isEmpty()) << Stato(seconda).toStdString();

    // A fresh start: opened, the offer has served.
    QSettings().remove(QStringLiteral("allenamento/aiutoOfferto"));
    TAllenamento terza(registro);
    EXPECT_EQ(Stato(terza), offerta);
    terza.ComeSiGioca();
    EXPECT_TRUE(Stato(terza).isEmpty()) << Stato(terza).toStdString();
}

} // namespace
