#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "RegistroDiProva.h"
#include "Registro.h"

namespace {

// A round comes back exactly as stored, through a second record and through SQL
// read by hand; what the player typed is kept verbatim, quotes and all.
TEST(Registro, StoresARoundAndReadsItBack)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TTurnoRegistrato risposta;
    risposta.quando = QDateTime(QDate(2026, 12, 13), QTime(2, 23, 45), QTimeZone(3600));
    risposta.regole = TRegole::libere;
    risposta.secondi = 45;
    risposta.obiettivo = 813;
    risposta.numeri = {75, 2, 6, 3, 8, 100};
    risposta.risposta = QStringLiteral("(100 + 2) × 8 − 3 = 813'); DROP TABLE partite; --");
    risposta.valore = 813;
    risposta.punti = 10;
    risposta.distanzaMigliore = 0;
    risposta.migliore = QStringLiteral("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813");
    TTurnoRegistrato nessuna;
    nessuna.quando = QDateTime(QDate(2026, 12, 13), QTime(1, 30, 0), QTimeZone::utc());
    nessuna.obiettivo = 999;
    nessuna.numeri = {1, 1, 2, 2, 3, 3};
    nessuna.distanzaMigliore = 543;
    nessuna.migliore = QStringLiteral("/1/1/2/2/3/3/ > 1 + 1 + 2 + 2 + 3 + 3 = 12");
    {
        TRegistro registro(cartella.path());
        ASSERT_TRUE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().isEmpty());
        EXPECT_TRUE(registro.Salva(risposta));
        EXPECT_TRUE(registro.Salva(nessuna));
    }

    TRegistro riaperto(cartella.path());
    EXPECT_TRUE(riaperto.Attivo());
    EXPECT_TRUE(riaperto.Avviso().isEmpty());
    EXPECT_EQ(riaperto.Riepilogo(TRegole::libere).partite, 1);
    EXPECT_EQ(riaperto.Riepilogo(TRegole::sinistra).partite, 1);

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 6);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT quando, regole, secondi, obiettivo, numeri, risposta, valore, punti,"
        " distanza_migliore, migliore FROM partite ORDER BY id")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-12-13T01:23:45Z"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("libere"));
    EXPECT_EQ(query.value(2).toInt(), 45);
    EXPECT_EQ(query.value(3).toInt(), 813);
    EXPECT_EQ(query.value(4).toString(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_EQ(query.value(5).toString(), QStringLiteral("(100 + 2) × 8 − 3 = 813'); DROP TABLE partite; --"));
    EXPECT_EQ(query.value(6).toLongLong(), 813);
    EXPECT_EQ(query.value(7).toInt(), 10);
    EXPECT_EQ(query.value(8).toInt(), 0);
    EXPECT_EQ(query.value(9).toString(), QStringLiteral("/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-12-13T01:30:00Z"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("sinistra"));
    EXPECT_EQ(query.value(2).toInt(), 0);
    EXPECT_EQ(query.value(4).toString(), QStringLiteral("1 1 2 2 3 3"));
    EXPECT_TRUE(query.value(5).toString().isEmpty());
    EXPECT_FALSE(query.value(5).isNull());
    EXPECT_TRUE(query.isNull(6));
    EXPECT_EQ(query.value(7).toInt(), 0);
    EXPECT_EQ(query.value(8).toInt(), 543);
    EXPECT_EQ(query.value(9).toString(), QStringLiteral("/1/1/2/2/3/3/ > 1 + 1 + 2 + 2 + 3 + 3 = 12"));
    EXPECT_FALSE(query.next());
}

// A finished round becomes its row: the best answer's working, the judge's points
// and distance, how it ended, the day's date, and the time it was saved.
TEST(Registro, StoresAFinishedRoundAsItsRow)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRisultatoTurno risultato;
    risultato.gioco.obiettivo = 813;
    risultato.gioco.numeri = {75, 2, 6, 3, 8, 100};
    risultato.regole = TRegole::libere;
    risultato.secondi = 60;
    risultato.grandi = 2;
    risultato.giorno = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December,
                                                   std::chrono::day{13}};
    risultato.fine = TFine::scaduta;
    risultato.risposta = "100 × 8";
    risultato.valore = 800;
    risultato.millisecondi = 59876;
    risultato.giudizio.distanza = 13;
    risultato.giudizio.punti = 0;
    risultato.giudizio.distanzaMigliore = 0;
    risultato.migliore.risultato = 813;
    risultato.migliore.operazione = "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813";

    TRegistro registro(cartella.path());
    const QDateTime prima = QDateTime::currentDateTimeUtc().addSecs(-1);
    const TSalvataggio salvataggio = registro.Salva(risultato);
    const QDateTime dopo = QDateTime::currentDateTimeUtc().addSecs(1);
    ASSERT_TRUE(salvataggio.salvata);
    EXPECT_TRUE(salvataggio.delGiorno);
    EXPECT_EQ(registro.DelGiorno(salvataggio.riga), std::optional<bool>(true));

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore, migliore,"
        " millisecondi, esito, grandi, giorno, del_giorno, quando FROM partite")) && query.next());
    QStringList riga;
    for (int c = 0; c < 14; ++c)
        riga << query.value(c).toString();
    EXPECT_EQ(riga, (QStringList{"libere", "60", "813", "75 2 6 3 8 100", "100 × 8", "800", "0", "0",
                                 "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813", "59876", "scaduta", "2", "2026-12-13",
                                 "1"}));
    const QDateTime quando = QDateTime::fromString(query.value(14).toString(), Qt::ISODate);
    EXPECT_TRUE(quando >= prima && quando <= dopo) << query.value(14).toString().toStdString();
    EXPECT_FALSE(query.next());
}

// A database made by another program with these statements, as its bytes.
QByteArray Database(const QStringList& sql)
{
    QTemporaryDir cartella;
    const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("altro.sqlite"));
    {
        TConnessioneGrezza altro(percorso);
        for (const QString& istruzione : sql)
            altro.Esegui(istruzione);
    }
    return Leggi(percorso);
}

// The table as this program's version 1 wrote it.
const QStringList partiteVersione1{QStringLiteral(
    "CREATE TABLE partite ("
    " id INTEGER PRIMARY KEY,"
    " quando TEXT NOT NULL,"
    " regole TEXT NOT NULL CHECK (regole IN ('sinistra', 'libere')),"
    " secondi INTEGER NOT NULL CHECK (secondi >= 0),"
    " obiettivo INTEGER NOT NULL,"
    " numeri TEXT NOT NULL,"
    " risposta TEXT NOT NULL,"
    " valore INTEGER,"
    " punti INTEGER NOT NULL,"
    " distanza_migliore INTEGER NOT NULL,"
    " migliore TEXT NOT NULL)"),
    QStringLiteral("PRAGMA user_version = 1")};

