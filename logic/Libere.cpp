/*
 * Each entry point returns an empty or default result: an empty best answer, 900 default map
 * entries, and no solutions.
 */
#include "Libere.h"

// Placeholder until the standard rules' engine lands.
TValMigliore CercaLibera(const std::array<std::int32_t, 6>&, std::int32_t)
{
    return {};
}

std::vector<TValMigliore> MappaLibera(const std::array<std::int32_t, 6>&)
{
    return std::vector<TValMigliore>(900);
}

std::vector<std::string> SoluzioniLibere(const std::array<std::int32_t, 6>&, std::int64_t)
{
    return {};
}
