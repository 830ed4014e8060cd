#include "Registro.h"

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "Giudizio.h"

namespace {

// The schema this program writes; PRAGMA user_version holds it.
constexpr int versioneSchema = 1;

// SQLite's primary result codes that say the file itself is unusable.
constexpr int sqliteErrore = 1;     // SQL error: a table or column missing or in the way
constexpr int sqliteCorrotto = 11;
constexpr int sqliteNonDatabase = 26;

int CodiceSqlite(const QSqlError& errore)
{
    // Extended codes carry the primary one in their low byte.
    return errore.nativeErrorCode().toInt() & 0xff;
}

bool FileIllegibile(const QSqlError& errore)
{
    const int codice = CodiceSqlite(errore);
    return codice == sqliteCorrotto || codice == sqliteNonDatabase;
}

// Takes the schema from version da to da + 1, inside the caller's transaction.
bool MigraDa(QSqlQuery& query, int da)
{
    switch (da) {
    case 0:
        // id keeps the order of play, which the runs of exact answers follow.
        return query.exec(QStringLiteral(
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
            " migliore TEXT NOT NULL)"));
    default:
        return false;
    }
}

QString TestoRegole(TRegole regole)
{
    const std::string_view nome = NomeRegole(regole);
    return QString::fromLatin1(nome.data(), static_cast<qsizetype>(nome.size()));
}

QString TestoNumeri(const std::array<std::int32_t, 6>& numeri)
{
    QStringList parti;
    for (const std::int32_t numero : numeri)
        parti << QString::number(numero);
    return parti.join(QLatin1Char(' '));
}

// The companions SQLite may keep beside the database; they travel with it.
constexpr std::array<QLatin1StringView, 3> compagni{
    QLatin1StringView("-journal"), QLatin1StringView("-wal"), QLatin1StringView("-shm")};

} // namespace

TRegistro::TRegistro(const QString& cartella)
    : percorso_(QDir(cartella).filePath(QStringLiteral("risultati.sqlite")))
    , connessione_(QStringLiteral("numerello-registro-")
                   + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const QString nonSalvati = QStringLiteral("I risultati non verranno salvati.");
    if (!QDir().mkpath(cartella)) {
        avviso_ = QStringLiteral("Impossibile creare la cartella «%1». %2")
                      .arg(QDir::toNativeSeparators(cartella), nonSalvati);
        return;
    }

    TApertura apertura = Apri();
    if (apertura == TApertura::illeggibile || apertura == TApertura::recente) {
        Chiudi();
        const QString daParte = MettiDaParte();
        if (daParte.isEmpty()) {
            avviso_ = QStringLiteral("Il registro dei risultati «%1» non è leggibile e non è "
                                     "stato possibile metterlo da parte. %2")
                          .arg(QDir::toNativeSeparators(percorso_), nonSalvati);
            return;
        }
        const QString motivo = apertura == TApertura::recente
            ? QStringLiteral("è stato scritto da una versione più recente di Numerello")
            : QStringLiteral("è danneggiato o non è un database");
        avviso_ = QStringLiteral("Il registro dei risultati %1: è stato messo da parte come "
                                 "«%2» e ne è stato iniziato uno nuovo.")
                      .arg(motivo, QDir::toNativeSeparators(daParte));
        apertura = Apri();
    }

    if (apertura != TApertura::buona) {
        Chiudi();
        const QString inaccessibile =
            QStringLiteral("Impossibile aprire o creare il registro dei risultati «%1». %2")
                .arg(QDir::toNativeSeparators(percorso_), nonSalvati);
        avviso_ = avviso_.isEmpty() ? inaccessibile : avviso_ + QLatin1Char(' ') + inaccessibile;
        return;
    }
    attivo_ = true;
}

TRegistro::~TRegistro()
{
    Chiudi();
}

bool TRegistro::Attivo() const
{
    return attivo_;
}

const QString& TRegistro::Avviso() const
{
    return avviso_;
}

TRegistro::TApertura TRegistro::Apri()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione_);
    if (!db.isValid())
        return TApertura::inaccessibile;   // no SQLite driver for Qt
    db.setDatabaseName(percorso_);
    // A second trainer writing at the same moment holds the lock for milliseconds;
    // wait for it rather than fail.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return TApertura::inaccessibile;

    QSqlQuery query(db);
    // The default rollback journal: two processes take turns through the write lock,
    // and no shared-memory file is needed, so a home folder on a network share works.
    // FULL makes each commit durable before Salva returns.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return FileIllegibile(query.lastError()) ? TApertura::illeggibile
                                                 : TApertura::inaccessibile;

    // SQLite opens any file lazily; only reading it tells a database from garbage.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return FileIllegibile(query.lastError()) ? TApertura::illeggibile
                                                 : TApertura::inaccessibile;
    if (query.value(0).toString() != QLatin1String("ok"))
        return TApertura::illeggibile;

    // IMMEDIATE: the version is read and raised under the write lock, so two
    // trainers opening a new file at once do not both create the table. It also
    // proves the file writable.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return FileIllegibile(query.lastError()) ? TApertura::illeggibile
                                                 : TApertura::inaccessibile;
    const auto annulla = [&query](TApertura esito) {
        query.exec(QStringLiteral("ROLLBACK"));
        return esito;
    };
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return annulla(TApertura::illeggibile);
    const int versione = query.value(0).toInt();
    if (versione > versioneSchema)
        return annulla(TApertura::recente);
    for (int da = versione; da < versioneSchema; ++da) {
        if (!MigraDa(query, da)) {
            // A table of another program in the way is an unusable file; a full disk
            // or a read-only file is not the file's fault.
            const int codice = CodiceSqlite(query.lastError());
            return annulla(codice == sqliteErrore || FileIllegibile(query.lastError())
                               ? TApertura::illeggibile
                               : TApertura::inaccessibile);
        }
    }
    if (versione != versioneSchema
        && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(versioneSchema)))
        return annulla(TApertura::inaccessibile);
    // The columns this program reads and writes, whatever the file claims to be.
    if (!query.exec(QStringLiteral("SELECT quando, regole, secondi, obiettivo, numeri, risposta,"
                                   " valore, punti, distanza_migliore, migliore"
                                   " FROM partite LIMIT 0")))
        return annulla(TApertura::illeggibile);
    if (!query.exec(QStringLiteral("COMMIT")))
        return annulla(TApertura::inaccessibile);
    return TApertura::buona;
}

