/*
 * Checks how the record stores online matches in SQLite through TRegistro, by reading the file
 * back with a raw TConnessioneGrezza. The helpers build a fixed match, `Sfida`, with times from
 * `Alle` and text rows from `Righe`. The tests then upgrade an old record, store and replace
 * matches, list them newest first, refuse bad or read-only saves, and store a match produced by a
 * live TSfida. Each test works in its own QTemporaryDir, so no state is shared between tests.
 * Inside a test, later checks depend on the order of the earlier saves.
 */
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "NomeGiocatore.h"
#include "RegistroDiProva.h"
#include "Registro.h"
#include "RispostaDiProva.h"
#include "SfideRegistro.h"
#include "RisultatoSfida.h"
#include "Sfida.h"

namespace {

using TIstante = std::chrono::sys_time<std::chrono::milliseconds>;

// 2026-12-13 at 15:00:00.250 UTC, plus secondi.
TIstante Alle(std::int64_t secondi)
{
    // Whole seconds are scaled to the millisecond tick, so Alle(3600) is exactly one hour after
    // Alle(0) and keeps the same .250 fraction that the stored `inizio` text shows.
    return TIstante{std::chrono::milliseconds{1'797'174'000'250LL + secondi * 1000}};
}

// Two players over giocati rounds of a five-round match: Anna exact every time, the
// other three away on the first round and without an answer after.
TRisultatoSfida Sfida(const std::string& codice, std::optional<TIstante> inizio, std::int32_t giocati,
                      const std::string& altro = "Bruno")
{
    // Every call yields the same settings and deal, so two results differ only in code, start,
    // rounds played and the second player's name.
    TRisultatoSfida sfida;
    sfida.codice = codice;
    sfida.inizio = inizio;
    sfida.impostazioni.turni = 5;
    sfida.impostazioni.regole = TRegole::libere;
    sfida.impostazioni.secondi = 45;
    sfida.impostazioni.grandi = 2;
    // Rounds are numbered from 1, matching the CHECK (turno >= 1) on the answers table.
    for (std::int32_t n = 1; n <= giocati; ++n) {
        TTurnoSfida turno;
        turno.numero = n;
        turno.gioco = {813, {75, 2, 6, 3, 8, 100}};
        turno.migliore.risultato = 813;
        turno.migliore.operazione = "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813";
        const TRispostaSfida anna = RispostaDiProva("Anna", "(100 + 2) × 8 − 3", 813, 0, 10, 12'000 + n, true);
        // The second player gets no value or distance here. Round 1 sets them just below, so that
        // round stores 800 and 13 while later rounds store NULL for both.
        TRispostaSfida secondo
            = RispostaDiProva(altro, n == 1 ? "100 × 8" : "", std::nullopt, std::nullopt, 0, 45'000, false);
        // 813 − 800 = 13, the distance written for the "100 × 8" answer.
        if (n == 1) {
            secondo.risultato.valore = 800;
            secondo.risultato.giudizio.distanza = 13;
        }
        turno.risposte = {anna, secondo};
        sfida.turni.push_back(turno);
    }
    sfida.classifica = {{1, "Anna", 10 * giocati, 12'000LL * giocati}, {2, altro, 0, 0}};
    sfida.completa = giocati == sfida.impostazioni.turni;
    return sfida;
}

// The rows of a query as text, "NULL" for SQL NULL.
std::vector<QStringList> Righe(const TConnessioneGrezza& grezza, const QString& sql)
{
    // The query runs on the raw connection, so it sees the file as TRegistro left it, without
    // going through TRegistro.
    QSqlQuery query = grezza.Query();
    // A failed statement is reported with its SQL text but still returns an empty list, so the
    // comparison that follows fails as well.
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    std::vector<QStringList> righe;
    while (query.next())
        righe.push_back(RigaComeTesto(query, query.record().count()));
    return righe;
}

// The table as version 4 wrote it: partite alone, two rounds, one with hints.
const QStringList partiteVersione4{
    QStringLiteral("CREATE TABLE \"partite\" ( id INTEGER PRIMARY KEY, quando TEXT NOT NULL,"
                   " regole TEXT NOT NULL CHECK (regole IN ('sinistra', 'libere')),"
                   " secondi INTEGER NOT NULL CHECK (secondi >= 0), obiettivo INTEGER NOT NULL,"
                   " numeri TEXT NOT NULL, risposta TEXT NOT NULL, valore INTEGER, punti INTEGER NOT NULL,"
                   " distanza_migliore INTEGER NOT NULL, migliore TEXT NOT NULL,"
                   " millisecondi INTEGER CHECK (millisecondi >= 0),"
                   " esito TEXT CHECK (esito IN ('consegnata', 'scaduta', 'arresa')),"
                   " grandi INTEGER CHECK (grandi BETWEEN 0 AND 4), giorno TEXT,"
                   " del_giorno INTEGER NOT NULL DEFAULT 0 CHECK (del_giorno IN (0, 1)),"
                   " codice TEXT NOT NULL UNIQUE)"),
    QStringLiteral("ALTER TABLE partite ADD COLUMN suggerimenti INTEGER NOT NULL DEFAULT 0 CHECK (suggerimenti >= 0)"),
    QStringLiteral("INSERT INTO partite VALUES"
                   " (3, '2026-12-12T08:00:00Z', 'sinistra', 30, 813, '75 2 6 3 8 100', '(100 + 2) x 8 - 3', 813,"
                   "  10, 0, 'm', 23456, 'consegnata', NULL, '2026-12-12', 1, '0123456789abcdef0123456789abcdef', 0),"
                   " (8, '2026-12-13T10:00:00Z', 'libere', 0, 999, '1 1 2 2 3 3', '', NULL, 0, 543, '',"
                   "  NULL, 'scaduta', 2, NULL, 0, 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 3)"),
    QStringLiteral("PRAGMA user_version = 4")};

// Version 4 becomes version 5 in place: every round kept with its id and values, the
// matches' tables added, and the record opens again as its own.
TEST(SfideRegistro, MigratesVersion4KeepingEveryRow)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    {
        // The scope ends this raw connection before TRegistro opens the same file.
        TConnessioneGrezza vecchio(percorso);
        for (const QString& istruzione : partiteVersione4)
            vecchio.Esegui(istruzione);
    }
    {
        // Opening the old file must upgrade it without a warning, and both old rounds must still
        // be listed.
        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
        EXPECT_EQ(registro.Elenco(10).turni.size(), 2U);
        // Storing a match right after the upgrade shows that the new match tables accept rows.
        EXPECT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 1)));
    }
    // A second, separate opening checks that the upgraded file is accepted as this program's own.
    // It must not be treated as foreign or as needing another upgrade.
    TRegistro riaperto(cartella.path());
    EXPECT_TRUE(riaperto.Attivo());
    EXPECT_TRUE(riaperto.Avviso().isEmpty()) << riaperto.Avviso().toStdString();
    EXPECT_EQ(riaperto.Sfide(10).sfide.size(), 1U);

    TConnessioneGrezza grezza(percorso);
    // Opening leaves user_version at 6, not 5, so the upgrade runs past the matches' step to the
    // latest schema.
    EXPECT_EQ(Righe(grezza, QStringLiteral("PRAGMA user_version")), (std::vector<QStringList>{{"6"}}));
    // All 18 columns of both rows come back unchanged, including the NULLs in valore,
    // millisecondi, grandi and giorno and the suggerimenti value added by ALTER TABLE.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT id, quando, regole, secondi, obiettivo, numeri, risposta, valore,"
                                           " punti, distanza_migliore, migliore, millisecondi, esito, grandi,"
                                           " giorno, del_giorno, codice, suggerimenti FROM partite ORDER BY id")),
              (std::vector<QStringList>{
                  {"3", "2026-12-12T08:00:00Z", "sinistra", "30", "813", "75 2 6 3 8 100", "(100 + 2) x 8 - 3",
                   "813", "10", "0", "m", "23456", "consegnata", "NULL", "2026-12-12", "1",
                   "0123456789abcdef0123456789abcdef", "0"},
                  {"8", "2026-12-13T10:00:00Z", "libere", "0", "999", "1 1 2 2 3 3", "", "NULL", "0", "543", "",
                   "NULL", "scaduta", "2", "NULL", "0", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "3"}}));
    // The escaped underscore makes the LIKE pattern exclude SQLite's internal objects, such as the
    // autoindexes created by the UNIQUE constraints. What remains is exactly the five tables, with
    // no extra named indexes or views.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT type, name FROM sqlite_master"
                                           " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")),
              (std::vector<QStringList>{{"table", "giornate"}, {"table", "partite"}, {"table", "posti_sfida"},
                                        {"table", "risposte_sfida"}, {"table", "sfide"}}));
    // The day's result a version 4 record held keeps its date.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT giorno, codice FROM giornate")),
              (std::vector<QStringList>{{"2026-12-12", "0123456789abcdef0123456789abcdef"}}));
}

