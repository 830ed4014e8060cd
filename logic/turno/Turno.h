#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Casuale.h"
#include "Espressione.h"
#include "Gioco.h"
#include "Giocata.h"
#include "Orologio.h"
#include "Passo.h"
#include "Regole.h"
#include "RisultatoTurno.h"
#include "Scelte.h"
#include "Separatori.h"
#include "ValMigliore.h"

// Where a round of the game of the day stands. The record decides, when the round
// starts, whether it is its date's result (the first round of that date started).
enum class TGiornata {
    nessuna,      // no round of a game of the day, or the record not asked yet
    risultato,    // the date's result
    allenamento,  // practice: a round of that date started before
    inAttesa,     // the record cannot tell yet
};

// The trainer's round: the choices for the next rounds, then the player's play on a game
// (a TGiocata: its tiles, the answer as typed, the clock, the hints), and once it is over
// its result, the steps of the best answer revealed and the day's standing. Time is read
// from the injected clock only; times are written with the injected separators.
class TTurno {
public:
    TTurno(TCasuale casuale, TOrologio orologio, TSeparatori separatori = {});
    TTurno(const TTurno&) = delete;
    TTurno& operator=(const TTurno&) = delete;

    // The choices of the rounds started from now on; a round on keeps its own rules and
    // clock. Leaving step by step on a round over reveals the rest of the best answer.
    void Scegli(const TScelte& scelte);
    const TScelte& scelte() const { return scelte_; }

    // Draws as the game does, or with the chosen count of large cards (0 … 4).
    // soloRaggiungibili: the same draw of the numbers, then a target chosen uniformly
    // among those the rules reach exactly, drawing the numbers again while there is none.
    // The round starts at once; false, with nothing changed, when draw after draw reached
    // no target.
    bool NuovoTurno();
    // Starts a round on gioco under the choices.
    void Inizia(const TGioco& gioco);
    // Starts a round on the game of the day of data, under the choices.
    void IniziaDelGiorno(std::chrono::year_month_day data);

    // The round on as abandoned at this moment: no answer, no time, 0 points, with its
    // best answer; what the record keeps of a round of a game of the day from its start,
    // before its numbers show. An empty result when no round is on.
    TRisultatoTurno Abbandono();
    // The round on's identity in the record (as Iniziato gave it), carried into its result.
    void Identifica(std::string codice);

    // The answer as typed so far, read at once. Only while a round is on.
    void Scrivi(std::string testo);
    // A step on the round's tiles (places 0 … 5): empty when made, otherwise why refused.
    // A step made, taken back or reset writes the tiles' expression as the answer.
    std::string Combina(std::size_t prima, TOperatore operatore, std::size_t seconda);
    bool Annulla();
    // False when there was no step to take back.
    bool Azzera();
    // The round's tiles while it is on; once over, the best answer's with the steps
    // revealed so far made on them; none before the first round.
    const TTessere* tessere() const { return giocata_.tessere(); }
    // A tile that reaches the target hands in at once: written as the answer and handed
    // in as Consegna does. True when this call ended the round.
    bool ConsegnaEsatta();
    // Submits the typed text; true when this call ended the round, then scored. In time,
    // a valid answer ends it as handed in and an invalid one changes nothing; once the
    // clock has run out (before its tick noticed) it ends as ControllaTempo would.
    bool Consegna();
    // Ends the round with no answer; true when this call ended it.
    bool Arrenditi();
    // Once the clock has run out, ends the round with the typed text if it is a valid
    // answer, otherwise with no answer. True when this call ended the round.
    bool ControllaTempo();

    // A hint, only while a round is on: the first step of the round's best answer (its
    // rules' MiglioreRisposta) not given yet, counted; none, and nothing counted, when
    // every step was given or no round is on. A round with a hint earns at most
    // puntiConSuggerimenti points.
    std::optional<TPasso> Suggerimento();
    // Hints asked for in the round on or last over.
    std::int32_t suggerimenti() const { return giocata_.suggerimenti(); }
    // The steps those hints gave, in order.
    std::vector<TPasso> Suggeriti() const { return giocata_.Suggeriti(); }

    // Reveals one more step of the best answer's working; false when no round is over
    // or none is left hidden.
    bool MostraPasso();
    // Of the best answer's working, once the round is over.
    std::size_t passiMostrati() const { return giocata_.passiMostrati(); }
    bool PassiNascosti() const;

    // What the record answered for the round on or just over, when it is of a game of the
    // day: whether it is its date's result; none while the record cannot tell, which
    // leaves a standing known already as it is.
    void Registrato(std::optional<bool> delGiorno);
    TGiornata giornata() const { return giornata_; }

    TFase fase() const { return giocata_.fase(); }
    const TGioco& gioco() const { return giocata_.gioco(); }
    TRegole regole() const { return giocata_.regole(); }
    std::int32_t secondi() const { return giocata_.secondi(); }
    // The count of large cards the round was drawn with; none for any other game.
    std::optional<std::int32_t> grandi() const { return giocata_.grandi(); }
    // The date whose game of the day this round plays; none for any other game.
    std::optional<std::chrono::year_month_day> giorno() const { return giocata_.giorno(); }
    const std::string& testo() const { return giocata_.testo(); }
    const TLettura& lettura() const { return giocata_.lettura(); }
    // Milliseconds left, 0 … secondi × 1000, while a round with a clock is on.
    std::optional<std::int64_t> Rimasti() const { return giocata_.Rimasti(); }
    // Only once the round is over.
    const TRisultatoTurno& risultato() const { return giocata_.risultato(); }
    // The verdict for the player, the headline first, and what the answer earned or why
    // not; empty until the round is over. The headline of a practice round of a game of
    // the day begins "Allenamento.".
    std::vector<std::string> Verdetto() const;
    // Below the verdict, a line each, with the steps revealed so far; empty until the
    // round is over.
    std::vector<std::string> Righe() const;
    // The line to share, once a round of a game of the day is over; for practice, a line
    // that says so, never the date's.
    // diFila: the player's run of days, when the record knows it; said only for the date's result.
    std::optional<std::string> Condivisione(std::optional<std::int64_t> diFila = std::nullopt) const;

private:
    void Avvia(const TGioco& gioco, std::optional<std::int32_t> grandi,
               std::optional<std::chrono::year_month_day> giorno);
    // Once the play ended: the best answer worked out and timed, the round judged.
    void Concludi();

    TCasuale casuale_;
    TOrologio orologio_;
    TSeparatori separatori_;
    TScelte scelte_;
    TGiocata giocata_;
    TGiornata giornata_ = TGiornata::nessuna;
};