// A version-1 record at percorso holding the rows valori, as "(…), (…)" for its ten columns.
void ScriviVersione1(const QString& percorso, const QString& valori)
{
    TConnessioneGrezza vecchio(percorso);
    for (const QString& istruzione : partiteVersione1)
        vecchio.Esegui(istruzione);
    vecchio.Esegui(QStringLiteral("INSERT INTO partite (quando, regole, secondi, obiettivo, numeri, risposta, valore,"
                                  " punti, distanza_migliore, migliore) VALUES ")
                   + valori);
}

// What a file that this program cannot use looks like, made from a good one.
struct TCasoIlleggibile {
    const char* nome;
    QByteArray (*Guasta)(const QByteArray& buono);
};

const TCasoIlleggibile casiIlleggibili[] = {
    {"a text file", [](const QByteArray&) {
         return QByteArray("partite: 3, punti: 24\nnon è un database\n");
     }},
    {"a table page overwritten", [](const QByteArray& buono) {
         QByteArray guasto = buono;
         // Page 2 is the root of partite; its header turns to nonsense.
         guasto.replace(4096, 4096, QByteArray(4096, '\x5a'));
         return guasto;
     }},
    {"a header overwritten", [](const QByteArray& buono) {
         QByteArray guasto = buono;
         guasto.replace(16, 84, QByteArray(84, '\xff'));
         return guasto;
     }},
    // Another program's databases: set aside, never given a table or a version.
    {"another program's tables", [](const QByteArray&) {
         return Database({QStringLiteral("CREATE TABLE note (testo TEXT)"),
                          QStringLiteral("INSERT INTO note VALUES ('mia')")});
     }},
    {"partite a view", [](const QByteArray&) {
         return Database({QStringLiteral("CREATE TABLE t (punti INTEGER)"),
                          QStringLiteral("CREATE VIEW partite AS SELECT * FROM t"),
                          QStringLiteral("PRAGMA user_version = 1")});
     }},
    {"partite with a column of its own", [](const QByteArray&) {
         QStringList sql = partiteVersione1;
         sql.front().replace(QStringLiteral("migliore TEXT NOT NULL)"),
                             QStringLiteral("migliore TEXT NOT NULL, utente TEXT NOT NULL)"));
         return Database(sql);
     }},
    {"partite with a trigger", [](const QByteArray&) {
         return Database(partiteVersione1
                         + QStringList{QStringLiteral("CREATE TRIGGER no BEFORE INSERT ON partite"
                                                      " BEGIN SELECT RAISE(ABORT, 'no'); END")});
     }},
    // Version 1's table but for one column's declaration: not this program's table.
    {"quando without NOT NULL", [](const QByteArray&) {
         QStringList sql = partiteVersione1;
         sql.front().replace(QStringLiteral("quando TEXT NOT NULL"), QStringLiteral("quando TEXT"));
         return Database(sql);
     }},
    {"id not the primary key", [](const QByteArray&) {
         QStringList sql = partiteVersione1;
         sql.front().replace(QStringLiteral("id INTEGER PRIMARY KEY"), QStringLiteral("id INTEGER"));
         return Database(sql);
     }},
    {"codice without UNIQUE", [](const QByteArray& buono) {
         QTemporaryDir cartella;
         const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("altro.sqlite"));
         Scrivi(percorso, buono);
         {
             TConnessioneGrezza altro(percorso);
             QSqlQuery query = altro.Query();
             EXPECT_TRUE(query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'partite'"))
                         && query.next());
             QString tabella = query.value(0).toString();
             query.finish();
             EXPECT_TRUE(tabella.contains(QStringLiteral("codice TEXT NOT NULL UNIQUE")));
             // Renamed by ALTER TABLE, its name may be quoted.
             tabella.replace(QStringLiteral(" UNIQUE"), QString())
                 .replace(QRegularExpression(QStringLiteral("TABLE \"?partite\"?")), QStringLiteral("TABLE copia"));
             altro.Esegui(tabella);
             altro.Esegui(QStringLiteral("INSERT INTO copia SELECT * FROM partite"));
             altro.Esegui(QStringLiteral("DROP TABLE partite"));
             altro.Esegui(QStringLiteral("ALTER TABLE copia RENAME TO partite"));
         }
         return Leggi(percorso);
     }},
    // The matches' tables as this program makes them, or the file is another's.
    {"sfide without UNIQUE", [](const QByteArray& buono) {
         QTemporaryDir cartella;
         const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("altro.sqlite"));
         Scrivi(percorso, buono);
         {
             TConnessioneGrezza altro(percorso);
             QSqlQuery query = altro.Query();
             EXPECT_TRUE(query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'sfide'"))
                         && query.next());
             const QString tabella = query.value(0).toString();
             query.finish();
             EXPECT_TRUE(tabella.contains(QStringLiteral(", UNIQUE (codice, inizio))")));
             altro.Esegui(QStringLiteral("DROP TABLE sfide"));
             altro.Esegui(QString(tabella).replace(QStringLiteral(", UNIQUE (codice, inizio))"), QStringLiteral(")")));
         }
         return Leggi(percorso);
     }},
    {"a table of its own beside the matches'", [](const QByteArray& buono) {
         QTemporaryDir cartella;
         const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("altro.sqlite"));
         Scrivi(percorso, buono);
         {
             TConnessioneGrezza altro(percorso);
             altro.Esegui(QStringLiteral("CREATE TABLE sfide_vecchie (codice TEXT)"));
         }
         return Leggi(percorso);
     }},
    {"version 1's table claiming version 2", [](const QByteArray&) {
         return Database(partiteVersione1 + QStringList{QStringLiteral("PRAGMA user_version = 2")});
     }},
    {"a newer schema", [](const QByteArray& buono) {
         QByteArray recente = buono;
         // user_version lives at offset 60 of the header, big-endian.
         recente[63] = 7;
         return recente;
     }},
};

// A file that cannot be read is renamed aside with its bytes intact, the player is
// told where, and a new record starts in its place.
TEST(Registro, SetsAsideAFileItCannotRead)
{
    for (const TCasoIlleggibile& caso : casiIlleggibili) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        const QString percorso = QDir(cartella.path()).filePath(NomeFile());
        {
            TRegistro registro(cartella.path());
            ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 7, 503, 3)));
        }
        const QByteArray guasto = caso.Guasta(Leggi(percorso));
        Scrivi(percorso, guasto);

        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        const QStringList daParte = QDir(cartella.path()).entryList(
            {QStringLiteral("risultati.sqlite.illeggibile-*")}, QDir::Files);
        ASSERT_EQ(daParte.size(), 1);
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^risultati\\.sqlite\\.illeggibile-\\d{8}T\\d{6}Z$"))
                        .match(daParte.front())
                        .hasMatch())
            << daParte.front().toStdString();
        const QString nuovoNome = QDir(cartella.path()).filePath(daParte.front());
        EXPECT_EQ(Leggi(nuovoNome), guasto);
        EXPECT_TRUE(registro.Avviso().contains(QDir::toNativeSeparators(nuovoNome)))
            << registro.Avviso().toStdString();
        EXPECT_TRUE(registro.Avviso().contains(QStringLiteral("messo da parte")));

        EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 0);
        EXPECT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
        EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 1);
    }
}