// A match is stored with its settings, every player's answer in every round and its
// standing; stored again after each round and at the end, it replaces its own rows.
TEST(SfideRegistro, StoresAMatchAndReplacesItStoredAgain)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Attivo());
    // Same code and same start each time, so each save replaces the earlier one. After round 5
    // there is one match row with ten answer rows.
    for (std::int32_t giocati = 1; giocati <= 5; ++giocati)
        ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), giocati)));
    // Saving the finished match once more must change nothing and leave no warning.
    ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 5)));
    EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT codice, inizio, regole, secondi, grandi, turni, del_giorno,"
                                           " giorno, completa FROM sfide")),
              (std::vector<QStringList>{
                  {"K7M2QX", "2026-12-13T15:00:00.250Z", "libere", "45", "2", "5", "0", "NULL", "1"}}));
    const std::vector<QStringList> risposte = Righe(
        grezza, QStringLiteral("SELECT turno, posto, obiettivo, numeri, migliore, nome, risposta, valore, distanza,"
                               " punti, millisecondi, consegnata FROM risposte_sfida ORDER BY turno, posto"));
    // 5 rounds × 2 players = 10 rows. Index 9 is round 5, place 2: Bruno with an empty answer and
    // NULL value and distance.
    ASSERT_EQ(risposte.size(), 10U);
    EXPECT_EQ(risposte[0], (QStringList{"1", "1", "813", "75 2 6 3 8 100", "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813",
                                        "Anna", "(100 + 2) × 8 − 3", "813", "0", "10", "12001", "1"}));
    EXPECT_EQ(risposte[1], (QStringList{"1", "2", "813", "75 2 6 3 8 100", "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813",
                                        "Bruno", "100 × 8", "800", "13", "0", "45000", "0"}));
    EXPECT_EQ(risposte[9], (QStringList{"5", "2", "813", "75 2 6 3 8 100", "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813",
                                        "Bruno", "", "NULL", "NULL", "0", "45000", "0"}));
    // The standing keeps its own order column beside the position, so tied positions could still
    // be listed in a fixed order.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT ordine, posizione, nome, punti, millisecondi FROM posti_sfida"
                                           " ORDER BY ordine")),
              (std::vector<QStringList>{{"1", "1", "Anna", "50", "60000"}, {"2", "2", "Bruno", "0", "0"}}));

    // The same room code at another start is another match; without a start, the one
    // last stored under that code.
    ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(3600), 1)));
    // With no start, the save replaces the last match stored under K7M2QX, which is the one at
    // Alle(3600), not the finished one. That match drops to 2 rounds, 4 rows, not complete.
    ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", std::nullopt, 2)));
    // A code with no earlier match and no start creates a new row. Saving it again at 2 rounds
    // replaces that row rather than adding one.
    ASSERT_TRUE(registro.SalvaSfida(Sfida("ABCDEF", std::nullopt, 1)));
    ASSERT_TRUE(registro.SalvaSfida(Sfida("ABCDEF", std::nullopt, 2)));
    // Expected: the finished match with 10 answers, the replaced later match with 4, and ABCDEF
    // with 4. That makes three matches in all.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT s.codice, s.completa, count(*) FROM sfide AS s"
                                           " JOIN risposte_sfida AS r ON r.sfida = s.id GROUP BY s.id ORDER BY s.id")),
              (std::vector<QStringList>{{"K7M2QX", "1", "10"}, {"K7M2QX", "0", "4"}, {"ABCDEF", "0", "4"}}));
}

