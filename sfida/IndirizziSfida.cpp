/*
 * Keeps what the match server remembers of each address: a slowly refilling budget of wrong codes,
 * how many players it brought in, and when its refusals were last logged. Secchio refills a bucket
 * by the time passed since it was last looked at, so AttesaTentativo and Sbagliato always work on
 * an up-to-date count. Annota folds the refusals within pausaAnnotazioni into one count. The
 * bucket and log maps drop entries that carry nothing once they pass ricordoMassimo addresses;
 * giocatori_ is never pruned.
 */
#include "IndirizziSfida.h"

#include <algorithm>
#include <cmath>

namespace {

// Addresses kept before those with nothing to remember are forgotten.
constexpr std::size_t ricordoMassimo = 1024;

} // namespace

TIndirizziSfida::TSecchio& TIndirizziSfida::Secchio(const QString& indirizzo, std::int64_t adesso)
{
    // Pruning runs only when a new address would be added past the limit, so an address already
    // known never pays for the scan.
    if (secchi_.size() > ricordoMassimo && !secchi_.count(indirizzo)) {
        // Full buckets tell nothing: an address that comes back gets a full one anyway.
        for (auto s = secchi_.begin(); s != secchi_.end();) {
            // Example: a bucket left at 3 and last seen 24000 ms ago counts as 3 + 24000 / 6000 =
            // 7, still below 10, so it is kept.
            const double riempito = s->second.tentativi + static_cast<double>(adesso - s->second.quando) / ricarica;
            s = riempito >= tentativiMassimi ? secchi_.erase(s) : std::next(s);
        }
    }
    // A new bucket starts full; its time is set to now so the refill below adds nothing.
    auto [trovato, nuovo] = secchi_.try_emplace(indirizzo);
    TSecchio& secchio = trovato->second;
    if (nuovo)
        secchio.quando = adesso;
    secchio.tentativi = std::min<double>(tentativiMassimi,
                                         secchio.tentativi + static_cast<double>(adesso - secchio.quando) / ricarica);
    secchio.quando = adesso;
    return secchio;
}

std::int64_t TIndirizziSfida::AttesaTentativo(const QString& indirizzo, std::int64_t adesso)
{
    const TSecchio& secchio = Secchio(indirizzo, adesso);
    if (secchio.tentativi >= 1)
        return 0;
    // Example: 0.25 attempts left gives ceil(0.75 * 6000) = 4500 ms until one whole attempt is
    // back.
    return static_cast<std::int64_t>(std::ceil((1 - secchio.tentativi) * ricarica));
}

void TIndirizziSfida::Sbagliato(const QString& indirizzo, std::int64_t adesso)
{
    TSecchio& secchio = Secchio(indirizzo, adesso);
    // Refilled first by Secchio, then one attempt spent; the count never goes below zero.
    secchio.tentativi = std::max(0.0, secchio.tentativi - 1);
}

bool TIndirizziSfida::PuoEntrare(const QString& indirizzo) const
{
    const auto trovato = giocatori_.find(indirizzo);
    return trovato == giocatori_.end() || trovato->second < giocatoriMassimi;
}

void TIndirizziSfida::Entrato(const QString& indirizzo)
{
    ++giocatori_[indirizzo];
}

std::optional<int> TIndirizziSfida::Annota(const QString& indirizzo, std::int64_t adesso)
{
    if (annotazioni_.size() > ricordoMassimo && !annotazioni_.count(indirizzo)) {
        for (auto a = annotazioni_.begin(); a != annotazioni_.end();)
            a = adesso - a->second.ultima >= pausaAnnotazioni ? annotazioni_.erase(a) : std::next(a);
    }
    TAnnotazioni& annotazioni = annotazioni_[indirizzo];
    // An address's first refusal is always logged; later ones within pausaAnnotazioni are only
    // counted.
    if (!annotazioni.mai && adesso - annotazioni.ultima < pausaAnnotazioni) {
        ++annotazioni.taciute;
        return std::nullopt;
    }
    // Example: three refusals held back since the last line make this one log as 4.
    const int quante = annotazioni.taciute + 1;
    annotazioni = TAnnotazioni{adesso, 0, false};
    return quante;
}
