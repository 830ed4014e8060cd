#include <algorithm>
#include <bit>
#include <cstdlib>

#include "TabellaStatistiche.h"

namespace {

// The standard rules: a multiset makes, with all of its cards, what any split of it into
// two makes with one operation between the two sides' values. Its values are kept
// whole up to a bound past which no value can come back to 1 … 1998 with the cards
// still to come, and as bits near the range, where the last operation of a draw reads
// them by shifts.
constexpr std::int32_t bitsBassi = 4096;  // values 0 … 4095
constexpr std::int32_t limiteRisultato = 2047;  // what a draw's last operation keeps
using TBassi = std::array<std::uint64_t, bitsBassi / 64>;
using TBitRisultato = std::array<std::uint64_t, (limiteRisultato + 1) / 64>;

// r |= s << k, bits beyond r dropped.
template <std::size_t n, std::size_t m>
void OrSu(std::array<std::uint64_t, n>& r, const std::array<std::uint64_t, m>& s, std::int64_t k)
{
    const auto w = static_cast<std::size_t>(k / 64);
    const auto b = static_cast<unsigned>(k % 64);
    for (std::size_t i = w; i < n && i - w < m; ++i) {
        std::uint64_t x = s[i - w] << b;
        if (b != 0 && i > w)
            x |= s[i - w - 1] >> (64 - b);
        r[i] |= x;
    }
}

// r |= s >> k.
template <std::size_t n, std::size_t m>
void OrGiu(std::array<std::uint64_t, n>& r, const std::array<std::uint64_t, m>& s, std::int64_t k)
{
    const auto w = static_cast<std::size_t>(k / 64);
    const auto b = static_cast<unsigned>(k % 64);
    for (std::size_t i = 0; i < n && i + w < m; ++i) {
        std::uint64_t x = s[i + w] >> b;
        if (b != 0 && i + w + 1 < m)
            x |= s[i + w + 1] << (64 - b);
        r[i] |= x;
    }
}

template <std::size_t n>
bool Ha(const std::array<std::uint64_t, n>& bit, std::int64_t v)
{
    return (bit[static_cast<std::size_t>(v / 64)] >> (v % 64) & 1) != 0;
}

template <std::size_t n>
void Metti(std::array<std::uint64_t, n>& bit, std::int64_t v)
{
    bit[static_cast<std::size_t>(v / 64)] |= std::uint64_t{1} << (v % 64);
}

// Calls usa(v) for every bit v of s below fino, in order.
template <std::size_t n, class Usa>
void PerOgniBit(const std::array<std::uint64_t, n>& s, std::int64_t fino, Usa usa)
{
    for (std::size_t i = 0; i < n && static_cast<std::int64_t>(64 * i) < fino; ++i) {
        for (std::uint64_t parola = s[i]; parola != 0; parola &= parola - 1) {
            const auto v = static_cast<std::int64_t>(64 * i) + std::countr_zero(parola);
            if (v >= fino)
                return;
            usa(v);
        }
    }
}

// Whether the divisor of Divide divides v (v < 2^32), by one multiplication.
class TDivisore {
public:
    explicit TDivisore(std::uint32_t d) : inverso_(~std::uint64_t{0} / d + 1) {}
    bool Divide(std::uint32_t v) const { return static_cast<std::uint64_t>(v) * inverso_ <= inverso_ - 1; }

private:
    std::uint64_t inverso_;
};

// Bounds on what m more cards can do: no value of m cards c exceeds ∏(c + 1) − 1, and
// a value above maxValore(m)·(1998 + maxValore(m)) (and above 2·maxValore(m)², where
// the remaining cards could subtract it from or divide by it) stays above 1998 whatever
// they do.
constexpr std::int64_t MaxValore(std::int32_t m)
{
    constexpr std::array<std::int64_t, 6> crescenti{101, 76, 51, 26, 11, 11};
    std::int64_t massimo = 1;
    for (std::int32_t i = 0; i < m; ++i)
        massimo *= crescenti[static_cast<std::size_t>(i)];
    return massimo;
}

constexpr std::int64_t Utile(std::int32_t m)
{
    const std::int64_t v = MaxValore(m);
    return std::max(v * (valoreMassimo + v), 2 * v * v);
}

struct TLibero {
    std::vector<std::int32_t> valori;  // ascending
    TBassi bassi{};                    // the values below 4096
    TBitRisultato rovesci{};           // bit 2047 − v for each value v ≤ 2047
    TBitRisultato unione{};            // the values ≤ 2047 made by any of its sub-multisets
    // Five cards: for each value c of the card left (by its place in the deck), the
    // exact quotients v : c ≤ 2047 of their values v.
    std::vector<TBitRisultato> quozienti;
};

class TTabellaLibere : public TTabellaStatistiche {
public:
    TTabellaLibere() : fattore_(static_cast<std::size_t>(MaxValore(3)) + 1, 0)
    {
        // The smallest prime factor of each value three cards can make.
        for (std::size_t p = 2; p < fattore_.size(); ++p) {
            if (fattore_[p] != 0)
                continue;
            for (std::size_t q = p; q < fattore_.size(); q += p) {
                if (fattore_[q] == 0)
                    fattore_[q] = static_cast<std::int32_t>(p);
            }
        }
        for (std::int32_t v = 0; v <= limiteRisultato; ++v) {
            inizioDivisori_.push_back(divisori_.size());
            for (std::int32_t d = 1; d <= v; ++d) {
                if (v % d == 0)
                    divisori_.push_back(d);
            }
        }
        inizioDivisori_.push_back(divisori_.size());
    }

