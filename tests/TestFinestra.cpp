#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Risponditore.h"
#include "Unit5.h"

namespace {

const QColor giallo(255, 255, 0);
const QColor verde(0, 128, 0);

// The window with its dialogs answered from a queue, and its controls by name.
class Finestra : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    template <typename T = QWidget>
    T* Controllo(const QString& nome)
    {
        auto* controllo = form.findChild<T*>(nome);
        EXPECT_NE(controllo, nullptr) << nome.toStdString();
        return controllo;
    }
    QLabel* Numero(int p) { return Controllo<QLabel>(QStringLiteral("LNum%1").arg(p)); }
    void Clicca(const QString& nome) { QTest::mouseClick(Controllo(nome), Qt::LeftButton); }

    // Draws, then sets the target and the six numbers through the panels' dialog.
    void Imposta(const QString& obiettivo, const QStringList& numeri)
    {
        Clicca(QStringLiteral("PSorteggia"));
        risposte.push_back(obiettivo);
        Clicca(QStringLiteral("PanelTarget"));
        for (int p = 1; p <= 6; ++p) {
            risposte.push_back(numeri[p - 1]);
            Clicca(QStringLiteral("LNum%1").arg(p));
        }
        ASSERT_EQ(errori, 0);
        ASSERT_EQ(form.partita().stato(), TStato::estratto);
    }

    QStringList Rapporto() { return Controllo<QPlainTextEdit>(QStringLiteral("Memo2"))->toPlainText().split('\n'); }
    bool Giallo(int p) { return Numero(p)->palette().color(QPalette::Window) == giallo; }
    bool Abilitato(const char* nome) { return Controllo(QString::fromLatin1(nome))->isEnabled(); }

    TForm5 form{CasualeDaSeme(5)};
    TRisponditore risponditore{form};
    std::deque<QString>& risposte = risponditore.risposte;
    QStringList& richieste = risponditore.richieste;
    int& errori = risponditore.errori;
};

// A widget's text as painted: each pixel of its contents counts for how far it has gone
// from the background towards the text colour; the sum and its centre.
struct TInchiostro {
    double quantita = 0;
    QPointF centro;
};

TInchiostro Inchiostro(QWidget& controllo)
{
    const QImage immagine = controllo.grab().toImage();
    const QColor sfondo = controllo.palette().color(controllo.backgroundRole());
    const QColor testo = controllo.palette().color(controllo.foregroundRole());
    const double dr = testo.red() - sfondo.red(), dg = testo.green() - sfondo.green(), db = testo.blue() - sfondo.blue();
    const double scala = dr * dr + dg * dg + db * db;
    TInchiostro inchiostro;
    const QRect dentro = controllo.contentsRect();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            const double parte = std::clamp(((c.red() - sfondo.red()) * dr + (c.green() - sfondo.green()) * dg
                                             + (c.blue() - sfondo.blue()) * db) / scala, 0.0, 1.0);
            inchiostro.quantita += parte;
            inchiostro.centro += parte * QPointF(x, y);
        }
    }
    if (inchiostro.quantita > 0)
        inchiostro.centro /= inchiostro.quantita;
    return inchiostro;
}

// WCAG 2's relative luminance of an sRGB colour and contrast ratio of two colours.
double Luminanza(const QColor& colore)
{
    auto lineare = [](int canale) {
        const double v = canale / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare(colore.red()) + 0.7152 * lineare(colore.green()) + 0.0722 * lineare(colore.blue());
}

double Contrasto(const QColor& a, const QColor& b)
{
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel inside a widget's frame.
QColor PiuScuro(QWidget& controllo)
{
    const QImage immagine = controllo.grab().toImage();
    const QRect dentro = controllo.contentsRect();
    QColor scuro = immagine.pixelColor(dentro.topLeft());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            if (Luminanza(immagine.pixelColor(x, y)) < Luminanza(scuro))
                scuro = immagine.pixelColor(x, y);
        }
    }
    return scuro;
}

struct TGeometria {
    const char* nome;
    QRect rettangolo;
};

