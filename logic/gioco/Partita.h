#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Casuale.h"
#include "Combinazione.h"
#include "TempoImpiegato.h"

class TVistaRicerca;
struct TGioco;

enum class TStato { nonestratto, estratto, calcoloincorso, risolto };

// The game: target, six numbers, subset table, state of play, best expression.
class TPartita {
public:
    // Seeds the random source from the clock.
    TPartita();
    explicit TPartita(TCasuale casuale);

    void EstraiNumeri();
    // Each accepts and sets stato = estratto, or rejects and changes nothing.
    bool ImpostaObiettivo(std::string_view risposta);
    bool ImpostaNumero(std::int32_t p, std::string_view risposta);  // 1 ≤ p ≤ 6
    // A game already read and checked: its target and six numbers, stato = estratto, as after a draw.
    void ImpostaGioco(const TGioco& gioco);

    // Searches the whole table, reporting to vista; ends in risolto.
    void CercaSoluzione(TVistaRicerca& vista, const TSeparatori& separatori);
    // The search of the subset comb()[i] alone, updating valmigliore.
    void ValutaCombinazione(std::int32_t i);

    std::int32_t obiettivo() const { return obiettivo_; }
    // Position p is at index p − 1.
    const std::array<std::int32_t, 6>& numeriestratti() const { return numeriestratti_; }
    std::int32_t numcombvalide() const { return numcombvalide_; }
    const std::vector<TCombinazione>& comb() const { return comb_; }
    TStato stato() const { return stato_; }
    const TValMigliore& valmigliore() const { return valmigliore_; }

private:
    void CreaCombinazioni();

    TCasuale casuale_;
    std::int32_t obiettivo_ = 0;
    std::array<std::int32_t, 6> numeriestratti_{};
    std::int32_t numcombvalide_ = 0;
    std::vector<TCombinazione> comb_;
    TStato stato_ = TStato::nonestratto;
    TValMigliore valmigliore_;
};
