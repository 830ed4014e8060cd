/*
 * Drives the main game window through Qt Test as a user would. The fixture shows and activates the
 * form, finds its widgets by object name, and sends each key press to whichever widget has focus.
 * The form draws its random numbers through a callback on a fixed-seed generator, so every run
 * draws the same game. Prompts the form raises are answered from the queue of a TRisponditore
 * bound to it, and the tests read its recorded requests and error count. One test floods the
 * window with input while a search runs; the other takes hundreds of random steps and checks the
 * state and the display after each one.
 */
#include <deque>
#include <random>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "LetturaNumero.h"
#include "Risponditore.h"
#include "Unit5.h"

namespace {

// Background colour of a drawn-number label whose value appears in the best operation; it is
// compared exactly against the label's palette.
const QColor giallo(255, 255, 0);

class Sequenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        // Key clicks go to the focused widget, so input is only meaningful once the window is
        // active; if activation times out, the ASSERT stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget* Controllo(const QString& nome) { return form.findChild<QWidget*>(nome); }
    QLabel* Pannello(int p)
    {
        // Place 0 is the target label; places 1 to 6 are LNum1 to LNum6, which match indices 0 to
        // 5 of numeriestratti.
        return form.findChild<QLabel*>(p == 0 ? QStringLiteral("PanelTarget") : QStringLiteral("LNum%1").arg(p));
    }
    void Clicca(QWidget* controllo) { QTest::mouseClick(controllo, Qt::LeftButton); }
    void Tasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
    {
        QWidget* fuoco = QApplication::focusWidget();
        // With no widget focused, the key goes to the form itself so that shortcuts such as Alt+1
        // can still reach it.
        QTest::keyClick(fuoco ? fuoco : &form, tasto, modificatori);
    }
    QStringList Rapporto() const
    {
        // After a search, the last four lines hold the verdict, the operation, the count of
        // numbers used and the time taken.
        return form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->toPlainText().split('\n');
    }

    // Declared before form, because members are initialised in declaration order and form's
    // callback draws from this generator.
    std::mt19937 generatore{813};
    // Returns a uniform value in 0..n-1; for example, n = 6 yields 0 to 5.
    TForm5 form{[this](std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(generatore); }};
    TRisponditore risponditore{form};
    // Counts every prompt raised so far; each step compares it against the count taken just
    // before.
    int Domande() const { return static_cast<int>(risponditore.richieste.size()); }
};