// Every control at its place, in a fixed 522 × 468 window.
TEST_F(Finestra, PlacesEveryControl)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Numerello!"));
    EXPECT_EQ(form.size(), QSize(522, 468));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    const TGeometria tabella[] = {
        {"Label1", {12, 8, 497, 25}},      {"PanelTarget", {12, 36, 497, 78}},
        {"Label2", {12, 116, 497, 25}},    {"LNum1", {12, 144, 77, 41}},
        {"LNum2", {96, 144, 77, 41}},      {"LNum3", {180, 144, 77, 41}},
        {"LNum4", {264, 144, 77, 41}},     {"LNum5", {348, 144, 77, 41}},
        {"LNum6", {432, 144, 77, 41}},     {"Shape1", {12, 192, 497, 1}},
        {"PSorteggia", {12, 200, 213, 45}}, {"Label3", {232, 204, 273, 41}},
        {"Memo2", {12, 252, 497, 137}},    {"ProgressBar1", {12, 392, 497, 17}},
        {"PRisolvi", {12, 420, 497, 41}},
    };
    for (const auto& riga : tabella)
        EXPECT_EQ(Controllo(QString::fromLatin1(riga.nome))->geometry(), riga.rettangolo) << riga.nome;

    const auto* obiettivo = Controllo<QLabel>(QStringLiteral("PanelTarget"));
    EXPECT_EQ(obiettivo->palette().color(QPalette::Window), verde);
    EXPECT_EQ(obiettivo->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(obiettivo->font().pixelSize(), 67);
    EXPECT_TRUE(obiettivo->font().bold());
    EXPECT_EQ(form.grab().toImage().pixelColor(60, 60), verde);  // beside the centred "?"
    EXPECT_EQ(form.grab().toImage().pixelColor(14, 10), QColor(Qt::black));
    EXPECT_EQ(Controllo<QPushButton>(QStringLiteral("PSorteggia"))->text(), QStringLiteral("(&1) Sorteggia numeri"));
    EXPECT_EQ(Controllo<QPushButton>(QStringLiteral("PRisolvi"))->text(), QStringLiteral("(&2) Cerca soluzione"));
    EXPECT_TRUE(Controllo<QPushButton>(QStringLiteral("PRisolvi"))->isDefault());
}

// The bold panels read bold: "888" carries at least 1.35 times the ink of the regular
// face (Wine's Tahoma Bold by itself carries the same), centred where a plain label with
// the same frame and font puts it.
TEST_F(Finestra, DrawsTheBoldPanelsHeavierThanTheRegularFace)
{
    for (const char* nome : {"PanelTarget", "LNum1"}) {
        auto* pannello = Controllo<QLabel>(QString::fromLatin1(nome));
        pannello->setText(QStringLiteral("888"));
        const TInchiostro grassetto = Inchiostro(*pannello);

        QLabel semplice;
        semplice.setFrameStyle(pannello->frameStyle());
        semplice.setAlignment(pannello->alignment());
        semplice.setFont(pannello->font());
        semplice.setPalette(pannello->palette());
        semplice.setAutoFillBackground(true);
        semplice.resize(pannello->size());
        semplice.setText(pannello->text());
        const TInchiostro riferimento = Inchiostro(semplice);
        EXPECT_NEAR(grassetto.centro.x(), riferimento.centro.x(), 1.0) << nome;
        EXPECT_NEAR(grassetto.centro.y(), riferimento.centro.y(), 1.0) << nome;

        QFont tondo = pannello->font();
        tondo.setBold(false);
        pannello->setFont(tondo);
        const double rapporto = grassetto.quantita / Inchiostro(*pannello).quantita;
        RecordProperty(nome, QString::number(rapporto, 'f', 2).toStdString());
        EXPECT_GE(rapporto, 1.35) << nome;
        EXPECT_EQ(pannello->text(), QStringLiteral("888"));
    }
}

// Right after start: "?" everywhere, an empty report, only the draw offered, and a
// click on a panel opens nothing.
TEST_F(Finestra, StartsWithNothingDrawn)
{
    for (const auto& nome : {"PanelTarget", "LNum1", "LNum2", "LNum3", "LNum4", "LNum5", "LNum6"})
        EXPECT_EQ(Controllo<QLabel>(QString::fromLatin1(nome))->text(), QStringLiteral("?")) << nome;
    for (int p = 1; p <= 6; ++p)
        EXPECT_FALSE(Giallo(p));
    EXPECT_EQ(Controllo<QPlainTextEdit>(QStringLiteral("Memo2"))->toPlainText(), QString());
    EXPECT_TRUE(Abilitato("PSorteggia"));
    EXPECT_FALSE(Abilitato("PRisolvi"));
    Clicca(QStringLiteral("PanelTarget"));
    Clicca(QStringLiteral("LNum4"));
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(form.partita().stato(), TStato::nonestratto);
}

