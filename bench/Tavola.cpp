// The trainer's board with everything a step sets off: the tile's arrival, the ring on
// the target, the sound asked for, the answer field and the live value redrawn. A step
// and a keystroke must stay well under a millisecond, as the game's own step is.
// Runs on Qt's offscreen platform: no display needed, and painting left to the screen.

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include "Allenamento.h"
#include "Casuale.h"
#include "Gioco.h"
#include "Registro.h"
#include "TavolaTessere.h"

namespace {

using TOrologio = std::chrono::steady_clock;

const TGioco rapporto{813, {75, 2, 6, 3, 8, 100}};

struct TTavolo {
    QTemporaryDir cartella;
    std::unique_ptr<TRegistro> registro = std::make_unique<TRegistro>(cartella.path());
    std::unique_ptr<TAllenamento> finestra = std::make_unique<TAllenamento>(*registro, CasualeDaSeme(1));
    TTavolaTessere& tavola = *finestra->findChild<TTavolaTessere*>();
    QLineEdit& risposta = *finestra->findChild<QLineEdit*>(QStringLiteral("ERisposta"));

    TTavolo()
    {
        finestra->show();
        finestra->Gioca(rapporto);
        // 100 + 2, x 8: the next step, - 3, reaches the target and so sets off everything.
        tavola.Tessera(5);
        tavola.Operatore(piu);
        tavola.Tessera(1);
        tavola.Operatore(per);
        tavola.Tessera(4);
    }
};

// The step that reaches the target, timed alone; taking it back is left out.
void PassoSullaTavola(benchmark::State& stato)
{
    TTavolo tavolo;
    for (auto _ : stato) {
        const auto inizio = TOrologio::now();
        tavolo.tavola.Operatore(meno);
        tavolo.tavola.Tessera(3);
        const std::chrono::duration<double> durata = TOrologio::now() - inizio;
        stato.SetIterationTime(durata.count());
        tavolo.tavola.Annulla();
    }
}

// A key typed in the answer field, with its live value: the field's own handling, the
// round's reading of the whole answer and the board redrawn for it.
void TastoNellaRisposta(benchmark::State& stato)
{
    TTavolo tavolo;
    tavolo.tavola.Azzera();
    tavolo.risposta.setFocus();
    QTest::keyClicks(&tavolo.risposta, QStringLiteral("(100 + 2) x 8 - 3 + 6 x 7"));
    for (auto _ : stato) {
        const auto inizio = TOrologio::now();
        QTest::keyClick(&tavolo.risposta, Qt::Key_5);
        const std::chrono::duration<double> durata = TOrologio::now() - inizio;
        stato.SetIterationTime(durata.count());
        QTest::keyClick(&tavolo.risposta, Qt::Key_Backspace);
    }
}

} // namespace

BENCHMARK(PassoSullaTavola)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TastoNellaRisposta)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
