/*
 * Uses Google Benchmark to time the free-rules solver on fixed six-number draws in three ways: one
 * search for a target, the map of all targets for a draw, and every distinct solution for a value.
 * Each case calls its function repeatedly and passes the result to DoNotOptimize, so the work
 * cannot be optimised away.
 */
#include <array>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "Libere.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;

// One answer under the standard rules, its expression written.
void RicercaLibera(benchmark::State& stato, std::int32_t obiettivo, TNumeri numeri)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(CercaLibera(numeri, obiettivo));
}

// The answers for all 900 targets of one draw, texts included.
void MappaLibera(benchmark::State& stato, TNumeri numeri)
{
    // The global qualifier selects the library's MappaLibera rather than this benchmark function
    // of the same name.
    for (auto _ : stato)
        benchmark::DoNotOptimize(::MappaLibera(numeri));
}

// Every distinct solution of one value.
void SoluzioniLibera(benchmark::State& stato, std::int64_t valore, TNumeri numeri)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(SoluzioniLibere(numeri, valore));
}

} // namespace

// The capture name lists the target followed by the six numbers; the extra arguments fill
// obiettivo and numeri in that order.
BENCHMARK_CAPTURE(RicercaLibera, 813_75_2_6_3_8_100, 813, {75, 2, 6, 3, 8, 100})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaLibera, 952_25_50_75_100_3_6, 952, {25, 50, 75, 100, 3, 6})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RicercaLibera, 999_1_1_2_2_3_3, 999, {1, 1, 2, 2, 3, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MappaLibera, 75_2_6_3_8_100, {75, 2, 6, 3, 8, 100})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MappaLibera, 25_50_75_100_3_6, {25, 50, 75, 100, 3, 6})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MappaLibera, 1_1_2_2_3_3, {1, 1, 2, 2, 3, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SoluzioniLibera, 813_75_2_6_3_8_100, 813, {75, 2, 6, 3, 8, 100})->Unit(benchmark::kMillisecond);
// This case searches for the value 100, not for a three-digit target.
BENCHMARK_CAPTURE(SoluzioniLibera, 100_2_50_2_1_3_4, 100, {2, 50, 2, 1, 3, 4})->Unit(benchmark::kMillisecond);
