#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "ColonneRegistro.h"

class QSqlQuery;

// The record's tables beside partite: the matches' three and the days' claims, declared
// once, as the file keeps them.

// A table of the record beside partite, made whole by one version: its columns in the
// order made, and its keys after them.
struct TTabellaRegistro {
    const char* nome;
    std::span<const TColonnaRegistro> colonne;
    const char* chiavi;   // "PRIMARY KEY (…)" or "UNIQUE (…)"
    int versione;
};

// The matches' tables: one row per match, one per round and player, one per place in
// its standing.
enum class TTabellaSfida { sfide, risposte, posti };
const TTabellaRegistro& TabellaSfida(TTabellaSfida quale);
// Every table beside partite, in the order they are made: the matches' three, then
// giornate, the claim of each date by the first round of its game of the day started.
std::span<const TTabellaRegistro> TabelleAccanto();
// "CREATE TABLE nome ( colonna …, chiavi)", as version 5 wrote it: the file keeps this
// text, and the record checks it on opening.
QString Creazione(const TTabellaRegistro& tabella);
// The columns of tabella that riga names, in the table's order; none when riga names a
// column the table lacks.
std::optional<QStringList> ColonneDi(const TTabellaRegistro& tabella, const QVariantMap& riga);
// The values of the row query is on, by the names of tabella's columns it selected.
QVariantMap LeggiValori(const QSqlQuery& query, const TTabellaRegistro& tabella);
