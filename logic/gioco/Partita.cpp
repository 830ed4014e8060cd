/*
 * TPartita holds a target and six numbers, either drawn with its TCasuale or set from typed text.
 * It searches every set of two or more positions for the best expression and reports progress to a
 * TVistaRicerca. stato_ becomes estratto whenever the game changes, then passes through
 * calcoloincorso to risolto during a search.
 */
#include "Partita.h"

#include <string>
#include <utility>

#include "Gioco.h"
#include "LetturaNumero.h"
#include "Orologio.h"
#include "Rapporto.h"
#include "Sequenza.h"
#include "Valutazione.h"
#include "VistaRicerca.h"

TPartita::TPartita() : TPartita(CasualeDaOrologio()) {}

TPartita::TPartita(TCasuale casuale) : casuale_(std::move(casuale))
{
    CreaCombinazioni();
}

void TPartita::CreaCombinazioni()
{
    // Built in the order of sottoinsiemi, so comb_[i] and sottoinsiemi[i] name the same set.
    for (const auto maschera : sottoinsiemi) {
        comb_.push_back(CombinazioneDi(maschera));
        ++numcombvalide_;
    }
}

void TPartita::EstraiNumeri()
{
    const auto gioco = EstraiGioco(casuale_);
    obiettivo_ = gioco.obiettivo;
    numeriestratti_ = gioco.numeri;
    stato_ = TStato::estratto;
}

void TPartita::ImpostaGioco(const TGioco& gioco)
{
    obiettivo_ = gioco.obiettivo;
    numeriestratti_ = gioco.numeri;
    stato_ = TStato::estratto;
}

bool TPartita::ImpostaObiettivo(std::string_view risposta)
{
    const auto valore = LeggiNumero(risposta);
    if (!ObiettivoAmmesso(valore))
        return false;
    obiettivo_ = valore;
    stato_ = TStato::estratto;
    return true;
}

bool TPartita::ImpostaNumero(std::int32_t p, std::string_view risposta)
{
    const auto valore = LeggiNumero(risposta);
    // A refused value or position leaves the numbers and stato_ unchanged.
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
    ValutaNumeri(scelti, sottoinsiemi[static_cast<std::size_t>(i)], obiettivo_, TestoSottoinsieme(scelti),
                 valmigliore_);
}

void TPartita::CercaSoluzione(TVistaRicerca& vista, const TSeparatori& separatori)
{
    const auto cerca = [&] {
        stato_ = TStato::calcoloincorso;
        vista.Aggiorna();
        // Cleared before each search, so a best result from an earlier game does not carry over.
        valmigliore_ = TValMigliore{};
        vista.PulisciRapporto();
        vista.ImpostaMassimoProgresso(numcombvalide_);
        vista.ImpostaPosizioneProgresso(0);
        for (std::int32_t i = 0; i < numcombvalide_; ++i) {
            ValutaCombinazione(i);
            vista.ImpostaPosizioneProgresso(i + 1);
            // Hands control to the view once per combination, right after the progress update.
            vista.ElaboraEventi();
        }
        vista.ImpostaPosizioneProgresso(0);
        return valmigliore_;
    };
    for (const auto& riga : RicercaCronometrata(cerca, obiettivo_, separatori, OrologioStabile()).righe)
        vista.AggiungiRigaRapporto(riga);
    stato_ = TStato::risolto;
    vista.Aggiorna();
}
