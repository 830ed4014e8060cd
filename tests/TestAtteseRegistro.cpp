#include <csignal>
#include <cstdint>
#include <iostream>
#include <set>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "Registro.h"
#include "RegistroDiProva.h"

namespace {

// One waiting round as today's version writes it, without codice: round n of a run,
// n seconds after 9:00, its points from the judge.
QByteArray RoundInAttesa(int n, const char* codice = nullptr)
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

QByteArray FileInAttesa(int quante, int primo = 0)
{
    QByteArray json = "[";
    for (int n = primo; n < primo + quante; ++n)
        json += (n > primo ? "," : "") + RoundInAttesa(n);
    return json + ']';
}

// Rows of partite, and how many distinct rounds (by their time) among them.
std::pair<int, int> Righe(const QString& cartella)
{
    TConnessioneGrezza grezza(QDir(cartella).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    if (!query.exec(QStringLiteral("SELECT count(*), count(DISTINCT quando) FROM partite")) || !query.next())
        return {-1, -1};
    return {query.value(0).toInt(), query.value(1).toInt()};
}

// The waiting files and their locks; a killed writer's temporary file is no waiting file.
QStringList Attese(const QString& cartella)
{
    return QDir(cartella).entryList({QStringLiteral("in-attesa-*.json"), QStringLiteral("in-attesa-*.lock")},
                                    QDir::Files, QDir::Name);
}

// A record killed while it stores a waiting file, at any moment, leaves each round
// once: the next record skips what went in and stores the rest.
TEST(AtteseRegistro, StoresEachRoundOnceAfterAKill)
{
    constexpr int quante = 3000;
    std::vector<int> righeDopoIlColpo;
    for (const int attesa : {0, 150, 250, 350, 500, 800, 1500}) {
        SCOPED_TRACE(attesa);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        TRegistro(cartella.path()).Salva(Partita(TRegole::libere, 10, 500));
        Scrivi(QDir(cartella.path()).filePath(QStringLiteral("in-attesa-1.json")), FileInAttesa(quante));
        const pid_t figlio = ::fork();
        ASSERT_NE(figlio, -1);
        if (figlio == 0) {
            { TRegistro registro(cartella.path()); }
            ::_exit(0);
        }
        QThread::msleep(static_cast<unsigned long>(attesa));
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        righeDopoIlColpo.push_back(Righe(cartella.path()).first);

        TRegistro registro(cartella.path());
        EXPECT_EQ(registro.InAttesa(), 0u);
        EXPECT_EQ(Righe(cartella.path()), (std::pair<int, int>{quante + 1, quante + 1}));
        EXPECT_TRUE(Attese(cartella.path()).isEmpty()) << Attese(cartella.path()).join(' ').toStdString();
    }
    // Which moments the kills met, for whoever reads the log.
    QStringList visti;
    for (const int righe : righeDopoIlColpo)
        visti << QString::number(righe);
    std::cout << "rows when killed: " << visti.join(QStringLiteral(", ")).toStdString() << '\n';
}

// A file stored twice, and two copies of it, leave each round once; so does a round
// already in the record that comes back in a file with its codice.
TEST(AtteseRegistro, StoresACopiedFileOnce)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QDir dir(cartella.path());
    const QByteArray file = "[" + RoundInAttesa(0) + "," + RoundInAttesa(1, "0123456789abcdef0123456789abcdef") + "]";
    Scrivi(dir.filePath(QStringLiteral("in-attesa-1.json")), file);
    Scrivi(dir.filePath(QStringLiteral("in-attesa-2.json")), file);
    { TRegistro registro(cartella.path()); }
    EXPECT_EQ(Righe(cartella.path()), (std::pair<int, int>{2, 2}));
    Scrivi(dir.filePath(QStringLiteral("in-attesa-3.json")), file);
    { TRegistro registro(cartella.path()); }
    EXPECT_EQ(Righe(cartella.path()), (std::pair<int, int>{2, 2}));
    EXPECT_TRUE(Attese(cartella.path()).isEmpty());

    TConnessioneGrezza grezza(dir.filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT codice FROM partite ORDER BY id")));
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(query.value(0).toString()).hasMatch());
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("0123456789abcdef0123456789abcdef"));
}

