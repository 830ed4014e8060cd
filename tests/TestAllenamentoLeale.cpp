#include <QAction>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
#include "BloccoRegistro.h"
#include "RegistroDiProva.h"

namespace {

// Answers the question "Abbandonare la partita in corso?" once it shows, with the
// button whose text starts with risposta; chiesta says whether it showed.
class TRispostaDomanda {
public:
    TRispostaDomanda(QWidget& finestra, const QString& risposta,
                     const QString& nome = QStringLiteral("DomandaAbbandono"))
    {
        QTimer::singleShot(0, &finestra, [this, &finestra, risposta, nome] {
            auto* domanda = finestra.findChild<QMessageBox*>(nome);
            if (domanda == nullptr)
                return;
            testo = domanda->text();
            for (auto* pulsante : domanda->buttons()) {
                if (pulsante->text().remove(QLatin1Char('&')).startsWith(risposta))
                    pulsante->click();
            }
        });
    }
    QString testo;  // what the question said; empty when none showed
};

using TStoria = std::vector<std::int32_t>;

// Esc in an open menu or drop-down only closes it; with none open it gives up, asking first.
TEST_F(Allenamento, EscapeInAnOpenPopupOnlyClosesIt)
{
    finestra->Gioca(esempio);
    QTest::keyClicks(Risposta(), QStringLiteral("100 + 2"));

    // The answer field's own context menu.
    const QPoint punto = Risposta()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Keyboard, punto, Risposta()->mapToGlobal(punto));
    QApplication::sendEvent(Risposta(), &evento);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_EQ(Risposta()->text(), QStringLiteral("100 + 2"));

    // A drop-down of the choices, open while no round is on.
    {
        TRispostaDomanda si(*finestra, QStringLiteral("Abbandona"));
        QTest::keyClick(Risposta(), Qt::Key_Escape);
        EXPECT_EQ(si.testo, QStringLiteral("Abbandonare la partita in corso?"));
    }
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    auto* tempo = Controllo<QComboBox>("CTempo");
    tempo->setFocus();
    tempo->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(registro.UltimiPunti(), TStoria{0});
}

// While a round is on its choices are locked and say why; once over they are free.
TEST_F(Allenamento, ChoicesAreLockedDuringARound)
{
    const char* nomi[] = {"CRegole", "CTempo", "CGrandi", "CRaggiungibili"};
    finestra->Gioca(esempio);
    for (const char* nome : nomi) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(Controllo(nome)->isEnabled());
        EXPECT_TRUE(Controllo(nome)->toolTip().startsWith(QStringLiteral("Vale dalla prossima partita")));
    }
    EXPECT_TRUE(Controllo("CPassi")->isEnabled());
    Arrenditi();
    for (const char* nome : nomi) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(Controllo(nome)->isEnabled());
        EXPECT_FALSE(Controllo(nome)->toolTip().startsWith(QStringLiteral("Vale dalla prossima partita")));
    }
    EXPECT_EQ(Controllo("CGrandi")->toolTip(), QStringLiteral("Quanti numeri grandi (25, 50, 75, 100) nelle nuove partite"));
}

struct TCasoUscita {
    const char* nome;
    std::function<void(TAllenamento&)> azione;
    bool chiusa;  // the action, once agreed, closes the window
};

