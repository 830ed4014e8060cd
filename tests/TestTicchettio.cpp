#include <cstdint>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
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
