#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "DatiRegistro.h"

class QSqlError;
class QSqlQuery;

// The schema this program writes; PRAGMA user_version holds it.
inline constexpr int versioneSchema = 6;

// What an SQLite error says of the record, from its primary result code.
TProblema Classifica(const QSqlError& errore);
// What may pass while the program runs, so that opening again is worth a try.
bool Passeggero(TProblema problema);

// Takes the schema from version da to da + 1, inside the caller's transaction, on the
// connection named connessione that query runs on.
bool MigraDa(QSqlQuery& query, const QString& connessione, int da);
// Whether the file read through query, at versione, is this program's record: only
// partite, in the shape of that version, and from version 5 the matches' tables (from 6
// giornate too) as Creazione makes them; at version 0, nothing at all. nessuno when it
// is; illeggibile, with estraneo set, when it is not; else what the reading met.
TProblema EsaminaSchema(QSqlQuery& query, int versione, bool& estraneo);

// The fields as the record writes them, in the table and in the file of rounds waiting.
QString TestoRegole(TRegole regole);
QString TestoNumeri(const std::array<std::int32_t, 6>& numeri);
QString TestoEsito(TFine esito);
std::optional<TFine> LeggiEsito(const QString& testo);
QString TestoGiorno(const QDate& giorno);
// SQL NULL of the column's type.
QVariant Nullo(QMetaType::Type tipo);
