#include "Segni.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstddef>

#include <unistd.h>

namespace {

// A handler may neither allocate nor lock, so the places exist before any signal and
// each says through an atomic whether it holds a path to remove.
enum TStatoSegno : int { libero, occupato, segnato };
struct TSegno {
    std::atomic<int> stato{libero};
    std::array<char, PATH_MAX> percorso{};
};
static_assert(std::atomic<int>::is_always_lock_free);
std::array<TSegno, 8> segni;

} // namespace

int Segna(const std::string& percorso)
{
    if (percorso.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < segni.size(); ++i) {
        int atteso = libero;
        if (segni[i].stato.compare_exchange_strong(atteso, occupato)) {
            percorso.copy(segni[i].percorso.data(), percorso.size());
            segni[i].percorso[percorso.size()] = '\0';
            segni[i].stato.store(segnato);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Dimentica(int segno)
{
    if (segno >= 0)
        segni[static_cast<std::size_t>(segno)].stato.store(libero);
}

void TogliSegnati() noexcept
{
    for (auto& segno : segni) {
        if (segno.stato.load() == segnato)
            ::unlink(segno.percorso.data());
    }
}
