#pragma once

#include <QString>

#include "DatiRegistro.h"

class QSqlQuery;

// The record's SQLite file and this record's own Qt SQL connection to it, used on the
// thread that made it. Opens the file, tells whether it is this program's record,
// migrates it, and sets aside one that is not.
class TDatabaseRegistro {
public:
    // solaLettura: opens the file as one without write permission would be.
    TDatabaseRegistro(QString percorso, bool solaLettura);
    ~TDatabaseRegistro();
    TDatabaseRegistro(const TDatabaseRegistro&) = delete;
    TDatabaseRegistro& operator=(const TDatabaseRegistro&) = delete;

    // Opens the file, checks it and, when it is this program's, prepares it.
    TProblema Apri();
    // Migrates under the write lock and proves the record writable.
    TProblema Prepara();
    void Chiudi();
    // Renames the file, closed, and its companions; the new name, empty when it cannot.
    QString MettiDaParte() const;

    const QString& Percorso() const;
    // The connection's name, for QSqlDatabase::database.
    const QString& Connessione() const;
    // Checked as this program's record, at the current version.
    bool Leggibile() const;
    // And proved writable.
    bool Attivo() const;
    // After Apri: a database, but not this program's record.
    bool Estraneo() const;

private:
    TProblema Esamina();
    TProblema EsaminaInTransazione(QSqlQuery& query);

    QString percorso_;
    QString connessione_;
    bool solaLettura_;
    bool leggibile_ = false;
    bool attivo_ = false;
    bool estraneo_ = false;
};
