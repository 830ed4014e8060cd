#include "MotoreLibero.h"

#include <algorithm>
#include <bit>
#include <span>

#include "InsiemeValori.h"
#include "Mappa.h"
#include "Maschere.h"
#include "Sequenza.h"

namespace {

// Most values of a draw fit 32 bits, where a division is several times cheaper.
bool Divide(std::int64_t divisore, std::int64_t dividendo)
{
    if (((divisore | dividendo) >> 32) == 0)
        return static_cast<std::uint32_t>(dividendo) % static_cast<std::uint32_t>(divisore) == 0;
    return dividendo % divisore == 0;
}

} // namespace

TMotoreLibero::TMotoreLibero(const std::array<std::int32_t, 6>& numeri_) : numeri(numeri_)
{
    TInsiemeValori visti;
    std::vector<TValoreParte> nuove;
    voci.reserve(16384);
    for (unsigned maschera = 1; maschera < tutteLePosizioni; ++maschera) {
        inizio[maschera] = static_cast<std::uint32_t>(voci.size());
        Costruisci(maschera, visti, nuove);
        voci.insert(voci.end(), nuove.begin(), nuove.end());
        nuove.clear();
    }
    inizio[tutteLePosizioni] = static_cast<std::uint32_t>(voci.size());

    // Each value up to 1998 goes to the first subset that reaches it; then the whole
    // draw adds the values no smaller subset reaches.
    perValore.assign(valoreMassimo + 1, {});
    for (const auto maschera : std::span(maschereInOrdine).first(tutteLePosizioni - 1)) {
        const auto lista = Lista(maschera);
        for (std::uint32_t i = 0; i < lista.size(); ++i) {
            if (lista[i].valore > valoreMassimo)
                continue;
            auto& scelta = perValore[static_cast<std::size_t>(lista[i].valore)];
            if (scelta.maschera == 0)
                scelta = {static_cast<std::uint8_t>(maschera), i};
        }
    }
    CostruisciTutti(nuove);
    voci.insert(voci.end(), nuove.begin(), nuove.end());
    inizio[tutteLePosizioni + 1] = static_cast<std::uint32_t>(voci.size());

    constexpr auto fine = static_cast<std::size_t>(valoreMassimo);
    precedente.assign(fine + 2, 0);
    seguente.assign(fine + 2, 0);
    for (std::size_t v = 1; v <= fine; ++v)
        precedente[v] = perValore[v].maschera != 0 ? static_cast<std::int32_t>(v) : precedente[v - 1];
    for (std::size_t v = fine; v >= 1; --v)
        seguente[v] = perValore[v].maschera != 0 ? static_cast<std::int32_t>(v) : seguente[v + 1];
}

std::span<const TMotoreLibero::TValoreParte> TMotoreLibero::Lista(unsigned maschera) const
{
    return std::span(voci).subspan(inizio[maschera], inizio[maschera + 1] - inizio[maschera]);
}

// Every result of an operation between the values of the two parts of each split of
// maschera, in the order of construction, to registra(valore, parte, i, j, operatore);
// limitato: only the results up to 1998. Left out: a result equal to one of its
// operands (x 1, : 1, 2b − b, b² : b). The operand alone gives that value with fewer
// numbers, in any expression around it too, so no best answer holds such a step.
template <bool limitato, typename TRegistra>
void TMotoreLibero::Combina(unsigned maschera, TRegistra registra) const
{
    const auto entro = [](std::int64_t valore) { return !limitato || valore <= valoreMassimo; };
    PerOgniParteBassa(maschera, [&](unsigned a) {
        const unsigned b = maschera ^ a;
        if (b == 0)
            return;
        const auto va = Lista(a);
        const auto vb = Lista(b);
        for (std::size_t i = 0; i < va.size(); ++i) {
            for (std::size_t j = 0; j < vb.size(); ++j) {
                if (entro(va[i].valore + vb[j].valore))
                    registra(va[i].valore + vb[j].valore, a, i, j, '+');
            }
        }
        for (std::size_t i = 0; i < va.size(); ++i) {
            const auto x = va[i].valore;
            for (std::size_t j = 0; j < vb.size(); ++j) {
                const auto y = vb[j].valore;
                if (x > y && x != 2 * y && entro(x - y))
                    registra(x - y, a, i, j, '-');
                else if (y > x && y != 2 * x && entro(y - x))
                    registra(y - x, b, j, i, '-');
            }
        }
        for (std::size_t i = 0; i < va.size(); ++i) {
            const auto x = va[i].valore;
            if (x == 1)
                continue;
            for (std::size_t j = 0; j < vb.size(); ++j) {
                if (vb[j].valore != 1 && entro(x * vb[j].valore))
                    registra(x * vb[j].valore, a, i, j, 'x');
            }
        }
        // A quotient other than 1 is at least 2: the dividend at least twice the divisor;
        // and at most 1998 only from a dividend up to 1998 times the divisor.
        const auto forse = [&entro](std::int64_t dividendo, std::int64_t divisore) {
            return divisore != 1 && (dividendo == divisore || dividendo / 2 >= divisore)
                   && (!limitato || dividendo / valoreMassimo <= divisore) && Divide(divisore, dividendo)
                   && dividendo / divisore != divisore && entro(dividendo / divisore);
        };
        for (std::size_t i = 0; i < va.size(); ++i) {
            const auto x = va[i].valore;
            for (std::size_t j = 0; j < vb.size(); ++j) {
                const auto y = vb[j].valore;
                if (x >= y) {
                    if (forse(x, y))
                        registra(x / y, a, i, j, ':');
                } else if (forse(y, x)) {
                    registra(y / x, b, j, i, ':');
                }
            }
        }
    });
}