// Every answer of a full room is stored, however many statements it takes: ten
// players over five rounds, fifty rows, each read back as it was given.
TEST(SfideRegistro, StoresEveryAnswerOfAFullRoom)
{
    // The round structure comes from the helper, but each round's two answers are replaced by ten.
    TRisultatoSfida sfida = Sfida("ROOM10", Alle(0), 5);
    std::vector<QStringList> attese;
    for (TTurnoSfida& turno : sfida.turni) {
        turno.risposte.clear();
        for (int g = 1; g <= 10; ++g) {
            const TRispostaSfida risposta
                = RispostaDiProva("Giocatore " + std::to_string(g), "100 + " + std::to_string(g), 100 + g,
                                  813 - 100 - g, 0, 1'000LL * turno.numero + g, g % 2 == 0);
            turno.risposte.push_back(risposta);
            // Each expected row is built in the same turno-then-posto order that the query sorts
            // by, so the two lists line up row for row.
            attese.push_back({QString::number(turno.numero), QString::number(g),
                              QString::fromStdString(risposta.nome), QString::fromStdString(risposta.risultato.risposta),
                              QString::number(100 + g), QString::number(713 - g), QStringLiteral("0"),
                              QString::number(risposta.risultato.millisecondi),
                              g % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        TRegistro registro(cartella.path());
        ASSERT_TRUE(registro.SalvaSfida(sfida));
    }
    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    // All 50 rows must come back. Storing them may need several statements, and no row may be lost
    // or misplaced between them.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT turno, posto, nome, risposta, valore, distanza, punti,"
                                           " millisecondi, consegnata FROM risposte_sfida ORDER BY turno, posto")),
              attese);
    // And back through the one place that knows an answer's fields.
    QSqlQuery query = grezza.Query();
    // Every column of one row is fetched by name into a map, the form RispostaDaRiga reads.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT * FROM risposte_sfida WHERE turno = 5 AND posto = 10")));
    ASSERT_TRUE(query.next());
    QVariantMap riga;
    for (int c = 0; c < query.record().count(); ++c)
        riga.insert(query.record().fieldName(c), query.value(c));
    // RispostaDaRiga rebuilds the answer from the map, so these checks cover the column names it
    // expects, not only the stored values.
    const TRispostaSfida letta = RispostaDaRiga(riga);
    const TRispostaSfida& data = sfida.turni[4].risposte[9];
    EXPECT_EQ(letta.nome, data.nome);
    EXPECT_EQ(letta.risultato.risposta, data.risultato.risposta);
    EXPECT_EQ(letta.risultato.valore, data.risultato.valore);
    EXPECT_EQ(letta.risultato.giudizio.distanza, data.risultato.giudizio.distanza);
    EXPECT_EQ(letta.risultato.millisecondi, data.risultato.millisecondi);
    EXPECT_EQ(letta.risultato.fine, data.risultato.fine);
}

// A file whose matches' tables version 5 made, in the words it wrote them, is this
// program's record: the tables are declared once, and that text is kept.
TEST(SfideRegistro, OpensTheMatchTablesVersion5Wrote)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    {
        TConnessioneGrezza vecchio(percorso);
        // Every statement of the old script is replayed except the user_version line, so the file
        // is stamped 5 only after the match tables exist.
        for (const QString& istruzione : partiteVersione4) {
            if (!istruzione.startsWith(QStringLiteral("PRAGMA")))
                vecchio.Esegui(istruzione);
        }
        // The match table holds one row per code and start, enforced by UNIQUE (codice, inizio).
        // This is what lets a repeated save find its match.
        vecchio.Esegui(QStringLiteral(
            "CREATE TABLE sfide ( id INTEGER PRIMARY KEY, codice TEXT NOT NULL, inizio TEXT NOT NULL,"
            " regole TEXT NOT NULL CHECK (regole IN ('sinistra', 'libere')), secondi INTEGER NOT NULL CHECK (secondi >= 0),"
            " grandi INTEGER CHECK (grandi BETWEEN 0 AND 4), turni INTEGER NOT NULL CHECK (turni >= 1),"
            " del_giorno INTEGER NOT NULL CHECK (del_giorno IN (0, 1)), giorno TEXT,"
            " completa INTEGER NOT NULL CHECK (completa IN (0, 1)), UNIQUE (codice, inizio))"));
        // The answers are keyed by match, round and place. They are removed together with their
        // match through ON DELETE CASCADE.
        vecchio.Esegui(QStringLiteral(
            "CREATE TABLE risposte_sfida ( sfida INTEGER NOT NULL REFERENCES sfide (id) ON DELETE CASCADE,"
            " turno INTEGER NOT NULL CHECK (turno >= 1), posto INTEGER NOT NULL CHECK (posto >= 1),"
            " obiettivo INTEGER NOT NULL, numeri TEXT NOT NULL, migliore TEXT NOT NULL, nome TEXT NOT NULL,"
            " risposta TEXT NOT NULL, valore INTEGER, distanza INTEGER, punti INTEGER NOT NULL,"
            " millisecondi INTEGER NOT NULL CHECK (millisecondi >= 0),"
            " consegnata INTEGER NOT NULL CHECK (consegnata IN (0, 1)), PRIMARY KEY (sfida, turno, posto))"));
        vecchio.Esegui(QStringLiteral(
            "CREATE TABLE posti_sfida ( sfida INTEGER NOT NULL REFERENCES sfide (id) ON DELETE CASCADE,"
            " ordine INTEGER NOT NULL CHECK (ordine >= 1), posizione INTEGER NOT NULL CHECK (posizione >= 1),"
            " nome TEXT NOT NULL, punti INTEGER NOT NULL, millisecondi INTEGER NOT NULL CHECK (millisecondi >= 0),"
            " PRIMARY KEY (sfida, ordine))"));
        // With user_version 5 and these exact tables, opening must neither rebuild them nor warn.
        vecchio.Esegui(QStringLiteral("PRAGMA user_version = 5"));
    }
    TRegistro registro(cartella.path());
    EXPECT_TRUE(registro.Attivo());
    EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
    // A save and a listing must work on tables that TRegistro did not create itself.
    EXPECT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 2)));
    EXPECT_EQ(registro.Sfide(10).sfide.size(), 1U);
}