// The table as version 2 wrote it.
const QStringList partiteVersione2{
    QStringLiteral("CREATE TABLE partite (id INTEGER PRIMARY KEY, quando TEXT NOT NULL,"
                   " regole TEXT NOT NULL CHECK (regole IN ('sinistra', 'libere')),"
                   " secondi INTEGER NOT NULL CHECK (secondi >= 0), obiettivo INTEGER NOT NULL,"
                   " numeri TEXT NOT NULL, risposta TEXT NOT NULL, valore INTEGER, punti INTEGER NOT NULL,"
                   " distanza_migliore INTEGER NOT NULL, migliore TEXT NOT NULL)"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN millisecondi INTEGER CHECK (millisecondi >= 0)"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN esito TEXT CHECK (esito IN ('consegnata', 'scaduta', 'arresa'))"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN grandi INTEGER CHECK (grandi BETWEEN 0 AND 4)"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN giorno TEXT"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN del_giorno INTEGER NOT NULL DEFAULT 0 CHECK (del_giorno IN (0, 1))"),
    // Round 0 of RoundInAttesa, stored twice by a version that was killed; another round.
    QStringLiteral("INSERT INTO partite VALUES"
                   " (4, '2026-12-13T09:00:00Z', 'libere', 45, 813, '75 2 6 3 8 100', 'x', 810, 7, 0, 'm',"
                   "  NULL, NULL, NULL, NULL, 0),"
                   " (5, '2026-12-13T09:00:00Z', 'libere', 45, 813, '75 2 6 3 8 100', 'x', 810, 7, 0, 'm',"
                   "  NULL, NULL, NULL, NULL, 0),"
                   " (9, '2026-12-12T08:00:00Z', 'sinistra', 0, 999, '1 1 2 2 3 3', '', NULL, 0, 543, '',"
                   "  23456, 'arresa', 2, '2026-12-12', 1)"),
    QStringLiteral("PRAGMA user_version = 2")};

// Version 2 becomes version 3 in one step: every row kept with its id and values, each
// given a codice of its own; a round of today's waiting files already stored is
// recognised by its content and not stored again.
TEST(AtteseRegistro, MigratesVersion2KeepingEveryRow)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QDir dir(cartella.path());
    {
        TConnessioneGrezza vecchio(dir.filePath(NomeFile()));
        for (const QString& istruzione : partiteVersione2)
            vecchio.Esegui(istruzione);
    }
    Scrivi(dir.filePath(QStringLiteral("in-attesa-7.json")), FileInAttesa(2));
    {
        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
    }
    TConnessioneGrezza grezza(dir.filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 3);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT id, quando, regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore,"
        " migliore, millisecondi, esito, grandi, giorno, del_giorno FROM partite ORDER BY id")));
    const QStringList attese[] = {
        {"4", "2026-12-13T09:00:00Z", "libere", "45", "813", "75 2 6 3 8 100", "x", "810", "7", "0", "m", "NULL",
         "NULL", "NULL", "NULL", "0"},
        {"5", "2026-12-13T09:00:00Z", "libere", "45", "813", "75 2 6 3 8 100", "x", "810", "7", "0", "m", "NULL",
         "NULL", "NULL", "NULL", "0"},
        {"9", "2026-12-12T08:00:00Z", "sinistra", "0", "999", "1 1 2 2 3 3", "", "NULL", "0", "543", "", "23456",
         "arresa", "2", "2026-12-12", "1"},
        // Only round 1 of the waiting file is new.
        {"10", "2026-12-13T09:00:01Z", "libere", "45", "813", "75 2 6 3 8 100", "x", "810", "7", "0", "m",
         "NULL", "NULL", "NULL", "NULL", "0"},
    };
    for (const QStringList& attesa : attese) {
        ASSERT_TRUE(query.next());
        QStringList riga;
        for (int c = 0; c < 16; ++c)
            riga << (query.isNull(c) ? QStringLiteral("NULL") : query.value(c).toString());
        EXPECT_EQ(riga, attesa);
    }
    EXPECT_FALSE(query.next());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(DISTINCT codice), min(length(codice)), max(length(codice))"
                                          " FROM partite")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 4);
    EXPECT_EQ(query.value(1).toInt(), 32);
    EXPECT_EQ(query.value(2).toInt(), 32);
}

} // namespace
