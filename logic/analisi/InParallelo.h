#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// Runs lavoro(inizio, fine) over 0 … quanti − 1 in blocks on every core; meanwhile this
// thread calls attesa a few times a second.
template <class Lavoro>
void InParallelo(std::int64_t quanti, Lavoro lavoro, const std::function<void()>& attesa)
{
    constexpr std::int64_t blocco = 8;
    const unsigned nuclei = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::int64_t> prossimo{0};
    std::atomic<unsigned> finiti{0};
    std::vector<std::jthread> fili;
    for (unsigned n = 0; n < nuclei; ++n) {
        fili.emplace_back([&] {
            for (std::int64_t inizio; (inizio = prossimo.fetch_add(blocco)) < quanti;)
                lavoro(inizio, std::min(inizio + blocco, quanti));
            ++finiti;
        });
    }
    while (attesa && finiti < nuclei) {
        attesa();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}