// Each way out of a running round asks first: declining leaves the round running with
// its clock and stores nothing; agreeing stores it as abandoned.
TEST_F(Allenamento, LeavingARoundAsksFirst)
{
    const TCasoUscita casi[] = {
        {"Ctrl+N", [](TAllenamento& f) { QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier); }, false},
        {"Partita del giorno",
         [](TAllenamento& f) { f.findChild<QAction*>(QStringLiteral("AGiorno"))->trigger(); },
         false},
        {"Esc", [](TAllenamento& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
        {"Ctrl+W", [](TAllenamento& f) { QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier); }, true},
        {"chiusura", [](TAllenamento& f) { f.close(); }, true},
    };
    TStoria storia;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        finestra->show();
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
        finestra->Gioca(esempio);
        adesso += 4'000;
        {
            TRispostaDomanda no(*finestra, QStringLiteral("Continua"));
            caso.azione(*finestra);
            EXPECT_EQ(no.testo, QStringLiteral("Abbandonare la partita in corso?"));
        }
        EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
        EXPECT_EQ(finestra->turno().gioco().obiettivo, esempio.obiettivo);
        EXPECT_TRUE(finestra->isVisible());
        finestra->Scandisci();
        EXPECT_EQ(Tempo(), QStringLiteral("0:26"));
        EXPECT_EQ(registro.UltimiPunti(), storia);

        // The question gave the focus back; shortcuts need the window active again.
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));

        TRispostaDomanda si(*finestra, QStringLiteral("Abbandona"));
        caso.azione(*finestra);
        EXPECT_FALSE(si.testo.isEmpty());
        storia.push_back(0);
        EXPECT_EQ(registro.UltimiPunti(), storia);
        EXPECT_EQ(finestra->isVisible(), !caso.chiusa);
    }
    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT esito, millisecondi FROM partite ORDER BY id")),
              QStringList(5, QStringLiteral("arresa 4000")));
}

// With no round on, nothing asks.
TEST_F(Allenamento, NothingAsksWithNoRoundOn)
{
    TRispostaDomanda nessuna(*finestra, QStringLiteral("Abbandona"));
    QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
    Arrenditi();
    QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(nessuna.testo.isEmpty());
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
}

} // namespace

