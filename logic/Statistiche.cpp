#include "Statistiche.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <chrono>
#include <mutex>
#include <thread>

#include "Mappa.h"
#include "Sequenza.h"

namespace {

// The deck by value: 1 … 10 twice, 25, 50, 75 and 100 once.
constexpr std::size_t specie = 14;
constexpr std::array<std::int32_t, specie> carte{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
constexpr std::array<std::int32_t, specie> copie{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr std::size_t primaGrande = 10;

// The values 1 … 1998 reached exactly, bit v for the value v: the nearest of them to a
// target is what the solve run finds, since no target is farther than 998 from a sum
// of two cards.
using TRaggiunti = std::bitset<valoreMassimo + 1>;

// A multiset of cards as a number in base 3, one digit a value: its count.
using TCodice = std::int32_t;

constexpr std::array<TCodice, specie + 1> Potenze()
{
    std::array<TCodice, specie + 1> potenze{};
    potenze[0] = 1;
    for (std::size_t i = 1; i <= specie; ++i)
        potenze[i] = 3 * potenze[i - 1];
    return potenze;
}
constexpr auto potenze = Potenze();

constexpr std::int32_t Copie(TCodice codice, std::size_t specie)
{
    return codice / potenze[specie] % 3;
}

// The value of the one card of codice, by its place in the deck.
constexpr std::size_t SpecieDi(TCodice carta)
{
    std::size_t s = 0;
    while (Copie(carta, s) == 0)
        ++s;
    return s;
}

// The values a multiset of the draw can pass on to a result in 1 … 1998 when at most
// m numbers (each 1 … 100) still follow; any value beyond them is dropped.
struct TLimiti {
    std::int64_t minimo;
    std::int64_t massimo;
};

constexpr TLimiti Limiti(std::int32_t m)
{
    TLimiti limiti{1, valoreMassimo};
    for (std::int32_t i = 0; i < m; ++i)
        limiti = {std::min(limiti.minimo - 100, 100 * limiti.minimo), 100 * limiti.massimo};
    return limiti;
}

// What one multiset of cards makes, all of its cards used left to right in any order
// (valori, within the limits for the cards that may follow), and the values 1 … 1998
// made by any two or more of its cards.
struct TInsieme {
    std::vector<std::int64_t> valori;
    TRaggiunti raggiunti;
};

// Every multiset of quanti cards of the deck, by code.
std::vector<TCodice> Multiinsiemi(std::int32_t quanti)
{
    std::vector<TCodice> codici;
    auto aggiungi = [&](auto& self, std::size_t da, std::int32_t restano, TCodice codice) -> void {
        if (restano == 0) {
            codici.push_back(codice);
            return;
        }
        for (std::size_t s = da; s < specie; ++s) {
            for (std::int32_t c = 1; c <= std::min(copie[s], restano); ++c)
                self(self, s + 1, restano - c, codice + c * potenze[s]);
        }
    };
    aggiungi(aggiungi, 0, quanti, 0);
    return codici;
}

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

// The multisets of up to five cards, a level per size, each made from those of one
// card fewer by the rules' own TInsieme: what it makes and how.
template <class TInsieme>
class TLivelli {
public:
    TLivelli() : indice_(static_cast<std::size_t>(potenze[specie]), -1) {}

    // codici: Multiinsiemi(quanti), the levels below already built; costruisci(codice,
    // quanti) makes one multiset's entry.
    template <class Costruisci>
    void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici, Costruisci costruisci,
                           const std::function<void(std::int64_t)>& fatte, const std::function<void()>& attesa)
    {
        auto& livello = livelli_[static_cast<std::size_t>(quanti)];
        livello.resize(codici.size());
        for (std::size_t i = 0; i < codici.size(); ++i)
            indice_[static_cast<std::size_t>(codici[i])] = static_cast<std::int32_t>(i);
        InParallelo(
            static_cast<std::int64_t>(codici.size()),
            [&](std::int64_t inizio, std::int64_t fine) {
                for (auto i = inizio; i < fine; ++i)
                    livello[static_cast<std::size_t>(i)] = costruisci(codici[static_cast<std::size_t>(i)], quanti);
                fatte(fine - inizio);
            },
            attesa);
    }

    const TInsieme& Insieme(TCodice codice, std::int32_t quanti) const
    {
        return livelli_[static_cast<std::size_t>(quanti)][static_cast<std::size_t>(
            indice_[static_cast<std::size_t>(codice)])];
    }

private:
    std::vector<std::int32_t> indice_;              // code → place in its level
    std::array<std::vector<TInsieme>, 6> livelli_;  // by size, 1 … 5
};

// The game's rules: the last card of a left-to-right expression is any of its cards,
// the others before it in any order.
class TTabellaSinistra {
public:
    void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici,
                           const std::function<void(std::int64_t)>& fatte, const std::function<void()>& attesa)
    {
        livelli_.CostruisciLivello(
            quanti, codici, [this](TCodice codice, std::int32_t n) { return Costruisci(codice, n); }, fatte, attesa);
    }

    // The values 1 … 1998 reached by the six cards of codice.
    TRaggiunti RaggiuntiDaSei(TCodice codice) const
    {
        TRaggiunti raggiunti;
        Combina(codice, 6, raggiunti, [&](std::int64_t valore) {
            if (valore >= 1 && valore <= valoreMassimo)
                raggiunti.set(static_cast<std::size_t>(valore));
        });
        return raggiunti;
    }

private:
    // Calls usa(valore) for every value the quanti cards of codice make with each of
    // them last (−1 for an inexact division), and adds to raggiunti what the cards
    // before it reach.
    template <class Usa>
    void Combina(TCodice codice, std::int32_t quanti, TRaggiunti& raggiunti, Usa usa) const
    {
        for (std::size_t s = 0; s < specie; ++s) {
            if (Copie(codice, s) == 0)
                continue;
            const auto& prima = livelli_.Insieme(codice - potenze[s], quanti - 1);
            raggiunti |= prima.raggiunti;
            const std::int64_t x = carte[s];
            for (const auto v : prima.valori) {
                for (const TOperatore operatore : {piu, meno, per, diviso})
                    usa(Applica(v, operatore, x));
            }
        }
    }

    TInsieme Costruisci(TCodice codice, std::int32_t quanti) const
    {
        TInsieme insieme;
        if (quanti == 1) {
            insieme.valori.push_back(carte[SpecieDi(codice)]);
            return insieme;
        }
        const TLimiti limiti = Limiti(6 - quanti);
        Combina(codice, quanti, insieme.raggiunti, [&](std::int64_t valore) {
            if (valore != -1 && valore >= limiti.minimo && valore <= limiti.massimo)
                insieme.valori.push_back(valore);
        });
        std::sort(insieme.valori.begin(), insieme.valori.end());
        insieme.valori.erase(std::unique(insieme.valori.begin(), insieme.valori.end()), insieme.valori.end());
        for (const auto v : insieme.valori) {
            if (v >= 1 && v <= valoreMassimo)
                insieme.raggiunti.set(static_cast<std::size_t>(v));
        }
        return insieme;
    }

    TLivelli<TInsieme> livelli_;
};

// The standard rules: a multiset makes, with all of its cards, what any split of it into
// two makes with one operation between the two sides' values. Its values are kept
// whole up to a bound past which no value can come back to 1 … 1998 with the cards
// still to come, and as bits near the range, where the last operation of a draw reads
// them by shifts.
constexpr std::int32_t bitsBassi = 4096;  // values 0 … 4095
constexpr std::int32_t limiteRisultato = 2047;  // what a draw's last operation keeps
using TBassi = std::array<std::uint64_t, bitsBassi / 64>;
using TRisultati = std::array<std::uint64_t, (limiteRisultato + 1) / 64>;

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
    TRisultati rovesci{};              // bit 2047 − v for each value v ≤ 2047
    TRisultati unione{};               // the values ≤ 2047 made by any of its sub-multisets
    // Five cards: for each value c of the card left (by its place in the deck), the
    // exact quotients v : c ≤ 2047 of their values v.
    std::vector<TRisultati> quozienti;
};

