#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Casuale.h"
#include "Giocata.h"
#include "Gioco.h"
#include "ImpostazioniSfida.h"
#include "Orologio.h"
#include "RegoleNomi.h"
#include "RisultatoSfida.h"
#include "Separatori.h"
#include "Sequenza.h"
#include "Tessere.h"
#include "ValMigliore.h"

// How the last round over ended.
enum class TChiusuraTurno {
    consegne,  // everyone in it handed in (or nobody was left in it)
    tempo,     // its clock ran out
    ospite,    // the host ended it
};

enum class TFaseSfida {
    attesa,     // players join; the host has not started the first round
    turno,      // a round is on
    risultati,  // a round is over and the host has not started the next
    finita,     // the last round is over
};

// A player of the room.
struct TGiocatore {
    std::string nome;
    std::string gettone;            // the player's secret, kept by its browser to come back
    std::int32_t dalTurno = 1;      // the first round the player plays; late joiners wait for the next
    std::int32_t punti = 0;
    std::int64_t millisecondi = 0;  // total time of the answers that scored
};

// Why a player was not let in, for a caller that acts on it (a connection that keeps
// trying wrong codes is closed).
enum class TRifiutoIngresso { nessuno, codice, nome, nomePreso, nomeEscluso, stanzaPiena, finita };

// What a player asked to join gets back: its token, or why not (one Italian sentence).
struct TIngresso {
    std::string gettone;
    std::string motivo;             // empty when the player is in
    TRifiutoIngresso rifiuto = TRifiutoIngresso::nessuno;
};

// A match for a room: the players, the rounds, each player's play in the round on (a
// TGiocata, as the trainer's), its verdict and the standing. Knows no network: every call names the player by
// its token, and a call with a token not in the room, or out of its time, is refused
// with its reason and changes nothing. Time is read from the injected clock only, and
// names are read and compared by the injected rules only.
class TSfida {
public:
    // Settings out of range give way to the defaults of TImpostazioniSfida.
    TSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio, TRegoleNomi nomi,
           TSeparatori separatori = {});
    TSfida(const TSfida&) = delete;
    TSfida& operator=(const TSfida&) = delete;

    // Six characters of letters and digits without 0, O, 1 and I, drawn at creation
    // from the system's source of secrets.
    const std::string& codice() const { return codice_; }
    const TImpostazioniSfida& impostazioni() const { return impostazioni_; }
    // Only before the first round; false otherwise, or when the settings are out of range.
    bool Imposta(const TImpostazioniSfida& impostazioni);
    // For a match on the game of the day: its date (the host's local date when it starts).
    void Giorno(std::chrono::year_month_day data);

    // A new player, with the room's code (letter case ignored) and a name the rules read.
    // Refused: a wrong code, a name the rules refuse, a name that looks like one already
    // in the room or removed from it, a full room, a match over. One who
    // joins while a round is on plays from the next.
    TIngresso Entra(std::string_view codice, std::string_view nome);
    // The player whose token it is, back after a reload or a lost connection; none for a
    // token not in the room (never given, or removed).
    std::optional<std::string> Rientra(std::string_view gettone) const;
    // Removes the player (its name, as the rules compare names): its token and name cannot come
    // back into this match, and a round on that waited only for it ends. Its answers in
    // rounds over stay in their scoreboards. False when no such player.
    bool Rimuovi(std::string_view nome);

    // Starts the next round, from attesa (the first) or risultati; false otherwise, with
    // nobody in the room, or for a match on the game of the day before Giorno. Every
    // player in the room plays it.
    bool IniziaTurno();
    // The player's step on its own tiles: empty when made, otherwise why refused.
    std::string Passo(std::string_view gettone, std::size_t prima, TOperatore operatore, std::size_t seconda);
    std::string Annulla(std::string_view gettone);
    std::string Azzera(std::string_view gettone);
    // Hands in the player's current tile: empty when taken, otherwise why refused (no
    // round on, the time is over, already handed in, nothing built, not a valid answer).
    // A hand-in arriving after the clock ended the round says that the time was over.
    // The round ends when every player in it has handed in.
    std::string Consegna(std::string_view gettone);
    // Once the round's clock has run out, ends it: each player who did not hand in is
    // judged on the current tile when it is a valid answer, else as no answer. True when
    // this call ended the round.
    bool ControllaTempo();
    // The host ends the round now, as ControllaTempo would at time-out (for a round
    // without a clock). False when no round is on.
    bool ChiudiTurno();

    TFaseSfida fase() const { return fase_; }
    // The round on or last over, 1 … turni; 0 before the first.
    std::int32_t numeroTurno() const { return numeroTurno_; }
    // How the last round over ended; consegne before the first.
    TChiusuraTurno chiusura() const { return chiusura_; }
    std::int32_t turniTotali() const;
    const TGioco& gioco() const { return gioco_; }
    // Milliseconds left while a round with a clock is on.
    std::optional<std::int64_t> Rimasti() const;
    // Players in the room, in the order they joined.
    const std::vector<TGiocatore>& giocatori() const { return giocatori_; }
    // Those playing the round on, and how many of them handed in.
    std::int32_t InGioco() const;
    std::int32_t Consegnate() const;
    // The player's tiles in the round on; none when it does not play it.
    const TTessere* Tavola(std::string_view gettone) const;
    // Whether the player handed in during the round on.
    bool HaConsegnato(std::string_view gettone) const;
    // The rounds over, in order; the last is the one whose scoreboard is shown.
    const std::vector<TTurnoSfida>& turni() const { return turni_; }
    // The standing now.
    std::vector<TPostoClassifica> Classifica() const;
    // The standing as text to copy: a line each, ending in a newline,
    // "1. Anna — 17 punti (12,3 s)"; empty for an empty room.
    std::string TestoClassifica() const;
    // The match as the record keeps it.
    TRisultatoSfida Risultato() const;

private:
    static bool Valide(const TImpostazioniSfida& impostazioni);
    const TGiocatore* Giocatore(std::string_view gettone) const;
    // The player's part in the round on, when it may act on it now; otherwise none, and
    // motivo says why (scaduto when the time is over).
    TGiocata* Giocata(std::string_view gettone, std::string_view scaduto, std::string& motivo);
    // The player's answer in the last round over was not handed in and its clock ended
    // that round.
    bool Tardiva(const TGiocatore& giocatore) const;
    // Ends the round on when everyone in it handed in (or nobody is left in it).
    void ChiudiSeConsegnate();
    // Ends the round on: who has not handed in is judged on the current tile, as at
    // time-out. come: what ended it.
    void Chiudi(TChiusuraTurno come);

    TImpostazioniSfida impostazioni_;
    TCasuale casuale_;
    TOrologio orologio_;
    TRegoleNomi nomi_;
    TSeparatori separatori_;
    std::string codice_;
    TFaseSfida fase_ = TFaseSfida::attesa;
    std::int32_t numeroTurno_ = 0;
    TGioco gioco_;
    std::vector<TGiocatore> giocatori_;
    std::vector<TTurnoSfida> turni_;

    std::optional<std::chrono::year_month_day> giorno_;       // as Giorno set it
    std::optional<std::chrono::year_month_day> giornoGiocato_;  // the day the round played
    TValMigliore migliore_;                                    // of the round on
    std::map<std::string, TGiocata, std::less<>> giocate_;     // the round on's players' play, by token
    TChiusuraTurno chiusura_ = TChiusuraTurno::consegne;       // how the last round over ended
    std::vector<std::string> gettoniEsclusi_;
    std::vector<std::string> nomiEsclusi_;
};
