#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "ColonneRegistro.h"
#include "Registro.h"
#include "RegistroDiProva.h"
#include "SfideRegistro.h"
#include "Turno.h"
#include "VerificaTurno.h"

namespace {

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
    EXPECT_EQ(query.value(0).toInt(), 6);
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
        EXPECT_EQ(RigaComeTesto(query, 16), attesa);
    }
    EXPECT_FALSE(query.next());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(DISTINCT codice), min(length(codice)), max(length(codice))"
                                          " FROM partite")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 4);
    EXPECT_EQ(query.value(1).toInt(), 32);
    EXPECT_EQ(query.value(2).toInt(), 32);
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM partite WHERE suggerimenti = 0")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 4);
}

// Round n of RoundInAttesa with one part of its text replaced.
QByteArray Variante(int n, const char* da, const char* a)
{
    QByteArray round = RoundInAttesa(n);
    EXPECT_TRUE(round.contains(da)) << da;
    return round.replace(da, a);
}

QByteArray Elenco(const std::vector<QByteArray>& rounds)
{
    QByteArray json = "[";
    for (const QByteArray& round : rounds)
        json += (json.size() > 1 ? "," : "") + round;
    return json + ']';
}

// A waiting round keeps its hints: written only where there are some, a round without
// the key has none, and both come back into the table as they were played.
TEST(AtteseRegistro, KeepsTheHintsOfAWaitingRound)
{
    TTurnoRegistrato partita = Partita(TRegole::sinistra, 5, 500);
    partita.codice = QStringLiteral("0123456789abcdef0123456789abcdef");
    partita.quando = QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0), QTimeZone::utc());
    EXPECT_FALSE(InJson(partita).contains(QStringLiteral("suggerimenti")));
    partita.suggerimenti = 3;
    EXPECT_EQ(InJson(partita).value(QStringLiteral("suggerimenti")).toInt(), 3);
    const auto indietro = DaJson(InJson(partita));
    ASSERT_TRUE(indietro.has_value());
    EXPECT_EQ(indietro->suggerimenti, 3);
    EXPECT_EQ(indietro->punti, 5);

    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QDir dir(cartella.path());
    Scrivi(dir.filePath(QStringLiteral("in-attesa-1.json")),
           "[" + RoundInAttesa(0) + "," + Variante(1, R"("punti":7)", R"("punti":5,"suggerimenti":2)") + "]");
    { TRegistro registro(cartella.path()); }
    TConnessioneGrezza grezza(dir.filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT punti, suggerimenti FROM partite ORDER BY id")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 7);
    EXPECT_EQ(query.value(1).toInt(), 0);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 5);
    EXPECT_EQ(query.value(1).toInt(), 2);
    EXPECT_FALSE(query.next());
}

struct TFileStrano {
    const char* nome;
    std::vector<std::pair<const char*, QByteArray>> file;   // name in the folder, bytes
    std::vector<int> salvate;            // the rounds stored, by n, in the order stored
    std::vector<const char*> daParte;    // the files set aside, as found
    std::size_t partiteDaParte;
};