// Names and answers come from strangers: markup, quotes and SQL are kept as typed.
TEST(SfideRegistro, KeepsNamesAsTyped)
{
    // Markup, a quote with SQL text, and entities with accented and emoji characters. Each must be
    // stored and read back byte for byte.
    const std::string nomi[] = {
        "<b>Zoe</b>",
        "O'Brien\"; DROP TABLE sfide; --",
        "&lt;è&gt; 😀",
    };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    for (std::size_t i = 0; i < std::size(nomi); ++i) {
        SCOPED_TRACE(nomi[i]);
        // A different start for each name gives each name its own match, so three matches exist at
        // the end.
        TRisultatoSfida sfida = Sfida("QWERTY", Alle(static_cast<std::int64_t>(i)), 1, nomi[i]);
        // The same text is also used as the second player's answer, to check the answer column as
        // well as the name.
        sfida.turni[0].risposte[1].risultato.risposta = nomi[i];
        ASSERT_TRUE(registro.SalvaSfida(sfida));
        // Sfide(1) returns only the newest match, which is the one just stored, since each start
        // is one second later.
        const TElencoSfide elenco = registro.Sfide(1);
        ASSERT_EQ(elenco.sfide.size(), 1U);
        ASSERT_EQ(elenco.sfide[0].classifica.size(), 2U);
        EXPECT_EQ(elenco.sfide[0].classifica[1].nome, QString::fromStdString(nomi[i]));
        TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
        // The highest match id is taken as the newest match, and place 2 is the player named by
        // the test.
        EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT nome, risposta FROM risposte_sfida WHERE posto = 2"
                                               " ORDER BY sfida DESC LIMIT 1")),
                  (std::vector<QStringList>{{QString::fromStdString(nomi[i]), QString::fromStdString(nomi[i])}}));
    }
    // None of the names has changed or removed any table or row. All three matches are still
    // listed.
    EXPECT_EQ(registro.Sfide(10).sfide.size(), std::size(nomi));
}