// Files set aside earlier keep their contents: a new one takes a free name.
TEST(Registro, NeverOverwritesAnEarlierSetAside)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    // The names this second and the next two would give.
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    QStringList occupati;
    for (int s = 0; s < 3; ++s) {
        occupati << percorso + QStringLiteral(".illeggibile-")
                + adesso.addSecs(s).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        Scrivi(occupati.back(), "vecchio");
    }
    Scrivi(percorso, "nuovo, non un database");

    TRegistro registro(cartella.path());
    EXPECT_TRUE(registro.Attivo());
    for (const QString& occupato : occupati)
        EXPECT_EQ(Leggi(occupato), QByteArray("vecchio"));
    const QStringList daParte = QDir(cartella.path()).entryList(
        {QStringLiteral("risultati.sqlite.illeggibile-*")}, QDir::Files);
    ASSERT_EQ(daParte.size(), 4);
    for (const QString& nome : daParte) {
        const QString pieno = QDir(cartella.path()).filePath(nome);
        if (!occupati.contains(pieno)) {
            EXPECT_EQ(Leggi(pieno), QByteArray("nuovo, non un database"));
            EXPECT_TRUE(registro.Avviso().contains(QDir::toNativeSeparators(pieno)));
        }
    }
}

// Where no file can be made, play goes on: nothing is kept and the player is told.
// Built so that root cannot get past it either.
TEST(Registro, KeepsNothingWhereItCannotWrite)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir radice(tmp.path());
    Scrivi(radice.filePath(QStringLiteral("file")), "un file, non una cartella");
    ASSERT_TRUE(radice.mkpath(QStringLiteral("occupato/risultati.sqlite")));
    const struct {
        const char* nome;
        QString cartella;
    } casi[] = {
        {"a folder under a file", radice.filePath(QStringLiteral("file/sub"))},
        {"the database's name taken by a folder", radice.filePath(QStringLiteral("occupato"))},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TRegistro registro(caso.cartella);
        EXPECT_FALSE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().contains(QStringLiteral("non verranno salvati")))
            << registro.Avviso().toStdString();
        EXPECT_FALSE(registro.Salva(Partita(TRegole::sinistra, 10, 500)));
        EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 0);
        EXPECT_TRUE(registro.UltimiPunti().empty());
    }
    EXPECT_TRUE(QDir(radice.filePath(QStringLiteral("occupato/risultati.sqlite"))).exists());
}

// Two trainers open on one file, even writing at the same moment from a fresh
// start, both keep every round.
TEST(Registro, TwoRecordsOnOneFileBothStore)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    constexpr int perRegistro = 25;
    std::array<int, 2> salvate{};
    std::array<QString, 2> avvisi;
    {
        std::vector<std::jthread> allenatori;
        for (std::size_t a = 0; a < 2; ++a) {
            allenatori.emplace_back([&, a] {
                TRegistro registro(cartella.path());
                avvisi[a] = registro.Avviso();
                const TRegole regole = a == 0 ? TRegole::sinistra : TRegole::libere;
                for (int i = 0; i < perRegistro; ++i)
                    salvate[a] += registro.Salva(Partita(regole, 10, 500)) ? 1 : 0;
            });
        }
    }
    EXPECT_EQ(salvate, (std::array<int, 2>{perRegistro, perRegistro}));
    EXPECT_TRUE(avvisi[0].isEmpty() && avvisi[1].isEmpty())
        << avvisi[0].toStdString() << avvisi[1].toStdString();

    TRegistro primo(cartella.path());
    TRegistro secondo(cartella.path());
    EXPECT_TRUE(primo.Salva(Partita(TRegole::sinistra, 7, 503, 3)));
    EXPECT_TRUE(secondo.Salva(Partita(TRegole::sinistra, 5, 508, 3)));
    EXPECT_TRUE(primo.Salva(Partita(TRegole::sinistra, 0, std::nullopt)));
    for (const TRegistro* registro : {&primo, &secondo}) {
        EXPECT_EQ(registro->Riepilogo(TRegole::sinistra).partite, perRegistro + 3);
        EXPECT_EQ(registro->Riepilogo(TRegole::libere).partite, perRegistro);
        EXPECT_EQ(registro->UltimiPunti(3), (std::vector<std::int32_t>{7, 5, 0}));
    }
}

