#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double Luminanza(const QColor& colore)
{
    auto lineare = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(colore.redF()) + 0.7152 * lineare(colore.greenF()) + 0.0722 * lineare(colore.blueF());
}

double Contrasto(const QColor& a, const QColor& b)
{
    const double la = Luminanza(a);
    const double lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The trainer's visible widgets that cover part of another, neither inside the other:
// "A / B" each.
std::vector<std::string> Sovrapposti(QWidget& finestra)
{
    std::vector<std::pair<QWidget*, QRect>> visibili;
    for (auto* controllo : finestra.findChildren<QWidget*>()) {
        if (controllo->isWindow() || !controllo->isVisibleTo(&finestra))
            continue;
        // The focus ring lies over the focused control on purpose, deaf to the mouse.
        if (controllo->inherits("TAnelloFuoco"))
            continue;
        visibili.emplace_back(controllo, QRect(controllo->mapTo(&finestra, QPoint(0, 0)), controllo->size()));
    }
    std::vector<std::string> coppie;
    for (std::size_t i = 0; i < visibili.size(); ++i) {
        for (std::size_t j = i + 1; j < visibili.size(); ++j) {
            auto [a, ra] = visibili[i];
            auto [b, rb] = visibili[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || !ra.intersects(rb))
                continue;
            // Qt's own parts of one control (a scroll area's bars and corner) are its business.
            if (a->objectName().isEmpty() && b->objectName().isEmpty())
                continue;
            coppie.push_back(QStringLiteral("%1 %2 / %3 %4")
                                 .arg(a->objectName(), QString::fromLatin1(a->metaObject()->className()),
                                      b->objectName(), QString::fromLatin1(b->metaObject()->className()))
                                 .toStdString());
        }
    }
    return coppie;
}

class Scala : public Allenamento {
protected:
    void Gioca()
    {
        finestra->Gioca(esempio);
        QTest::keyClicks(Risposta(), QStringLiteral("100 x 8 + 6"));
    }
    void Consegna() { QTest::keyClick(Risposta(), Qt::Key_Return); }
    void Dimensioni(QSize dimensioni)
    {
        finestra->resize(dimensioni);
        QApplication::processEvents();
    }
};

// What a room reads from afar, against the height of the screen the board fills: the
// target at least 15 %, the tiles and the clock 10 %, the verdict's banner 4 %, measured
// on the controls themselves; the target's digits stay whole inside their panel.
void LeggeDaLontano(QWidget& finestra, int alto)
{
    const auto* obiettivo = finestra.findChild<QLabel*>(QStringLiteral("PanelTarget"));
    const auto* tessera = finestra.findChild<QWidget*>(QStringLiteral("PTessera1"));
    const auto* tempo = finestra.findChild<QLabel*>(QStringLiteral("LTempo"));
    const auto* banner = finestra.findChild<QLabel*>(QStringLiteral("LBanner"));
    EXPECT_GE(obiettivo->height() * 100, alto * 15) << obiettivo->height();
    EXPECT_GE(tessera->height() * 100, alto * 10) << tessera->height();
    EXPECT_GE(tempo->height() * 100, alto * 10) << tempo->height();
    EXPECT_GE(banner->height() * 100, alto * 4) << banner->height();
    const QRect cifre = QFontMetrics(obiettivo->font()).tightBoundingRect(obiettivo->text());
    EXPECT_LE(cifre.height(), obiettivo->height());
    EXPECT_LE(cifre.width(), obiettivo->width());
    std::cout << "su " << alto << " pixel: obiettivo " << obiettivo->height() << " (cifre " << cifre.height()
              << "), tessere " << tessera->height() << ", tempo " << tempo->height() << ", verdetto "
              << banner->height() << "\n";
}

// A window as large as a projector's screen reads from across the room, while at the size
// the window opens with the target is the main window's; and back, the board with it.
TEST_F(Scala, ALargeWindowReadsFromAcrossTheRoom)
{
    Gioca();
    auto* obiettivo = Controllo<QLabel>("PanelTarget");
    EXPECT_EQ(obiettivo->height(), 78);
    const QSize grande(1920, 1080);
    Dimensioni(grande);
    ASSERT_EQ(finestra->size(), grande);
    adesso += 9'000;
    Consegna();
    QApplication::processEvents();
    ASSERT_FALSE(Banner().isEmpty());
    // Within the window, less its menu and status bars: as much as a full screen gives.
    LeggeDaLontano(*finestra, grande.height());

    Dimensioni(finestra->minimumSize());
    EXPECT_EQ(obiettivo->height(), 78);
}

// No visible control covers another, at the size the window opens with, in a window
// maximised on a projector's screen and in between, during a round and after it.
TEST_F(Scala, NoTwoControlsOverlap)
{
    const QSize aperta = finestra->size();
    const QSize dimensioni[] = {aperta, {1920, 1080}, {1280, 800}, {1024, 768}, {1080, 1920}, aperta};
    for (const QSize& d : dimensioni) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(d.width()).arg(d.height()).toStdString());
        Gioca();
        Dimensioni(d);
        EXPECT_EQ(Sovrapposti(*finestra), std::vector<std::string>()) << "durante la partita";
        adesso += 9'000;
        Consegna();
        QApplication::processEvents();
        ASSERT_FALSE(Banner().isEmpty());
        EXPECT_EQ(Sovrapposti(*finestra), std::vector<std::string>()) << "a partita finita";
    }
}

