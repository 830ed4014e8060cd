/*
 * Implements the game of the day with its own SplitMix64 stream seeded from the date, redealing
 * from that stream until the six cards reach some target. It also reads and writes dates in two
 * fixed formats and numbers days from primoGiorno.
 */
#include "Giorno.h"

#include <cstdio>
#include <vector>

#include "Mappa.h"
#include "Regole.h"

namespace {

// SplitMix64, written out so that no library's generator or distribution decides the day.
class TFlusso {
public:
    explicit TFlusso(std::uint64_t seme) : x_(seme) {}

    std::uint64_t Prossimo()
    {
        x_ += 0x9E3779B97F4A7C15ull;
        auto z = x_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A plain remainder of the next value; n must be at least 1.
    std::size_t Sotto(std::size_t n) { return static_cast<std::size_t>(Prossimo() % n); }

private:
    std::uint64_t x_;
};

bool SoloCifre(std::string_view testo)
{
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Only called on texts that SoloCifre has accepted, at most four digits long.
int Intero(std::string_view testo)
{
    int valore = 0;
    for (const char c : testo)
        valore = 10 * valore + (c - '0');
    return valore;
}

} // namespace

TGioco GiocoDelGiorno(std::chrono::year_month_day data)
{
    const auto giorni = std::chrono::sys_days(data).time_since_epoch().count();
    // Days before 1970 are negative; the cast through int64 keeps their two's-complement pattern
    // as the seed.
    TFlusso flusso(static_cast<std::uint64_t>(static_cast<std::int64_t>(giorni)));
    for (;;) {
        TGioco gioco;
        // A fresh deck for each attempt, while the stream continues from where the last attempt
        // stopped.
        std::vector<std::int32_t> carte(mazzo.begin(), mazzo.end());
        for (auto& numero : gioco.numeri) {
            const auto i = flusso.Sotto(carte.size());
            numero = carte[i];
            carte.erase(carte.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const auto raggiunti = ObiettiviRaggiunti(gioco.numeri, TRegole::sinistra);
        if (!raggiunti.empty()) {
            gioco.obiettivo = raggiunti[flusso.Sotto(raggiunti.size())];
            return gioco;
        }
    }
}

std::optional<std::chrono::year_month_day> LeggiData(std::string_view testo)
{
    // The length test comes first, so indices 4 and 7 always lie inside the text.
    if (testo.size() != 10 || testo[4] != '-' || testo[7] != '-' || !SoloCifre(testo.substr(0, 4))
        || !SoloCifre(testo.substr(5, 2)) || !SoloCifre(testo.substr(8, 2)))
        return std::nullopt;
    const std::chrono::year_month_day data{std::chrono::year(Intero(testo.substr(0, 4))),
                                           std::chrono::month(static_cast<unsigned>(Intero(testo.substr(5, 2)))),
                                           std::chrono::day(static_cast<unsigned>(Intero(testo.substr(8, 2))))};
    // ok() refuses a day the month lacks, such as 2026-02-30; year 0000 passes the digit checks
    // and is refused here.
    if (!data.ok() || data.year() < std::chrono::year(1))
        return std::nullopt;
    return data;
}

std::string TestoData(std::chrono::year_month_day data)
{
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02u-%02u", static_cast<int>(data.year()),
                  static_cast<unsigned>(data.month()), static_cast<unsigned>(data.day()));
    return testo;
}

std::optional<std::int64_t> NumeroDelGiorno(std::chrono::year_month_day data)
{
    if (!data.ok() || data < primoGiorno)
        return std::nullopt;
    const auto giorni = std::chrono::sys_days(data) - std::chrono::sys_days(primoGiorno);
    // Counted from 1: 2026-01-01 gives 1, and 2026-01-02 gives 2.
    return static_cast<std::int64_t>(giorni.count()) + 1;
}

std::string TestoDataItaliana(std::chrono::year_month_day data)
{
    char testo[16];
    std::snprintf(testo, sizeof testo, "%02u/%02u/%04d", static_cast<unsigned>(data.day()),
                  static_cast<unsigned>(data.month()), static_cast<int>(data.year()));
    return testo;
}
