#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
#include "Suoni.h"
#include "Ticchettio.h"

namespace {

struct TCasoTicchettio {
    const char* nome;
    bool acceso;
    const char* tempo;                          // the clock as the choice offers it
    std::optional<std::int64_t> arresaDopo;     // Esc after these milliseconds of play
    std::vector<std::int64_t> secondi;          // the ticks, in order
};

} // namespace

// The tick of the last ten seconds: never unless chosen; then one for each second the
// clock shows from 0:10 to 0:01, however often the clock is redrawn, none without a clock
// and none once the round is over, by time or by giving up.
TEST_F(Allenamento, TicksEachOfTheLastTenSecondsOnlyWhenChosen)
{
    const TCasoTicchettio casi[] = {
        {"spento", false, "30 s", std::nullopt, {}},
        {"acceso", true, "30 s", std::nullopt, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"senza orologio", true, "nessuno", std::nullopt, {}},
        {"arreso a 0:05", true, "45 s", 40'000, {10, 9, 8, 7, 6, 5}},
    };
    auto* ticchettio = finestra->findChild<TTicchettio*>(QStringLiteral("Ticchettio"));
    ASSERT_NE(ticchettio, nullptr);
    QFile suono(QStringLiteral(":/suoni/tic.wav"));
    ASSERT_TRUE(suono.open(QIODevice::ReadOnly)) << "the sound is linked into the program";
    EXPECT_TRUE(suono.read(12).startsWith("RIFF"));
    auto* scelta = Controllo<QCheckBox>("CTicchettio");
    auto* tempo = Controllo<QComboBox>("CTempo");
    std::vector<std::int64_t> sentiti;
    QObject::connect(ticchettio, &TTicchettio::ticchettato, [&sentiti](std::int64_t s) { sentiti.push_back(s); });
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sentiti.clear();
        scelta->setChecked(caso.acceso);
        tempo->setCurrentIndex(tempo->findText(QString::fromUtf8(caso.tempo)));
        finestra->Gioca(esempio);
        EXPECT_TRUE(scelta->isEnabled()) << "not a choice of the round";
        // A minute in the trainer's own steps of a tenth of a second, and past the end.
        for (std::int64_t giocati = 100; giocati <= 60'000; giocati += 100) {
            adesso += 100;
            finestra->Scandisci();
            if (caso.arresaDopo == giocati)
                Arrenditi();
        }
        EXPECT_EQ(sentiti, caso.secondi);
        if (finestra->turno().fase() == TFase::inCorso)
            Arrenditi();
    }
}

// The tick is off in a new trainer, and once chosen it is the next window's too.
TEST_F(Allenamento, TheTickIsOffUntilChosenAndThenRemembered)
{
    auto* scelta = Controllo<QCheckBox>("CTicchettio");
    EXPECT_FALSE(scelta->isChecked());
    scelta->setChecked(true);
    EXPECT_EQ(QSettings().value(QStringLiteral("allenamento/ticchettio")).toBool(), true);

    TAllenamento seconda(registro);
    EXPECT_TRUE(seconda.findChild<QCheckBox*>(QStringLiteral("CTicchettio"))->isChecked());
    seconda.findChild<QCheckBox*>(QStringLiteral("CTicchettio"))->setChecked(false);
    TAllenamento terza(registro);
    EXPECT_FALSE(terza.findChild<QCheckBox*>(QStringLiteral("CTicchettio"))->isChecked());
}

namespace {

struct TCasoSuoni {
    const char* nome;
    bool acceso;
    const char* mosse;  // tiles by place and operators, as Tessere::Clicca reads them; "" for none
    std::int64_t giocati;  // milliseconds of play after them, in the trainer's own ticks
    std::vector<TSuoni::TSuono> attesi;
};

} // namespace

// The board's sounds: a tile on the target, the last ten seconds once, the time up once;
// none when the player turned them off. Each is asked for whether or not a device plays it.
TEST_F(Allenamento, SoundsForTheTargetTheLastSecondsAndTheTimeUp)
{
    using enum TSuoni::TSuono;
    const TCasoSuoni casi[] = {
        {"bersaglio", true, "6+2x5-4", 1'000, {bersaglio}},
        {"tempo scaduto", true, "", 31'000, {ultimiSecondi, scaduto}},
        {"a 0:05", true, "", 25'000, {ultimiSecondi}},
        {"spenti", false, "6+2x5-4", 31'000, {}},
    };
    for (const char* nome : {":/suoni/bersaglio.wav", ":/suoni/ultimi.wav", ":/suoni/scaduto.wav"}) {
        QFile suono(QString::fromLatin1(nome));
        ASSERT_TRUE(suono.open(QIODevice::ReadOnly)) << nome;
        EXPECT_TRUE(suono.read(12).startsWith("RIFF")) << nome;
    }
    auto* suoni = finestra->findChild<TSuoni*>(QStringLiteral("Suoni"));
    ASSERT_NE(suoni, nullptr);
    std::vector<TSuoni::TSuono> sentiti;
    QObject::connect(suoni, &TSuoni::suonato, [&sentiti](TSuoni::TSuono s) { sentiti.push_back(s); });
    auto* scelta = Controllo<QCheckBox>("CSuoni");
    EXPECT_TRUE(scelta->isChecked()) << "on by default";
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sentiti.clear();
        scelta->setChecked(caso.acceso);
        finestra->Gioca(esempio);
        for (const char mossa : std::string(caso.mosse)) {
            const QString nome = mossa >= '1' && mossa <= '6' ? QStringLiteral("PTessera%1").arg(QLatin1Char(mossa))
                                                              : QStringLiteral("POperatore%1").arg(QLatin1Char(mossa));
            QTest::mouseClick(finestra->findChild<QPushButton*>(nome), Qt::LeftButton);
        }
        for (std::int64_t giocati = 100; giocati <= caso.giocati; giocati += 100) {
            adesso += 100;
            finestra->Scandisci();
        }
        EXPECT_EQ(sentiti, caso.attesi);
        if (finestra->turno().fase() == TFase::inCorso)
            Arrenditi();
    }
}

// Ctrl+Shift+S turns the sounds off and on, says so on the status bar, and is remembered
// as the settings' own choice.
TEST_F(Allenamento, TheMuteKeyTurnsTheSoundsOffAndOn)
{
    auto* scelta = Controllo<QCheckBox>("CSuoni");
    auto* azione = Controllo<QAction>("ASuoni");
    ASSERT_TRUE(scelta->isChecked());
    QTest::keyClick(Risposta(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(scelta->isChecked());
    EXPECT_FALSE(azione->isChecked());
    EXPECT_EQ(finestra->statusBar()->currentMessage(), QStringLiteral("Suoni spenti."));
    EXPECT_FALSE(finestra->findChild<TSuoni*>(QStringLiteral("Suoni"))->acceso());
    EXPECT_EQ(QSettings().value(QStringLiteral("allenamento/suoni")).toBool(), false);
    TAllenamento seconda(registro);
    EXPECT_FALSE(seconda.findChild<QCheckBox*>(QStringLiteral("CSuoni"))->isChecked());
    scelta->setChecked(true);
    EXPECT_TRUE(azione->isChecked());
}