// The summary over a hand-made sequence: only the asked rules count, a round of
// the other rules does not break a run, no answer breaks it and never matches.
TEST(Registro, SummarisesEachRuleSet)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const TRegole s = TRegole::sinistra;
    const TRegole l = TRegole::libere;
    const TTurnoRegistrato partite[] = {
        Partita(s, 10, 500),          // exact, as the best
        Partita(s, 10, 500),          // run of 2
        Partita(l, 0, std::nullopt),  // other rules
        Partita(s, 7, 503, 3),        // as close as the best
        Partita(s, 10, 500),
        Partita(s, 10, 500),
        Partita(s, 10, 500),          // run of 3
        Partita(s, 5, 508, 2),        // farther than the best
        Partita(s, 0, std::nullopt),  // no answer
        Partita(l, 7, 495, 5),        // other rules, as close as the best
        Partita(s, 10, 500),          // current run of 1
    };
    for (const TTurnoRegistrato& partita : partite)
        ASSERT_TRUE(registro.Salva(partita));

    const TRiepilogo sinistra = registro.Riepilogo(s);
    EXPECT_EQ(sinistra.partite, 9);
    EXPECT_EQ(sinistra.puntiTotali, 72);
    EXPECT_DOUBLE_EQ(sinistra.puntiMedi, 8.0);
    EXPECT_DOUBLE_EQ(sinistra.quotaEsatte, 6.0 / 9.0);
    EXPECT_EQ(sinistra.comeMigliore, 7);
    EXPECT_EQ(sinistra.serieAttuale, 1);
    EXPECT_EQ(sinistra.serieMassima, 3);

    const TRiepilogo libere = registro.Riepilogo(l);
    EXPECT_EQ(libere.partite, 2);
    EXPECT_EQ(libere.puntiTotali, 7);
    EXPECT_DOUBLE_EQ(libere.puntiMedi, 3.5);
    EXPECT_DOUBLE_EQ(libere.quotaEsatte, 0.0);
    EXPECT_EQ(libere.comeMigliore, 1);
    EXPECT_EQ(libere.serieAttuale, 0);
    EXPECT_EQ(libere.serieMassima, 0);

    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{10, 10, 0, 7, 10, 10, 10, 5, 0, 7, 10}));
    EXPECT_EQ(registro.UltimiPunti(4), (std::vector<std::int32_t>{5, 0, 7, 10}));
    // No count, or less than none: nothing.
    EXPECT_TRUE(registro.UltimiPunti(0).empty());
    EXPECT_TRUE(registro.UltimiPunti(-1).empty());
    EXPECT_TRUE(registro.UltimiPunti(-1, s).empty());
    EXPECT_TRUE(registro.Quadro(-1).ultimiPunti.empty());
    // Each rule set's own last rounds, for a chart that does not mix them.
    EXPECT_EQ(registro.UltimiPunti(4, s), (std::vector<std::int32_t>{10, 5, 0, 10}));
    EXPECT_EQ(registro.UltimiPunti(50, l), (std::vector<std::int32_t>{0, 7}));
    const TQuadro quadro = registro.Quadro(4);
    EXPECT_EQ(quadro.ultimiPunti, (std::vector<std::int32_t>{5, 0, 7, 10}));
    EXPECT_EQ(quadro.ultimiSinistra, (std::vector<std::int32_t>{10, 5, 0, 10}));
    EXPECT_EQ(quadro.ultimiLibere, (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(quadro.sinistra.partite, 9);
    EXPECT_EQ(quadro.libere.partite, 2);
}

// With nothing played the figures are zero, not a division by zero.
TEST(Registro, SummarisesNothingAsZero)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const TRiepilogo vuoto = registro.Riepilogo(TRegole::sinistra);
    EXPECT_EQ(vuoto.partite, 0);
    EXPECT_EQ(vuoto.puntiMedi, 0.0);
    EXPECT_EQ(vuoto.quotaEsatte, 0.0);
    EXPECT_TRUE(registro.UltimiPunti().empty());
}

// A -shm beside a file set aside goes with it, bytes intact: it belongs to the old
// file and must not meet the new record.
TEST(Registro, SetsAsideTheSharedMemoryFileWithTheFile)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    Scrivi(percorso, "non un database");
    Scrivi(percorso + QStringLiteral("-shm"), QByteArray(32768, '\x07'));

    TRegistro registro(cartella.path());
    EXPECT_TRUE(registro.Attivo());
    const QStringList daParte = QDir(cartella.path()).entryList(
        {QStringLiteral("risultati.sqlite.illeggibile-*Z")}, QDir::Files);
    ASSERT_EQ(daParte.size(), 1);
    const QString nuovoNome = QDir(cartella.path()).filePath(daParte.front());
    EXPECT_EQ(Leggi(nuovoNome), QByteArray("non un database"));
    EXPECT_EQ(Leggi(nuovoNome + QStringLiteral("-shm")), QByteArray(32768, '\x07'));
    EXPECT_FALSE(QFile::exists(percorso + QStringLiteral("-shm")));
}

// A version-1 record, as the previous schema wrote it, becomes version 2 in place:
// every row keeps its values, what it never knew is NULL, and it takes new rounds.
TEST(Registro, MigratesVersion1InPlace)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    ScriviVersione1(percorso, QStringLiteral(
        "('2026-12-01T10:00:00Z', 'sinistra', 30, 813, '75 2 6 3 8 100', '(100 + 2) x 8 - 3',"
        "  813, 10, 0, '/2/3/8/100/ > (100 + 2) x 8 - 3 = 813'),"
        " ('2026-12-02T11:30:00Z', 'libere', 0, 999, '1 1 2 2 3 3', '', NULL, 0, 543, 'x')"));

    {
        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
        EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 1);
        EXPECT_EQ(registro.Riepilogo(TRegole::libere).partite, 1);
        TTurnoRegistrato nuova = Partita(TRegole::sinistra, 10, 500);
        nuova.millisecondi = 12345;
        nuova.esito = TFine::consegnata;
        EXPECT_TRUE(registro.Salva(nuova).salvata);
    }

    TConnessioneGrezza grezza(percorso);
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 6);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT quando, regole, secondi, obiettivo, numeri, risposta, valore, punti,"
        " distanza_migliore, migliore, millisecondi, esito, grandi, giorno, del_giorno, suggerimenti"
        " FROM partite ORDER BY id")));
    const QStringList attese[] = {
        {"2026-12-01T10:00:00Z", "sinistra", "30", "813", "75 2 6 3 8 100", "(100 + 2) x 8 - 3",
         "813", "10", "0", "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813", "NULL", "NULL", "NULL", "NULL", "0", "0"},
        {"2026-12-02T11:30:00Z", "libere", "0", "999", "1 1 2 2 3 3", "", "NULL", "0", "543", "x",
         "NULL", "NULL", "NULL", "NULL", "0", "0"},
    };
    for (const QStringList& attesa : attese) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(RigaComeTesto(query, 16), attesa);
    }
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(10).toLongLong(), 12345);
    EXPECT_EQ(query.value(11).toString(), QStringLiteral("consegnata"));
    EXPECT_FALSE(query.next());
}

// The table as version 3 wrote it, with three rounds: a day's result, a round of
// another date's game after it, and a practice round.
const QStringList partiteVersione3{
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
    QStringLiteral("INSERT INTO partite VALUES"
                   " (3, '2026-12-12T08:00:00Z', 'sinistra', 30, 813, '75 2 6 3 8 100', '(100 + 2) x 8 - 3', 813,"
                   "  10, 0, 'm', 23456, 'consegnata', NULL, '2026-12-12', 1, '0123456789abcdef0123456789abcdef'),"
                   " (7, '2026-12-12T08:05:00Z', 'sinistra', 30, 813, '75 2 6 3 8 100', '', NULL, 0, 0, 'm',"
                   "  4000, 'arresa', NULL, '2026-12-12', 0, 'fedcba9876543210fedcba9876543210'),"
                   " (8, '2026-12-13T10:00:00Z', 'libere', 0, 999, '1 1 2 2 3 3', '', NULL, 0, 543, '',"
                   "  NULL, 'scaduta', 2, NULL, 0, 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa')"),
    QStringLiteral("PRAGMA user_version = 3")};

