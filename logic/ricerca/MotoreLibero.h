#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Combinazione.h"
#include "ScritturaLibera.h"

class TInsiemeValori;

// The best answers of one draw under the standard rules: the values each subset of the
// six positions reaches, each with the first way found to reach it, and for every value
// 1 … 1998 the subset that reaches it first in the order of the answers.
// Numbers 1 … 1000, so that no value of the draw leaves 64 bits.
class TMotoreLibero {
public:
    explicit TMotoreLibero(const std::array<std::int32_t, 6>& numeri);

    // The answer for obiettivo, 1 … 999, in the order Libere.h documents, with the
    // positions it takes and its working.
    TValMigliore Migliore(std::int32_t obiettivo) const;
    // The answers for primo … ultimo, within 1 … 999.
    std::vector<TValMigliore> Mappa(std::int32_t primo, std::int32_t ultimo) const;

private:
    // One value of a subset: a number alone, or an operation between the values of two
    // disjoint parts of the subset. The left operand is the larger for "-", the dividend
    // for ":".
    // Sixteen bytes: 16-bit indices suffice, as two numbers reach at most 4 values, three
    // 3 x 4 x 4 = 48, four 4 x 48 x 4 + 3 x 4 x 4 x 4 = 960, five 5 x 960 x 4 + 10 x 4 x 48 x 4.
    struct TValoreParte {
        std::int64_t valore = 0;
        std::uint16_t sinistra = 0;  // index in the left part's list
        std::uint16_t destra = 0;    // index in the other part's list
        std::uint8_t parte = 0;      // the left part's positions; 0 for a number alone
        char operatore = 0;          // '+', '-', 'x', ':'; 0 for a number alone
    };
    struct TScelta {
        std::uint8_t maschera = 0;  // 0: not reached
        std::uint32_t indice = 0;
    };

    template <bool limitato, typename TRegistra>
    void Combina(unsigned maschera, TRegistra registra) const;
    void Costruisci(unsigned maschera, TInsiemeValori& visti, std::vector<TValoreParte>& lista) const;
    void CostruisciTutti(std::vector<TValoreParte>& lista);
    std::int64_t Scelto(std::int32_t obiettivo) const;
    TValMigliore Risposta(std::int64_t valore) const;
    TTermineLavorato Forma(unsigned maschera, std::uint32_t indice) const;
    void Raccogli(unsigned maschera, std::uint32_t indice, char famiglia, bool inverso,
                  std::vector<TTermineLavorato>& diretti, std::vector<TTermineLavorato>& inversi) const;

    std::array<std::int32_t, 6> numeri;
    std::span<const TValoreParte> Lista(unsigned maschera) const;

    // Bit p − 1 of a maschera is position p. Every subset but the whole draw keeps each value
    // it reaches, in the order found; the whole draw only what it adds to perValore.
    // One block for all the lists, subset m's from inizio[m] to inizio[m + 1].
    std::vector<TValoreParte> voci;
    std::array<std::uint32_t, 65> inizio{};
    std::vector<TScelta> perValore;  // indexed by value, 0 … 1998
    // The nearest value reached at or below (precedente), at or above (seguente) each
    // value 1 … 1998; 0 when there is none.
    std::vector<std::int32_t> precedente;
    std::vector<std::int32_t> seguente;
};
