#pragma once

// The values the player's record takes and gives: a round, what a save did with it,
// why the record could not be reached, and what it says of the rounds played.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "Regole.h"
#include "Riepilogo.h"
#include "RisultatoTurno.h"

// One round played in the trainer, as the record keeps it.
struct TTurnoRegistrato {
    // The round's identity, 32 lowercase hex digits: a round already in the record is
    // never stored again. Empty: Salva gives it a new one.
    QString codice;
    QDateTime quando;                     // stored in UTC; the time of saving when invalid
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = 0;             // the clock; 0 = none
    std::int32_t obiettivo = 0;
    std::array<std::int32_t, 6> numeri{};
    QString risposta;                     // exactly what was submitted; empty for none
    std::optional<std::int64_t> valore;   // none for no answer
    std::int32_t punti = 0;
    std::int32_t distanzaMigliore = 0;    // how far the best answer lies from the target
    QString migliore;                     // the best answer's operazione text
    std::optional<std::int64_t> millisecondi;  // the player's time, start to end of the round
    std::optional<TFine> esito;
    std::optional<std::int32_t> grandi;   // 0 … 4 large numbers chosen; none for a random draw
    std::optional<QDate> giorno;          // the date of a game of the day; none otherwise
    std::int32_t suggerimenti = 0;        // hints asked for during the round
};

// What Salva did with a round. True when the round is kept: stored, or waiting in
// the file beside the record.
struct TSalvataggio {
    bool salvata = false;    // committed before Salva returned
    bool delGiorno = false;  // stored as its date's result: the first of that date
    bool inAttesa = false;   // not stored yet, but written where the next try finds it
    TTurnoRegistrato riga;   // as the record took it, quando included: for DelGiorno later
    explicit operator bool() const { return salvata || inAttesa; }
};

// A file of rounds waiting that could not be trusted, set aside beside the record as
// it was found: its rounds that failed are never stored, the others are.
struct TAtteseDaParte {
    QString file;                          // its new name
    std::optional<std::size_t> partite;    // the rounds that failed; none for a file not read
};

// Why rounds cannot be stored or figures read right now.
enum class TProblema {
    nessuno,
    occupato,       // another program holds the database
    solaLettura,    // the file or its folder cannot be written
    pieno,          // the disk is full
    rifiutata,      // the table refused the round
    illeggibile,    // not a database, damaged, or not a record of this program
    recente,        // written by a newer version
    inaccessibile,  // cannot be opened or created
};

// Everything the results view shows, read at one moment.
struct TQuadro {
    TProblema problema = TProblema::nessuno;  // anything else: nothing could be read
    TRiepilogo sinistra;
    TRiepilogo libere;
    std::vector<std::int32_t> ultimiPunti;   // any rules, oldest first
    std::vector<std::int32_t> ultimiSinistra;   // each rule set's own, oldest first
    std::vector<std::int32_t> ultimiLibere;
    // The days' results over both rule sets: a date counts once, whatever its rules.
    std::int64_t giorni = 0;
    std::int64_t giorniDiFila = 0;         // the run of dates that reaches today or yesterday
    std::int64_t giorniDiFilaMassimo = 0;
    // Rows of an old record whose values lie outside the game (text or absurd numbers
    // where numbers belong): left out of every figure above, and counted here.
    std::int64_t illeggibili = 0;
};