// Version 3 becomes version 4: every row kept with its id, values and codice, none with
// a hint; a round with hints is stored with their count, and a codice already stored
// is still never stored again.
TEST(Registro, MigratesVersion3KeepingEveryRow)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    {
        TConnessioneGrezza vecchio(percorso);
        for (const QString& istruzione : partiteVersione3)
            vecchio.Esegui(istruzione);
    }
    {
        TRegistro registro(cartella.path());
        EXPECT_TRUE(registro.Attivo());
        EXPECT_TRUE(registro.Avviso().isEmpty()) << registro.Avviso().toStdString();
        EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).giorni, 1);
        TTurnoRegistrato conSuggerimenti = Partita(TRegole::sinistra, 5, 500);
        conSuggerimenti.suggerimenti = 2;
        EXPECT_TRUE(registro.Salva(conSuggerimenti).salvata);
        TTurnoRegistrato doppia = Partita(TRegole::sinistra, 10, 500);
        doppia.codice = QStringLiteral("0123456789abcdef0123456789abcdef");
        EXPECT_TRUE(registro.Salva(doppia).salvata);
    }

    TRegistro riaperto(cartella.path());
    EXPECT_TRUE(riaperto.Attivo());
    TConnessioneGrezza grezza(percorso);
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 6);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT id, quando, regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore,"
        " migliore, millisecondi, esito, grandi, giorno, del_giorno, codice, suggerimenti FROM partite ORDER BY id")));
    const QStringList attese[] = {
        {"3", "2026-12-12T08:00:00Z", "sinistra", "30", "813", "75 2 6 3 8 100", "(100 + 2) x 8 - 3", "813", "10",
         "0", "m", "23456", "consegnata", "NULL", "2026-12-12", "1", "0123456789abcdef0123456789abcdef", "0"},
        {"7", "2026-12-12T08:05:00Z", "sinistra", "30", "813", "75 2 6 3 8 100", "", "NULL", "0", "0", "m", "4000",
         "arresa", "NULL", "2026-12-12", "0", "fedcba9876543210fedcba9876543210", "0"},
        {"8", "2026-12-13T10:00:00Z", "libere", "0", "999", "1 1 2 2 3 3", "", "NULL", "0", "543", "", "NULL",
         "scaduta", "2", "NULL", "0", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "0"},
    };
    for (const QStringList& attesa : attese) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(RigaComeTesto(query, 18), attesa);
    }
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(8).toInt(), 5);
    EXPECT_EQ(query.value(17).toInt(), 2);
    EXPECT_FALSE(query.next());
}

// Rows of an old record holding what no round has (text, or absurd numbers, where
// numbers belong) are left out of every figure and counted, never shown as figures.
TEST(Registro, LeavesOutRowsOutsideTheGame)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    ScriviVersione1(percorso, QStringLiteral(
        "('2026-12-01T10:00:00Z', 'sinistra', 30, 500, '100 50 4 3 9 1', 'x', 500, 10, 0, 'm'),"
        " ('2026-12-01T10:01:00Z', 'sinistra', 30, 500, '100 50 4 3 9 1', 'x', 503, 7, 0, 'm'),"
        " ('2026-12-01T10:02:00Z', 'sinistra', 30, 500, '100 50 4 3 9 1', 'x', 500, 'dieci', 0, 'm'),"
        " ('2026-12-01T10:03:00Z', 'sinistra', 30, 500, '100 50 4 3 9 1', 'x', 500, 214842, 0, 'm'),"
        " ('2026-12-01T10:04:00Z', 'sinistra', 30, 'abc', '100 50 4 3 9 1', 'x', 500, 10, 0, 'm'),"
        " ('2026-12-01T10:05:00Z', 'sinistra', 30, 500, '100 50 4 3 9 1', 'x', 'cinquecento', 0, 0, 'm'),"
        " ('2026-12-01T10:06:00Z', 'libere', 30, 500, '100 50 4 3 9 1', 'x', 508, 5, 2, 'm'),"
        " ('2026-12-01T10:07:00Z', 'libere', 99999999, 500, '100 50 4 3 9 1', 'x', 500, 10, 0, 'm'),"
        " ('2026-12-01T10:08:00Z', 'libere', 30, 500, '100 50 4 3 9 1', 'x', 500, 10, 1.5, 'm')"));
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Attivo());
    const TRiepilogo sinistra = registro.Riepilogo(TRegole::sinistra);
    EXPECT_EQ(sinistra.partite, 2);
    EXPECT_EQ(sinistra.puntiTotali, 17);
    EXPECT_DOUBLE_EQ(sinistra.puntiMedi, 8.5);
    EXPECT_EQ(sinistra.serieMassima, 1);
    EXPECT_EQ(sinistra.illeggibili, 4);
    EXPECT_EQ(registro.Riepilogo(TRegole::libere).partite, 1);
    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{10, 7, 5}));
    EXPECT_EQ(registro.UltimiPunti(50, TRegole::libere), (std::vector<std::int32_t>{5}));
    const TQuadro quadro = registro.Quadro(50);
    EXPECT_EQ(quadro.problema, TProblema::nessuno);
    EXPECT_EQ(quadro.illeggibili, 6);
    EXPECT_EQ(quadro.sinistra.partite, 2);
    EXPECT_EQ(quadro.ultimiPunti, (std::vector<std::int32_t>{10, 7, 5}));
    // Kept, all of them: only the figures leave them out.
    TConnessioneGrezza grezza(percorso);
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM partite")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 9);
}

// The first finished round of a date is its result, whatever the rules; later ones
// of that date are practice. The time, the ending and the large numbers are kept.
TEST(Registro, StoresTheDaysResultOnce)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const auto DelGiorno = [](std::optional<QDate> giorno, TRegole regole) {
        TTurnoRegistrato partita = Partita(regole, 7, 503, 3);
        partita.giorno = giorno;
        partita.millisecondi = 23400;
        partita.esito = TFine::scaduta;
        partita.grandi = 2;
        return partita;
    };
    const QDate vigilia(2026, 12, 24);
    const QDate natale(2026, 12, 25);
    const struct {
        std::optional<QDate> giorno;
        const char* testo;   // as stored; nullptr for NULL
        TRegole regole;
        bool delGiorno;
    } casi[] = {
        {std::nullopt, nullptr, TRegole::sinistra, false},
        {vigilia, "2026-12-24", TRegole::libere, true},
        {vigilia, "2026-12-24", TRegole::sinistra, false},
        {natale, "2026-12-25", TRegole::sinistra, true},
        {vigilia, "2026-12-24", TRegole::libere, false},
    };
    for (const auto& caso : casi) {
        const TSalvataggio salvataggio = registro.Salva(DelGiorno(caso.giorno, caso.regole));
        EXPECT_TRUE(salvataggio.salvata);
        EXPECT_EQ(salvataggio.delGiorno, caso.delGiorno);
    }

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT giorno, del_giorno, millisecondi, esito, grandi FROM partite ORDER BY id")));
    for (const auto& caso : casi) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), caso.testo ? QString::fromUtf8(caso.testo) : QString());
        EXPECT_EQ(query.isNull(0), caso.testo == nullptr);
        EXPECT_EQ(query.value(1).toInt(), caso.delGiorno ? 1 : 0);
        EXPECT_EQ(query.value(2).toLongLong(), 23400);
        EXPECT_EQ(query.value(3).toString(), QStringLiteral("scaduta"));
        EXPECT_EQ(query.value(4).toInt(), 2);
    }
}