std::vector<TFileStrano> FileStrani()
{
    const QByteArray grande = "[" + RoundInAttesa(0) + QByteArray(1024 * 1024, ' ') + "]";
    return {
        {"a newer version's rules", {{"in-attesa-1.json", Elenco({Variante(0, R"("regole":"libere")", R"("regole":"nuove")"),
                                                                  Variante(1, R"("regole":"libere")", R"("regole":"nuove")")})}},
         {}, {"in-attesa-1.json"}, 2},
        {"good and bad mixed", {{"in-attesa-1.json", Elenco({Variante(0, R"("regole":"libere")", R"("regole":"nuove")"),
                                                             RoundInAttesa(1), Variante(2, "libere", "nuove"),
                                                             RoundInAttesa(3)})}},
         {1, 3}, {"in-attesa-1.json"}, 2},
        {"types of the wrong kind", {{"in-attesa-1.json", Elenco({Variante(0, R"("obiettivo":813)", R"("obiettivo":"813")"),
                                                                  Variante(1, "[75,2,6,3,8,100]", R"(["75","2","6","3","8","100"])"),
                                                                  Variante(2, R"("punti":7)", R"("punti":"7")"),
                                                                  Variante(3, R"("secondi":45)", R"("secondi":45,"grandi":"2")"),
                                                                  Variante(4, R"("valore":"810")", R"("valore":810)"),
                                                                  Variante(5, R"("secondi":45)", R"("secondi":45.5)"),
                                                                  RoundInAttesa(6)})}},
         {6}, {"in-attesa-1.json"}, 6},
        // Never stored as 100 50 4 0 0 0.
        {"three numbers", {{"in-attesa-1.json", Elenco({Variante(0, "[75,2,6,3,8,100]", "[100,50,4]")})}},
         {}, {"in-attesa-1.json"}, 1},
        {"numbers no draw gives", {{"in-attesa-1.json", Elenco({Variante(0, "[75,2,6,3,8,100]", "[75,2,6,3,100,100]"),
                                                                Variante(1, "[75,2,6,3,8,100]", "[75,2,6,3,8,11]"),
                                                                Variante(2, "[75,2,6,3,8,100]", "[2,2,2,3,8,100]")})}},
         {}, {"in-attesa-1.json"}, 3},
        {"a target out of range", {{"in-attesa-1.json", Elenco({Variante(0, R"("obiettivo":813)", R"("obiettivo":1813)")})}},
         {}, {"in-attesa-1.json"}, 1},
        {"points the judge does not give", {{"in-attesa-1.json", Elenco({Variante(0, R"("punti":7)", R"("punti":10)")})}},
         {}, {"in-attesa-1.json"}, 1},
        // With a hint the judge gives at most 5 points; a count no round has is no round.
        {"hints", {{"in-attesa-1.json", Elenco({Variante(0, R"("punti":7)", R"("punti":7,"suggerimenti":1)"),
                                                Variante(1, R"("punti":7)", R"("punti":5,"suggerimenti":1)"),
                                                Variante(2, R"("punti":7)", R"("punti":5,"suggerimenti":"1")"),
                                                Variante(3, R"("punti":7)", R"("punti":5,"suggerimenti":-1)"),
                                                Variante(4, R"("punti":7)", R"("punti":5,"suggerimenti":6)"),
                                                Variante(5, R"("punti":7)", R"("punti":5,"suggerimenti":1.5)")})}},
         {1}, {"in-attesa-1.json"}, 5},
        {"an answer closer than the best", {{"in-attesa-1.json", Elenco({Variante(0, R"("distanzaMigliore":0)", R"("distanzaMigliore":5)")})}},
         {}, {"in-attesa-1.json"}, 1},
        {"an answer of 1,001 characters", {{"in-attesa-1.json", Elenco({Variante(0, R"("risposta":"x")",
                                                                                 ("\"risposta\":\"" + QByteArray(1001, 'x') + "\"").constData()),
                                                                        Variante(1, R"("risposta":"x")",
                                                                                 ("\"risposta\":\"" + QByteArray(1000, 'x') + "\"").constData())})}},
         {1}, {"in-attesa-1.json"}, 1},
        {"times out of reason", {{"in-attesa-1.json", Elenco({Variante(0, "2026-12-13T", "2036-12-13T"),
                                                              Variante(1, R"("secondi":45)", R"("secondi":45,"millisecondi":"-1")"),
                                                              Variante(2, R"("secondi":45)", R"("secondi":-45)")})}},
         {}, {"in-attesa-1.json"}, 3},
        {"a field this version does not know", {{"in-attesa-1.json", Elenco({Variante(0, R"("secondi":45)", R"("secondi":45,"bonus":3)")})}},
         {}, {"in-attesa-1.json"}, 1},
        {"a codice of another shape", {{"in-attesa-1.json", Elenco({Variante(0, R"("secondi":45)", R"("secondi":45,"codice":"ABC")")})}},
         {}, {"in-attesa-1.json"}, 1},
        {"over a megabyte", {{"in-attesa-1.json", grande}}, {}, {"in-attesa-1.json"}, 0},
        // Its first megabyte alone would read as a list of one good round.
        {"a list followed by a megabyte of spaces",
         {{"in-attesa-1.json", Elenco({RoundInAttesa(0)}) + QByteArray(1024 * 1024, ' ')}}, {}, {"in-attesa-1.json"}, 0},
        {"not a list of rounds", {{"in-attesa-1.json", "{\"partite\": 3}"}, {"in-attesa-2.json", "non JSON"}},
         {}, {"in-attesa-1.json", "in-attesa-2.json"}, 0},
        // The order of play, not of the files' names.
        {"rounds across files", {{"in-attesa-1.json", Elenco({RoundInAttesa(5), RoundInAttesa(7)})},
                                 {"in-attesa-2.json", Elenco({RoundInAttesa(2), RoundInAttesa(6)})}},
         {2, 5, 6, 7}, {}, 0},
    };
}