    void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici,
                           const std::function<void(std::int64_t)>& fatte,
                           const std::function<void()>& attesa) override
    {
        livelli_.CostruisciLivello(
            quanti, codici, [this](TCodice codice, std::int32_t n) { return Costruisci(codice, n); }, fatte, attesa);
    }

    // The values 1 … 1998 reached by any of the six cards of codice: what any five of
    // them reach, and the last operation of every split into two.
    TRaggiunti RaggiuntiDaSei(TCodice codice) const override
    {
        TBitRisultato r{};
        for (std::size_t s = 0; s < quanteSpecie; ++s) {
            if (Copie(codice, s) > 0) {
                const auto& cinque = livelli_.Insieme(codice - potenze[s], 5).unione;
                for (std::size_t i = 0; i < r.size(); ++i)
                    r[i] |= cinque[i];
            }
        }
        PerOgniParte(codice, [&](TCodice parte, std::int32_t quante) {
            const TCodice resto = codice - parte;
            if (quante == 1)
                UltimaCarta(parte, livelli_.Insieme(resto, 5), r);
            else if (quante == 2 || (quante == 3 && parte <= resto))
                UltimaOperazione(livelli_.Insieme(parte, quante), livelli_.Insieme(resto, 6 - quante), r);
        });
        TRaggiunti raggiunti;
        PerOgniBit(r, valoreMassimo + 1, [&](std::int64_t v) {
            if (v >= 1)
                raggiunti.set(static_cast<std::size_t>(v));
        });
        return raggiunti;
    }

private:
    // Every divisor of v ≤ MaxValore(3): listed below 2048, else from its prime factors.
    template <class Usa>
    void PerOgniDivisore(std::int64_t v, Usa usa) const
    {
        if (v <= limiteRisultato) {
            const auto u = static_cast<std::size_t>(v);
            for (auto i = inizioDivisori_[u]; i < inizioDivisori_[u + 1]; ++i)
                usa(divisori_[i]);
            return;
        }
        std::array<std::int64_t, 512> divisori{};
        std::size_t quanti = 1;
        divisori[0] = 1;
        while (v > 1) {
            const std::int64_t p = fattore_[static_cast<std::size_t>(v)];
            const std::size_t prima = quanti;
            std::int64_t potenza = 1;
            while (v % p == 0) {
                v /= p;
                potenza *= p;
                for (std::size_t i = 0; i < prima; ++i)
                    divisori[quanti++] = divisori[i] * potenza;
            }
        }
        for (std::size_t i = 0; i < quanti; ++i)
            usa(divisori[i]);
    }

