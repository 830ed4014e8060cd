#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include "DatiRegistro.h"

// What the record's tests share: files read and written whole, a connection of the
// test's own, a round, and a wait on the event loop.

inline QString NomeFile() { return QStringLiteral("risultati.sqlite"); }

inline QByteArray Leggi(const QString& percorso)
{
    QFile file(percorso);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return file.readAll();
}

inline void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    ASSERT_EQ(file.write(contenuto), contenuto.size());
}

// A connection of the test's own to the file, bypassing TRegistro.
class TConnessioneGrezza {
public:
    explicit TConnessioneGrezza(const QString& percorso)
        : nome_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(percorso);
        EXPECT_TRUE(db.open());
    }
    ~TConnessioneGrezza()
    {
        QSqlDatabase::database(nome_, false).close();
        QSqlDatabase::removeDatabase(nome_);
    }
    QSqlQuery Query() const { return QSqlQuery(QSqlDatabase::database(nome_)); }
    void Esegui(const QString& sql) const
    {
        QSqlQuery query = Query();
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                     << query.lastError().text().toStdString();
    }

private:
    QString nome_;
};

// One waiting round as today's version writes it, without codice: round n of a run,
// n seconds after 9:00, its points from the judge.
inline QByteArray RoundInAttesa(int n, const char* codice = nullptr)
{
    const QDateTime quando = QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0, 250), QTimeZone::utc()).addSecs(n);
    QByteArray json = R"({"distanzaMigliore":0,"migliore":"m","numeri":[75,2,6,3,8,100],"obiettivo":813,)"
                      R"("punti":7,"quando":")"
        + quando.toString(Qt::ISODateWithMs).toUtf8()
        + R"(","regole":"libere","risposta":"x","secondi":45,"valore":"810")";
    if (codice != nullptr)
        json += R"(,"codice":")" + QByteArray(codice) + '"';
    return json + '}';
}

// A waiting file of quante such rounds, from round primo on.
inline QByteArray FileInAttesa(int quante, int primo = 0)
{
    QByteArray json = "[";
    for (int n = primo; n < primo + quante; ++n)
        json += (n > primo ? "," : "") + RoundInAttesa(n);
    return json + ']';
}

// The first colonne columns of the row query is on, as text, "NULL" for SQL NULL.
inline QStringList RigaComeTesto(const QSqlQuery& query, int colonne)
{
    QStringList riga;
    for (int c = 0; c < colonne; ++c)
        riga << (query.isNull(c) ? QStringLiteral("NULL") : query.value(c).toString());
    return riga;
}

inline TTurnoRegistrato Partita(TRegole regole, std::int32_t punti, std::optional<std::int64_t> valore,
                        std::int32_t distanzaMigliore = 0)
{
    TTurnoRegistrato partita;
    partita.regole = regole;
    partita.secondi = 30;
    partita.obiettivo = 500;
    partita.numeri = {100, 50, 4, 3, 9, 1};
    partita.risposta = valore ? QStringLiteral("100 x 5") : QString();
    partita.valore = valore;
    partita.punti = punti;
    partita.distanzaMigliore = distanzaMigliore;
    partita.migliore = QStringLiteral("/100/4/1/ > (100 + 1) x 4 = 404");
    return partita;
}

// Runs the event loop until fatto, or for at most millisecondi; whether fatto.
inline bool Attendi(const std::function<bool()>& fatto, int millisecondi)
{
    QElapsedTimer cronometro;
    cronometro.start();
    while (!fatto() && cronometro.elapsed() < millisecondi)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return fatto();
}