// Full screen, as F11 asks the window manager for it: nothing covers anything either.
TEST_F(Scala, NoTwoControlsOverlapInFullScreen)
{
    const QSize schermo = finestra->screen()->size();
    if (schermo.width() < finestra->minimumWidth() || schermo.height() < finestra->minimumHeight())
        GTEST_SKIP() << "lo schermo (" << schermo.width() << " x " << schermo.height()
                     << ") è più piccolo della finestra: lo prova il server X";
    Gioca();
    QTest::keyClick(Risposta(), Qt::Key_F11);
    QTRY_COMPARE_WITH_TIMEOUT(finestra->size(), finestra->screen()->size(), 5000);
    EXPECT_EQ(Sovrapposti(*finestra), std::vector<std::string>()) << "durante la partita";
    adesso += 9'000;
    Consegna();
    QApplication::processEvents();
    ASSERT_FALSE(Banner().isEmpty());
    EXPECT_EQ(Sovrapposti(*finestra), std::vector<std::string>()) << "a partita finita";
    // A projector's screen (1920 × 1080, or 3840 × 2160 at twice the scale) is read from afar.
    if (schermo.height() >= 1080)
        LeggeDaLontano(*finestra, schermo.height());
}

// F11 turns full screen on, and off again.
TEST_F(Scala, F11TogglesFullScreen)
{
    Gioca();
    const QSize aperta = finestra->size();
    ASSERT_FALSE(finestra->isFullScreen());
    QTest::keyClick(finestra.get(), Qt::Key_F11);
    EXPECT_TRUE(finestra->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(finestra->isFullScreen());
    QTRY_COMPARE_WITH_TIMEOUT(finestra->size(), finestra->screen()->size(), 5000);
    QTest::keyClick(Risposta(), Qt::Key_F11);
    EXPECT_FALSE(finestra->windowState().testFlag(Qt::WindowFullScreen));
    // Back to the size it had, and free to shrink there: the large board set no least size.
    QTRY_COMPARE_WITH_TIMEOUT(finestra->size(), aperta, 5000);
    EXPECT_LE(finestra->minimumWidth(), aperta.width());
    EXPECT_LE(finestra->minimumHeight(), aperta.height());
    // Typing went on in the answer meanwhile.
    EXPECT_EQ(finestra->turno().fase(), TFase::inCorso);
}

// Under a dark colour scheme.
class Scura : public Scala {
protected:
    void SetUp() override
    {
        QPalette scura;
        scura.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        scura.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
        scura.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        scura.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        scura.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
        scura.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
        QApplication::setPalette(scura);
        Scala::SetUp();
    }
    void TearDown() override { QApplication::setPalette(chiara); }
    const QPalette chiara = QApplication::palette();
};

// At its least size, the whole trainer fits a laptop's screen, 1366 × 768 and 1280 × 720,
// less a panel and a title bar: during a round, with its verdict, and with the day's
// result card, which is the tallest the card gets.
void EntraInUnPortatile(TAllenamento& finestra)
{
    const auto Misura = [&finestra](const char* quando) {
        QApplication::processEvents();
        finestra.resize(finestra.minimumSize());
        QApplication::processEvents();
        const QSize minima = finestra.minimumSize();
        // A panel of 48 pixels and a title bar of 32: the common desktops' own.
        EXPECT_LE(minima.width(), 1280) << quando;
        EXPECT_LE(minima.height(), 720 - 48 - 32) << quando << ": " << minima.height();
        return minima;
    };
    finestra.Gioca(esempio);
    Misura("durante la partita");
    finestra.findChild<QPushButton*>(QStringLiteral("PArrenditi"))->click();
    Misura("a partita finita");
    finestra.GiocaDelGiorno();
    finestra.findChild<QPushButton*>(QStringLiteral("PArrenditi"))->click();
    ASSERT_TRUE(finestra.findChild<QWidget*>(QStringLiteral("CartaGiorno"))->isVisible());
    const QSize minima = Misura("con la scheda del giorno");
    std::cout << "allenamento, dimensione minima: " << minima.width() << " x " << minima.height() << "\n";
}

TEST_F(Scala, FitsALaptopScreen)
{
    EntraInUnPortatile(*finestra);
}

struct TCasoColori {
    const char* come;       // how the round goes: typed and handed in, "arresa", "urgente"
    const char* controllo;  // the control whose own colours are read
};

// Every colour pair the trainer sets itself reads at 4.5:1 at least, under a dark scheme:
// the target, the bands, a number the answer uses and one it does not, the clock's last
// seconds, and the banner of each ending.
TEST_F(Scura, FitsALaptopScreen)
{
    EntraInUnPortatile(*finestra);
}

TEST_F(Scura, OwnColoursReadAtFourAndAHalfToOne)
{
    const TCasoColori casi[] = {
        {"", "PanelTarget"},
        {"", "Label1"},
        {"", "Label2"},
        {"", "LNum1"},      // used: yellow
        {"", "LNum3"},      // not used
        {"urgente", "LTempo"},
        {"(100 + 2) x 8 - 3", "LBanner"},  // exact
        {"100 x 8 + 6", "LBanner"},        // points
        {"75 + 2", "LBanner"},             // too far: no points
        {"arresa", "LBanner"},
    };
    for (const auto& caso : casi) {
        const std::string come = caso.come;
        SCOPED_TRACE(come + " " + caso.controllo);
        finestra->Gioca(esempio);
        QTest::keyClicks(Risposta(), QStringLiteral("75 + 2"));
        if (come == "arresa") {
            QTest::mouseClick(Controllo<QPushButton>("PArrenditi"), Qt::LeftButton);
        } else if (come == "urgente") {
            adesso += 25'000;
            finestra->Scandisci();
        } else if (!come.empty()) {
            Risposta()->clear();
            QTest::keyClicks(Risposta(), QString::fromStdString(come));
            adesso += 9'000;
            Consegna();
        }
        const QPalette colori = Controllo(caso.controllo)->palette();
        EXPECT_GE(Contrasto(colori.color(QPalette::Window), colori.color(QPalette::WindowText)), 4.5)
            << colori.color(QPalette::Window).name().toStdString() << " / "
            << colori.color(QPalette::WindowText).name().toStdString();
        if (come == "urgente") {
            EXPECT_TRUE(Controllo(caso.controllo)->autoFillBackground());
        } else if (!come.empty()) {
            EXPECT_EQ(finestra->turno().fase(), TFase::finita);
        }
        if (finestra->turno().fase() == TFase::inCorso)
            QTest::mouseClick(Controllo<QPushButton>("PArrenditi"), Qt::LeftButton);
    }
}

} // namespace