// The mean time of exact answers, and the dates played as runs: the current run
// reaches today or yesterday, practice rounds and other rules' days do not count.
TEST(Registro, SummarisesTimesAndDays)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro registro(cartella.path());
    const QDate d(2027, 3, 10);
    const auto Giocata = [](std::int32_t punti, std::optional<std::int64_t> ms, std::optional<QDate> giorno,
                            TRegole regole = TRegole::sinistra) {
        TTurnoRegistrato partita = Partita(regole, punti, punti == 10 ? 500 : 503, 0);
        partita.millisecondi = ms;
        partita.giorno = giorno;
        return partita;
    };
    const TTurnoRegistrato partite[] = {
        Giocata(10, 20000, d.addDays(-6)),
        Giocata(10, std::nullopt, d.addDays(-5)),  // exact, with no time known
        Giocata(7, 90000, d.addDays(-4)),          // a time, but not exact
        Giocata(10, 30000, d.addDays(-4)),         // practice on a date already played
        Giocata(10, 1000, d.addDays(-3), TRegole::libere),
        Giocata(5, 4000, d.addDays(-2), TRegole::libere),
        Giocata(0, 5000, d.addDays(-1)),
        // Practice under the other rules on a date already played: no day of theirs.
        Giocata(7, 5000, d.addDays(-1), TRegole::libere),
        Giocata(0, 5000, d),
        Giocata(10, 40000, std::nullopt),
    };
    for (const TTurnoRegistrato& partita : partite)
        ASSERT_TRUE(registro.Salva(partita).salvata);

    const struct {
        QDate oggi;
        std::int64_t diFila;
    } oggi[] = {{d, 2}, {d.addDays(1), 2}, {d.addDays(2), 0}, {d.addDays(-2), 0}};
    for (const auto& caso : oggi) {
        SCOPED_TRACE(caso.oggi.toString(Qt::ISODate).toStdString());
        const TRiepilogo sinistra = registro.Riepilogo(TRegole::sinistra, caso.oggi);
        ASSERT_TRUE(sinistra.millisecondiMediEsatte);
        EXPECT_DOUBLE_EQ(*sinistra.millisecondiMediEsatte, 30000.0);
        EXPECT_EQ(sinistra.giorni, 5);
        EXPECT_EQ(sinistra.giorniDiFila, caso.diFila);
        EXPECT_EQ(sinistra.giorniDiFilaMassimo, 3);
    }
    const TRiepilogo libere = registro.Riepilogo(TRegole::libere, d);
    EXPECT_EQ(libere.giorni, 2);
    EXPECT_EQ(libere.giorniDiFila, 0);
    EXPECT_EQ(libere.giorniDiFilaMassimo, 2);
    // The player's days run over both rule sets: 5 and 2 dates that make one run of 7,
    // and a run that reaches a date played under the other rules.
    const struct {
        QDate oggi;
        std::int64_t diFila;
    } tutti[] = {{d, 7}, {d.addDays(1), 7}, {d.addDays(2), 0}, {d.addDays(-2), 5}};
    for (const auto& caso : tutti) {
        SCOPED_TRACE(caso.oggi.toString(Qt::ISODate).toStdString());
        const TQuadro quadro = registro.Quadro(50, caso.oggi);
        EXPECT_EQ(quadro.giorni, 7);
        EXPECT_EQ(quadro.giorniDiFila, caso.diFila);
        EXPECT_EQ(quadro.giorniDiFilaMassimo, 7);
        EXPECT_EQ(quadro.sinistra.giorni, 5);
    }
    EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 7);
    EXPECT_FALSE(TRegistro(QDir(cartella.path()).filePath(QStringLiteral("vuota")))
                     .Riepilogo(TRegole::sinistra)
                     .millisecondiMediEsatte);
}

// How another program can hold the record.
struct TBlocco {
    const char* nome;
    QStringList prendi;
};
const TBlocco blocchi[] = {
    {"an exclusive transaction", {QStringLiteral("BEGIN EXCLUSIVE")}},
    {"a write transaction", {QStringLiteral("BEGIN IMMEDIATE"),
                             QStringLiteral("INSERT INTO partite (quando, regole, secondi, obiettivo,"
                                            " numeri, risposta, punti, distanza_migliore, migliore, codice)"
                                            " VALUES ('', 'sinistra', 0, 1, '', '', 0, 0, '', 'x')")}},
    {"an open read", {QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM partite")}},
};

// A record held by another program, from before opening or from after: a round
// waits without the caller waiting on the lock, and goes in, in the order played,
// once the lock goes.
TEST(Registro, StoresWhatWaitedOnceTheLockGoes)
{
    for (const TBlocco& blocco : blocchi) {
        for (const bool primaDiAprire : {true, false}) {
            SCOPED_TRACE(std::string(blocco.nome) + (primaDiAprire ? ", before opening" : ", after"));
            QTemporaryDir cartella;
            ASSERT_TRUE(cartella.isValid());
            {
                TRegistro registro(cartella.path());
                ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 1, 509, 0)).salvata);
            }
            auto altro = std::make_unique<TConnessioneGrezza>(QDir(cartella.path()).filePath(NomeFile()));
            std::optional<TRegistro> registro;
            if (!primaDiAprire)
                registro.emplace(cartella.path());
            for (const QString& istruzione : blocco.prendi)
                altro->Esegui(istruzione);
            QElapsedTimer cronometro;
            cronometro.start();
            if (primaDiAprire)
                registro.emplace(cartella.path());
            EXPECT_TRUE(registro->Avviso().isEmpty()) << registro->Avviso().toStdString();
            const TSalvataggio primo = registro->Salva(Partita(TRegole::sinistra, 10, 500));
            const TSalvataggio secondo = registro->Salva(Partita(TRegole::sinistra, 7, 503, 3));
            // Nowhere near the seconds a busy timeout of old would take.
            EXPECT_LT(cronometro.elapsed(), 1000);
            EXPECT_FALSE(primo.salvata);
            EXPECT_TRUE(primo.inAttesa);
            EXPECT_TRUE(secondo);
            EXPECT_EQ(registro->InAttesa(), 2u);
            EXPECT_EQ(registro->Problema(), TProblema::occupato);
            EXPECT_FALSE(registro->Riprova());

            altro.reset();
            EXPECT_TRUE(registro->Riprova());
            EXPECT_EQ(registro->InAttesa(), 0u);
            EXPECT_EQ(registro->Problema(), TProblema::nessuno);
            EXPECT_EQ(registro->UltimiPunti(), (std::vector<std::int32_t>{1, 10, 7}));
            EXPECT_TRUE(registro->Salva(Partita(TRegole::sinistra, 0, std::nullopt)).salvata);
            EXPECT_TRUE(QDir(cartella.path()).entryList({QStringLiteral("in-attesa-*")}).isEmpty());
        }
    }
}

