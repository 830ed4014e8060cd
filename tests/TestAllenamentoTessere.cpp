#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QPushButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
#include "AnelloFuoco.h"
#include "ComeSiGioca.h"
#include "PulsanteTasto.h"

namespace {

// What a screen reader hears a control called.
QString Nome(QWidget* controllo)
{
    QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(controllo);
    return accessibile ? accessibile->text(QAccessible::Name) : QString();
}

// The board as text: each tile's figure, "·" for an empty place.
class Tessere : public Allenamento {
protected:
    QPushButton* Tessera(int p) { return Controllo<QPushButton>(QStringLiteral("PTessera%1").arg(p).toLatin1().constData()); }
    // "6+2x5-4": tiles by place and operators as the answer field writes them, clicked.
    void Clicca(const std::string& mosse)
    {
        for (const char mossa : mosse) {
            const QString nome = mossa >= '1' && mossa <= '6' ? QStringLiteral("PTessera%1").arg(QLatin1Char(mossa))
                                                              : QStringLiteral("POperatore%1").arg(QLatin1Char(mossa));
            auto* pulsante = finestra->findChild<QPushButton*>(nome);
            ASSERT_NE(pulsante, nullptr) << nome.toStdString();
            QTest::mouseClick(pulsante, Qt::LeftButton);
        }
    }
    QString Tavola()
    {
        QStringList tessere;
        for (int p = 1; p <= 6; ++p)
            tessere << (Tessera(p)->text().isEmpty() ? QStringLiteral("·") : Tessera(p)->text());
        return tessere.join(QLatin1Char(' '));
    }
    // As Tavola, the highlighted tile in brackets.
    QString TavolaEvidenziata()
    {
        QStringList tessere = Tavola().split(QLatin1Char(' '));
        for (int p = 1; p <= 6; ++p) {
            if (Tessera(p)->isChecked())
                tessere[p - 1] = QStringLiteral("[%1]").arg(tessere[p - 1]);
        }
        return tessere.join(QLatin1Char(' '));
    }
    QString Valore() { return Controllo<QLabel>("LValore")->text(); }
    void Regole(const char* regole)
    {
        auto* scelta = Controllo<QComboBox>("CRegole");
        scelta->setCurrentIndex(scelta->findText(QString::fromLatin1(regole)));
    }
};

struct TCasoTessere {
    const char* regole;
    const char* mosse;     // clicked, as Clicca reads them
    const char* scritta;   // the tiles' answer, as stored and typed the second time
    const char* mostrata;  // the same in the answer field, with the tiles' signs
    const char* tavola;    // the board before handing in
};

// A round played on the tiles and handed in is judged and stored exactly as the same
// expression typed.
TEST_F(Tessere, TilesAndTypingGiveTheSameRound)
{
    const TCasoTessere casi[] = {
        {"da sinistra a destra", "6+2x5-4", "(100 + 2) x 8 - 3", "(100 + 2) × 8 − 3", "75 · 6 · · 813"},
        {"libere", "6+2x5-4", "(100 + 2) x 8 - 3", "(100 + 2) × 8 − 3", "75 · 6 · · 813"},
        {"libere", "5x46+2+5-1", "100 + 2 + 8 x 3 - 75", "100 + 2 + 8 × 3 − 75", "· · 6 · · 51"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.mosse);
        Regole(caso.regole);
        finestra->Gioca(esempio);
        Clicca(caso.mosse);
        EXPECT_EQ(Tavola(), QString::fromUtf8(caso.tavola));
        EXPECT_EQ(Risposta()->text(), QString::fromUtf8(caso.mostrata));
        // The value is shown once, on the answer's line.
        EXPECT_EQ(Lettura(), QStringLiteral("= ") + Tavola().split(QLatin1Char(' ')).last());
        EXPECT_EQ(Valore(), QString());
        adesso += 9'000;
        QTest::mouseClick(Controllo<QPushButton>("PConsegna"), Qt::LeftButton);
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        const std::string risultato = Esito().toStdString();

        finestra->Gioca(esempio);
        QTest::keyClicks(Risposta(), QString::fromLatin1(caso.scritta));
        adesso += 9'000;
        QTest::keyClick(Risposta(), Qt::Key_Return);
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        EXPECT_EQ(Esito().toStdString(), risultato);
    }
    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT regole, risposta, valore, punti, millisecondi, esito FROM partite ORDER BY id")),
              (QStringList{QStringLiteral("sinistra (100 + 2) x 8 - 3 813 10 9000 consegnata"),
                           QStringLiteral("sinistra (100 + 2) x 8 - 3 813 10 9000 consegnata"),
                           QStringLiteral("libere (100 + 2) x 8 - 3 813 10 9000 consegnata"),
                           QStringLiteral("libere (100 + 2) x 8 - 3 813 10 9000 consegnata"),
                           QStringLiteral("libere 100 + 2 + 8 x 3 - 75 51 0 9000 consegnata"),
                           QStringLiteral("libere 100 + 2 + 8 x 3 - 75 51 0 9000 consegnata")}));
}