    // Adds to r the values ≤ 2047 of the card of codice with any value v of five cards:
    // c + v, v − c, c − v, c · v, c : v, v : c.
    void UltimaCarta(TCodice carta, const TLibero& cinque, TBitRisultato& r) const
    {
        const std::size_t s = SpecieDi(carta);
        const std::int64_t c = specieCarte[s];
        OrSu(r, cinque.bassi, c);
        OrGiu(r, cinque.bassi, c);
        OrGiu(r, cinque.rovesci, limiteRisultato - c);
        if (c == 1)
            return;  // c · v and v : c are v, made by the five alone
        PerOgniBit(cinque.bassi, limiteRisultato / c + 1, [&](std::int64_t v) { Metti(r, c * v); });
        PerOgniDivisore(c, [&](std::int64_t v) {
            if (Ha(cinque.bassi, v))
                Metti(r, c / v);
        });
        const auto& quozienti = cinque.quozienti[s];
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] |= quozienti[i];
    }

    // Adds to r the values ≤ 2047 of a op b, a made by one side, b by the other.
    void UltimaOperazione(const TLibero& a, const TLibero& b, TBitRisultato& r) const
    {
        const auto& valoriB = b.valori;
        for (const std::int64_t x : a.valori) {
            const auto inizio = [&](std::int64_t da) {
                return std::lower_bound(valoriB.begin(), valoriB.end(), da);
            };
            if (x <= limiteRisultato) {
                OrSu(r, b.bassi, x);                           // x + y
                OrGiu(r, b.bassi, x);                          // y − x
                OrGiu(r, b.rovesci, limiteRisultato - x);      // x − y
                if (x == 1)
                    continue;  // x · y and y : x are y, made by the other side alone
                PerOgniBit(b.bassi, limiteRisultato / x + 1, [&](std::int64_t y) { Metti(r, x * y); });
            } else {
                // x − y and y − x
                for (auto y = inizio(x - limiteRisultato); y != valoriB.end() && *y <= x + limiteRisultato; ++y) {
                    if (*y != x)
                        Metti(r, std::abs(x - *y));
                }
            }
            // x : y
            PerOgniDivisore(x, [&](std::int64_t y) {
                if (x / y <= limiteRisultato
                    && (y < bitsBassi ? Ha(b.bassi, y) : std::binary_search(valoriB.begin(), valoriB.end(), y)))
                    Metti(r, x / y);
            });
            // y : x
            const TDivisore divisore(static_cast<std::uint32_t>(x));
            for (auto y = inizio(x + 1); y != valoriB.end() && *y <= limiteRisultato * x; ++y) {
                if (divisore.Divide(static_cast<std::uint32_t>(*y)))
                    Metti(r, *y / x);
            }
        }
    }

    // Calls usa(v) for every value the quanti cards of codice make, all of them used, as
    // often as it comes.
    template <class Usa>
    void PerOgniValore(TCodice codice, std::int32_t quanti, Usa usa) const
    {
        PerOgniParte(codice, [&](TCodice parte, std::int32_t quante) {
            const TCodice resto = codice - parte;
            if (parte > resto)
                return;
            const auto& va = livelli_.Insieme(parte, quante).valori;
            const auto& vb = livelli_.Insieme(resto, quanti - quante).valori;
            for (const std::int64_t x : va) {
                for (const std::int64_t y : vb) {
                    usa(x + y);
                    usa(x * y);
                    if (x != y)
                        usa(std::abs(x - y));
                    if (x >= y && x % y == 0)
                        usa(x / y);
                    else if (y > x && y % x == 0)
                        usa(y / x);
                }
            }
        });
    }

    TLibero Costruisci(TCodice codice, std::int32_t quanti) const
    {
        TLibero insieme;
        if (quanti == 1) {
            insieme.valori.push_back(specieCarte[SpecieDi(codice)]);
        } else if (quanti < 5) {
            auto& valori = insieme.valori;
            const std::int64_t utile = Utile(6 - quanti);
            PerOgniValore(codice, quanti, [&](std::int64_t v) {
                if (v <= utile)
                    valori.push_back(static_cast<std::int32_t>(v));
            });
            std::sort(valori.begin(), valori.end());
            valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
        }
        for (const auto v : insieme.valori) {
            if (v >= bitsBassi)
                break;
            Metti(insieme.bassi, v);
        }
        if (quanti == 5)
            CostruisciCinque(codice, insieme);
        for (std::int64_t v = 1; v <= limiteRisultato; ++v) {
            if (Ha(insieme.bassi, v)) {
                Metti(insieme.rovesci, limiteRisultato - v);
                Metti(insieme.unione, v);
            }
        }
        for (std::size_t s = 0; quanti > 1 && s < quanteSpecie; ++s) {
            if (Copie(codice, s) > 0) {
                const auto& meno = livelli_.Insieme(codice - potenze[s], quanti - 1).unione;
                for (std::size_t i = 0; i < meno.size(); ++i)
                    insieme.unione[i] |= meno[i];
            }
        }
        return insieme;
    }

    // Five cards leave one, c: their values matter as bits below 4096 and, above, only
    // through an exact quotient by c of at most 2047, kept as bits for each c.
    void CostruisciCinque(TCodice codice, TLibero& insieme) const
    {
        constexpr std::int64_t massimo = limiteRisultato * 100;
        std::vector<std::uint64_t> visti(static_cast<std::size_t>(massimo / 64 + 1));
        std::vector<std::int32_t> alti;
        PerOgniValore(codice, 5, [&](std::int64_t v) {
            if (v < bitsBassi)
                Metti(insieme.bassi, v);
            else if (v <= massimo && (visti[static_cast<std::size_t>(v / 64)] >> (v % 64) & 1) == 0) {
                visti[static_cast<std::size_t>(v / 64)] |= std::uint64_t{1} << (v % 64);
                alti.push_back(static_cast<std::int32_t>(v));
            }
        });
        insieme.quozienti.resize(quanteSpecie);
        for (std::size_t s = 1; s < quanteSpecie; ++s) {
            if (Copie(codice, s) == copieCarte[s])
                continue;  // no card of this value left to divide by
            const std::int64_t c = specieCarte[s];
            auto& quozienti = insieme.quozienti[s];
            for (std::int64_t q = 1; q * c < bitsBassi && q <= limiteRisultato; ++q) {
                if (Ha(insieme.bassi, q * c))
                    Metti(quozienti, q);
            }
            const TDivisore divisore(static_cast<std::uint32_t>(c));
            for (const auto v : alti) {
                if (v <= limiteRisultato * c && divisore.Divide(static_cast<std::uint32_t>(v)))
                    Metti(quozienti, v / c);
            }
        }
    }

    TLivelli<TLibero> livelli_;
    std::vector<std::int32_t> fattore_;  // smallest prime factor, 2 … MaxValore(3)
    std::vector<std::int32_t> divisori_;       // of 1 … 2047 in turn
    std::vector<std::size_t> inizioDivisori_;  // where those of v begin in divisori_
};

} // namespace

std::unique_ptr<TTabellaStatistiche> TabellaLibere()
{
    return std::make_unique<TTabellaLibere>();
}
