#include "DatabaseRegistro.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include "SchemaRegistro.h"

namespace {

// How long one statement waits for another program's lock, in milliseconds. A save
// takes the lock and commits, so it waits at most twice this on the window's thread;
// a second trainer's commit holds the lock for a few milliseconds.
constexpr int attesaMassima = 40;

// The companions SQLite may keep beside the database; they travel with it.
constexpr std::array<QLatin1StringView, 3> compagni{
    QLatin1StringView("-journal"), QLatin1StringView("-wal"), QLatin1StringView("-shm")};

} // namespace

TDatabaseRegistro::TDatabaseRegistro(QString percorso, bool solaLettura)
    : percorso_(std::move(percorso))
    , connessione_(QStringLiteral("numerello-registro-")
                   + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , solaLettura_(solaLettura)
{
}

TDatabaseRegistro::~TDatabaseRegistro()
{
    Chiudi();
}

const QString& TDatabaseRegistro::Percorso() const
{
    return percorso_;
}

const QString& TDatabaseRegistro::Connessione() const
{
    return connessione_;
}

bool TDatabaseRegistro::Leggibile() const
{
    return leggibile_;
}

bool TDatabaseRegistro::Attivo() const
{
    return attivo_;
}

bool TDatabaseRegistro::Estraneo() const
{
    return estraneo_;
}

TProblema TDatabaseRegistro::Apri()
{
    estraneo_ = false;
    leggibile_ = false;
    attivo_ = false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione_);
    if (!db.isValid())
        return TProblema::inaccessibile;   // no SQLite driver for Qt
    db.setDatabaseName(percorso_);
    // Another program's lock is waited out only briefly: the round waits instead.
    QString opzioni = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attesaMassima);
    if (solaLettura_)
        opzioni += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(opzioni);
    if (!db.open())
        return TProblema::inaccessibile;
    const TProblema esame = Esamina();
    return esame == TProblema::nessuno ? Prepara() : esame;
}

// Reads the file without writing to it: whether it is this program's record and of
// which version. Anything else is left exactly as it was found, to be set aside.
TProblema TDatabaseRegistro::Esamina()
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    // The default rollback journal: two processes take turns through the write lock,
    // and no shared-memory file is needed, so a home folder on a network share works.
    // FULL makes each commit durable before Salva returns.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return Classifica(query.lastError());

    // One read transaction: the version and the tables are seen at one moment, so a
    // file that another trainer is creating right now reads as empty or as made, never
    // as a table without its version, which would be set aside as another program's.
    if (!query.exec(QStringLiteral("BEGIN")))
        return Classifica(query.lastError());
    const TProblema esame = EsaminaInTransazione(query);
    query.finish();
    query.exec(QStringLiteral("ROLLBACK"));
    return esame;
}

TProblema TDatabaseRegistro::EsaminaInTransazione(QSqlQuery& query)
{
    // SQLite opens any file lazily; only reading it tells a database from garbage.
    // The version comes first, so that a newer record is told as such even where it
    // cannot be written.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Classifica(query.lastError());
    const int versione = query.value(0).toInt();
    if (versione > versioneSchema)
        return TProblema::recente;
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return Classifica(query.lastError());
    if (query.value(0).toString() != QLatin1String("ok"))
        return TProblema::illeggibile;

    const TProblema esame = EsaminaSchema(query, versione, estraneo_);
    if (esame != TProblema::nessuno)
        return esame;
    leggibile_ = versione == versioneSchema;
    return TProblema::nessuno;
}

// Migrates under the write lock and proves the record writable, now rather than
// after a round.
TProblema TDatabaseRegistro::Prepara()
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    // IMMEDIATE: the version is read and raised under the write lock, so two
    // trainers opening a new file at once do not both create the table.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Classifica(query.lastError());
    const auto annulla = [&query](TProblema esito) {
        query.exec(QStringLiteral("ROLLBACK"));
        return esito;
    };
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return annulla(Classifica(query.lastError()));
    const int versione = query.value(0).toInt();
    if (versione > versioneSchema)
        return annulla(TProblema::recente);
    for (int da = versione; da < versioneSchema; ++da) {
        if (!MigraDa(query, connessione_, da))
            return annulla(Classifica(query.lastError()));
    }
    // Writing the version, even unchanged, opens the journal: a read-only file, or a
    // folder where no journal can be made, fails here. Taking the lock alone would not.
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(versioneSchema)))
        return annulla(Classifica(query.lastError()));
    if (!query.exec(versione == versioneSchema ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT")))
        return annulla(Classifica(query.lastError()));
    leggibile_ = true;
    attivo_ = true;
    return TProblema::nessuno;
}

void TDatabaseRegistro::Chiudi()
{
    leggibile_ = false;
    attivo_ = false;
    if (!QSqlDatabase::contains(connessione_))
        return;
    QSqlDatabase::database(connessione_, false).close();
    QSqlDatabase::removeDatabase(connessione_);
}

QString TDatabaseRegistro::MettiDaParte() const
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
        // What is left beside the file belongs to it and must not meet the new
        // record, so it goes along. Little is left by now: SQLite deletes a garbage
        // -journal at the first read, and takes a -wal as the file's log, deleting it
        // and its -shm when the connection closes. A lone -shm stays, and moves.
        for (const QLatin1StringView compagno : compagni) {
            if (QFileInfo::exists(percorso_ + compagno))
                QFile::rename(percorso_ + compagno, nome + compagno);
        }
        return nome;
    }
    return {};
}