void TRegistro::Chiudi()
{
    if (!QSqlDatabase::contains(connessione_))
        return;
    QSqlDatabase::database(connessione_, false).close();
    QSqlDatabase::removeDatabase(connessione_);
}

QString TRegistro::MettiDaParte() const
{
    const QString base = percorso_ + QStringLiteral(".illeggibile-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int prova = 1; prova <= 1000; ++prova) {
        const QString nome = prova == 1 ? base : base + QStringLiteral("-%1").arg(prova);
        const bool occupato = QFileInfo::exists(nome)
            || std::any_of(compagni.begin(), compagni.end(), [&nome](QLatin1StringView c) {
                   return QFileInfo::exists(nome + c);
               });
        if (occupato)
            continue;
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(percorso_, nome))
            return {};
        // A journal left by a crash belongs to the old file: it must not be rolled
        // into the new one, and may be needed to recover the old.
        for (const QLatin1StringView compagno : compagni) {
            if (QFileInfo::exists(percorso_ + compagno))
                QFile::rename(percorso_ + compagno, nome + compagno);
        }
        return nome;
    }
    return {};
}

bool TRegistro::Salva(const TPartitaGiocata& partita)
{
    if (!attivo_)
        return false;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    // The write lock is taken at once, waiting out another trainer's commit.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;

    const QDateTime quando =
        partita.quando.isValid() ? partita.quando : QDateTime::currentDateTimeUtc();
    query.prepare(QStringLiteral(
        "INSERT INTO partite (quando, regole, secondi, obiettivo, numeri, risposta, valore,"
        " punti, distanza_migliore, migliore) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(quando.toUTC().toString(Qt::ISODate));
    query.addBindValue(TestoRegole(partita.regole));
    query.addBindValue(partita.secondi);
    query.addBindValue(partita.obiettivo);
    query.addBindValue(TestoNumeri(partita.numeri));
    // Not null: an empty text is the answer never given.
    query.addBindValue(partita.risposta.isNull() ? QStringLiteral("") : partita.risposta);
    query.addBindValue(partita.valore ? QVariant(qlonglong{*partita.valore})
                                      : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(partita.punti);
    query.addBindValue(partita.distanzaMigliore);
    query.addBindValue(partita.migliore.isNull() ? QStringLiteral("") : partita.migliore);

    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

TRiepilogo TRegistro::Riepilogo(TRegole regole) const
{
    TRiepilogo riepilogo;
    if (!attivo_)
        return riepilogo;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT punti, valore, obiettivo, distanza_migliore"
                                 " FROM partite WHERE regole = ? ORDER BY id"));
    query.addBindValue(TestoRegole(regole));
    if (!query.exec())
        return riepilogo;

    std::int64_t esatte = 0;
    while (query.next()) {
        const std::int32_t punti = query.value(0).toInt();
        ++riepilogo.partite;
        riepilogo.puntiTotali += punti;
        if (punti == 10) {
            ++esatte;
            ++riepilogo.serieAttuale;
            riepilogo.serieMassima = std::max(riepilogo.serieMassima, riepilogo.serieAttuale);
        } else {
            riepilogo.serieAttuale = 0;
        }
        const auto valore = query.isNull(1) ? std::nullopt : std::optional(query.value(1).toLongLong());
        if (Giudica(query.value(2).toInt(), valore, query.value(3).toLongLong()).comeMigliore)
            ++riepilogo.comeMigliore;
    }
    if (riepilogo.partite > 0) {
        riepilogo.puntiMedi =
            static_cast<double>(riepilogo.puntiTotali) / static_cast<double>(riepilogo.partite);
        riepilogo.quotaEsatte =
            static_cast<double>(esatte) / static_cast<double>(riepilogo.partite);
    }
    return riepilogo;
}

std::vector<std::int32_t> TRegistro::UltimiPunti(std::int32_t quanti) const
{
    std::vector<std::int32_t> punti;
    if (!attivo_ || quanti <= 0)
        return punti;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                 " ORDER BY id DESC LIMIT ?) ORDER BY id"));
    query.addBindValue(quanti);
    if (!query.exec())
        return punti;
    while (query.next())
        punti.push_back(query.value(0).toInt());
    return punti;
}