// Nothing in a waiting file is trusted: a round that fails is never stored and never
// deleted, its file set aside byte for byte and named to the player; the good rounds
// are stored, in the order played.
TEST(AtteseRegistro, SetsAsideOddWaitingFiles)
{
    for (const TFileStrano& caso : FileStrani()) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        const QDir dir(cartella.path());
        for (const auto& [nome, contenuto] : caso.file)
            Scrivi(dir.filePath(QString::fromLatin1(nome)), contenuto);

        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        EXPECT_EQ(registro.InAttesa(), 0u);
        EXPECT_EQ(registro.PartiteDaParte(), caso.partiteDaParte);
        ASSERT_EQ(registro.AtteseDaParte().size(), caso.daParte.size());
        for (std::size_t i = 0; i < caso.daParte.size(); ++i) {
            const QString nome = QString::fromLatin1(caso.daParte[i]);
            const TAtteseDaParte& daParte = registro.AtteseDaParte()[i];
            EXPECT_TRUE(QRegularExpression(QStringLiteral("/") + QRegularExpression::escape(nome)
                                           + QStringLiteral("\\.illeggibile-\\d{8}T\\d{6}Z$"))
                            .match(daParte.file)
                            .hasMatch())
                << daParte.file.toStdString();
            for (const auto& [originale, contenuto] : caso.file) {
                if (nome == QLatin1String(originale)) {
                    EXPECT_EQ(Leggi(daParte.file), contenuto);
                }
            }
            EXPECT_TRUE(registro.Avviso().contains(QDir::toNativeSeparators(daParte.file)))
                << registro.Avviso().toStdString();
        }
        if (caso.partiteDaParte > 1) {
            EXPECT_TRUE(registro.Avviso().contains(
                QStringLiteral("%1 partite in attesa illeggibili messe da parte").arg(caso.partiteDaParte)))
                << registro.Avviso().toStdString();
        }
        EXPECT_TRUE(Attese(cartella.path()).isEmpty()) << Attese(cartella.path()).join(' ').toStdString();

        TConnessioneGrezza grezza(dir.filePath(NomeFile()));
        QSqlQuery query = grezza.Query();
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT quando, numeri FROM partite ORDER BY id")));
        for (const int n : caso.salvate) {
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-12-13T09:00:%1Z").arg(n, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(query.value(1).toString(), QStringLiteral("75 2 6 3 8 100"));
        }
        EXPECT_FALSE(query.next());
    }
}

// A waiting round's large numbers are its cards above 10: a 10 is a small card.
TEST(AtteseRegistro, CountsTheLargeNumbersOfAWaitingRound)
{
    struct TCaso {
        std::array<std::int32_t, 6> numeri;
        std::int32_t grandi;
        bool plausibile;
    };
    const TCaso casi[] = {
        {{10, 2, 6, 3, 8, 100}, 1, true},
        {{10, 2, 6, 3, 8, 100}, 2, false},
        {{75, 50, 25, 100, 10, 10}, 4, true},
    };
    const auto letta = DaJson(QJsonDocument::fromJson(RoundInAttesa(0)).object());
    ASSERT_TRUE(letta.has_value());
    const QDateTime adesso(QDate(2026, 12, 14), QTime(9, 0), QTimeZone::utc());
    for (const TCaso& caso : casi) {
        SCOPED_TRACE(caso.grandi);
        TTurnoRegistrato partita = *letta;
        partita.numeri = caso.numeri;
        partita.grandi = caso.grandi;
        EXPECT_EQ(Plausibile(partita, adesso), caso.plausibile);
    }
}

