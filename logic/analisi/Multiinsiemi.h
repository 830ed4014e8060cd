#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Gioco.h"

// A multiset of cards of the deck as a number in base 3, one digit a value (by its
// place in specieCarte): how many cards of that value it holds, 0 … copieCarte.
using TCodice = std::int32_t;

constexpr std::array<TCodice, quanteSpecie + 1> Potenze()
{
    std::array<TCodice, quanteSpecie + 1> potenze{};
    potenze[0] = 1;
    for (std::size_t i = 1; i <= quanteSpecie; ++i)
        potenze[i] = 3 * potenze[i - 1];
    return potenze;
}
// potenze[s]: one card of the value specieCarte[s]; potenze[quanteSpecie]: every code is below it.
inline constexpr auto potenze = Potenze();

// How many cards of the value specieCarte[specie] codice holds.
constexpr std::int32_t Copie(TCodice codice, std::size_t specie)
{
    return codice / potenze[specie] % 3;
}

// The place in specieCarte of the value of the one card of carta.
constexpr std::size_t SpecieDi(TCodice carta)
{
    std::size_t s = 0;
    while (Copie(carta, s) == 0)
        ++s;
    return s;
}

// Every multiset of quanti cards of the deck, by code, in one fixed order.
std::vector<TCodice> Multiinsiemi(std::int32_t quanti);

// Calls usa(parte, quante) for every sub-multiset of codice other than none and all,
// with its count of cards.
template <class Usa>
void PerOgniParte(TCodice codice, Usa usa)
{
    auto scegli = [&](auto& self, std::size_t s, TCodice parte, std::int32_t quante) -> void {
        if (s == quanteSpecie) {
            if (parte != 0 && parte != codice)
                usa(parte, quante);
            return;
        }
        for (std::int32_t c = 0; c <= Copie(codice, s); ++c)
            self(self, s + 1, parte + c * potenze[s], quante + c);
    };
    scegli(scegli, 0, 0, 0);
}
