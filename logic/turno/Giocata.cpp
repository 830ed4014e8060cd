/*
 * Runs one player's round through the phases of TFase. Inizia clears the result and the tiles and
 * starts the clock. Moves on the tiles rewrite the answer through Scrivi, which reads it at once.
 * Consegna, Arrenditi, ControllaTempo or Scadi end the round through Chiudi, which stamps the
 * elapsed time and, when asked, the answer. Once finished, Giudica scores the result against a
 * best answer and rebuilds the tiles so that MostraPassi can replay that answer a step at a time.
 * Time comes only from the injected clock, read against inizio_. The best answer used by hints and
 * abandon is worked out once a round and kept in suggerita_.
 */
#include "Giocata.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Giudizio.h"
#include "Migliore.h"

TGiocata::TGiocata(TOrologio orologio) : orologio_(std::move(orologio))
{
}

void TGiocata::Inizia(const TGioco& gioco, TRegole regole, std::int32_t secondi, std::optional<std::int32_t> grandi,
                      std::optional<std::chrono::year_month_day> giorno)
{
    // Clearing the whole result first drops the previous round's answer, time, judgement and hint
    // count before the new draw is recorded.
    risultato_ = {};
    risultato_.gioco = gioco;
    risultato_.regole = regole;
    // A negative clock is stored as 0, which TempoRimasto and Chiudi take as no clock.
    risultato_.secondi = std::max<std::int32_t>(secondi, 0);
    risultato_.grandi = grandi;
    risultato_.giorno = giorno;
    tessere_.emplace(gioco.numeri, regole);
    // The cached best answer belongs to the previous game and must be worked out again.
    suggerita_.reset();
    passiMostrati_ = 0;
    inizio_ = orologio_();
    fase_ = TFase::inCorso;
    // Called after fase_ is set, since Scrivi does nothing otherwise: the empty answer is read, so
    // lettura_ is invalid and Consegna refuses until something valid is written.
    Scrivi({});
}

void TGiocata::Identifica(std::string codice)
{
    if (fase_ == TFase::inCorso)
        risultato_.codice = std::move(codice);
}

std::string TGiocata::Combina(std::size_t prima, TOperatore operatore, std::size_t seconda)
{
    if (fase_ != TFase::inCorso)
        return "Nessuna partita in corso";
    auto problema = tessere_->Combina(prima, operatore, seconda);
    if (problema.empty())
        Scrivi(tessere_->Testo());
    return problema;
}

bool TGiocata::Annulla()
{
    if (fase_ != TFase::inCorso || !tessere_->Annulla())
        return false;
    Scrivi(tessere_->Testo());
    return true;
}

bool TGiocata::Azzera()
{
    if (fase_ != TFase::inCorso || tessere_->passiFatti() == 0)
        return false;
    tessere_->Azzera();
    Scrivi(tessere_->Testo());
    return true;
}

bool TGiocata::ConsegnaEsatta()
{
    if (fase_ != TFase::inCorso)
        return false;
    const auto esatta = tessere_->Esatta(risultato_.gioco.obiettivo);
    if (!esatta)
        return false;
    // The exact tile's expression becomes the answer and is read, so Consegna hands it in as if it
    // were typed.
    Scrivi(tessere_->tavola()[*esatta]->testo);
    return Consegna();
}

void TGiocata::Scrivi(std::string testo)
{
    if (fase_ != TFase::inCorso)
        return;
    testo_ = std::move(testo);
    lettura_ = LeggiEspressione(testo_, risultato_.gioco.numeri, risultato_.regole);
}

bool TGiocata::Consegna()
{
    if (fase_ != TFase::inCorso)
        return false;
    // Enter a moment after the clock ran out, before its tick noticed: too late.
    if (const auto rimasti = Rimasti(); rimasti && *rimasti == 0)
        return ControllaTempo();
    if (!lettura_.valida)
        return false;
    Chiudi(TFine::consegnata, true);
    return true;
}

bool TGiocata::Arrenditi()
{
    if (fase_ != TFase::inCorso)
        return false;
    Chiudi(TFine::arresa, false);
    return true;
}

bool TGiocata::ControllaTempo()
{
    const auto rimasti = Rimasti();
    if (!rimasti || *rimasti > 0)
        return false;
    return Scadi();
}

bool TGiocata::Scadi()
{
    if (fase_ != TFase::inCorso)
        return false;
    // A time-out keeps the written text only when it reads as a valid answer.
    Chiudi(TFine::scaduta, lettura_.valida);
    return true;
}

std::optional<TPasso> TGiocata::Suggerimento()
{
    if (fase_ != TFase::inCorso)
        return std::nullopt;
    const auto& passi = Suggerita().passi;
    auto& dati = risultato_.suggerimenti;
    // dati counts the hints given and indexes the next step; the increment records a hint only
    // when one is returned.
    if (static_cast<std::size_t>(dati) >= passi.size())
        return std::nullopt;
    return passi[static_cast<std::size_t>(dati++)];
}