// Rounds the record refuses go on waiting before those not tried yet, whatever stops a
// later transaction: 250 rounds waiting, the first refused, the 211th failing in the
// second transaction; once both go, the rest are stored in the order played.
TEST(AtteseRegistro, KeepsTheOrderOfPlayWhenALaterTransactionFails)
{
    constexpr int quante = 250;
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QDir dir(cartella.path());
    { TRegistro(cartella.path()); }
    Scrivi(dir.filePath(QStringLiteral("in-attesa-1.json")), FileInAttesa(quante));
    // Busy while the record opens, so that it takes the rounds but stores none yet.
    TConnessioneGrezza altro(dir.filePath(NomeFile()));
    altro.Esegui(QStringLiteral("BEGIN IMMEDIATE"));
    TRegistro registro(cartella.path());
    EXPECT_EQ(registro.Problema(), TProblema::occupato);
    EXPECT_EQ(registro.InAttesa(), std::size_t{quante});
    altro.Esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON partite"
                                " WHEN NEW.quando = '2026-12-13T09:00:00Z' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // An error of no constraint: its whole transaction is rolled back.
    altro.Esegui(QStringLiteral("CREATE TRIGGER guasta BEFORE INSERT ON partite"
                                " WHEN NEW.quando = '2026-12-13T09:03:30Z'"
                                " BEGIN SELECT abs(-9223372036854775807 - 1); END"));
    altro.Esegui(QStringLiteral("COMMIT"));
    EXPECT_FALSE(registro.Riprova());
    EXPECT_EQ(registro.InAttesa(), std::size_t{quante - 199});

    altro.Esegui(QStringLiteral("DROP TRIGGER rifiuta"));
    altro.Esegui(QStringLiteral("DROP TRIGGER guasta"));
    EXPECT_TRUE(registro.Riprova());
    std::vector<int> ordine;
    for (int n = 1; n < 200; ++n)
        ordine.push_back(n);
    ordine.push_back(0);
    for (int n = 200; n < quante; ++n)
        ordine.push_back(n);
    QSqlQuery query = altro.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT quando FROM partite ORDER BY id")));
    std::vector<int> salvate;
    while (query.next()) {
        const QDateTime quando = QDateTime::fromString(query.value(0).toString(), Qt::ISODate);
        salvate.push_back(static_cast<int>(QDateTime(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()).secsTo(quando)));
    }
    EXPECT_EQ(salvate, ordine);
}

// Where the record's folder cannot be written, rounds wait in the folder of reserve,
// and the next record stores them from there; without one they are kept nowhere, and
// the record says how many. As a user that file modes hold: root runs it as nobody.
TEST(AtteseRegistro, KeepsRoundsInTheReserveWhenTheFolderIsReadOnly)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir radice(tmp.path());
    const QString cartella = radice.filePath(QStringLiteral("registro"));
    const QString riserva = radice.filePath(QStringLiteral("stato"));
    TRegistro(cartella).Salva(Partita(TRegole::sinistra, 10, 500));
    ASSERT_TRUE(radice.mkpath(QStringLiteral("stato")));
    const uid_t nessuno = 65534;
    if (::geteuid() == 0) {
        for (const QString& percorso : {tmp.path(), cartella, QDir(cartella).filePath(NomeFile()), riserva})
            ASSERT_EQ(::chown(percorso.toLocal8Bit().constData(), nessuno, nessuno), 0);
        QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ExeOther | QFileDevice::ReadOther);
    }
    QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Each check a bit of the child's exit code, since the child's failures do not reach gtest.
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        if (::geteuid() == 0 && (::setgid(nessuno) != 0 || ::setuid(nessuno) != 0))
            ::_exit(255);
        int esito = 0;
        {
            TRegistro registro(cartella, TRegistro::TModo::scrittura, riserva);
            esito |= registro.Problema() == TProblema::solaLettura ? 0 : 1;
            esito |= registro.Salva(Partita(TRegole::sinistra, 7, 503, 3)).inAttesa ? 0 : 2;
            esito |= registro.Salva(Partita(TRegole::sinistra, 5, 508, 3)).inAttesa ? 0 : 2;
            esito |= registro.InAttesa() == 2 && registro.NonSalvate() == 0 ? 0 : 4;
            esito |= QDir(riserva).entryList({QStringLiteral("in-attesa-*.json")}).size() == 1 ? 0 : 8;
        }
        {
            TRegistro senza(cartella);
            senza.Salva(Partita(TRegole::sinistra, 0, std::nullopt));
            esito |= senza.InAttesa() == 1 && senza.NonSalvate() == 1 ? 0 : 16;
        }
        ::_exit(esito);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);

    QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TRegistro registro(cartella, TRegistro::TModo::scrittura, riserva);
    EXPECT_EQ(registro.InAttesa(), 0u);
    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{10, 7, 5}));
    EXPECT_TRUE(QDir(riserva).entryList({QStringLiteral("in-attesa-*")}).isEmpty());
}

