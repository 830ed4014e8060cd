#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Casuale.h"
#include "Espressione.h"
#include "Gioco.h"
#include "Giudizio.h"
#include "Regole.h"
#include "Separatori.h"

// Milliseconds since some fixed moment; never goes back.
using TOrologio = std::function<std::int64_t()>;

enum class TFase { nessuna, inCorso, finita };

// A round of the trainer: a game, its rules and clock, the answer as typed, and once
// it is over, its result. Time is read from the injected clock only.
class TTurno {
public:
    TTurno(TCasuale casuale, TOrologio orologio, TSeparatori separatori = {});
    TTurno(const TTurno&) = delete;
    TTurno& operator=(const TTurno&) = delete;

    // Draws as the game does, or with grandi (0 … 4) large cards when chosen.
    // soloRaggiungibili: the same draw of the numbers, then a target chosen uniformly
    // among those the rules reach exactly, drawing the numbers again while there is none.
    // The round starts at once; false, with nothing changed, when draw after draw reached
    // no target.
    bool NuovaPartita(TRegole regole, std::int32_t secondi, bool soloRaggiungibili,
                      std::optional<std::int32_t> grandi);
    // Starts a round on gioco; secondi = 0: no clock.
    void Inizia(const TGioco& gioco, TRegole regole, std::int32_t secondi);
    // Starts a round on the game of the day of data.
    void IniziaDelGiorno(std::chrono::year_month_day data, TRegole regole, std::int32_t secondi);

    // The answer as typed so far, read at once.
    void Scrivi(std::string testo);
    // Submits the typed text: a valid answer ends the round and is scored (true); an
    // invalid one changes nothing (false). Only while a round is on.
    bool Consegna();
    // Ends the round with no answer.
    void Arrenditi();
    // Once the clock has run out, ends the round with the typed text if it is a valid
    // answer, otherwise with no answer. True when this call ended the round.
    bool ControllaTempo();

    TFase fase() const { return fase_; }
    const TGioco& gioco() const { return gioco_; }
    TRegole regole() const { return regole_; }
    std::int32_t secondi() const { return secondi_; }
    // The count of large cards the round was drawn with; none for any other game.
    std::optional<std::int32_t> grandi() const { return grandi_; }
    // The date whose game of the day this round plays; none for any other game.
    std::optional<std::chrono::year_month_day> giorno() const { return giorno_; }
    const std::string& testo() const { return testo_; }
    const TLettura& lettura() const { return lettura_; }
    // Milliseconds left, 0 … secondi × 1000, while a round with a clock is on.
    std::optional<std::int64_t> Rimasti() const;
    // Only once the round is over.
    const TEsito& esito() const { return esito_; }

private:
    void Chiudi(std::optional<std::string> risposta, bool scaduto);

    TCasuale casuale_;
    TOrologio orologio_;
    TSeparatori separatori_;

    TFase fase_ = TFase::nessuna;
    TGioco gioco_;
    TRegole regole_ = TRegole::sinistra;
    std::int32_t secondi_ = 0;
    std::optional<std::int32_t> grandi_;
    std::optional<std::chrono::year_month_day> giorno_;
    std::int64_t inizio_ = 0;
    std::string testo_;
    TLettura lettura_;
    TEsito esito_;
};