// While a search runs, every click, key and close request the window can receive,
// fired from inside its event processing, changes nothing: the search ends in
// risolto with its own report, the game as it was, the window open, no cursor left.
TEST_F(Sequenze, SurvivesEveryInputDuringASearch)
{
    // Draws first so that PRisolvi starts a search; the target and the drawn numbers are kept to
    // prove the search left them unchanged.
    Clicca(Controllo(QStringLiteral("PSorteggia")));
    const auto obiettivo = form.partita().obiettivo();
    const auto numeri = form.partita().numeriestratti();

    int raffiche = 0;
    QTimer raffica;
    // With an interval of 0, the timer fires whenever events are processed. The click on PRisolvi
    // returns only when the search ends, so every burst comes from inside the search's own event
    // processing.
    raffica.setInterval(0);
    QObject::connect(&raffica, &QTimer::timeout, [&] {
        // Outside a search the burst does nothing, so input that arrives after the search ends
        // neither counts nor changes anything.
        if (form.partita().stato() != TStato::calcoloincorso)
            return;
        ++raffiche;
        for (const auto* nome : {"PanelTarget", "LNum1", "LNum2", "LNum3", "LNum4", "LNum5", "LNum6",
                                 "PSorteggia", "PRisolvi", "Memo2", "Label1", "Label3", "ProgressBar1"}) {
            QWidget* controllo = Controllo(QString::fromLatin1(nome));
            // The synthesized enter and leave events around each click and double-click also
            // exercise hover handling.
            QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(controllo, &entra);
            Clicca(controllo);
            QTest::mouseDClick(controllo, Qt::LeftButton);
            QEvent esce(QEvent::Leave);
            QApplication::sendEvent(controllo, &esce);
        }
        Tasto(Qt::Key_1, Qt::AltModifier);
        Tasto(Qt::Key_2, Qt::AltModifier);
        Tasto(Qt::Key_Return);
        Tasto(Qt::Key_Enter);
        Tasto(Qt::Key_Escape);
        Tasto(Qt::Key_Space);
        Tasto(Qt::Key_Tab);
        Tasto(Qt::Key_Backtab);
        Tasto(Qt::Key_F4, Qt::AltModifier);
        form.close();
    });
    raffica.start();
    Clicca(Controllo(QStringLiteral("PRisolvi")));
    raffica.stop();
    QTest::qWait(300);  // let any delayed accelerator click land

    // Fifty or more bursts shows that the search let the event loop run many times.
    EXPECT_GE(raffiche, 50);
    EXPECT_EQ(form.partita().stato(), TStato::risolto);
    EXPECT_EQ(form.partita().obiettivo(), obiettivo);
    EXPECT_EQ(form.partita().numeriestratti(), numeri);
    EXPECT_EQ(Domande(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QStringList righe = Rapporto();
    ASSERT_GE(righe.size(), 4);
    const auto& valmigliore = form.partita().valmigliore();
    EXPECT_EQ(righe[righe.size() - 4], valmigliore.risultato == obiettivo ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO");
    EXPECT_EQ(righe[righe.size() - 3], QStringLiteral("operazione: ") + QString::fromStdString(valmigliore.operazione));
    EXPECT_EQ(righe[righe.size() - 2], QStringLiteral("usando %1 numeri").arg(valmigliore.quantinumeriusati));
    EXPECT_TRUE(righe.back().startsWith(QStringLiteral("tempo impiegato: ")));
    EXPECT_TRUE(form.close());
}

// Draws, edits accepted and rejected, and searches in a seeded random order: after
// every step the state follows the rules of play and the window shows exactly it.
TEST_F(Sequenze, KeepsTheRulesOfPlayOverManyRandomSteps)
{
    // A fixed seed makes any failure repeat at the same step number.
    std::mt19937 caso(20261212);
    auto tra = [&](int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); };
    // Answers meant to be refused; acceptance is still computed through LeggiNumero and the
    // Ammesso checks rather than assumed.
    const QStringList rifiutate{QString(), QStringLiteral("abc"), QStringLiteral("250 "), QStringLiteral("-5"),
                                QStringLiteral("1e2"), QStringLiteral("0"), QString(255, QLatin1Char('9'))};
    auto rispostaObiettivo = [&] {
        if (tra(0, 2) == 0)
            return rifiutate[tra(0, static_cast<int>(rifiutate.size()) - 1)];
        // One target answer in three comes from the refused list. The others lie mostly in
        // 100..999; each bound widens, one time in four, to 0 or 1100 to reach both sides of the
        // allowed range. Half are written in hex with a leading $, so 255 becomes "$ff".
        const int valore = tra(tra(0, 3) == 0 ? 0 : 100, tra(0, 3) == 0 ? 1100 : 999);
        return tra(0, 1) ? QString::number(valore) : QStringLiteral("$") + QString::number(valore, 16);
    };
    auto rispostaNumero = [&] {
        const QStringList forme{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("x19"),
                                QStringLiteral("50"), QStringLiteral("+75"), QStringLiteral("100"), QStringLiteral("11"),
                                QStringLiteral("24"), QStringLiteral("101")};
        // One number answer in four comes from the refused list.
        return tra(0, 3) == 0 ? rifiutate[tra(0, static_cast<int>(rifiutate.size()) - 1)]
                              : forme[tra(0, static_cast<int>(forme.size()) - 1)];
    };

    int ricerche = 0;
    for (int passo = 0; passo < 400; ++passo) {
        const TStato prima = form.partita().stato();
        const auto obiettivo = form.partita().obiettivo();
        const auto numeri = form.partita().numeriestratti();
        // Panels may only be edited in estratto or risolto; in any other state, clicking a panel
        // must raise no prompt.
        const bool modificabile = prima == TStato::estratto || prima == TStato::risolto;
        const int erroriPrima = risponditore.errori;
        const int domandePrima = Domande();
        const std::string traccia = "step " + std::to_string(passo);

        // Draw and solve each happen one time in four; edits happen the other half of the time.
        switch (tra(0, 3)) {
        case 0:
            Clicca(Controllo(QStringLiteral("PSorteggia")));
            if (prima == TStato::nonestratto || prima == TStato::risolto) {
                ASSERT_EQ(form.partita().stato(), TStato::estratto) << traccia;
            } else {
                ASSERT_EQ(form.partita().stato(), prima) << traccia;
                ASSERT_EQ(form.partita().numeriestratti(), numeri) << traccia;
            }
            break;
        case 1:
            Clicca(Controllo(QStringLiteral("PRisolvi")));
            ASSERT_EQ(form.partita().stato(), prima == TStato::estratto ? TStato::risolto : prima) << traccia;
            ricerche += prima == TStato::estratto;
            break;
        default: {
            const int p = tra(0, 6);
            const QString risposta = p == 0 ? rispostaObiettivo() : rispostaNumero();
            // Queues exactly one answer for the single prompt this click should raise.
            risponditore.risposte = {risposta};
            Clicca(Pannello(p));
            ASSERT_EQ(Domande() - domandePrima, modificabile ? 1 : 0) << traccia;
            if (!modificabile)
                break;
            const auto valore = LeggiNumero(risposta.toStdString());
            const bool ammessa = p == 0 ? ObiettivoAmmesso(valore) : NumeroAmmesso(valore);
            // A refused answer adds one error and leaves both value and state as they were; an
            // accepted one sets the value and returns a solved game to estratto.
            ASSERT_EQ(risponditore.errori - erroriPrima, ammessa ? 0 : 1) << traccia << " " << risposta.toStdString();
            ASSERT_EQ(form.partita().stato(), ammessa ? TStato::estratto : prima) << traccia;
            if (p == 0)
                ASSERT_EQ(form.partita().obiettivo(), ammessa ? valore : obiettivo) << traccia;
            else
                ASSERT_EQ(form.partita().numeriestratti()[static_cast<std::size_t>(p - 1)],
                          ammessa ? valore : numeri[static_cast<std::size_t>(p - 1)]) << traccia;
            break;
        }
        }

        // The window shows exactly the state.
        const TStato stato = form.partita().stato();
        ASSERT_EQ(Controllo(QStringLiteral("PSorteggia"))->isEnabled(),
                  stato == TStato::nonestratto || stato == TStato::risolto) << traccia;
        ASSERT_EQ(Controllo(QStringLiteral("PRisolvi"))->isEnabled(), stato == TStato::estratto) << traccia;
        const auto operazione = QString::fromStdString(form.partita().valmigliore().operazione);
        for (int p = 0; p <= 6; ++p) {
            const auto valore = p == 0 ? form.partita().obiettivo()
                                       : form.partita().numeriestratti()[static_cast<std::size_t>(p - 1)];
            // Before the first draw, every panel shows "?".
            ASSERT_EQ(Pannello(p)->text(), stato == TStato::nonestratto ? QStringLiteral("?") : QString::number(valore))
                << traccia;
            if (p > 0) {
                // The surrounding slashes mean a value of 5 is not matched by "/25/".
                const bool giallo_ = stato == TStato::risolto
                                     && operazione.contains(QStringLiteral("/%1/").arg(valore));
                ASSERT_EQ(Pannello(p)->palette().color(QPalette::Window) == giallo, giallo_) << traccia;
            }
        }
    }
    // Twenty or more real searches shows that the random walk kept reaching estratto and solving
    // it.
    EXPECT_GE(ricerche, 20);
}

} // namespace