// Opening with inSottofondo returns before the rounds waiting are stored: 2,000 files
// of one round each wait while the record is already open, and are stored on a thread
// of their own; the caller is told once, on its own thread, when they are in.
TEST(AtteseRegistro, StoresWaitingRoundsInTheBackground)
{
    constexpr int quante = 2000;
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // Rounds of the player's, distinct in time from those waiting.
    const auto Propria = [](int ore, std::int32_t punti, std::int64_t valore) {
        TTurnoRegistrato partita = Partita(TRegole::libere, punti, valore);
        partita.quando = QDateTime(QDate(2026, 12, 13), QTime(ore, 0), QTimeZone::utc());
        return partita;
    };
    TRegistro(cartella.path()).Salva(Propria(7, 10, 500));
    for (int n = 0; n < quante; ++n)
        Scrivi(QDir(cartella.path()).filePath(QStringLiteral("in-attesa-%1.json").arg(n, 4, 10, QLatin1Char('0'))),
               FileInAttesa(1, n));
    QElapsedTimer cronometro;
    cronometro.start();
    TRegistro registro(cartella.path(), TRegistro::TModo::scrittura, QString(), TRegistro::TAvvio::inSottofondo);
    const qint64 apertura = cronometro.elapsed();
    EXPECT_TRUE(registro.Attivo());
    // Told only through this thread's event loop, which has not run yet.
    EXPECT_TRUE(registro.InSottofondo());
    int avvisi = 0;
    registro.QuandoCambia([&avvisi] { ++avvisi; });
    EXPECT_TRUE(registro.Salva(Propria(10, 7, 503)));

    EXPECT_TRUE(Attendi([&registro] { return !registro.InSottofondo(); }, 120'000));
    const qint64 tutto = cronometro.elapsed();
    EXPECT_EQ(avvisi, 1);
    EXPECT_TRUE(Attendi([&registro] { return registro.InAttesa() == 0; }, 10'000));
    EXPECT_EQ(Righe(cartella.path()), (std::pair<int, int>{quante + 2, quante + 2}));
    EXPECT_TRUE(Attese(cartella.path()).isEmpty());
    std::cout << "2,000 waiting files: open " << apertura << " ms, all stored " << tutto << " ms\n";
}

// The rows of partite as "giorno del_giorno esito punti millisecondi risposta", in the
// order stored, and the starts of rounds left beside the record.
QStringList RigheDelGiorno(const QString& cartella)
{
    TConnessioneGrezza grezza(QDir(cartella).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT giorno, del_giorno, esito, punti, millisecondi, risposta"
                                          " FROM partite ORDER BY id")));
    QStringList righe;
    while (query.next())
        righe << RigaComeTesto(query, 6).join(QLatin1Char(' '));
    return righe;
}

QStringList Inizi(const QString& cartella)
{
    return QDir(cartella).entryList({QStringLiteral("iniziate-*")}, QDir::Files, QDir::Name);
}

// A round of the game of the day of 13/12/2026 on, with a clock of its own.
struct TTurnoDelGiorno {
    TTurnoDelGiorno()
    {
        turno.IniziaDelGiorno(
            std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}});
    }
    // Started in registro, as the trainer starts it: its code, as the record knows it.
    QString Inizia(TRegistro& registro)
    {
        const QString codice = registro.Iniziato(turno.Abbandono());
        turno.Identifica(codice.toStdString());
        return codice;
    }
    std::int64_t adesso = 0;
    TTurno turno{[](std::int32_t) { return 0; }, [this] { return adesso; }};
};