// Calls usa(parte, quante) for every sub-multiset of codice other than none and all,
// with its count of cards.
template <class Usa>
void PerOgniParte(TCodice codice, Usa usa)
{
    auto scegli = [&](auto& self, std::size_t s, TCodice parte, std::int32_t quante) -> void {
        if (s == specie) {
            if (parte != 0 && parte != codice)
                usa(parte, quante);
            return;
        }
        for (std::int32_t c = 0; c <= Copie(codice, s); ++c)
            self(self, s + 1, parte + c * potenze[s], quante + c);
    };
    scegli(scegli, 0, 0, 0);
}

class TTabellaLibera {
public:
    TTabellaLibera() : fattore_(static_cast<std::size_t>(MaxValore(3)) + 1, 0)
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
                           const std::function<void(std::int64_t)>& fatte, const std::function<void()>& attesa)
    {
        livelli_.CostruisciLivello(
            quanti, codici, [this](TCodice codice, std::int32_t n) { return Costruisci(codice, n); }, fatte, attesa);
    }

    // The values 1 … 1998 reached by any of the six cards of codice: what any five of
    // them reach, and the last operation of every split into two.
    TRaggiunti RaggiuntiDaSei(TCodice codice) const
    {
        TRisultati r{};
        for (std::size_t s = 0; s < specie; ++s) {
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
    void UltimaCarta(TCodice carta, const TLibero& cinque, TRisultati& r) const
    {
        const std::size_t s = SpecieDi(carta);
        const std::int64_t c = carte[s];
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
    void UltimaOperazione(const TLibero& a, const TLibero& b, TRisultati& r) const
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
            insieme.valori.push_back(carte[SpecieDi(codice)]);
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
        for (std::size_t s = 0; quanti > 1 && s < specie; ++s) {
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
        insieme.quozienti.resize(specie);
        for (std::size_t s = 1; s < specie; ++s) {
            if (Copie(codice, s) == copie[s])
                continue;  // no card of this value left to divide by
            const std::int64_t c = carte[s];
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

TEstrazione EstrazioneDi(TCodice codice)
{
    TEstrazione estrazione;
    estrazione.mani = 1;
    std::size_t n = 0;
    for (std::size_t s = 0; s < specie; ++s) {
        const auto c = Copie(codice, s);
        for (std::int32_t i = 0; i < c; ++i)
            estrazione.numeri[n++] = carte[s];
        // Of copie[s] cards of this value, c are dealt: C(2, c) or C(1, c) ways.
        estrazione.mani *= copie[s] == 2 && c == 1 ? 2 : 1;
        if (s >= primaGrande)
            estrazione.grandi += c;
    }
    return estrazione;
}

using TDistanze = std::array<std::int32_t, obiettivoMassimo - obiettivoMinimo + 1>;

// How far each target lies from the nearest value reached, 0 when it is reached.
TDistanze Distanze(const TRaggiunti& raggiunti)
{
    // The nearest value reached at or below each value, swept upwards.
    std::array<std::int32_t, valoreMassimo + 1> sotto{};
    std::int32_t ultimo = -valoreMassimo;
    for (std::int32_t v = 1; v <= valoreMassimo; ++v) {
        if (raggiunti[static_cast<std::size_t>(v)])
            ultimo = v;
        sotto[static_cast<std::size_t>(v)] = ultimo;
    }
    TDistanze distanze{};
    ultimo = 3 * valoreMassimo;
    for (std::int32_t v = valoreMassimo; v >= obiettivoMinimo; --v) {
        if (raggiunti[static_cast<std::size_t>(v)])
            ultimo = v;
        if (v <= obiettivoMassimo)
            distanze[static_cast<std::size_t>(v - obiettivoMinimo)] =
                std::min(v - sotto[static_cast<std::size_t>(v)], ultimo - v);
    }
    return distanze;
}

// One draw's share of the table.
void Conta(const TEstrazione& estrazione, const TDistanze& distanze, TStatistiche& statistiche)
{
    const std::int64_t mani = estrazione.mani;
    std::int64_t esatte = 0;
    for (std::size_t i = 0; i < distanze.size(); ++i) {
        auto& riga = statistiche.obiettivi[i];
        if (distanze[i] == 0) {
            ++esatte;
            ++riga.estrazioniEsatte;
            riga.maniEsatte += mani;
        } else {
            ++statistiche.mancate;
            statistiche.sommaDistanze += distanze[i];
            statistiche.mancatePesate += mani;
            statistiche.sommaDistanzePesate += mani * distanze[i];
        }
    }
    for (auto* conteggio : {&statistiche.tutte, &statistiche.perGrandi[static_cast<std::size_t>(estrazione.grandi)]}) {
        ++conteggio->estrazioni;
        conteggio->mani += mani;
        conteggio->esatte += esatte;
        conteggio->esattePesate += mani * esatte;
    }
    if (esatte == static_cast<std::int64_t>(distanze.size())) {
        ++statistiche.estrazioniComplete;
        statistiche.maniComplete += mani;
    }
}

TStatistiche Vuote()
{
    TStatistiche statistiche;
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo)
        statistiche.obiettivi.push_back({obiettivo, 0, 0});
    return statistiche;
}

void Somma(TStatistiche& a, const TStatistiche& b)
{
    auto somma = [](TConteggio& x, const TConteggio& y) {
        x.estrazioni += y.estrazioni;
        x.mani += y.mani;
        x.esatte += y.esatte;
        x.esattePesate += y.esattePesate;
    };
    somma(a.tutte, b.tutte);
    for (std::size_t g = 0; g < a.perGrandi.size(); ++g)
        somma(a.perGrandi[g], b.perGrandi[g]);
    for (std::size_t i = 0; i < a.obiettivi.size(); ++i) {
        a.obiettivi[i].estrazioniEsatte += b.obiettivi[i].estrazioniEsatte;
        a.obiettivi[i].maniEsatte += b.obiettivi[i].maniEsatte;
    }
    a.estrazioniComplete += b.estrazioniComplete;
    a.maniComplete += b.maniComplete;
    a.mancate += b.mancate;
    a.sommaDistanze += b.sommaDistanze;
    a.mancatePesate += b.mancatePesate;
    a.sommaDistanzePesate += b.sommaDistanzePesate;
}

} // namespace

std::vector<TEstrazione> TutteLeEstrazioni()
{
    std::vector<TEstrazione> estrazioni;
    for (const auto codice : Multiinsiemi(6))
        estrazioni.push_back(EstrazioneDi(codice));
    return estrazioni;
}

namespace {

// The table under the rules of TTabella, which builds the multisets of up to five cards
// and tells what each draw reaches; the rest is common to both rule sets.
template <class TTabella>
TStatistiche Calcola(const TAvanzamento& avanzamento, const TPerEstrazione& perEstrazione)
{
    std::array<std::vector<TCodice>, 7> codici;  // by size, 1 … 6
    std::int64_t totale = 0;
    for (std::int32_t quanti = 1; quanti <= 6; ++quanti) {
        codici[static_cast<std::size_t>(quanti)] = Multiinsiemi(quanti);
        totale += static_cast<std::int64_t>(codici[static_cast<std::size_t>(quanti)].size());
    }
    const auto& estrazioni = codici[6];
    std::atomic<std::int64_t> fatte{0};
    const auto conta = [&](std::int64_t quante) { fatte += quante; };
    const std::function<void()> attesa = avanzamento ? std::function<void()>([&] { avanzamento(fatte, totale); })
                                                     : std::function<void()>();

    TTabella tabella;
    for (std::int32_t quanti = 1; quanti <= 5; ++quanti)
        tabella.CostruisciLivello(quanti, codici[static_cast<std::size_t>(quanti)], conta, attesa);

    TStatistiche statistiche = Vuote();
    std::mutex somma;
    InParallelo(
        static_cast<std::int64_t>(estrazioni.size()),
        [&](std::int64_t inizio, std::int64_t fine) {
            TStatistiche parziali = Vuote();
            for (auto i = inizio; i < fine; ++i) {
                const auto codice = estrazioni[static_cast<std::size_t>(i)];
                const auto estrazione = EstrazioneDi(codice);
                const auto distanze = Distanze(tabella.RaggiuntiDaSei(codice));
                if (perEstrazione)
                    perEstrazione(estrazione, distanze);
                Conta(estrazione, distanze, parziali);
            }
            const std::lock_guard chiave(somma);
            Somma(statistiche, parziali);
            conta(fine - inizio);
        },
        attesa);
    if (avanzamento)
        avanzamento(totale, totale);
    return statistiche;
}

} // namespace

TStatistiche CalcolaStatistiche(TRegole regole, const TAvanzamento& avanzamento, const TPerEstrazione& perEstrazione)
{
    return regole == TRegole::libere ? Calcola<TTabellaLibera>(avanzamento, perEstrazione)
                                     : Calcola<TTabellaSinistra>(avanzamento, perEstrazione);
}