// A record busy at opening, or when a round ends, tries again by itself on the event
// loop: nothing is said while the lock holds, and once it goes the round is stored
// and the caller told, once.
TEST(Registro, TriesAgainByItselfOnceFreed)
{
    for (const bool primaDiAprire : {true, false}) {
        SCOPED_TRACE(primaDiAprire ? "busy at opening" : "busy after");
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        TRegistro(cartella.path()).Salva(Partita(TRegole::sinistra, 5, 508, 0));
        auto blocco = std::make_unique<TBloccoRegistro>(cartella.path());
        TRegistro registro(cartella.path());
        EXPECT_EQ(registro.Problema(), TProblema::occupato);
        int avvisi = 0;
        registro.QuandoCambia([&avvisi] { ++avvisi; });
        // A listener that has stopped listening is never told, and the others still are.
        int smesso = 0;
        registro.NonAvvisare(registro.QuandoCambia([&smesso] { ++smesso; }));
        if (!primaDiAprire) {
            EXPECT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)).inAttesa);
        }

        // One try at least, on a record still held.
        Attendi([] { return false; }, 2300);
        EXPECT_EQ(avvisi, 0);
        EXPECT_EQ(registro.InAttesa(), primaDiAprire ? 0u : 1u);

        blocco.reset();
        EXPECT_TRUE(Attendi([&registro] { return registro.Problema() == TProblema::nessuno; }, 10'000));
        EXPECT_EQ(avvisi, 1);
        EXPECT_EQ(smesso, 0);
        EXPECT_EQ(registro.InAttesa(), 0u);
        const std::vector<std::int32_t> punti =
            primaDiAprire ? std::vector<std::int32_t>{5} : std::vector<std::int32_t>{5, 10};
        EXPECT_EQ(registro.UltimiPunti(), punti);
    }
}

// Rounds still waiting when a record closes are in a file beside the database; the
// next record opened there stores them, but never takes those of a record still open.
TEST(Registro, KeepsWaitingRoundsAcrossAClose)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TRegistro aperto(cartella.path());
    auto altro = std::make_unique<TConnessioneGrezza>(QDir(cartella.path()).filePath(NomeFile()));
    altro->Esegui(QStringLiteral("BEGIN EXCLUSIVE"));
    TTurnoRegistrato completa = Partita(TRegole::libere, 10, 500);
    completa.quando = QDateTime(QDate(2026, 12, 13), QTime(9, 0, 1, 250), QTimeZone::utc());
    completa.risposta = QStringLiteral("«100» × 5 = 500");
    completa.valore = 9'007'199'254'740'993;   // 2^53 + 1: not a double
    completa.millisecondi = 23456;
    completa.esito = TFine::arresa;
    completa.punti = 0;
    completa.grandi = 2;
    completa.giorno = QDate(2026, 12, 13);
    TTurnoRegistrato prima = Partita(TRegole::sinistra, 7, 503, 0);
    prima.quando = QDateTime(QDate(2026, 12, 13), QTime(8, 0, 0), QTimeZone::utc());
    {
        TRegistro chiuso(cartella.path());
        EXPECT_TRUE(chiuso.Salva(prima).inAttesa);
        EXPECT_TRUE(chiuso.Salva(completa).inAttesa);
    }
    EXPECT_TRUE(aperto.Salva(Partita(TRegole::sinistra, 9, 501, 0)).inAttesa);
    const QStringList attese = QDir(cartella.path()).entryList({QStringLiteral("in-attesa-*.json")});
    ASSERT_EQ(attese.size(), 2);
    // As if the closed one had been killed: its lock left behind, naming a process gone.
    for (const QString& attesa : attese) {
        const QString blocco = QDir(cartella.path()).filePath(attesa + QStringLiteral(".lock"));
        if (!QFile::exists(blocco))
            Scrivi(blocco, "2147483646\nnumerello\n\n");
    }
    altro.reset();

    {
        TRegistro successivo(cartella.path());
        EXPECT_EQ(successivo.InAttesa(), 0u);
        EXPECT_EQ(successivo.UltimiPunti(), (std::vector<std::int32_t>{7, 0}));
    }
    EXPECT_EQ(aperto.InAttesa(), 1u);
    EXPECT_TRUE(aperto.Riprova());
    EXPECT_EQ(aperto.UltimiPunti(), (std::vector<std::int32_t>{7, 0, 9}));
    EXPECT_TRUE(QDir(cartella.path()).entryList({QStringLiteral("in-attesa-*")}).isEmpty());

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT quando, regole, risposta, valore, millisecondi, esito, grandi, giorno, del_giorno"
        " FROM partite WHERE id = 2")) && query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-12-13T09:00:01Z"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("libere"));
    EXPECT_EQ(query.value(2).toString(), QStringLiteral("«100» × 5 = 500"));
    EXPECT_EQ(query.value(3).toLongLong(), 9'007'199'254'740'993);
    EXPECT_EQ(query.value(4).toLongLong(), 23456);
    EXPECT_EQ(query.value(5).toString(), QStringLiteral("arresa"));
    EXPECT_EQ(query.value(6).toInt(), 2);
    EXPECT_EQ(query.value(7).toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(query.value(8).toInt(), 1);
}

// A file of rounds waiting as earlier versions wrote it, keys and all, is taken over
// by the next record and stored field for field.
TEST(Registro, StoresAnEarlierVersionsWaitingFile)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    Scrivi(QDir(cartella.path()).filePath(QStringLiteral("in-attesa-1.json")),
           R"([{"distanzaMigliore":0,"esito":"arresa","giorno":"2026-12-13","grandi":2,"migliore":"m",)"
           R"("millisecondi":"23456","numeri":[75,2,6,3,8,100],"obiettivo":813,"punti":0,)"
           R"("quando":"2026-12-13T09:00:01.250Z","regole":"libere","risposta":"«x»","secondi":45,)"
           R"("valore":"9007199254740993"},)"
           R"({"distanzaMigliore":543,"migliore":"","numeri":[1,1,2,2,3,3],"obiettivo":999,"punti":0,)"
           R"("quando":"2026-12-13T10:30:00.000Z","regole":"sinistra","risposta":"","secondi":0}])");
    {
        TRegistro registro(cartella.path());
        EXPECT_EQ(registro.InAttesa(), 0u);
    }
    EXPECT_TRUE(QDir(cartella.path()).entryList({QStringLiteral("in-attesa-*")}).isEmpty());

    TConnessioneGrezza grezza(QDir(cartella.path()).filePath(NomeFile()));
    QSqlQuery query = grezza.Query();
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT quando, regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore,"
        " migliore, millisecondi, esito, grandi, giorno, del_giorno FROM partite ORDER BY id")));
    const QStringList attese[] = {
        {"2026-12-13T09:00:01Z", "libere", "45", "813", "75 2 6 3 8 100", "«x»", "9007199254740993", "0", "0",
         "m", "23456", "arresa", "2", "2026-12-13", "1"},
        {"2026-12-13T10:30:00Z", "sinistra", "0", "999", "1 1 2 2 3 3", "", "NULL", "0", "543", "", "NULL",
         "NULL", "NULL", "NULL", "0"},
    };
    for (const QStringList& attesa : attese) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(RigaComeTesto(query, 15), attesa);
    }
    EXPECT_FALSE(query.next());
}

