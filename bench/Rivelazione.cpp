#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "Casuale.h"
#include "Giorno.h"
#include "Gioco.h"
#include "Turno.h"

namespace {

// What the trainer works out once a round is over, as it does it (a round given up): the
// best answer with its report and steps, and how many distinct solutions reach its
// value. Every game of a seeded sample of draws and targets is timed on its own;
// "piu_lenta_ms" is the slowest of them.
void Rivelazione(benchmark::State& stato, TRegole regole)
{
    const auto casuale = CasualeDaSeme(20261213);
    std::vector<TGioco> campione;
    for (int i = 0; i < 1000; ++i)
        campione.push_back(EstraiConGrandi(casuale, casuale(5)));
    TTurno turno(casuale, [] { return std::int64_t{0}; });
    TScelte scelte;
    scelte.regole = regole;
    scelte.secondi = 0;
    turno.Scegli(scelte);
    double piuLenta = 0;
    for (auto _ : stato) {
        for (const auto& gioco : campione) {
            turno.Inizia(gioco);
            const auto inizio = std::chrono::steady_clock::now();
            turno.Arrenditi();
            const std::chrono::duration<double, std::milli> durata = std::chrono::steady_clock::now() - inizio;
            benchmark::DoNotOptimize(turno.risultato().soluzioni);
            piuLenta = std::max(piuLenta, durata.count());
        }
    }
    stato.counters["piu_lenta_ms"] = piuLenta;
}

// The game of the day: a draw and its map under the game's rules.
void GiornoSingolo(benchmark::State& stato)
{
    for (auto _ : stato)
        benchmark::DoNotOptimize(GiocoDelGiorno(*LeggiData("2026-12-13")));
}

} // namespace

BENCHMARK_CAPTURE(Rivelazione, sinistra, TRegole::sinistra)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Rivelazione, libere, TRegole::libere)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GiornoSingolo)->Unit(benchmark::kMillisecond);
