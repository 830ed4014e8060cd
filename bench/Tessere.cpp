#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "Espressione.h"
#include "Regole.h"
#include "Sequenza.h"
#include "Tessere.h"

namespace {

constexpr std::array<std::int32_t, 6> rapporto{75, 2, 6, 3, 8, 100};

using TOrologio = std::chrono::steady_clock;

// The board four steps in, the longest texts a step and an undo work on: the running
// value (100 + 2) x 8 - 3 + 75 = 888 under either rule set, place 3 (6) still free.
TTessere QuattroPassi(TRegole regole)
{
    TTessere tessere(rapporto, regole);
    static_cast<void>(tessere.Combina(5, piu, 1));
    static_cast<void>(tessere.Combina(5, per, 4));
    static_cast<void>(tessere.Combina(5, meno, 3));
    static_cast<void>(tessere.Combina(5, piu, 0));
    return tessere;
}

// One tile step (888 : 6 = 148, the fifth), timed alone; the undo that makes room for
// the next one is left out. Every iteration does the same work, so the mean is the
// figure: a slowest single call on a shared machine times the scheduler, not the step.
void PassoTessere(benchmark::State& stato, TRegole regole)
{
    auto tessere = QuattroPassi(regole);
    for (auto _ : stato) {
        const auto inizio = TOrologio::now();
        auto problema = tessere.Combina(5, diviso, 2);
        const std::chrono::duration<double> durata = TOrologio::now() - inizio;
        benchmark::DoNotOptimize(problema);
        stato.SetIterationTime(durata.count());
        tessere.Annulla();
    }
}

// One undo of that fifth step, timed alone.
void AnnullaTessere(benchmark::State& stato, TRegole regole)
{
    auto tessere = QuattroPassi(regole);
    for (auto _ : stato) {
        static_cast<void>(tessere.Combina(5, diviso, 2));
        const auto inizio = TOrologio::now();
        const bool annullato = tessere.Annulla();
        const std::chrono::duration<double> durata = TOrologio::now() - inizio;
        benchmark::DoNotOptimize(annullato);
        stato.SetIterationTime(durata.count());
    }
}

// The live value of a typed answer, read again at every keystroke: a valid answer of
// 200 characters, (100 + 2) x 8 - 3 + 6 x 75 inside 87 pairs of brackets, which either
// rule set reads to its end.
void LetturaViva(benchmark::State& stato, TRegole regole)
{
    std::string testo = "(100 + 2) x 8 - 3 + 6 x 75";
    while (testo.size() < 200)
        testo = "(" + testo + ")";
    if (testo.size() != 200 || !LeggiEspressione(testo, rapporto, regole).valida) {
        stato.SkipWithError("the answer timed is not a valid one of 200 characters");
        return;
    }
    for (auto _ : stato)
        benchmark::DoNotOptimize(LeggiEspressione(testo, rapporto, regole));
}

} // namespace

BENCHMARK_CAPTURE(PassoTessere, sinistra, TRegole::sinistra)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PassoTessere, libere, TRegole::libere)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AnnullaTessere, sinistra, TRegole::sinistra)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AnnullaTessere, libere, TRegole::libere)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LetturaViva, sinistra, TRegole::sinistra)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LetturaViva, libere, TRegole::libere)->Unit(benchmark::kMicrosecond);