// The list gives the matches by their start, newest first, however they were stored,
// each with its settings, rounds played and standing; quante of them at most.
TEST(SfideRegistro, ReadsMatchesBackNewestFirst)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    // The saves are made out of start order, B at +60 s, C at +120 s and A at 0, to show that the
    // list sorts by start and not by storing order.
    ASSERT_TRUE(registro.SalvaSfida(Sfida("BBBBBB", Alle(60), 5)));
    ASSERT_TRUE(registro.SalvaSfida(Sfida("CCCCCC", Alle(120), 2)));
    TRisultatoSfida delGiorno = Sfida("AAAAAA", Alle(0), 1);
    delGiorno.impostazioni.delGiorno = true;
    delGiorno.impostazioni.regole = TRegole::sinistra;
    // The day's date is stored only for the match marked as the day's match. The other matches
    // keep a NULL giorno.
    delGiorno.giorno = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}};
    delGiorno.completa = true;
    ASSERT_TRUE(registro.SalvaSfida(delGiorno));

    const TElencoSfide elenco = registro.Sfide(10);
    EXPECT_EQ(elenco.problema, TProblema::nessuno);
    ASSERT_EQ(elenco.sfide.size(), 3U);
    const TSfidaRegistrata& ultima = elenco.sfide[0];
    EXPECT_EQ(ultima.codice, QStringLiteral("CCCCCC"));
    // Alle(120) is two minutes after the helper's base time and keeps the .250 ms, read back as a
    // UTC QDateTime.
    EXPECT_EQ(ultima.inizio, QDateTime(QDate(2026, 12, 13), QTime(15, 2, 0, 250), QTimeZone::utc()));
    EXPECT_EQ(ultima.regole, TRegole::libere);
    EXPECT_EQ(ultima.secondi, 45);
    EXPECT_EQ(ultima.grandi, 2);
    EXPECT_EQ(ultima.turni, 5);
    EXPECT_EQ(ultima.giocati, 2);
    EXPECT_FALSE(ultima.completa);
    EXPECT_FALSE(ultima.delGiorno);
    ASSERT_EQ(ultima.classifica.size(), 2U);
    EXPECT_EQ(ultima.classifica[0].posizione, 1);
    EXPECT_EQ(ultima.classifica[0].nome, QStringLiteral("Anna"));
    // With 2 rounds played, the helper's standing gives Anna 10 × 2 = 20 points and 12000 × 2 =
    // 24000 ms.
    EXPECT_EQ(ultima.classifica[0].punti, 20);
    EXPECT_EQ(ultima.classifica[0].millisecondi, 24000);
    EXPECT_EQ(elenco.sfide[1].codice, QStringLiteral("BBBBBB"));
    EXPECT_TRUE(elenco.sfide[1].completa);
    EXPECT_EQ(elenco.sfide[1].giocati, 5);
    const TSfidaRegistrata& prima = elenco.sfide[2];
    EXPECT_EQ(prima.codice, QStringLiteral("AAAAAA"));
    EXPECT_TRUE(prima.delGiorno);
    EXPECT_EQ(prima.giorno, QDate(2026, 12, 13));
    EXPECT_EQ(prima.regole, TRegole::sinistra);
    EXPECT_EQ(prima.turni, 1);
    // The helper set grandi to 2, yet the day's match lists none. The test expects that value not
    // to be kept for it.
    EXPECT_EQ(prima.grandi, std::nullopt);

    // A limit of 2 keeps the two newest matches, and each still comes with its full standing.
    const TElencoSfide due = registro.Sfide(2);
    ASSERT_EQ(due.sfide.size(), 2U);
    EXPECT_EQ(due.sfide[0].codice, QStringLiteral("CCCCCC"));
    EXPECT_EQ(due.sfide[1].codice, QStringLiteral("BBBBBB"));
    EXPECT_EQ(due.sfide[1].classifica.size(), 2U);
}

