/*
 * TPartita holds one game: the target, the six numbers, the subsets to try and the best answer
 * found. The constructor builds the subsets once. Drawing or setting numbers moves the state to
 * estratto. CercaSoluzione evaluates every subset into valmigliore_ while driving a view's
 * progress bar and report. The state is calcoloincorso during the search and risolto after it.
 */
#include "Partita.h"

#include <chrono>
#include <string>
#include <utility>

#include "Migliore.h"
#include "Risposta.h"
#include "Sequenza.h"
#include "Valutazione.h"
#include "VistaRicerca.h"

TPartita::TPartita() : TPartita(CasualeDaOrologio()) {}

TPartita::TPartita(TCasuale casuale) : casuale_(std::move(casuale))
{
    // CercaSoluzione indexes comb_ up to numcombvalide_, so both are filled here, before any
    // search.
    CreaCombinazioni();
}

void TPartita::CreaCombinazioni()
{
    for (std::int32_t mask = 1; mask <= 63; ++mask) {
        auto combinazione = InBinario(mask, 6);
        if (combinazione.quantiuno >= 2) {
            // Kept in mask order, so comb_ has the 57 subsets of two or more numbers in the order
            // MiglioreRisposta also tries them.
            comb_.push_back(std::move(combinazione));
            ++numcombvalide_;
        }
    }
}

void TPartita::EstraiNumeri()
{
    obiettivo_ = casuale_(900) + 100;
    // The deck has 24 cards: two of each of 1 … 10 and one each of 25, 50, 75 and 100.
    TMazzetto mazzetto{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    for (auto& numero : numeriestratti_) {
        std::int32_t i = 0;
        // A card already dealt is marked −1, so the draw repeats until it lands on one still in
        // the deck; no card is dealt twice.
        do {
            i = casuale_(static_cast<std::int32_t>(mazzetto.size()));
        } while (mazzetto[static_cast<std::size_t>(i)] == -1);
        numero = std::exchange(mazzetto[static_cast<std::size_t>(i)], -1);
    }
    stato_ = TStato::estratto;
}

bool TPartita::ImpostaObiettivo(std::string_view risposta)
{
    const auto valore = LeggiRisposta(risposta);
    // Rejected input leaves both the target and the state unchanged.
    if (!ObiettivoAmmesso(valore))
        return false;
    obiettivo_ = valore;
    stato_ = TStato::estratto;
    return true;
}

bool TPartita::ImpostaNumero(std::int32_t p, std::string_view risposta)
{
    const auto valore = LeggiRisposta(risposta);
    // Positions run 1 … 6 and are stored at index p − 1; any other position is rejected.
    if (p < 1 || p > 6 || !NumeroAmmesso(valore))
        return false;
    numeriestratti_[static_cast<std::size_t>(p - 1)] = valore;
    stato_ = TStato::estratto;
    return true;
}

void TPartita::ValutaCombinazione(std::int32_t i)
{
    std::array<std::int32_t, 6> numeri{};
    const auto scelti = NumeriScelti(comb_[static_cast<std::size_t>(i)], numeriestratti_, numeri);
    ValutaNumeri(scelti, obiettivo_, TestoSottoinsieme(scelti), valmigliore_);
}

void TPartita::CercaSoluzione(TVistaRicerca& vista, const TSeparatori& separatori)
{
    const auto inizio = std::chrono::steady_clock::now();
    stato_ = TStato::calcoloincorso;
    vista.Aggiorna();
    // valmigliore_ is passed to every ValutaNumeri call, so it is cleared first to keep a previous
    // run's best from carrying over.
    valmigliore_ = TValMigliore{};
    vista.PulisciRapporto();
    vista.ImpostaMassimoProgresso(numcombvalide_);
    vista.ImpostaPosizioneProgresso(0);
    for (std::int32_t i = 0; i < numcombvalide_; ++i) {
        ValutaCombinazione(i);
        vista.ImpostaPosizioneProgresso(i + 1);
        // Events are handled after each subset so the view can redraw the progress bar during the
        // search.
        vista.ElaboraEventi();
    }
    vista.ImpostaPosizioneProgresso(0);

    // The time measured includes the view updates made during the loop.
    const auto millisecondi = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - inizio);
    for (const auto& riga : RigheRapporto(valmigliore_, obiettivo_, millisecondi.count(), separatori))
        vista.AggiungiRigaRapporto(riga);
    stato_ = TStato::risolto;
    vista.Aggiorna();
}
