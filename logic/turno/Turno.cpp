#include "Turno.h"

#include <algorithm>
#include <utility>

#include "Distinte.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Rapporto.h"
#include "TestiGiudizio.h"

TTurno::TTurno(TCasuale casuale, TOrologio orologio, TSeparatori separatori)
    : casuale_(std::move(casuale)),
      orologio_(std::move(orologio)),
      separatori_(std::move(separatori))
{
}

void TTurno::Scegli(const TScelte& scelte)
{
    scelte_ = scelte;
    if (!scelte_.aPassi && fase_ == TFase::finita)
        passiMostrati_ = risultato_.migliore.passi.size();
}

bool TTurno::NuovoTurno()
{
    const auto grandi = scelte_.grandi;
    // Far more draws than the few of small numbers that reach no target could ever need.
    constexpr int tentativi = 100;
    for (int tentativo = 0; tentativo < tentativi; ++tentativo) {
        TGioco gioco = grandi ? EstraiConGrandi(casuale_, *grandi) : EstraiGioco(casuale_);
        if (!scelte_.soloRaggiungibili) {
            Avvia(gioco, grandi, std::nullopt);
            return true;
        }
        const auto raggiunti = ObiettiviRaggiunti(gioco.numeri, scelte_.regole);
        // A few draws of small numbers reach no target at all: draw again.
        if (!raggiunti.empty()) {
            const auto scelto = casuale_(static_cast<std::int32_t>(raggiunti.size()));
            gioco.obiettivo = raggiunti[static_cast<std::size_t>(scelto)];
            Avvia(gioco, grandi, std::nullopt);
            return true;
        }
    }
    return false;
}

void TTurno::Inizia(const TGioco& gioco)
{
    Avvia(gioco, std::nullopt, std::nullopt);
}

void TTurno::IniziaDelGiorno(std::chrono::year_month_day data)
{
    Avvia(GiocoDelGiorno(data), std::nullopt, data);
}

void TTurno::Avvia(const TGioco& gioco, std::optional<std::int32_t> grandi,
                   std::optional<std::chrono::year_month_day> giorno)
{
    gioco_ = gioco;
    grandi_ = grandi;
    giorno_ = giorno;
    regole_ = scelte_.regole;
    secondi_ = std::max<std::int32_t>(scelte_.secondi, 0);
    inizio_ = orologio_();
    risultato_ = {};
    passiMostrati_ = 0;
    giornata_ = TGiornata::nessuna;
    suggerimenti_ = 0;
    suggerita_.reset();
    codice_.clear();
    fase_ = TFase::inCorso;
    Scrivi({});
}

TRisultatoTurno TTurno::Abbandono()
{
    if (fase_ != TFase::inCorso)
        return {};
    TRisultatoTurno abbandono = Giocato();
    abbandono.fine = TFine::arresa;
    abbandono.migliore = Suggerita();
    abbandono.giudizio = Giudica(gioco_.obiettivo, std::nullopt, abbandono.migliore, 0);
    return abbandono;
}

void TTurno::Identifica(std::string codice)
{
    if (fase_ == TFase::inCorso)
        codice_ = std::move(codice);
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
    Chiudi(TFine::consegnata, true);
    return true;
}

bool TTurno::Arrenditi()
{
    if (fase_ != TFase::inCorso)
        return false;
    Chiudi(TFine::arresa, false);
    return true;
}

bool TTurno::ControllaTempo()
{
    const auto rimasti = Rimasti();
    if (!rimasti || *rimasti > 0)
        return false;
    Chiudi(TFine::scaduta, lettura_.valida);
    return true;
}

std::optional<std::int64_t> TTurno::Rimasti() const
{
    if (fase_ != TFase::inCorso || secondi_ == 0)
        return std::nullopt;
    const std::int64_t trascorsi = orologio_() - inizio_;
    return std::clamp<std::int64_t>(std::int64_t{secondi_} * 1000 - trascorsi, 0, std::int64_t{secondi_} * 1000);
}

std::optional<TPasso> TTurno::Suggerimento()
{
    if (fase_ != TFase::inCorso)
        return std::nullopt;
    const auto& passi = Suggerita().passi;
    if (static_cast<std::size_t>(suggerimenti_) >= passi.size())
        return std::nullopt;
    return passi[static_cast<std::size_t>(suggerimenti_++)];
}

bool TTurno::MostraPasso()
{
    if (!PassiNascosti())
        return false;
    ++passiMostrati_;
    return true;
}

bool TTurno::PassiNascosti() const
{
    return fase_ == TFase::finita && passiMostrati_ < risultato_.migliore.passi.size();
}

void TTurno::Registrato(std::optional<bool> delGiorno)
{
    if (fase_ != TFase::finita || !giorno_)
        return;
    giornata_ = !delGiorno ? TGiornata::inAttesa : *delGiorno ? TGiornata::risultato : TGiornata::allenamento;
}

std::vector<std::string> TTurno::Righe() const
{
    if (fase_ != TFase::finita)
        return {};
    return RigheEsito(risultato_, passiMostrati_);
}

std::vector<std::string> TTurno::Verdetto() const
{
    if (fase_ != TFase::finita)
        return {};
    auto righe = RigheVerdetto(risultato_, testo_, lettura_.problema, separatori_);
    if (giornata_ == TGiornata::allenamento)
        righe.front().insert(0, "Allenamento. ");
    return righe;
}

std::optional<std::string> TTurno::Condivisione() const
{
    if (fase_ != TFase::finita || !giorno_)
        return std::nullopt;
    return RigaDaCondividere(risultato_, separatori_, giornata_ == TGiornata::allenamento);
}

void TTurno::Chiudi(TFine fine, bool conRisposta)
{
    TRisultatoTurno risultato = Giocato();
    risultato.fine = fine;
    // A round the clock ended lasted the clock, whenever the tick noticed it.
    risultato.millisecondi = orologio_() - inizio_;
    risultato.suggerimenti = suggerimenti_;
    if (fine == TFine::scaduta)
        risultato.millisecondi = std::min(risultato.millisecondi, std::int64_t{secondi_} * 1000);
    if (conRisposta) {
        risultato.risposta = testo_;
        risultato.valore = lettura_.valore;
    }

    // The best answer is worked out only now, so that its time is that of a solve run.
    auto ricerca = RicercaCronometrata([&] { return MiglioreRisposta(gioco_.numeri, gioco_.obiettivo, regole_); },
                                       gioco_.obiettivo, separatori_, orologio_);
    risultato.migliore = std::move(ricerca.migliore);
    risultato.rapporto = std::move(ricerca.righe);
    risultato.giudizio = Giudica(gioco_.obiettivo, risultato.valore, risultato.migliore, suggerimenti_);
    risultato.soluzioni = QuanteSoluzioniDistinte(gioco_.numeri, risultato.migliore.risultato, regole_);

    risultato_ = std::move(risultato);
    passiMostrati_ = scelte_.aPassi ? 0 : risultato_.migliore.passi.size();
    fase_ = TFase::finita;
}

TRisultatoTurno TTurno::Giocato() const
{
    TRisultatoTurno risultato;
    risultato.gioco = gioco_;
    risultato.regole = regole_;
    risultato.secondi = secondi_;
    risultato.grandi = grandi_;
    risultato.giorno = giorno_;
    risultato.codice = codice_;
    return risultato;
}

const TValMigliore& TTurno::Suggerita()
{
    if (!suggerita_)
        suggerita_ = MiglioreRisposta(gioco_.numeri, gioco_.obiettivo, regole_);
    return *suggerita_;
}
