/*
 * Gives a test a scope-bound exclusive lock on the results database in a folder, using a uniquely
 * named Qt SQL connection. The lock is taken on construction and released on destruction.
 */
#pragma once

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

#include <gtest/gtest.h>

// Another program holding the record in folder cartella with an exclusive
// transaction, as long as it lives.
class TBloccoRegistro {
public:
    // A fresh UUID name keeps this connection apart from any other connection the test opens.
    explicit TBloccoRegistro(const QString& cartella)
        : nome_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(QDir(cartella).filePath(QStringLiteral("risultati.sqlite")));
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~TBloccoRegistro()
    {
        {
            // The inner scope drops this handle before removeDatabase, which needs the connection
            // to be unused.
            QSqlDatabase db = QSqlDatabase::database(nome_, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(nome_);
    }
    TBloccoRegistro(const TBloccoRegistro&) = delete;
    TBloccoRegistro& operator=(const TBloccoRegistro&) = delete;

private:
    QString nome_;
};