// A match the tables refuse is stored not at all: what was stored for it before stays
// whole, and Avviso says why until a match is stored again.
TEST(SfideRegistro, KeepsTheEarlierMatchWhenOneIsRefused)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 1)));
    TRisultatoSfida guasta = Sfida("K7M2QX", Alle(0), 3);
    // −1 breaks CHECK (millisecondi >= 0) on the answers table. The failure comes in round 3,
    // after the rows of rounds 1 and 2 would already be valid.
    guasta.turni[2].risposte[1].risultato.millisecondi = -1;
    // The refused save must leave the earlier one-round match whole, so none of its rows are
    // removed or half replaced.
    EXPECT_FALSE(registro.SalvaSfida(guasta));
    EXPECT_TRUE(registro.Avviso().contains(QStringLiteral("La sfida non è stata salvata")))
        << registro.Avviso().toStdString();

    const TElencoSfide elenco = registro.Sfide(10);
    ASSERT_EQ(elenco.sfide.size(), 1U);
    EXPECT_EQ(elenco.sfide[0].giocati, 1);
    EXPECT_EQ(elenco.sfide[0].classifica[0].punti, 10);

    // The next successful save clears the warning and replaces the match with its 2 rounds.
    EXPECT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 2)));
    EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
    EXPECT_EQ(registro.Sfide(10).sfide.at(0).giocati, 2);
}