// Keys reach every tile action: a step refused says why and changes nothing; Ctrl+Z,
// also from the answer field, takes back one step; Ctrl+0 goes back to the six numbers.
TEST_F(Tessere, KeysMakeRefuseAndTakeBackSteps)
{
    finestra->Gioca(esempio);
    const auto Tasto = [this](Qt::Key tasto) { QTest::keyClick(finestra.get(), tasto, Qt::ControlModifier); };
    Tasto(Qt::Key_1);
    Tasto(Qt::Key_Slash);
    Tasto(Qt::Key_2);
    EXPECT_EQ(Valore(), QStringLiteral("Non si può: 75 : 2 non è una divisione esatta."));
    EXPECT_EQ(Tavola(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_TRUE(Risposta()->text().isEmpty());

    Tasto(Qt::Key_Plus);
    Tasto(Qt::Key_2);
    EXPECT_EQ(Tavola(), QStringLiteral("77 · 6 3 8 100"));
    Tasto(Qt::Key_Minus);
    Tasto(Qt::Key_4);
    EXPECT_EQ(Tavola(), QStringLiteral("74 · 6 · 8 100"));
    EXPECT_EQ(Risposta()->text(), QStringLiteral("75 + 2 − 3"));
    EXPECT_EQ(Lettura(), QStringLiteral("= 74"));
    EXPECT_EQ(Valore(), QString());

    Risposta()->setFocus();
    QTest::keyClick(Risposta(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tavola(), QStringLiteral("77 · 6 3 8 100"));
    EXPECT_EQ(Risposta()->text(), QStringLiteral("75 + 2"));
    QTest::mouseClick(Controllo<QPushButton>("PAnnulla"), Qt::LeftButton);
    EXPECT_EQ(Tavola(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_TRUE(Risposta()->text().isEmpty());
    EXPECT_FALSE(Controllo<QPushButton>("PAnnulla")->isEnabled());

    Tasto(Qt::Key_6);
    Tasto(Qt::Key_Asterisk);
    Tasto(Qt::Key_5);
    EXPECT_EQ(Tavola(), QStringLiteral("75 2 6 3 · 800"));
    Tasto(Qt::Key_0);
    EXPECT_EQ(Tavola(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_TRUE(Risposta()->text().isEmpty());
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
}

// Chosen and remembered: the step that makes the target hands the answer in at once,
// under either rule set.
TEST_F(Tessere, AnExactTileHandsInAtOnceWhenChosen)
{
    Controllo<QCheckBox>("CSubito")->setChecked(true);
    finestra->Gioca(esempio);
    Clicca("6+2x5");
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    Clicca("-4");
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(finestra->turno().risultato().risposta, "(100 + 2) x 8 - 3");
    EXPECT_EQ(finestra->turno().risultato().giudizio.punti, 10);

    Regole("libere");
    finestra->Gioca({177, {75, 2, 6, 3, 8, 100}});
    Clicca("1+6");
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
    Clicca("+2");
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(finestra->turno().risultato().risposta, "75 + 100 + 2");
    EXPECT_EQ(finestra->turno().risultato().giudizio.punti, 10);

    TAllenamento seconda(registro);
    EXPECT_TRUE(seconda.findChild<QCheckBox*>(QStringLiteral("CSubito"))->isChecked());
}

// "Suggerimento" and Ctrl+G show the best answer's steps one at a time on the value
// line, then that there are no more; the round handed in earns at most 5 points, says
// so, and is stored with its hints. Between rounds nothing can be asked.
TEST_F(Tessere, HintsShowTheNextStepAndCapTheRound)
{
    auto* suggerimento = Controllo<QPushButton>("PSuggerimento");
    EXPECT_FALSE(suggerimento->isEnabled());
    EXPECT_TRUE(suggerimento->toolTip().contains(QStringLiteral("(Ctrl+G)")));
    finestra->Gioca(esempio);
    EXPECT_TRUE(suggerimento->isEnabled());
    QTest::mouseClick(suggerimento, Qt::LeftButton);
    EXPECT_EQ(Valore(), QStringLiteral("Suggerimento: 100 + 2 = 102."));
    Clicca("6+2");
    EXPECT_EQ(Valore(), QStringLiteral("Suggerimento: 100 + 2 = 102."));
    QTest::keyClick(finestra.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(finestra.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(finestra.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Valore(), QStringLiteral("Suggerimenti: 100 + 2 = 102; 102 × 8 = 816; 816 − 3 = 813. "
                                       "Non ci sono altri suggerimenti."));
    EXPECT_EQ(finestra->turno().suggerimenti(), 3);
    Clicca("x5-4");
    adesso += 9'000;
    QTest::mouseClick(Controllo<QPushButton>("PConsegna"), Qt::LeftButton);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_FALSE(suggerimento->isEnabled());
    EXPECT_TRUE(Banner().startsWith(QStringLiteral("Obiettivo raggiunto! 5 punti in 9,0 s con 3 suggerimenti.")))
        << Banner().toStdString();
    EXPECT_TRUE(Esito().contains(QStringLiteral("distanza 0: 5 punti (con i suggerimenti al massimo 5 punti).")))
        << Esito().toStdString();

    finestra->Gioca(esempio);
    EXPECT_EQ(Valore(), QStringLiteral("Scegli una tessera, un'operazione e un'altra tessera."));
    QTest::keyClicks(Risposta(), QStringLiteral("(100 + 2) x 8 - 3"));
    QTest::keyClick(Risposta(), Qt::Key_Return);
    EXPECT_EQ(Righe(cartella, QStringLiteral("SELECT punti, suggerimenti FROM partite ORDER BY id")),
              (QStringList{QStringLiteral("5 3"), QStringLiteral("10 0")}));
}

struct TCasoMigliore {
    const char* regole;
    TGioco gioco;
    std::vector<std::pair<const char*, const char*>> passi;  // the board and its value line, after 0, 1, … steps
};

// Once the round is over the best answer is made on the tiles, one step per Ctrl+P, each
// step's new tile highlighted: under the game's rules from the running value, under the
// usual rules from whichever tile holds the step's first number, and never a tile twice
// in one step when two hold the same number.
TEST_F(Tessere, TheBestAnswerIsWalkedThroughOnTheTiles)
{
    const char* nascosta = "Sulle tessere, la risposta migliore: «Mostra un passaggio» (Ctrl+P) la scopre.";
    const TCasoMigliore casi[] = {
        {"da sinistra a destra", esempio,
         {{"75 2 6 3 8 100", nascosta},
          {"75 · 6 3 8 [102]", "Sulle tessere, la risposta migliore, passaggio 1 di 3: 100 + 2 = 102."},
          {"75 · 6 3 · [816]", "Sulle tessere, la risposta migliore, passaggio 2 di 3: 102 × 8 = 816."},
          {"75 · 6 · · [813]", "Sulle tessere, la risposta migliore: (100 + 2) × 8 − 3 = 813."}}},
        {"da sinistra a destra", {104, {100, 2, 2, 1, 1, 1}},
         {{"100 2 2 1 1 1", nascosta},
          {"· [102] 2 1 1 1", "Sulle tessere, la risposta migliore, passaggio 1 di 2: 2 + 100 = 102."},
          {"· [104] · 1 1 1", "Sulle tessere, la risposta migliore: 2 + 100 + 2 = 104."}}},
        {"libere", {120, {100, 4, 4, 4, 1, 1}},
         {{"100 4 4 4 1 1", nascosta},
          {"100 [16] · 4 1 1", "Sulle tessere, la risposta migliore, passaggio 1 di 3: 4 × 4 = 16."},
          {"[116] · · 4 1 1", "Sulle tessere, la risposta migliore, passaggio 2 di 3: 100 + 16 = 116."},
          {"[120] · · · 1 1", "Sulle tessere, la risposta migliore: 100 + 4 × 4 + 4 = 120."}}},
    };
    Controllo<QCheckBox>("CPassi")->setChecked(true);
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.gioco.obiettivo);
        Regole(caso.regole);
        finestra->Gioca(caso.gioco);
        Clicca("1+2");
        Arrenditi();
        ASSERT_EQ(finestra->turno().fase(), TFase::finita);
        for (std::size_t passo = 0; passo < caso.passi.size(); ++passo) {
            SCOPED_TRACE(passo);
            if (passo > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(TavolaEvidenziata(), QString::fromUtf8(caso.passi[passo].first));
            EXPECT_EQ(Valore(), QString::fromUtf8(caso.passi[passo].second));
        }
        EXPECT_FALSE(Controllo<QPushButton>("PPasso")->isEnabled());
    }
}

// The best answer's board is there to read: its tiles are not greyed out, yet clicks,
// keys and the operators change nothing; untick "a passi" and the rest shows at once; the
// next round plays on the tiles again.
TEST_F(Tessere, TheBestAnswerBoardIsReadOnly)
{
    auto* passi = Controllo<QCheckBox>("CPassi");
    passi->setChecked(true);
    finestra->Gioca(esempio);
    Arrenditi();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(TavolaEvidenziata(), QStringLiteral("75 · 6 3 8 [102]"));
    EXPECT_TRUE(Tessera(1)->isEnabled());
    EXPECT_FALSE(Tessera(2)->isEnabled());
    for (const char* nome : {"POperatore+", "POperatorex", "PAnnulla", "PAzzera", "PSuggerimento"})
        EXPECT_FALSE(Controllo<QPushButton>(nome)->isEnabled()) << nome;
    Clicca("1+3");
    QTest::keyClick(finestra.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(finestra.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(finestra.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(TavolaEvidenziata(), QStringLiteral("75 · 6 3 8 [102]"));
    EXPECT_EQ(Tessera(6)->accessibleDescription(), QStringLiteral("nuova: 100 + 2"));

    passi->setChecked(false);
    EXPECT_EQ(TavolaEvidenziata(), QStringLiteral("75 · 6 · · [813]"));
    EXPECT_EQ(Valore(), QStringLiteral("Sulle tessere, la risposta migliore: (100 + 2) × 8 − 3 = 813."));

    finestra->Gioca(esempio);
    EXPECT_EQ(TavolaEvidenziata(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_EQ(Valore(), QStringLiteral("Scegli una tessera, un'operazione e un'altra tessera."));
    Clicca("1+2");
    EXPECT_EQ(TavolaEvidenziata(), QStringLiteral("[77] · 6 3 8 100"));
}

// A screen reader hears each tile with the number it shows, kept as steps change the
// tiles (an emptied place says so), and every control of the trainer that takes the
// focus has a name; the target and the numbers carry their figures too.
TEST_F(Tessere, EveryControlIsNamedAndEachTileSaysItsNumber)
{
    const auto NomiTessere = [this] {
        QStringList nomi;
        for (int p = 1; p <= 6; ++p)
            nomi << Nome(Tessera(p));
        return nomi.join(QStringLiteral(" | "));
    };
    finestra->Gioca(esempio);
    EXPECT_EQ(NomiTessere(), QStringLiteral("Tessera 1: 75 | Tessera 2: 2 | Tessera 3: 6 | Tessera 4: 3 | "
                                            "Tessera 5: 8 | Tessera 6: 100"));
    EXPECT_EQ(Nome(Controllo("PanelTarget")), QStringLiteral("Obiettivo: 813"));
    Clicca("6+2x5");
    EXPECT_EQ(NomiTessere(), QStringLiteral("Tessera 1: 75 | Tessera 2: vuota | Tessera 3: 6 | Tessera 4: 3 | "
                                            "Tessera 5: vuota | Tessera 6: 816"));
    QTest::keyClick(finestra.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Nome(Tessera(6)), QStringLiteral("Tessera 6: 102"));
    EXPECT_EQ(Nome(Tessera(5)), QStringLiteral("Tessera 5: 8"));

    for (const char* nome : {"POperatore+", "POperatore-", "POperatorex", "POperatore:", "PAnnulla", "PAzzera",
                             "PSuggerimento", "CSubito", "ERisposta", "PConsegna", "PArrenditi", "PPasso",
                             "PCopia", "PNuova", "CRegole", "CTempo", "CGrandi", "CSuoni", "CAnimazioni",
                             "LValore", "LLettura", "LTempo", "LStato"}) {
        auto* controllo = Controllo(nome);
        ASSERT_NE(controllo, nullptr) << nome;
        EXPECT_FALSE(Nome(controllo).trimmed().isEmpty()) << nome;
    }
    for (auto* controllo : finestra->findChildren<QWidget*>()) {
        if (controllo->isVisibleTo(finestra.get()) && (controllo->focusPolicy() & Qt::TabFocus) && !controllo->isWindow()) {
            EXPECT_FALSE(Nome(controllo).trimmed().isEmpty()) << controllo->objectName().toStdString();
        }
    }
    EXPECT_EQ(Nome(Controllo("POperatorex")), QStringLiteral("Moltiplicazione"));
}

// A whole round with the keys alone, the focus staying in the answer field: the keys
// printed on the tiles and the operators pick them, the answer shows the tiles'
// expression, Enter hands it in. The same keys are in the help.
TEST_F(Tessere, AWholeRoundPlaysFromTheKeyboardWithThePrintedKeys)
{
    finestra->Gioca(esempio);
    ASSERT_EQ(QApplication::focusWidget(), Risposta());
    QStringList stampati;
    for (int p = 1; p <= 6; ++p)
        stampati << qobject_cast<TPulsanteTasto*>(Tessera(p))->tasto();
    for (const char* segno : {"+", "-", "x", ":"})
        stampati << qobject_cast<TPulsanteTasto*>(Controllo(QStringLiteral("POperatore%1").arg(QLatin1String(segno)).toLatin1().constData()))->tasto();
    EXPECT_EQ(stampati.join(QLatin1Char(' ')), QStringLiteral("Ctrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5 Ctrl+6 Ctrl++ Ctrl+- Ctrl+* Ctrl+/"));

    const std::pair<Qt::Key, const char*> mosse[] = {
        {Qt::Key_6, "Ctrl+6"}, {Qt::Key_Plus, "Ctrl++"}, {Qt::Key_2, "Ctrl+2"}, {Qt::Key_Asterisk, "Ctrl+*"},
        {Qt::Key_5, "Ctrl+5"}, {Qt::Key_Minus, "Ctrl+-"}, {Qt::Key_4, "Ctrl+4"},
    };
    for (const auto& [tasto, scritto] : mosse) {
        SCOPED_TRACE(scritto);
        const QKeySequence atteso(QString::fromLatin1(scritto));
        EXPECT_TRUE(stampati.contains(atteso.toString()));
        QTest::keyClick(QApplication::focusWidget(), tasto, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), Risposta());
    }
    EXPECT_EQ(Risposta()->text(), QStringLiteral("(100 + 2) × 8 − 3"));
    EXPECT_EQ(Tavola(), QStringLiteral("75 · 6 · · 813"));
    adesso += 9'000;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(finestra->turno().fase(), TFase::finita);
    EXPECT_EQ(finestra->turno().risultato().giudizio.punti, 10);

    const QString aiuto = TComeSiGioca(nullptr).testo();
    for (const char* tasto : {"Ctrl+1", "Ctrl+6", "Ctrl++", "Ctrl+-", "Ctrl+*", "Ctrl+/", "Ctrl+Z", "Ctrl+0", "Ctrl+G",
                              "Ctrl+N", "Ctrl+P", "Ctrl+R", "Ctrl+M", "Ctrl+D", "Ctrl+,", "Ctrl+Shift+S", "Invio", "Esc", "F1", "F11"})
        EXPECT_TRUE(aiuto.contains(QString::fromLatin1(tasto))) << tasto;
}

// Tab reaches the tiles and the buttons, and the focused one has a thick ring around it,
// drawn by the window over the control whatever the style.
TEST_F(Tessere, TheFocusedControlHasAThickRing)
{
    finestra->Gioca(esempio);
    const auto* anello = finestra->findChild<TAnelloFuoco*>();
    ASSERT_NE(anello, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Tessera(1));
    for (QWidget* controllo : std::initializer_list<QWidget*>{Tessera(1), Controllo("POperatore+"), Controllo("PConsegna")}) {
        SCOPED_TRACE(controllo->objectName().toStdString());
        controllo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(anello->isVisible());
        EXPECT_EQ(anello->attorno(), controllo);
        const QRect attorno(controllo->mapTo(finestra.get(), QPoint(0, 0)), controllo->size());
        EXPECT_EQ(anello->geometry(), attorno.adjusted(-TAnelloFuoco::spessore, -TAnelloFuoco::spessore,
                                                       TAnelloFuoco::spessore, TAnelloFuoco::spessore));
    }
    EXPECT_GE(TAnelloFuoco::spessore, 3);
    // Where the window moves the control, the ring follows.
    finestra->resize(finestra->width() + 200, finestra->height());
    QApplication::processEvents();
    QWidget* consegna = Controllo("PConsegna");
    EXPECT_EQ(anello->geometry().topLeft() + QPoint(TAnelloFuoco::spessore, TAnelloFuoco::spessore),
              consegna->mapTo(finestra.get(), QPoint(0, 0)));
}

} // namespace

// A tile made by a step arrives with a short flash, over within a quarter of a second,
// and none when the player turned movement off; a tile on the target glows and says so.
TEST_F(Tessere, ANewTileArrivesAndATileOnTheTargetGlows)
{
    auto* movimento = Controllo<QCheckBox>("CAnimazioni");
    ASSERT_TRUE(movimento->isChecked()) << "on by default";
    finestra->Gioca(esempio);
    Clicca("6+2");
    auto* nuova = qobject_cast<TPulsanteTasto*>(Tessera(6));
    EXPECT_LT(nuova->arrivo(), 1);
    const auto* animazione = nuova->findChild<QVariantAnimation*>();
    ASSERT_NE(animazione, nullptr);
    EXPECT_LE(animazione->duration(), 250);
    EXPECT_TRUE(QTest::qWaitFor([nuova] { return nuova->arrivo() == 1; }, 2000));
    EXPECT_FALSE(nuova->illuminato());

    Clicca("x5-4");
    EXPECT_TRUE(nuova->illuminato());
    EXPECT_TRUE(nuova->accessibleDescription().endsWith(QStringLiteral(", raggiunge l'obiettivo")))
        << nuova->accessibleDescription().toStdString();

    movimento->setChecked(false);
    finestra->Gioca(esempio);
    Clicca("6+2");
    EXPECT_EQ(nuova->arrivo(), 1);
    EXPECT_FALSE(nuova->illuminato());
}