namespace {

// The clock urges: its bar drains with the time left and, in the last ten seconds, bar
// and figures turn red; a round with no clock shows none at all.
TEST_F(Allenamento, TheClockDrainsAndUrgesAtTheEnd)
{
    const QColor rosso(0xb7, 0x1c, 0x1c);
    auto* barra = Controllo<QProgressBar>("BTempo");
    auto* cifre = Controllo<QLabel>("LTempo");
    finestra->Gioca(esempio);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->value(), 30'000);
    adesso += 19'000;
    finestra->Scandisci();
    EXPECT_EQ(barra->value(), 11'000);
    EXPECT_NE(cifre->palette().color(QPalette::Window), rosso);
    adesso += 1'000;
    finestra->Scandisci();
    EXPECT_EQ(Tempo(), QStringLiteral("0:10"));
    EXPECT_EQ(cifre->palette().color(QPalette::Window), rosso);
    EXPECT_EQ(barra->palette().color(QPalette::Highlight), rosso);
    Arrenditi();
    EXPECT_NE(cifre->palette().color(QPalette::Window), rosso);

    auto* tempo = Controllo<QComboBox>("CTempo");
    tempo->setCurrentIndex(tempo->findText(QStringLiteral("nessuno")));
    finestra->Gioca(esempio);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_FALSE(cifre->isVisible());
}

// Rounds the record could keep nowhere (its folder cannot be made) are not thrown away
// by closing the trainer unasked: staying keeps the window, leaving is the player's word.
TEST_F(Cartella, AsksBeforeClosingOverRoundsKeptNowhere)
{
    ASSERT_TRUE(cartella.isValid());
    QFile ostacolo(cartella.filePath(QStringLiteral("un-file")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    TRegistro registro(cartella.filePath(QStringLiteral("un-file/registro")));
    TAllenamento finestra(registro, CasualeDaSeme(3));
    finestra.show();
    for (const auto numeri : {std::array<std::int32_t, 6>{75, 2, 6, 3, 8, 100}, std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}}) {
        finestra.Gioca(TGioco{813, numeri});
        QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("PArrenditi")), Qt::LeftButton);
    }
    ASSERT_EQ(registro.NonSalvate(), 2u);

    const TRispostaDomanda resta(finestra, QStringLiteral("Resta"), QStringLiteral("DomandaNonSalvate"));
    EXPECT_FALSE(finestra.close());
    EXPECT_EQ(resta.testo, QStringLiteral("2 partite non salvate: uscire comunque?"));
    EXPECT_TRUE(finestra.isVisible());

    const TRispostaDomanda esci(finestra, QStringLiteral("Esci comunque"), QStringLiteral("DomandaNonSalvate"));
    EXPECT_TRUE(finestra.close());
    EXPECT_FALSE(esci.testo.isEmpty());
}

// The trainer opens over a record whose earlier rounds still wait, 2,000 files of them:
// it is on screen and playable while they are stored, which ends after, on its own.
TEST_F(Cartella, OpensBeforeTheWaitingRoundsAreStored)
{
    ASSERT_TRUE(cartella.isValid());
    constexpr int quante = 2000;
    const QString dati = cartella.filePath(QStringLiteral("dati"));
    ASSERT_TRUE(QDir().mkpath(dati));
    for (int n = 0; n < quante; ++n)
        Scrivi(QDir(dati).filePath(QStringLiteral("in-attesa-%1.json").arg(n, 4, 10, QLatin1Char('0'))),
               FileInAttesa(1, n));
    TRegistro registro(dati, TRegistro::TModo::scrittura, QString(), TRegistro::TAvvio::inSottofondo);
    TAllenamento finestra(registro, CasualeDaSeme(3));
    finestra.show();
    // Nothing has waited on the storing: it ends only through this thread's event loop.
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_TRUE(registro.InSottofondo());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    finestra.Gioca(esempio);
    EXPECT_EQ(finestra.turno().fase(), TFase::inCorso);

    EXPECT_TRUE(QTest::qWaitFor([&registro] { return !registro.InSottofondo(); }, 120'000));
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("PArrenditi")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&registro] { return registro.InAttesa() == 0; }, 10'000));
    EXPECT_EQ(registro.UltimiPunti(quante + 1).size(), static_cast<std::size_t>(quante + 1));
}

// Esc during the day's round asks as Ctrl+N does; once given up, Ctrl+N leaves its verdict
// and line to share on screen, and only the next Ctrl+N starts another round.
TEST_F(Allenamento, EscapeAsksAndTheDaysVerdictStaysAfterGivingUp)
{
    finestra->show();
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    finestra->GiocaDelGiorno();
    {
        TRispostaDomanda no(*finestra, QStringLiteral("Continua"));
        QTest::keyClick(Risposta(), Qt::Key_Escape);
        EXPECT_EQ(no.testo, QStringLiteral("Abbandonare la partita in corso?"));
    }
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    {
        TRispostaDomanda si(*finestra, QStringLiteral("Abbandona"));
        QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_FALSE(si.testo.isEmpty());
    }
    EXPECT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_TRUE(finestra->turno().giorno().has_value());
    EXPECT_TRUE(Controllo<QLabel>("LGiorno")->text().contains(QStringLiteral("risultato del giorno")));
    EXPECT_TRUE(Controllo<QPushButton>("PCopia")->isEnabled());
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    QTest::keyClick(finestra.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    EXPECT_FALSE(finestra->turno().giorno().has_value());
}

// A second trainer on the record is told at the start that the day's game is under way;
// with the record busy, a practice replay of the day still says "allenamento" in its
// verdict and in its line to share.
TEST_F(Allenamento, ASecondDaysRoundIsPracticeFromItsStartEvenWithABusyRecord)
{
    const auto* giorno = Controllo<QLabel>("LGiorno");
    finestra->GiocaDelGiorno();
    TAllenamento seconda(registro, CasualeDaSeme(5), [this] { return adesso; });
    seconda.GiocaDelGiorno();
    const auto* giornoSeconda = seconda.findChild<QLabel*>(QStringLiteral("LGiorno"));
    EXPECT_TRUE(giornoSeconda->text().contains(QStringLiteral("già iniziata"))) << giornoSeconda->text().toStdString();
    EXPECT_TRUE(giorno->text().contains(QStringLiteral("È il tuo risultato del giorno"))) << giorno->text().toStdString();
    Arrenditi();

    auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
    finestra->GiocaDelGiorno();
    EXPECT_TRUE(giorno->text().contains(QStringLiteral("già iniziata"))) << giorno->text().toStdString();
    Arrenditi();
    EXPECT_EQ(finestra->turno().Verdetto().at(0).rfind("Allenamento. ", 0), 0U);
    const auto riga = finestra->turno().Condivisione();
    ASSERT_TRUE(riga);
    EXPECT_NE(riga->find(", allenamento: "), std::string::npos) << *riga;
    blocco.reset();
}

} // namespace