// A record opened read-only lists its matches and stores none, saying why.
TEST(SfideRegistro, ReadOnlyListsButStoresNothing)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    {
        TRegistro registro(cartella.path());
        ASSERT_TRUE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 2)));
    }
    // The file's bytes are taken before the read-only opening and compared after it closes.
    const QByteArray prima = Leggi(QDir(cartella.path()).filePath(NomeFile()));
    {
        // In read-only mode, listing works and reports no problem.
        TRegistro registro(cartella.path(), TRegistro::TModo::solaLettura);
        const TElencoSfide elenco = registro.Sfide(10);
        EXPECT_EQ(elenco.problema, TProblema::nessuno);
        ASSERT_EQ(elenco.sfide.size(), 1U);
        EXPECT_EQ(elenco.sfide[0].giocati, 2);
        // The save is refused and the warning names read-only mode.
        EXPECT_FALSE(registro.SalvaSfida(Sfida("K7M2QX", Alle(0), 3)));
        EXPECT_TRUE(registro.Avviso().contains(QStringLiteral("sola lettura"))) << registro.Avviso().toStdString();
    }
    // Equal bytes show that neither the open, the listing nor the refused save wrote to the file.
    EXPECT_EQ(Leggi(QDir(cartella.path()).filePath(NomeFile())), prima);
}

