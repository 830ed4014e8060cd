#include "Casuale.h"

#include <chrono>
#include <memory>
#include <random>

TCasuale CasualeDaOrologio()
{
    return CasualeDaSeme(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

TCasuale CasualeDaSeme(std::uint64_t seme)
{
    // Shared so that copies of the function draw from one sequence.
    auto generatore = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seme));
    return [generatore](std::int32_t n) {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(*generatore);
    };
}
