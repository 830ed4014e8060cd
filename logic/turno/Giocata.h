#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Espressione.h"
#include "Gioco.h"
#include "Orologio.h"
#include "Passo.h"
#include "Regole.h"
#include "RisultatoTurno.h"
#include "Sequenza.h"
#include "Tessere.h"
#include "ValMigliore.h"

enum class TFase { nessuna, inCorso, finita };

// What one player does in one round, whichever front end shows it: the tiles with their
// undo, the answer as written, the clock, the hand-in, the time-out or giving up, the
// hints, and the judgement into one result. The trainer's round holds one; a match holds
// one for each player of its round. Once the round is judged its tiles walk the best
// answer instead, a step at a time. Time is read from the injected clock only.
class TGiocata {
public:
    explicit TGiocata(TOrologio orologio);

    // Starts a round on gioco under regole with a clock of secondi (0: none) from now: the
    // six numbers as tiles, nothing written, no hint. grandi and giorno: what the result
    // says of the draw (the large cards chosen; the date of a game of the day).
    void Inizia(const TGioco& gioco, TRegole regole, std::int32_t secondi,
                std::optional<std::int32_t> grandi = std::nullopt,
                std::optional<std::chrono::year_month_day> giorno = std::nullopt);
    // The round's identity in the record, carried into its result; only while it is on.
    void Identifica(std::string codice);

    // A step on the tiles (places 0 … 5), only while the round is on: empty when made,
    // otherwise why it is refused (TTessere::Combina). A step made, taken back or reset
    // writes the tiles' expression as the answer.
    std::string Combina(std::size_t prima, TOperatore operatore, std::size_t seconda);
    // False when there is no step to take back.
    bool Annulla();
    // False, with nothing changed, when there was no step.
    bool Azzera();
    // "An exact tile hands in at once": a tile worth the target (TTessere::Esatta) is
    // written as the answer and handed in, as Consegna. True when this call ended the
    // round; false, with nothing changed, when no tile is exact.
    bool ConsegnaEsatta();

    // The answer as written so far, read at once. Only while the round is on.
    void Scrivi(std::string testo);
    // Hands in the answer written; true when this call ended the round. In time, a valid
    // answer ends it as handed in and an invalid one changes nothing; once the clock has
    // run out the round ends as at time-out, whatever was written (ControllaTempo).
    bool Consegna();
    // Ends the round with no answer; true when this call ended it.
    bool Arrenditi();
    // Once the clock has run out, ends the round with the written text if it is a valid
    // answer, otherwise with no answer. True when this call ended the round.
    bool ControllaTempo();
    // Ends the round on at once as a time-out would, whatever its clock says: for a round
    // someone else closes. True when this call ended it.
    bool Scadi();

    // A hint, only while the round is on: the first step of the best answer (its rules'
    // MiglioreRisposta) not given yet, counted; none, and nothing counted, when every step
    // was given. A round with a hint earns at most puntiConSuggerimenti points.
    std::optional<TPasso> Suggerimento();
    std::int32_t suggerimenti() const { return risultato_.suggerimenti; }
    // The steps the hints gave so far, in order.
    std::vector<TPasso> Suggeriti() const;

    // The round on as abandoned at this moment: no answer, no time, 0 points, with its best
    // answer. An empty result when no round is on.
    TRisultatoTurno Abbandono();

    // Once the round is over: judges it against migliore, the best answer of its game under
    // its rules, with what its owner made of that answer (the solve run's report, the
    // count of distinct solutions); its tiles go back to the six numbers to walk migliore.
    void Giudica(TValMigliore migliore, std::array<std::string, 4> rapporto = {}, std::size_t soluzioni = 0);
    // Of the best answer, once judged: reveals one more step, made on the tiles; false
    // when none is left hidden.
    bool MostraPasso();
    // Reveals the first quanti steps (at most all) and no more.
    void MostraPassi(std::size_t quanti);
    std::size_t passiMostrati() const { return passiMostrati_; }
    bool PassiNascosti() const;

    TFase fase() const { return fase_; }
    const TGioco& gioco() const { return risultato_.gioco; }
    TRegole regole() const { return risultato_.regole; }
    std::int32_t secondi() const { return risultato_.secondi; }
    std::optional<std::int32_t> grandi() const { return risultato_.grandi; }
    std::optional<std::chrono::year_month_day> giorno() const { return risultato_.giorno; }
    const std::string& testo() const { return testo_; }
    const TLettura& lettura() const { return lettura_; }
    // Milliseconds left, 0 … secondi × 1000, while a round with a clock is on.
    std::optional<std::int64_t> Rimasti() const;
    // The same of the round's clock whether the player still plays or has finished: for
    // a round others still play. None without a clock or before the first round.
    std::optional<std::int64_t> TempoRimasto() const;
    // The tiles: while the round is on (or over, not judged yet), the player's; once
    // judged, the best answer's as far as revealed; none before the first round.
    const TTessere* tessere() const { return tessere_ ? &*tessere_ : nullptr; }
    // How the round ended, the answer and the time as soon as it is over; the best answer
    // and the judgement once judged.
    const TRisultatoTurno& risultato() const { return risultato_; }

private:
    void Chiudi(TFine fine, bool conRisposta);
    // Milliseconds since the round started: never below 0, and at most the largest value.
    std::int64_t Trascorsi() const;
    // The best answer the hints walk and an abandon carries, worked out once a round.
    const TValMigliore& Suggerita();

    TOrologio orologio_;
    TFase fase_ = TFase::nessuna;
    std::int64_t inizio_ = 0;
    std::optional<TTessere> tessere_;
    std::string testo_;
    TLettura lettura_;
    TRisultatoTurno risultato_;          // what is played from the start, the rest as it comes
    std::optional<TValMigliore> suggerita_;
    std::size_t passiMostrati_ = 0;
};