// A round of the game of the day counts from its start: its program killed before the
// round ends, the next record stores it as abandoned, the date's result, and only once
// however many records open after; the date's next round is practice.
TEST(AtteseRegistro, StoresAKilledDaysRoundAsAbandonedOnce)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        TRegistro registro(cartella.path());
        TTurnoDelGiorno delGiorno;
        registro.Iniziato(delGiorno.turno.Abbandono());
        ::raise(SIGKILL);
    }
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFSIGNALED(stato));
    EXPECT_EQ(Inizi(cartella.path()).size(), 2U) << Inizi(cartella.path()).join(' ').toStdString();
    EXPECT_TRUE(RigheDelGiorno(cartella.path()).isEmpty());

    {
        TRegistro primo(cartella.path());
        TRegistro secondo(cartella.path());
    }
    TRegistro registro(cartella.path());
    EXPECT_EQ(RigheDelGiorno(cartella.path()), QStringList{QStringLiteral("2026-12-13 1 arresa 0 0 ")});
    EXPECT_TRUE(Inizi(cartella.path()).isEmpty()) << Inizi(cartella.path()).join(' ').toStdString();

    TTurnoDelGiorno ancora;
    ancora.Inizia(registro);
    ASSERT_TRUE(ancora.turno.Arrenditi());
    const TSalvataggio salvataggio = registro.Salva(ancora.turno.risultato());
    EXPECT_TRUE(salvataggio.salvata);
    EXPECT_FALSE(salvataggio.delGiorno);
}

// A round that ends is stored under the codice of its start, which then goes; while it
// is on, its start is no other record's to store, and a record that closes without it
// ending leaves it to the next.
TEST(AtteseRegistro, KeepsADaysStartUntilItsRoundIsKept)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        TRegistro registro(cartella.path());
        TTurnoDelGiorno finito;
        const QString codice = registro.Iniziato(finito.turno.Abbandono());
        EXPECT_TRUE(CodiceValido(codice)) << codice.toStdString();
        finito.turno.Identifica(codice.toStdString());
        EXPECT_EQ(registro.Iniziate(), 1u);
        { TRegistro altro(cartella.path()); }
        EXPECT_TRUE(RigheDelGiorno(cartella.path()).isEmpty());
        EXPECT_EQ(Inizi(cartella.path()).size(), 2U);

        finito.adesso = 7'000;
        ASSERT_TRUE(finito.turno.Arrenditi());
        EXPECT_TRUE(registro.Salva(finito.turno.risultato()).delGiorno);
        EXPECT_EQ(registro.Iniziate(), 0u);
        EXPECT_TRUE(Inizi(cartella.path()).isEmpty()) << Inizi(cartella.path()).join(' ').toStdString();
        TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
        QSqlQuery query = grezza.Query();
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT codice FROM partite")) && query.next());
        EXPECT_EQ(query.value(0).toString(), codice);

        TTurnoDelGiorno lasciato;
        registro.Iniziato(lasciato.turno.Abbandono());
    }
    EXPECT_EQ(Inizi(cartella.path()).size(), 1U);   // its lock gone with the record
    TRegistro registro(cartella.path());
    EXPECT_EQ(RigheDelGiorno(cartella.path()),
              (QStringList{QStringLiteral("2026-12-13 1 arresa 0 7000 "),
                           QStringLiteral("2026-12-13 0 arresa 0 0 ")}));
}

// Each row's del_giorno, by its codice.
std::map<QString, QString> DelGiornoPerCodice(const QString& cartella)
{
    TConnessioneGrezza grezza(QDir(cartella).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT codice, del_giorno FROM partite")));
    std::map<QString, QString> righe;
    while (query.next())
        righe[query.value(0).toString()] = query.value(1).toString();
    return righe;
}

const QDate tredici(2026, 12, 13);

// Two trainers on one record start the day's game: the first started is the date's
// result, told to each at its start, whichever hands in first.
TEST(AtteseRegistro, TheFirstRoundStartedIsTheDaysResultWhicheverEndsFirst)
{
    for (const bool primoConsegna : {true, false}) {
        SCOPED_TRACE(primoConsegna ? "the first started hands in first" : "the second started hands in first");
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        TRegistro a(cartella.path());
        TRegistro b(cartella.path());
        TTurnoDelGiorno primo;
        TTurnoDelGiorno secondo;
        const QString codiceA = primo.Inizia(a);
        const QString codiceB = secondo.Inizia(b);
        EXPECT_EQ(a.Giornata(codiceA), std::optional<bool>(true));
        EXPECT_EQ(b.Giornata(codiceB), std::optional<bool>(false));

        primo.adesso = 9'000;
        secondo.adesso = 2'000;
        ASSERT_TRUE(primo.turno.Arrenditi());
        ASSERT_TRUE(secondo.turno.Arrenditi());
        const auto SalvaA = [&] { EXPECT_TRUE(a.Salva(primo.turno.risultato()).delGiorno); };
        const auto SalvaB = [&] { EXPECT_FALSE(b.Salva(secondo.turno.risultato()).delGiorno); };
        if (primoConsegna) {
            SalvaA();
            SalvaB();
        } else {
            SalvaB();
            SalvaA();
        }
        EXPECT_EQ(DelGiornoPerCodice(cartella.path()),
                  (std::map<QString, QString>{{codiceA, QStringLiteral("1")}, {codiceB, QStringLiteral("0")}}));
    }
}

// A match's round of the game of the day counts as started for its date: a trainer's
// round of that date after it is practice, and so is a second match's.
TEST(AtteseRegistro, AMatchsDayRoundCountsAsStartedForItsDate)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    EXPECT_EQ(registro.Reclama(tredici, CodiceGiornataSfida("K7M2QX")), std::optional<bool>(true));
    TTurnoDelGiorno dopo;
    const QString codice = dopo.Inizia(registro);
    EXPECT_EQ(registro.Giornata(codice), std::optional<bool>(false));
    ASSERT_TRUE(dopo.turno.Arrenditi());
    EXPECT_FALSE(registro.Salva(dopo.turno.risultato()).delGiorno);
    TRegistro altro(cartella.path());
    EXPECT_EQ(altro.Reclama(tredici, CodiceGiornataSfida("ABCDEF")), std::optional<bool>(false));
    EXPECT_EQ(DelGiornoPerCodice(cartella.path()), (std::map<QString, QString>{{codice, QStringLiteral("0")}}));
}