// A record that cannot be written says so at opening, still shows what it holds,
// and keeps the rounds waiting. Root writes through file modes, so those cases run
// only for another user; a read-only opening stands for them everywhere.
TEST(Registro, SaysAtOnceThatItCannotWrite)
{
    const struct {
        const char* nome;
        bool radiceNo;   // meaningless for root
        QFileDevice::Permissions file;
        QFileDevice::Permissions cartella;
        TRegistro::TModo modo;
    } casi[] = {
        {"opened read-only", false, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner, TRegistro::TModo::solaLettura},
        {"a read-only file", true, QFileDevice::ReadOwner,
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner, TRegistro::TModo::scrittura},
        {"a read-only folder", true, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
         QFileDevice::ReadOwner | QFileDevice::ExeOwner, TRegistro::TModo::scrittura},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (caso.radiceNo && geteuid() == 0)
            continue;
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString cartella = QDir(tmp.path()).filePath(QStringLiteral("registro"));
        {
            TRegistro registro(cartella);
            ASSERT_TRUE(registro.Salva(Partita(TRegole::sinistra, 10, 500)).salvata);
        }
        const QString percorso = QDir(cartella).filePath(NomeFile());
        const QByteArray prima = Leggi(percorso);
        QFile::setPermissions(percorso, caso.file);
        QFile::setPermissions(cartella, caso.cartella);

        {
            TRegistro registro(cartella, caso.modo);
            EXPECT_FALSE(registro.Attivo());
            EXPECT_EQ(registro.Problema(), TProblema::solaLettura);
            EXPECT_TRUE(registro.Avviso().contains(QStringLiteral("sola lettura")))
                << registro.Avviso().toStdString();
            EXPECT_EQ(registro.Riepilogo(TRegole::sinistra).partite, 1);
            EXPECT_FALSE(registro.Salva(Partita(TRegole::sinistra, 7, 503, 3)).salvata);
            EXPECT_EQ(registro.InAttesa(), 1u);
            EXPECT_EQ(registro.Quadro(50).problema, TProblema::nessuno);
        }
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(Leggi(percorso), prima);
        QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// A round the table refuses leaves no transaction open: the record, and another
// program, can go on writing; the refused round waits, and goes in once it may.
TEST(Registro, RollsBackARefusedRound)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = QDir(cartella.path()).filePath(NomeFile());
    TRegistro registro(cartella.path());
    ASSERT_TRUE(registro.Attivo());
    {
        // A round that waited on a lock goes in with the next save.
        TBloccoRegistro blocco(cartella.path());
        EXPECT_TRUE(registro.Salva(Partita(TRegole::sinistra, 5, 508, 2)).inAttesa);
    }
    TConnessioneGrezza altro(percorso);
    altro.Esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON partite WHEN NEW.obiettivo = 666"
                                " BEGIN SELECT RAISE(ABORT, 'no'); END"));

    TTurnoRegistrato rifiutata = Partita(TRegole::sinistra, 10, 666);
    rifiutata.obiettivo = 666;
    // The one before it stored is no reason to call this one stored.
    const TSalvataggio salvataggio = registro.Salva(rifiutata);
    EXPECT_FALSE(salvataggio.salvata);
    EXPECT_TRUE(salvataggio.inAttesa);
    EXPECT_EQ(registro.Problema(), TProblema::rifiutata);
    altro.Esegui(QStringLiteral("BEGIN IMMEDIATE"));
    altro.Esegui(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(registro.Salva(Partita(TRegole::sinistra, 7, 503, 3)).salvata);
    EXPECT_EQ(registro.InAttesa(), 1u);

    altro.Esegui(QStringLiteral("DROP TRIGGER rifiuta"));
    EXPECT_TRUE(registro.Riprova());
    EXPECT_EQ(registro.UltimiPunti(), (std::vector<std::int32_t>{5, 7, 10}));
}

// A record of a newer version is told as newer, even where it cannot be set aside. As
// a user that file modes hold: root runs it as nobody.
TEST(Registro, SaysANewerRecordIsNewer)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString cartella = QDir(tmp.path()).filePath(QStringLiteral("registro"));
    {
        TRegistro registro(cartella);
        ASSERT_TRUE(registro.Attivo());
    }
    {
        TConnessioneGrezza altro(QDir(cartella).filePath(NomeFile()));
        altro.Esegui(QStringLiteral("PRAGMA user_version = 7"));
    }
    const uid_t nessuno = 65534;
    if (::geteuid() == 0) {
        for (const QString& percorso : {tmp.path(), cartella, QDir(cartella).filePath(NomeFile())})
            ASSERT_EQ(::chown(percorso.toLocal8Bit().constData(), nessuno, nessuno), 0);
    }
    QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Each check a bit of the child's exit code, since the child's failures do not reach gtest.
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        if (::geteuid() == 0 && (::setgid(nessuno) != 0 || ::setuid(nessuno) != 0))
            ::_exit(255);
        const TRegistro registro(cartella);
        int esito = registro.Problema() == TProblema::recente ? 0 : 1;
        esito |= registro.Avviso().contains(QStringLiteral("versione più recente")) ? 0 : 2;
        esito |= registro.Avviso().contains(QStringLiteral("non è stato possibile metterlo da parte")) ? 0 : 4;
        ::_exit(esito);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    // Left where it was, untouched.
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("*.illeggibile-*")}), QStringList{});
}

} // namespace
