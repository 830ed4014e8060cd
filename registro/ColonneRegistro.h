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