// Draw only in nonestratto and risolto, search only in estratto; during a search
// neither, and no panel is yellow.
TEST_F(Finestra, EnablesButtonsByState)
{
    Imposta(QStringLiteral("250"), {"3", "7", "25", "1", "1", "1"});
    EXPECT_FALSE(Abilitato("PSorteggia"));
    EXPECT_TRUE(Abilitato("PRisolvi"));
    EXPECT_EQ(Controllo<QLabel>(QStringLiteral("PanelTarget"))->text(), QStringLiteral("250"));
    EXPECT_EQ(Numero(3)->text(), QStringLiteral("25"));

    bool visto = false;
    QTimer::singleShot(0, &form, [&] {
        visto = true;
        EXPECT_EQ(form.partita().stato(), TStato::calcoloincorso);
        EXPECT_FALSE(Abilitato("PSorteggia"));
        EXPECT_FALSE(Abilitato("PRisolvi"));
        for (int p = 1; p <= 6; ++p)
            EXPECT_FALSE(Giallo(p));
    });
    Clicca(QStringLiteral("PRisolvi"));
    EXPECT_TRUE(visto);
    EXPECT_EQ(form.partita().stato(), TStato::risolto);
    EXPECT_TRUE(Abilitato("PSorteggia"));
    EXPECT_FALSE(Abilitato("PRisolvi"));

    // An accepted edit in risolto offers the search again and not the draw.
    risposte.push_back(QStringLiteral("300"));
    Clicca(QStringLiteral("PanelTarget"));
    EXPECT_EQ(form.partita().stato(), TStato::estratto);
    EXPECT_FALSE(Abilitato("PSorteggia"));
    EXPECT_TRUE(Abilitato("PRisolvi"));
    EXPECT_FALSE(Giallo(2));
}

struct TCasoEvidenza {
    QString obiettivo;
    QStringList numeri;
    std::vector<bool> gialli;
};

// After a search, every panel holding a value of the best expression is yellow; the
// "/" around each value keeps 10 from lighting 100 and 5 from lighting 25, either way
// round: 225 uses 100 and 25 but neither 10 nor 5 ("/100/25/3/").
TEST_F(Finestra, HighlightsTheNumbersUsed)
{
    const TCasoEvidenza casi[] = {
        {"250", {"3", "7", "25", "1", "1", "1"}, {true, true, true, false, false, false}},
        {"125", {"5", "25", "5", "7", "8", "9"}, {true, true, true, false, false, false}},
        {"150", {"10", "100", "5", "25", "3", "7"}, {true, false, true, false, true, false}},
        {"225", {"10", "100", "5", "25", "3", "7"}, {false, true, false, true, true, false}},
    };
    for (const auto& caso : casi) {
        if (form.partita().stato() != TStato::estratto)
            Clicca(QStringLiteral("PSorteggia"));
        risposte.push_back(caso.obiettivo);
        Clicca(QStringLiteral("PanelTarget"));
        for (int p = 1; p <= 6; ++p) {
            risposte.push_back(caso.numeri[p - 1]);
            Clicca(QStringLiteral("LNum%1").arg(p));
        }
        Clicca(QStringLiteral("PRisolvi"));
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(Giallo(p), caso.gialli[static_cast<std::size_t>(p - 1)])
                << caso.obiettivo.toStdString() << " panel " << p;
        const QImage immagine = Numero(1)->grab().toImage();
        EXPECT_EQ(immagine.pixelColor(immagine.width() / 2, 4) == giallo, caso.gialli[0]);
    }
}

