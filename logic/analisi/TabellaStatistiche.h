#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "InParallelo.h"
#include "Mappa.h"
#include "Multiinsiemi.h"

// What the table over every draw asks of a rule set; the counting around it is common
// to both (Statistiche.cpp).

// The values 1 … 1998 reached exactly, bit v for the value v: the nearest of them to a
// target is what the solve run finds, since no target is farther than 998 from a sum
// of two cards.
using TRaggiunti = std::bitset<valoreMassimo + 1>;

class TTabellaStatistiche {
public:
    virtual ~TTabellaStatistiche() = default;

    // Builds what the multisets of quanti cards (codici: Multiinsiemi(quanti)) make,
    // the sizes below already built; 1 ≤ quanti ≤ 5. fatte(n): n more multisets done.
    virtual void CostruisciLivello(std::int32_t quanti, const std::vector<TCodice>& codici,
                                   const std::function<void(std::int64_t)>& fatte,
                                   const std::function<void()>& attesa) = 0;

    // The values 1 … 1998 reached by the six cards of codice, every level built.
    virtual TRaggiunti RaggiuntiDaSei(TCodice codice) const = 0;
};

// The game's rules (SinistraStatistiche.cpp) and the standard ones (LibereStatistiche.cpp).
std::unique_ptr<TTabellaStatistiche> TabellaSinistra();
std::unique_ptr<TTabellaStatistiche> TabellaLibere();

// The multisets of up to five cards, a level per size, each made from those of one
// card fewer by the rules' own TInsieme: what it makes and how.
template <class TInsieme>
class TLivelli {
public:
    TLivelli() : indice_(static_cast<std::size_t>(potenze[quanteSpecie]), -1) {}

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