// A match as the model gives it after each round and at the end is stored once, as
// played: every round's answers and the model's own standing.
TEST(SfideRegistro, StoresTheModelsMatchRoundByRound)
{
    // Every round deals 813 with 75 2 6 3 8 100.
    const std::array<std::int32_t, 7> copione{813 - obiettivoMinimo, 22, 1, 5, 2, 7, 23};
    // Each call returns the next script value modulo n, starting over after seven draws, so the
    // deal is fixed.
    TCasuale casuale = [copione, i = std::size_t{0}](std::int32_t n) mutable { return copione[i++ % copione.size()] % n; };
    std::int64_t adesso = 0;
    TImpostazioniSfida impostazioni;
    impostazioni.turni = 2;
    impostazioni.secondi = 30;
    // The clock is the variable adesso, so the test sets each answer time by moving it.
    TSfida sfida(impostazioni, casuale, [&adesso] { return adesso; }, RegoleNomi());
    const std::string anna = sfida.Entra(sfida.codice(), "Anna").gettone;
    const std::string altro = sfida.Entra(sfida.codice(), "<i>Bo</i> \"x\"").gettone;
    ASSERT_FALSE(anna.empty());
    ASSERT_FALSE(altro.empty());

    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    for (int turno = 1; turno <= 2; ++turno) {
        ASSERT_TRUE(sfida.IniziaTurno());
        // Anna moves 4000 ms into the round, and that is her stored time.
        adesso += 4'000;
        // (100 + 2) x 8 - 3 = 813, places as the board numbers them from 0.
        ASSERT_EQ(sfida.Passo(anna, 5, piu, 1), "");
        ASSERT_EQ(sfida.Passo(anna, 5, per, 4), "");
        ASSERT_EQ(sfida.Passo(anna, 5, meno, 3), "");
        ASSERT_EQ(sfida.Consegna(anna), "");
        // The clock is moved past the 30 seconds, so ControllaTempo ends the round for the player
        // who never delivered. That player's stored time is 30000.
        adesso += 30'000;
        ASSERT_TRUE(sfida.ControllaTempo());
        // The match is stored after each round and again at the end. All three saves target the
        // same match, leaving one row.
        ASSERT_TRUE(registro.SalvaSfida(sfida.Risultato()));
    }
    ASSERT_TRUE(registro.SalvaSfida(sfida.Risultato()));

    const TElencoSfide elenco = registro.Sfide(10);
    ASSERT_EQ(elenco.sfide.size(), 1U);
    const TSfidaRegistrata& letta = elenco.sfide[0];
    EXPECT_EQ(letta.codice, QString::fromStdString(sfida.codice()));
    EXPECT_TRUE(letta.completa);
    EXPECT_EQ(letta.giocati, 2);
    EXPECT_EQ(letta.secondi, 30);
    // The stored standing must match the model's own standing field by field. Anna leads with 10
    // points for each of the 2 rounds.
    const std::vector<TPostoClassifica> classifica = sfida.Classifica();
    ASSERT_EQ(letta.classifica.size(), classifica.size());
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        EXPECT_EQ(letta.classifica[i].posizione, classifica[i].posizione);
        EXPECT_EQ(letta.classifica[i].nome, QString::fromStdString(classifica[i].nome));
        EXPECT_EQ(letta.classifica[i].punti, classifica[i].punti);
        EXPECT_EQ(letta.classifica[i].millisecondi, classifica[i].millisecondi);
    }
    EXPECT_EQ(letta.classifica[0].nome, QStringLiteral("Anna"));
    EXPECT_EQ(letta.classifica[0].punti, 20);

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    // The second player's name, with markup and quotes, is stored as typed. Since that player
    // never delivered, the value is NULL and the score 0.
    EXPECT_EQ(Righe(grezza, QStringLiteral("SELECT turno, nome, valore, punti, millisecondi, consegnata"
                                           " FROM risposte_sfida ORDER BY turno, posto")),
              (std::vector<QStringList>{{"1", "Anna", "813", "10", "4000", "1"},
                                        {"1", "<i>Bo</i> \"x\"", "NULL", "0", "30000", "0"},
                                        {"2", "Anna", "813", "10", "4000", "1"},
                                        {"2", "<i>Bo</i> \"x\"", "NULL", "0", "30000", "0"}}));
}

} // namespace
