#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <QDate>
#include <QString>

#include "DatiRegistro.h"

// What storing a list of rounds did.
struct TDeposito {
    std::size_t fatte = 0;               // the first fatte went in, were there already, or were refused
    std::vector<std::size_t> rifiutate;  // of those, the ones the table refused
    TProblema problema = TProblema::nessuno;  // what stopped the rest, or the last refusal
    // The last round's day flag when it is in the record (stored now or before).
    std::optional<bool> ultimo;
};

// What claiming a date did.
struct TReclamo {
    std::optional<QString> padrone;           // the codice that holds the date; none when not reached
    TProblema problema = TProblema::nessuno;  // why not
};

// Stores partite in the order given, through the connection connessione (open on this
// thread, proved writable), perTransazione rounds to a transaction. A round whose codice
// is stored already is skipped. Stops at the first transaction that meets a busy,
// read-only or full record, rolled back whole; a round the table refuses is left out
// and the others go on. A round of a game of the day claims its date when no round did
// (see Reclama), and is its date's result when the date is its own.
TDeposito Deposita(const QString& connessione, std::span<const TTurnoRegistrato> partite,
                   std::size_t perTransazione);

// A round of the game of the day of giorno starts under codice: claims the date for it,
// in a transaction of its own, unless a round claimed it already (the date then stays
// that round's). Through connessione, as Deposita.
TReclamo Reclama(const QString& connessione, const QDate& giorno, const QString& codice);
