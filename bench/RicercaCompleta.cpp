#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "Mappa.h"
#include "Partita.h"
#include "Statistiche.h"
#include "VistaMuta.h"

namespace {

// The whole 57-subset search, as the solve button runs it, with a window that does nothing.
void RicercaCompleta(benchmark::State& stato, const char* obiettivo, std::array<const char*, 6> numeri)
{
    TPartita partita([](std::int32_t) { return 0; });
    partita.ImpostaObiettivo(obiettivo);
    for (std::int32_t p = 1; p <= 6; ++p)
        partita.ImpostaNumero(p, numeri[static_cast<std::size_t>(p - 1)]);
    TVistaMuta vista;
    for (auto _ : stato) {
        partita.CercaSoluzione(vista, TSeparatori{});
        benchmark::DoNotOptimize(partita.valmigliore().risultato);
    }
}

// The answer for all 900 targets of one draw, texts included.
void MappaCompleta(benchmark::State& stato, std::array<std::int32_t, 6> numeri)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(MappaObiettivi(numeri, TRegole::sinistra));
}

// Every distinct draw against every target, on every core.
void StatisticheComplete(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(CalcolaStatistiche(TRegole::sinistra).tutte.esatte);
}

// The same table under the standard rules.
void StatisticheLibere(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(CalcolaStatistiche(TRegole::libere).tutte.esatte);
}

} // namespace

BENCHMARK_CAPTURE(RicercaCompleta, 999_1_1_2_2_3_3, "999", {"1", "1", "2", "2", "3", "3"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaCompleta, 813_75_2_6_3_8_100, "813", {"75", "2", "6", "3", "8", "100"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MappaCompleta, 1_1_2_2_3_3, {1, 1, 2, 2, 3, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MappaCompleta, 75_2_6_3_8_100, {75, 2, 6, 3, 8, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(StatisticheComplete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(StatisticheLibere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
