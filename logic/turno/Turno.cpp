#include "Turno.h"

#include <algorithm>
#include <utility>

#include "Distinte.h"
#include "Giorno.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Rapporto.h"
#include "Gioco.h"

TTurno::TTurno(TCasuale casuale, TOrologio orologio, TSeparatori separatori)
    : casuale_(std::move(casuale)),
      orologio_(std::move(orologio)),
      separatori_(std::move(separatori))
{
}

bool TTurno::NuovaPartita(TRegole regole, std::int32_t secondi, bool soloRaggiungibili,
                          std::optional<std::int32_t> grandi)
{
    // Far more draws than the few of small numbers that reach no target could ever need.
    constexpr int tentativi = 100;
    for (int tentativo = 0; tentativo < tentativi; ++tentativo) {
        TGioco gioco = grandi ? EstraiConGrandi(casuale_, *grandi) : EstraiGioco(casuale_);
        if (!soloRaggiungibili) {
            Inizia(gioco, regole, secondi);
            grandi_ = grandi;
            return true;
        }
        const auto raggiunti = ObiettiviRaggiunti(gioco.numeri, regole);
        // A few draws of small numbers reach no target at all: draw again.
        if (!raggiunti.empty()) {
            const auto scelto = casuale_(static_cast<std::int32_t>(raggiunti.size()));
            gioco.obiettivo = raggiunti[static_cast<std::size_t>(scelto)];
            Inizia(gioco, regole, secondi);
            grandi_ = grandi;
            return true;
        }
    }
    return false;
}

void TTurno::Inizia(const TGioco& gioco, TRegole regole, std::int32_t secondi)
{
    gioco_ = gioco;
    grandi_.reset();
    giorno_.reset();
    regole_ = regole;
    secondi_ = std::max<std::int32_t>(secondi, 0);
    inizio_ = orologio_();
    esito_ = {};
    fase_ = TFase::inCorso;
    Scrivi({});
}

void TTurno::IniziaDelGiorno(std::chrono::year_month_day data, TRegole regole, std::int32_t secondi)
{
    Inizia(PartitaDelGiorno(data), regole, secondi);
    giorno_ = data;
}

void TTurno::Scrivi(std::string testo)
{
    if (fase_ != TFase::inCorso)
        return;
    testo_ = std::move(testo);
    lettura_ = LeggiEspressione(testo_, gioco_.numeri, regole_);
}

bool TTurno::Consegna()
{
    if (fase_ != TFase::inCorso || !lettura_.valida)
        return false;
    Chiudi(testo_, false);
    return true;
}

void TTurno::Arrenditi()
{
    if (fase_ == TFase::inCorso)
        Chiudi(std::nullopt, false);
}

bool TTurno::ControllaTempo()
{
    const auto rimasti = Rimasti();
    if (!rimasti || *rimasti > 0)
        return false;
    Chiudi(lettura_.valida ? std::optional(testo_) : std::nullopt, true);
    return true;
}

std::optional<std::int64_t> TTurno::Rimasti() const
{
    if (fase_ != TFase::inCorso || secondi_ == 0)
        return std::nullopt;
    const std::int64_t trascorsi = orologio_() - inizio_;
    return std::clamp<std::int64_t>(std::int64_t{secondi_} * 1000 - trascorsi, 0, std::int64_t{secondi_} * 1000);
}

void TTurno::Chiudi(std::optional<std::string> risposta, bool scaduto)
{
    TEsito esito;
    esito.scaduto = scaduto;
    // A round the clock ended lasted the clock, whenever the tick noticed it.
    esito.millisecondi = orologio_() - inizio_;
    if (scaduto)
        esito.millisecondi = std::min(esito.millisecondi, std::int64_t{secondi_} * 1000);
    if (risposta) {
        esito.risposta = std::move(*risposta);
        esito.valore = lettura_.valore;
    }

    // The best answer is worked out only now, so that its time is that of a solve run.
    auto ricerca = RicercaCronometrata([&] { return MiglioreRisposta(gioco_.numeri, gioco_.obiettivo, regole_); },
                                       gioco_.obiettivo, separatori_, orologio_);
    esito.migliore = std::move(ricerca.migliore);
    esito.rapporto = std::move(ricerca.righe);
    const auto giudizio = Giudica(gioco_.obiettivo, esito.valore, esito.migliore);
    esito.distanza = giudizio.distanza;
    esito.punti = giudizio.punti;
    esito.distanzaMigliore = giudizio.distanzaMigliore;
    esito.comeMigliore = giudizio.comeMigliore;
    esito.soluzioni = QuanteSoluzioniDistinte(gioco_.numeri, esito.migliore.risultato, regole_);

    esito_ = std::move(esito);
    fase_ = TFase::finita;
}
