#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "DatiRegistro.h"
#include "Regole.h"

struct TRispostaSfida;

// One place in a stored match's standing.
struct TPostoRegistrato {
    std::int32_t posizione = 0;           // 1 for the first; equal players share it
    QString nome;                         // as the player typed it, never markup
    std::int32_t punti = 0;
    std::int64_t millisecondi = 0;        // total time of the answers that scored
};

// A match stored in the record, as the results view lists it.
struct TSfidaRegistrata {
    QString codice;                       // the room code
    QDateTime inizio;                     // when its first round started, in UTC
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = 0;             // the clock; 0 = none
    std::optional<std::int32_t> grandi;   // large numbers chosen; none for the game's own draw
    std::int32_t turni = 0;               // the rounds set
    std::int32_t giocati = 0;             // the rounds stored
    bool delGiorno = false;               // a match on the game of the day
    std::optional<QDate> giorno;          // its date
    bool completa = false;                // every round was played
    std::vector<TPostoRegistrato> classifica;   // in the standing's order
};

// The last matches stored, newest first, read at one moment.
struct TElencoSfide {
    TProblema problema = TProblema::nessuno;   // anything else: nothing could be read
    std::vector<TSfidaRegistrata> sfide;
};

// One player's answer as its row of risposte_sfida keeps it, by column name, and back:
// the one place that knows an answer's fields. The row's other columns (the match,
// round, place and game) are the caller's.
QVariantMap RigaRisposta(const TRispostaSfida& risposta);
TRispostaSfida RispostaDaRiga(const QVariantMap& riga);

// The codice under which a match of room code codice claims the date of its round of the
// game of the day (TRegistro::Reclama): never a round's.
QString CodiceGiornataSfida(const std::string& codice);