// With the record busy at their starts, the rounds of a date keep the order they
// started in: the second is practice at once, the first is the result once the record
// is free, though the second was handed in and stored first.
TEST(AtteseRegistro, ABusyRecordKeepsTheOrderOfStarts)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
    TTurnoDelGiorno primo;
    TTurnoDelGiorno secondo;
    const QString codiceA = primo.Inizia(registro);
    const QString codiceB = secondo.Inizia(registro);
    EXPECT_EQ(registro.Giornata(codiceA), std::nullopt);
    EXPECT_EQ(registro.Giornata(codiceB), std::optional<bool>(false));
    ASSERT_TRUE(secondo.turno.Arrenditi());
    EXPECT_TRUE(registro.Salva(secondo.turno.risultato()).inAttesa);
    blocco.reset();
    EXPECT_TRUE(registro.Riprova());
    EXPECT_EQ(registro.Giornata(codiceA), std::optional<bool>(true));
    ASSERT_TRUE(primo.turno.Arrenditi());
    EXPECT_TRUE(registro.Salva(primo.turno.risultato()).delGiorno);
    EXPECT_EQ(DelGiornoPerCodice(cartella.path()),
              (std::map<QString, QString>{{codiceA, QStringLiteral("1")}, {codiceB, QStringLiteral("0")}}));
}

// While a round of the game of the day runs, its start beside the record holds no
// answer; left by a record that ended, it is stored with its best worked out again.
TEST(AtteseRegistro, TheStartFileHoldsNoAnswer)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TTurnoDelGiorno giocato;
    ASSERT_TRUE(giocato.turno.Arrenditi());
    const TRisultatoTurno atteso = giocato.turno.risultato();
    ASSERT_FALSE(atteso.migliore.operazione.empty());
    {
        TRegistro registro(cartella.path());
        TTurnoDelGiorno inCorso;
        registro.Iniziato(inCorso.turno.Abbandono());
        const QStringList inizi = QDir(cartella.path()).entryList({QStringLiteral("iniziate-*.json")}, QDir::Files);
        ASSERT_EQ(inizi.size(), 1);
        QFile file(QDir(cartella.path()).filePath(inizi.front()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonArray righe = QJsonDocument::fromJson(file.readAll()).array();
        ASSERT_EQ(righe.size(), 1);
        EXPECT_TRUE(righe.at(0).toObject().value(QStringLiteral("migliore")).toString().isEmpty());
        EXPECT_EQ(righe.at(0).toObject().value(QStringLiteral("obiettivo")).toInt(), atteso.gioco.obiettivo);
    }
    TRegistro registro(cartella.path());
    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT migliore, distanza_migliore, del_giorno FROM partite")) && query.next());
    EXPECT_EQ(query.value(0).toString().toStdString(), atteso.migliore.operazione);
    EXPECT_EQ(query.value(1).toInt(), atteso.giudizio.distanzaMigliore);
    EXPECT_EQ(query.value(2).toInt(), 1);
}

} // namespace