std::vector<TPasso> TGiocata::Suggeriti() const
{
    if (!suggerita_)
        return {};
    const auto& passi = suggerita_->passi;
    // Clamped below at 0 and above at the steps known, so the copy never runs past the cached
    // answer.
    const auto dati = std::min(static_cast<std::size_t>(std::max(risultato_.suggerimenti, 0)), passi.size());
    return {passi.begin(), passi.begin() + static_cast<std::ptrdiff_t>(dati)};
}

TRisultatoTurno TGiocata::Abbandono()
{
    if (fase_ != TFase::inCorso)
        return {};
    TRisultatoTurno abbandono;
    abbandono.gioco = risultato_.gioco;
    abbandono.regole = risultato_.regole;
    abbandono.secondi = risultato_.secondi;
    abbandono.grandi = risultato_.grandi;
    abbandono.giorno = risultato_.giorno;
    abbandono.codice = risultato_.codice;
    abbandono.fine = TFine::arresa;
    abbandono.migliore = Suggerita();
    // Judged as no answer (std::nullopt) and no hints, against the cached best answer.
    abbandono.giudizio = ::Giudica(abbandono.gioco.obiettivo, std::nullopt, abbandono.migliore, 0);
    return abbandono;
}

void TGiocata::Giudica(TValMigliore migliore, std::array<std::string, 4> rapporto, std::size_t soluzioni)
{
    if (fase_ != TFase::finita)
        return;
    risultato_.migliore = std::move(migliore);
    risultato_.rapporto = std::move(rapporto);
    risultato_.soluzioni = soluzioni;
    risultato_.giudizio = ::Giudica(risultato_.gioco.obiettivo, risultato_.valore, risultato_.migliore,
                                    risultato_.suggerimenti);
    // Resetting the tiles and the shown count here puts the replay of migliore back at its start.
    tessere_.emplace(risultato_.gioco.numeri, risultato_.regole);
    passiMostrati_ = 0;
}

bool TGiocata::MostraPasso()
{
    if (!PassiNascosti())
        return false;
    MostraPassi(passiMostrati_ + 1);
    return true;
}

void TGiocata::MostraPassi(std::size_t quanti)
{
    if (fase_ != TFase::finita)
        return;
    const auto& passi = risultato_.migliore.passi;
    passiMostrati_ = std::min(quanti, passi.size());
    // The tiles show as much of the walk as they can make.
    tessere_.emplace(risultato_.gioco.numeri, risultato_.regole);
    tessere_->Rifai(passi, passiMostrati_);
}

bool TGiocata::PassiNascosti() const
{
    return fase_ == TFase::finita && passiMostrati_ < risultato_.migliore.passi.size();
}

std::optional<std::int64_t> TGiocata::Rimasti() const
{
    if (fase_ != TFase::inCorso)
        return std::nullopt;
    return TempoRimasto();
}

std::optional<std::int64_t> TGiocata::TempoRimasto() const
{
    if (fase_ == TFase::nessuna || risultato_.secondi == 0)
        return std::nullopt;
    // Multiplying in int64 keeps secondi × 1000 from overflowing int32, and min keeps the
    // remainder from going below 0: a 60 s clock with 61000 ms gone leaves 0.
    const std::int64_t tempo = std::int64_t{risultato_.secondi} * 1000;
    return tempo - std::min(Trascorsi(), tempo);
}

void TGiocata::Chiudi(TFine fine, bool conRisposta)
{
    risultato_.fine = fine;
    risultato_.millisecondi = Trascorsi();
    // A round the clock ended lasted the clock, whenever the tick noticed it.
    if (fine == TFine::scaduta && risultato_.secondi > 0)
        risultato_.millisecondi = std::min(risultato_.millisecondi, std::int64_t{risultato_.secondi} * 1000);
    if (conRisposta) {
        risultato_.risposta = testo_;
        risultato_.valore = lettura_.valore;
    }
    fase_ = TFase::finita;
}

std::int64_t TGiocata::Trascorsi() const
{
    const std::int64_t adesso = orologio_();
    // A clock reading at or before the start counts as no time passed.
    if (adesso <= inizio_)
        return 0;
    constexpr auto massimo = std::numeric_limits<std::int64_t>::max();
    // The difference of two int64 may not fit one; in unsigned arithmetic it is exact.
    const auto differenza = static_cast<std::uint64_t>(adesso) - static_cast<std::uint64_t>(inizio_);
    return differenza > static_cast<std::uint64_t>(massimo) ? massimo : static_cast<std::int64_t>(differenza);
}

const TValMigliore& TGiocata::Suggerita()
{
    if (!suggerita_)
        suggerita_ = MiglioreRisposta(risultato_.gioco.numeri, risultato_.gioco.obiettivo, risultato_.regole);
    return *suggerita_;
}