void TMotoreLibero::Costruisci(unsigned maschera, TInsiemeValori& visti, std::vector<TValoreParte>& lista) const
{
    if (std::has_single_bit(maschera)) {
        lista.push_back({numeri[static_cast<std::size_t>(std::countr_zero(maschera))], 0, 0, 0, 0});
        return;
    }
    visti.Svuota();
    Combina<false>(maschera, [&](std::int64_t valore, unsigned parte, std::size_t i, std::size_t j, char operatore) {
        if (visti.Inserisci(valore))
            lista.push_back({valore, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                             static_cast<std::uint8_t>(parte), operatore});
    });
}

void TMotoreLibero::CostruisciTutti(std::vector<TValoreParte>& lista)
{
    Combina<true>(tutteLePosizioni, [&](std::int64_t valore, unsigned parte, std::size_t i, std::size_t j, char operatore) {
        auto& scelta = perValore[static_cast<std::size_t>(valore)];
        if (scelta.maschera != 0)
            return;
        scelta = {static_cast<std::uint8_t>(tutteLePosizioni), static_cast<std::uint32_t>(lista.size())};
        lista.push_back({valore, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                         static_cast<std::uint8_t>(parte), operatore});
    });
}

TValMigliore TMotoreLibero::Migliore(std::int32_t obiettivo) const
{
    return Risposta(Scelto(obiettivo));
}

std::vector<TValMigliore> TMotoreLibero::Mappa(std::int32_t primo, std::int32_t ultimo) const
{
    // Neighbouring targets mostly share their answer: each is written once.
    std::vector<std::int32_t> scritta(valoreMassimo + 1, -1);
    std::vector<TValMigliore> mappa;
    mappa.reserve(static_cast<std::size_t>(ultimo - primo + 1));
    for (auto obiettivo = primo; obiettivo <= ultimo; ++obiettivo) {
        const auto valore = Scelto(obiettivo);
        auto& indice = scritta[static_cast<std::size_t>(valore)];
        if (indice < 0) {
            indice = static_cast<std::int32_t>(mappa.size());
            mappa.push_back(Risposta(valore));
        } else {
            mappa.push_back(mappa[static_cast<std::size_t>(indice)]);
        }
    }
    return mappa;
}

// The nearer of the nearest values below and above; equally near, the one with fewer
// numbers, then the lower.
std::int64_t TMotoreLibero::Scelto(std::int32_t obiettivo) const
{
    const auto sotto = precedente[static_cast<std::size_t>(obiettivo)];
    const auto sopra = seguente[static_cast<std::size_t>(obiettivo)];
    if (sotto == 0 || sopra == 0)
        return sotto + sopra;
    if (obiettivo - sotto != sopra - obiettivo)
        return obiettivo - sotto < sopra - obiettivo ? sotto : sopra;
    return std::popcount(perValore[static_cast<std::size_t>(sopra)].maschera)
                   < std::popcount(perValore[static_cast<std::size_t>(sotto)].maschera)
               ? sopra
               : sotto;
}

TValMigliore TMotoreLibero::Risposta(std::int64_t valore) const
{
    const auto& scelta = perValore[static_cast<std::size_t>(valore)];
    std::array<std::int32_t, 6> scelti{};
    std::size_t quanti = 0;
    for (std::size_t p = 0; p < 6; ++p) {
        if ((scelta.maschera >> p) & 1u)
            scelti[quanti++] = numeri[p];
    }
    auto forma = Forma(scelta.maschera, scelta.indice);
    return {static_cast<std::int32_t>(valore),
            TestoSottoinsieme(std::span<const std::int32_t>(scelti).first(quanti)) + forma.testo + " = "
                + std::to_string(valore),
            static_cast<std::int32_t>(quanti), PosizioniDi(scelta.maschera), std::move(forma.passi)};
}

TTermineLavorato TMotoreLibero::Forma(unsigned maschera, std::uint32_t indice) const
{
    const auto& voce = Lista(maschera)[indice];
    if (voce.operatore == 0)
        return {voce.valore, std::to_string(voce.valore), {}};
    const char famiglia = voce.operatore == '+' || voce.operatore == '-' ? '+' : 'x';
    std::vector<TTermineLavorato> diretti;
    std::vector<TTermineLavorato> inversi;
    Raccogli(maschera, indice, famiglia, false, diretti, inversi);
    return FormaCatena(voce.valore, famiglia, std::move(diretti), std::move(inversi));
}

// The terms of the chain of famiglia that starts at this value, with the signs they
// take once its brackets are removed.
void TMotoreLibero::Raccogli(unsigned maschera, std::uint32_t indice, char famiglia, bool inverso,
                             std::vector<TTermineLavorato>& diretti, std::vector<TTermineLavorato>& inversi) const
{
    const auto& voce = Lista(maschera)[indice];
    const bool stessa = famiglia == '+' ? voce.operatore == '+' || voce.operatore == '-'
                                        : voce.operatore == 'x' || voce.operatore == ':';
    if (!stessa) {
        (inverso ? inversi : diretti).push_back(Forma(maschera, indice));
        return;
    }
    Raccogli(voce.parte, voce.sinistra, famiglia, inverso, diretti, inversi);
    Raccogli(maschera ^ voce.parte, voce.destra, famiglia, inverso != (voce.operatore == '-' || voce.operatore == ':'),
             diretti, inversi);
}