// Under a light and a dark colour scheme the used numbers stay readable on their yellow
// (the scheme's text colour may be as light as the yellow); the other numbers follow
// the scheme, the target and the bands keep their own colours.
TEST_F(Finestra, KeepsTheUsedNumbersReadableUnderAnyColourScheme)
{
    const struct TRipristino {
        QPalette prima = QApplication::palette();
        ~TRipristino() { QApplication::setPalette(prima); }
    } ripristino;
    QPalette scuro;  // as qt6ct's "darker"
    scuro.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    scuro.setColor(QPalette::WindowText, Qt::white);
    scuro.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    scuro.setColor(QPalette::ButtonText, Qt::white);
    scuro.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    scuro.setColor(QPalette::Text, Qt::white);
    const std::pair<const char*, QPalette> schemi[] = {{"chiaro", ripristino.prima}, {"scuro", scuro}};
    for (const auto& [nome, schema] : schemi) {
        SCOPED_TRACE(nome);
        QApplication::setPalette(schema);
        Imposta(QStringLiteral("225"), {"10", "100", "5", "25", "3", "7"});
        Clicca(QStringLiteral("PRisolvi"));
        double minimo = 100;
        int accesi = 0;
        for (int p = 1; p <= 6; ++p) {
            if (Giallo(p)) {
                ++accesi;
                minimo = std::min(minimo, Contrasto(PiuScuro(*Numero(p)), giallo));
            } else {
                EXPECT_EQ(Numero(p)->palette().color(QPalette::Window), schema.color(QPalette::Button)) << p;
                EXPECT_EQ(Numero(p)->palette().color(QPalette::WindowText), schema.color(QPalette::WindowText)) << p;
            }
        }
        RecordProperty(nome, QString::number(minimo, 'f', 2).toStdString());
        EXPECT_EQ(accesi, 3);
        EXPECT_GE(minimo, 4.5);
        const QImage immagine = form.grab().toImage();
        EXPECT_EQ(immagine.pixelColor(60, 60), verde);
        EXPECT_EQ(immagine.pixelColor(14, 10), QColor(Qt::black));
    }
}

// The report: four lines, the time with the regional separators.
TEST_F(Finestra, WritesTheFourReportLines)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Imposta(QStringLiteral("813"), {"75", "2", "6", "3", "8", "100"});
    Controllo<QPlainTextEdit>(QStringLiteral("Memo2"))->setPlainText(QStringLiteral("vecchio"));
    Clicca(QStringLiteral("PRisolvi"));
    const QStringList righe = Rapporto();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[0], QStringLiteral("TROVATO!"));
    EXPECT_EQ(righe[1], QStringLiteral("operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813"));
    EXPECT_EQ(righe[2], QStringLiteral("usando 4 numeri"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tempo impiegato: \\d+,\\d\\d secondi$")).match(righe[3]).hasMatch())
        << righe[3].toStdString();
    QLocale::setDefault(QLocale::c());
}

// The bar is 0 before, moves one step a subset, is full only after the last one, and
// is back at 0 when the report is written.
TEST_F(Finestra, MovesTheProgressBarOneSubsetAtATime)
{
    Imposta(QStringLiteral("813"), {"75", "2", "6", "3", "8", "100"});
    auto* barra = Controllo<QProgressBar>(QStringLiteral("ProgressBar1"));
    EXPECT_EQ(barra->value(), 0);
    std::vector<int> valori;
    QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
        valori.push_back(v);
        if (v == 0)
        {
            EXPECT_EQ(Rapporto().size(), 1) << "the bar returns to 0 before the report";
        }
    });
    Clicca(QStringLiteral("PRisolvi"));
    std::vector<int> attesi;
    for (int i = 1; i <= 57; ++i)
        attesi.push_back(i);
    attesi.push_back(0);
    EXPECT_EQ(valori, attesi);
    EXPECT_EQ(barra->maximum(), 57);
    EXPECT_EQ(barra->value(), 0);
}

// During a search a close request is refused and panel clicks do nothing; afterwards
// the window closes normally.
TEST_F(Finestra, RefusesToCloseAndToEditDuringASearch)
{
    Imposta(QStringLiteral("813"), {"75", "2", "6", "3", "8", "100"});
    bool chiusa = true;
    QTimer::singleShot(0, &form, [&] {
        chiusa = form.close();
        Clicca(QStringLiteral("PanelTarget"));
        Clicca(QStringLiteral("LNum2"));
    });
    const int richiestePrima = static_cast<int>(richieste.size());
    Clicca(QStringLiteral("PRisolvi"));
    EXPECT_FALSE(chiusa);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(richieste.size(), richiestePrima);
    EXPECT_EQ(form.partita().obiettivo(), 813);
    EXPECT_TRUE(form.close());
}

// Cancel (the empty answer) and any value out of range end in the error box and
// change nothing.
TEST_F(Finestra, RejectsAnswersWithTheErrorBox)
{
    Imposta(QStringLiteral("813"), {"75", "2", "6", "3", "8", "100"});
    for (const auto& risposta : {"", "99", "abc", "250 ", "-5"}) {
        risposte.push_back(QString::fromLatin1(risposta));
        Clicca(QStringLiteral("PanelTarget"));
    }
    for (const auto& risposta : {"", "11", "0"}) {
        risposte.push_back(QString::fromLatin1(risposta));
        Clicca(QStringLiteral("LNum3"));
    }
    EXPECT_EQ(errori, 8);
    EXPECT_EQ(Controllo<QLabel>(QStringLiteral("PanelTarget"))->text(), QStringLiteral("813"));
    EXPECT_EQ(Numero(3)->text(), QStringLiteral("6"));
    EXPECT_EQ(richieste.first(), QStringLiteral("Inserisci un numero obiettivo (tra 100 e 999)"));
    EXPECT_EQ(richieste.last(), QStringLiteral("Inserisci un numero (1..10,25,50,75,100)"));
}

