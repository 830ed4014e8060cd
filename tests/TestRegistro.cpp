#include <thread>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include "Registro.h"

namespace {

QString NomeFile() { return QStringLiteral("risultati.sqlite"); }

QByteArray Leggi(const QString& percorso)
{
    QFile file(percorso);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return file.readAll();
}

void Scrivi(const QString& percorso, const QByteArray& contenuto)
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

private:
    QString nome_;
};

TPartitaGiocata Partita(TRegole regole, std::int32_t punti, std::optional<std::int64_t> valore,
                        std::int32_t distanzaMigliore = 0)
{
    TPartitaGiocata partita;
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

// A round comes back exactly as stored, through a second record and through SQL
// read by hand; what the player typed is kept verbatim, quotes and all.
TEST(Registro, StoresARoundAndReadsItBack)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    TPartitaGiocata risposta;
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
    TPartitaGiocata nessuna;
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
    EXPECT_EQ(query.value(0).toInt(), 2);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT quando, regole, secondi, obiettivo, numeri, risposta, valore, punti,"
        " distanza_migliore, migliore FROM partite ORDER BY id")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-12-13T01:23:45Z"));
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("libere"));
    EXPECT_EQ(query.value(2).toInt(), 45);
    EXPECT_EQ(query.value(3).toInt(), 813);
    EXPECT_EQ(query.value(4).toString(), QStringLiteral("75 2 6 3 8 100"));
    EXPECT_EQ(query.value(5).toString(), risposta.risposta);
    EXPECT_EQ(query.value(6).toLongLong(), 813);
    EXPECT_EQ(query.value(7).toInt(), 10);
    EXPECT_EQ(query.value(8).toInt(), 0);
    EXPECT_EQ(query.value(9).toString(), risposta.migliore);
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
    EXPECT_EQ(query.value(9).toString(), nessuna.migliore);
    EXPECT_FALSE(query.next());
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
    {"a newer schema", [](const QByteArray& buono) {
         QByteArray recente = buono;
         // user_version lives at offset 60 of the header, big-endian.
         recente[63] = 3;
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
    const TPartitaGiocata partite[] = {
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
    for (const TPartitaGiocata& partita : partite)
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

} // namespace
