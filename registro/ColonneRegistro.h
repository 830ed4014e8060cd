#pragma once

#include <optional>
#include <span>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "DatiRegistro.h"

class QSqlQuery;

// One column of partite: its place in the schema, and how a round's field goes into it
// and comes back, in the table and in the file of rounds waiting.
struct TColonnaRegistro {
    const char* nome;
    const char* tipo;      // INTEGER or TEXT, as PRAGMA table_info gives it
    bool nonNulla;
    const char* vincoli;   // the rest of its declaration, after the type and NOT NULL
    int versione;          // of the schema that added it
    const char* chiave;    // in the file of rounds waiting; nullptr where it is not kept
    // The value stored for partita; nullptr for id, which SQLite gives. delGiorno:
    // whether the row is its date's result.
    QVariant (*Scrivi)(const TTurnoRegistrato& partita, bool delGiorno);
    // The field back from that value; nullptr for what is no field of a round. False
    // for a value no round has.
    bool (*Leggi)(const QVariant& valore, TTurnoRegistrato& partita);
    // How the file of rounds waiting keeps it, where not as the table's number or text;
    // nullptr when as the table. Undefined: left out. DaJson gives none for a value of
    // the wrong type: nothing in that file is taken on trust.
    QJsonValue (*InJson)(const TTurnoRegistrato& partita);
    std::optional<QVariant> (*DaJson)(const QJsonValue& valore);
};

// The columns of partite in the table's order, id first.
std::span<const TColonnaRegistro> ColonneRegistro();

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

// "nome TIPO NOT NULL …", as CREATE TABLE and ALTER TABLE write it.
QString Dichiarazione(const TColonnaRegistro& colonna);

// The INSERT of one round, which skips a round whose codice is stored already; LegaRiga binds its values in the same order.
QString TestoInserimento();
void LegaRiga(QSqlQuery& query, const TTurnoRegistrato& partita, bool delGiorno);
// The stored value of the column nome (one of partite's) for partita.
QVariant ValoreColonna(const char* nome, const TTurnoRegistrato& partita);
// The round's fields from the columns the query selected, read by their names; the
// others keep their defaults. None for a value no round has.
std::optional<TTurnoRegistrato> LeggiRiga(const QSqlQuery& query);

// The game's domain of the values the figures read, declared once: as an SQL condition
// on a row of partite, true where every such value lies in it (a version-1 file could
// hold text or any number in its columns), never NULL; and as the same check on a round.
QString CondizioneDominio();
bool NelDominio(const TTurnoRegistrato& partita);

// A round waiting to be stored, as the file of rounds waiting keeps it. DaJson takes
// only the keys and types InJson writes; a round written without codice, by an
// earlier version, is given CodiceDaContenuto.
QJsonObject InJson(const TTurnoRegistrato& partita);
std::optional<TTurnoRegistrato> DaJson(const QJsonObject& oggetto);

// A new random codice.
QString NuovoCodice();
// Whether testo has the shape of a codice.
bool CodiceValido(const QString& testo);
// The columns whose stored values make a round's content: those of the versions before
// codice, but id and del_giorno, in the table's order.
QStringList ColonneContenuto();
// A codice from the stored values of those columns, in that order: the same round, as
// the table keeps it, gives the same codice. altro tells apart rows of equal content.
QString CodiceDaValori(const QVariantList& valori, int altro = 0);
QString CodiceDaContenuto(const TTurnoRegistrato& partita);