// Alt+1 draws and Alt+2 searches, each only while its button is enabled.
TEST_F(Finestra, AcceleratorsWorkOnlyWhileTheirButtonIsEnabled)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(form.partita().stato(), TStato::nonestratto);

    QTest::keyClick(&form, Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.partita().stato() == TStato::estratto; }));
    const auto obiettivo = form.partita().obiettivo();
    const auto numeri = form.partita().numeriestratti();
    QTest::keyClick(&form, Qt::Key_1, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(form.partita().obiettivo(), obiettivo);
    EXPECT_EQ(form.partita().numeriestratti(), numeri);

    QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.partita().stato() == TStato::risolto; }));
    EXPECT_EQ(Rapporto().size(), 4);
}

// The first focus is the report; Tab visits only the enabled buttons and the report;
// Enter in the report starts a new line; Escape does not close the window.
TEST_F(Finestra, FocusesTheReportFirstAndTabsAmongTheThree)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* rapporto = Controllo<QPlainTextEdit>(QStringLiteral("Memo2"));
    auto* sorteggia = Controllo(QStringLiteral("PSorteggia"));
    auto* risolvi = Controllo(QStringLiteral("PRisolvi"));
    EXPECT_EQ(QApplication::focusWidget(), rapporto);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sorteggia);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rapporto);

    QTest::keyClick(sorteggia, Qt::Key_Space);  // draw: now only the solve button is enabled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), risolvi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), rapporto);

    QTest::keyClicks(rapporto, QStringLiteral("ab"));
    QTest::keyClick(rapporto, Qt::Key_Return);
    QTest::keyClicks(rapporto, QStringLiteral("cd"));
    EXPECT_EQ(rapporto->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(form.partita().stato(), TStato::estratto);

    QTest::keyClick(rapporto, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    for (const auto* nome : {"PanelTarget", "LNum1", "ProgressBar1", "Label1"})
        EXPECT_EQ(Controllo(QString::fromLatin1(nome))->focusPolicy(), Qt::NoFocus) << nome;
}

// The hand shows over the panels exactly while a click edits; no override cursor is
// left after a leave, whatever the order of events.
TEST_F(Finestra, ShowsTheHandOnlyWhileEditsAreOffered)
{
    auto* obiettivo = Controllo(QStringLiteral("PanelTarget"));
    auto* numero = Controllo(QStringLiteral("LNum2"));
    auto manda = [](QWidget* w, QEvent::Type tipo) {
        if (tipo == QEvent::Enter) {
            QEnterEvent evento(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &evento);
        } else {
            QEvent evento(QEvent::Leave);
            QApplication::sendEvent(w, &evento);
        }
    };
    manda(obiettivo, QEvent::Enter);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    manda(obiettivo, QEvent::Leave);

    Clicca(QStringLiteral("PSorteggia"));
    manda(obiettivo, QEvent::Enter);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    manda(numero, QEvent::Enter);  // enter the next panel before leaving the first
    manda(obiettivo, QEvent::Leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    manda(numero, QEvent::Enter);
    manda(numero, QEvent::Enter);
    manda(numero, QEvent::Leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A screen reader finds an Italian name on every control it can operate or read, and
// each number panel tells its value and whether the search used it.
TEST_F(Finestra, NamesEveryControlForScreenReaders)
{
    auto testo = [this](const char* nome, QAccessible::Text quale) {
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(Controllo(QString::fromLatin1(nome)));
        EXPECT_NE(interfaccia, nullptr) << nome;
        return interfaccia ? interfaccia->text(quale) : QString();
    };
    const std::pair<const char*, const char*> nomi[] = {
        {"PanelTarget", "Obiettivo"},  {"LNum1", "Numero 1"}, {"LNum6", "Numero 6"},
        {"Memo2", "Rapporto"},         {"ProgressBar1", "Avanzamento della ricerca"},
        {"PSorteggia", "Sorteggia numeri"}, {"PRisolvi", "Cerca soluzione"},
    };
    for (const auto& [controllo, nome] : nomi)
        EXPECT_EQ(testo(controllo, QAccessible::Name), QString::fromUtf8(nome)) << controllo;
    for (const auto* controllo : {"Memo2", "PSorteggia", "PRisolvi"})
        EXPECT_FALSE(testo(controllo, QAccessible::Description).isEmpty()) << controllo;
    EXPECT_EQ(testo("LNum2", QAccessible::Description), QStringLiteral("Non ancora sorteggiato"));

    Imposta(QStringLiteral("250"), {"3", "7", "25", "1", "1", "1"});
    EXPECT_EQ(testo("PanelTarget", QAccessible::Description), QStringLiteral("Valore 250; clic per cambiarlo"));
    EXPECT_EQ(testo("LNum3", QAccessible::Description), QStringLiteral("Valore 25"));
    Clicca(QStringLiteral("PRisolvi"));
    EXPECT_EQ(testo("LNum3", QAccessible::Description), QStringLiteral("Valore 25; usato nella soluzione"));
    EXPECT_EQ(testo("LNum4", QAccessible::Description), QStringLiteral("Valore 1"));
}

// The real dialogs, answered as a person would: the input dialog with its field of at
// most 255 characters, OK and Cancel, and the error box "Error". A repeating timer
// answers each modal dialog; a watchdog closes them should the test hang.
TEST(DialoghiVeri, AskWithTheInputDialogAndWarnWithTheErrorBox)
{
    TForm5 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PSorteggia")), Qt::LeftButton);

    struct TDialogo {
        QString titolo, testo, pulsanti;
        int lunghezza = 0;
    };
    std::vector<TDialogo> visti;
    std::deque<QString> risposte{QStringLiteral("250"), QStringLiteral("11"), QStringLiteral("<Esc>")};
    QTimer sonda;
    sonda.setInterval(20);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (auto* domanda = qobject_cast<QInputDialog*>(modale)) {
            auto* campo = domanda->findChild<QLineEdit*>();
            QString pulsanti;
            for (auto* pulsante : domanda->findChildren<QPushButton*>())
                pulsanti += pulsante->text() + QLatin1Char(' ');
            visti.push_back({domanda->windowTitle(), domanda->labelText(), pulsanti.trimmed(),
                             campo ? campo->maxLength() : 0});
            const QString risposta = risposte.front();
            risposte.pop_front();
            if (risposta == QStringLiteral("<Esc>")) {
                QTest::keyClick(campo, Qt::Key_Escape);
            } else {
                QTest::keyClicks(campo, risposta);
                QTest::keyClick(campo, Qt::Key_Return);
            }
        } else if (auto* avviso = qobject_cast<QMessageBox*>(modale)) {
            EXPECT_EQ(avviso->icon(), QMessageBox::Critical);
            visti.push_back({avviso->windowTitle(), avviso->text(), avviso->buttons().front()->text(), 0});
            EXPECT_EQ(avviso->buttons().size(), 1);
            avviso->buttons().front()->click();
        }
    });
    bool scaduto = false;
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        scaduto = true;
        while (QWidget* modale = QApplication::activeModalWidget())
            modale->close();
    });
    sonda.start();
    guardia.start(20000);

    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PanelTarget")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("LNum1")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("LNum2")), Qt::LeftButton);
    ASSERT_FALSE(scaduto);

    const QString obiettivo = QStringLiteral("Inserisci un numero obiettivo (tra 100 e 999)");
    const QString numero = QStringLiteral("Inserisci un numero (1..10,25,50,75,100)");
    ASSERT_EQ(visti.size(), 5u);
    EXPECT_EQ(visti[0].titolo, QStringLiteral("Numerello!"));
    EXPECT_EQ(visti[0].testo, obiettivo);
    EXPECT_EQ(visti[0].pulsanti, QStringLiteral("OK Cancel"));
    EXPECT_EQ(visti[0].lunghezza, 255);
    EXPECT_EQ(visti[1].testo, numero);
    EXPECT_EQ(visti[2].titolo, QStringLiteral("Error"));
    EXPECT_EQ(visti[2].testo, QStringLiteral("Valore non ammesso"));
    EXPECT_EQ(visti[2].pulsanti, QStringLiteral("OK"));
    EXPECT_EQ(visti[3].testo, numero);
    EXPECT_EQ(visti[4].titolo, QStringLiteral("Error"));  // Escape is an empty answer
    EXPECT_EQ(form.partita().obiettivo(), 250);
}

} // namespace
