/*
 * Stores a finished match in the SQLite record and reads the latest matches back for the results
 * view. ScriviSfida opens a write transaction and hands the match to TScritturaSfida. That class
 * first finds or creates the match's row in sfide, clearing any answers and standing stored under
 * it before. It then inserts the answer rows and the standing rows in batched statements, and any
 * failure rolls the whole write back. LeggiSfide reads the newest matches, with a count of rounds
 * played, and then their standings inside one read transaction, joining the two through a map from
 * row id to list position.
 */
#include "SfideRegistro.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "ColonneRegistro.h"
#include "TabelleAccanto.h"
#include "DataCivile.h"
#include "Registro.h"
#include "RisultatoSfida.h"
#include "SchemaRegistro.h"

namespace {

// Few enough that the values of a statement stay far below SQLite's limit on them.
constexpr std::size_t righePerIstruzione = 50;

// An absent number becomes a typed SQL NULL rather than 0, so valore and distanza keep "none"
// apart from zero.
QVariant Intero(const std::optional<std::int64_t>& numero)
{
    return numero ? QVariant(qlonglong{*numero}) : Nullo(QMetaType::LongLong);
}

// The inverse: NULL reads back as nullopt, and any other value as its integer.
std::optional<std::int64_t> Intero(const QVariant& valore)
{
    return valore.isNull() ? std::nullopt : std::optional<std::int64_t>(valore.toLongLong());
}

// This text is also the key Riga looks a match up by, so the same instant must always give exactly
// the same string.
QString TestoInizio(std::chrono::sys_time<std::chrono::milliseconds> inizio)
{
    // Always the same form, ending in Z: the text orders the matches by time.
    return QDateTime::fromMSecsSinceEpoch(inizio.time_since_epoch().count()).toUTC().toString(Qt::ISODateWithMs);
}

// The statements of one store, prepared once, each failing into errore.
class TScritturaSfida {
public:
    // The connection is fetched by name without opening it, so it must already be open on the
    // calling thread.
    explicit TScritturaSfida(const QString& connessione)
        : db_(QSqlDatabase::database(connessione, false))
    {
    }

    // Inside the open transaction; false with errore set when a statement fails.
    bool Scrivi(const TRisultatoSfida& sfida)
    {
        // The match row comes first because every answer and standing row carries its id; on
        // failure errore_ is already set.
        const std::optional<qlonglong> id = Riga(sfida);
        if (!id)
            return false;
        std::vector<QVariantMap> risposte;
        for (const TTurnoSfida& turno : sfida.turni) {
            for (std::size_t posto = 0; posto < turno.risposte.size(); ++posto) {
                // RigaRisposta's keys and the ones merged here do not overlap, so nothing is
                // overwritten; posto counts from 1, so the first answer of a round has posto 1, as
                // the column's CHECK requires.
                QVariantMap riga = RigaRisposta(turno.risposte[posto]);
                riga.insert(QVariantMap{{QStringLiteral("sfida"), *id},
                             {QStringLiteral("turno"), turno.numero},
                             {QStringLiteral("posto"), qlonglong(posto + 1)},
                             {QStringLiteral("obiettivo"), turno.gioco.obiettivo},
                             {QStringLiteral("numeri"), TestoNumeri(turno.gioco.numeri)},
                             {QStringLiteral("migliore"), QString::fromStdString(turno.migliore.operazione)}});
                risposte.push_back(std::move(riga));
            }
        }
        std::vector<QVariantMap> posti;
        for (std::size_t i = 0; i < sfida.classifica.size(); ++i) {
            const TPostoClassifica& p = sfida.classifica[i];
            // ordine is the place in the list and stays unique for the key (sfida, ordine), while
            // posizione repeats for tied players: two players tied for first have ordine 1 and 2,
            // and posizione 1 and 1.
            posti.push_back({{QStringLiteral("sfida"), *id},
                             {QStringLiteral("ordine"), qlonglong(i + 1)},
                             {QStringLiteral("posizione"), p.posizione},
                             {QStringLiteral("nome"), QString::fromStdString(p.nome)},
                             {QStringLiteral("punti"), p.punti},
                             {QStringLiteral("millisecondi"), qlonglong{p.millisecondi}}});
        }
        // Answers are written before the standing, and && stops at the first failure so the caller
        // can roll back.
        return Inserisci(TabellaSfida(TTabellaSfida::risposte), risposte)
            && Inserisci(TabellaSfida(TTabellaSfida::posti), posti);
    }

    // Valid only after a failure; ScriviSfida uses that to tell a write error from a commit error.
    const QSqlError& errore() const { return errore_; }

private:
    // Rows of tabella, each naming the same columns, many to a statement: one statement
    // a row would cost more than the commit for a full room's twenty rounds.
    bool Inserisci(const TTabellaRegistro& tabella, const std::vector<QVariantMap>& righe)
    {
        // With no rows there is nothing to write, and this also avoids building an INSERT with no
        // value tuples.
        if (righe.empty())
            return true;
        // The column list comes from the first row; every later row must bind the same number of
        // values, in this order.
        const std::optional<QStringList> nomi = ColonneDi(tabella, righe.front());
        if (!nomi)
            return Rifiuta(QStringLiteral("a column %1 lacks").arg(QLatin1String(tabella.nome)));
        QSqlQuery query(db_);
        // Counts the tuples in the prepared statement, so it is prepared again only when a chunk's
        // size changes. For 120 rows the chunks are 50, 50 and 20: one statement serves the first
        // two chunks, and a new one is prepared for the last 20.
        qsizetype preparate = 0;
        for (std::size_t prima = 0; prima < righe.size(); prima += righePerIstruzione) {
            const std::size_t fine = std::min(righe.size(), prima + righePerIstruzione);
            const auto quante = static_cast<qsizetype>(fine - prima);
            if (quante != preparate) {
                // For three columns this is "(?, ?, ?)", repeated quante times after VALUES.
                const QString riga = QLatin1Char('(')
                    + QStringList(nomi->size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
                query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                  .arg(QLatin1String(tabella.nome), nomi->join(QStringLiteral(", ")),
                                       QStringList(quante, riga).join(QStringLiteral(", "))));
                preparate = quante;
            }
            for (std::size_t r = prima; r < fine; ++r) {
                // A row with a different column count refuses the whole write rather than binding
                // misplaced values.
                if (righe[r].size() != nomi->size())
                    return Rifiuta(QStringLiteral("rows of %1 naming other columns").arg(QLatin1String(tabella.nome)));
                for (const QString& nome : *nomi)
                    query.addBindValue(righe[r].value(nome));
            }
            if (!Esegui(query))
                return false;
            // SQLite reports the rowid of the last row inserted; for the single sfide row that
            // Riga inserts, this is the new match's id.
            ultimoId_ = query.lastInsertId().toLongLong();
        }
        return true;
    }

    // A row this program made wrong: never half stored.
    bool Rifiuta(const QString& perche)
    {
        // A StatementError makes errore() valid, so ScriviSfida classifies this message and not
        // the transaction's empty error.
        errore_ = QSqlError(QStringLiteral("numerello"), perche, QSqlError::StatementError);
        return false;
    }

    // Copies the failing statement's error into errore_, the one place callers read it from.
    bool Esegui(QSqlQuery& query)
    {
        if (query.exec())
            return true;
        errore_ = query.lastError();
        return false;
    }

    // The match's row, emptied of its rounds and standing when stored before; its id.
    std::optional<qlonglong> Riga(const TRisultatoSfida& sfida)
    {
        const QString codice = QString::fromStdString(sfida.codice);
        QSqlQuery cerca(db_);
        // With a known start the match is looked up by code and start, the table's unique pair.
        // Without one, the newest row with that code stands for it.
        if (sfida.inizio) {
            cerca.prepare(QStringLiteral("SELECT id, inizio FROM sfide WHERE codice = ? AND inizio = ?"));
            cerca.addBindValue(codice);
            cerca.addBindValue(TestoInizio(*sfida.inizio));
        } else {
            cerca.prepare(QStringLiteral("SELECT id, inizio FROM sfide WHERE codice = ? ORDER BY id DESC LIMIT 1"));
            cerca.addBindValue(codice);
        }
        if (!Esegui(cerca))
            return std::nullopt;
        std::optional<qlonglong> id;
        // A stored row's start is kept. Without a known start and without a row, the current UTC
        // time is used, in the same form TestoInizio writes.
        QString inizio = sfida.inizio ? TestoInizio(*sfida.inizio) : QString();
        if (cerca.next()) {
            id = cerca.value(0).toLongLong();
            inizio = cerca.value(1).toString();
        } else if (cerca.lastError().isValid()) {
            errore_ = cerca.lastError();
            return std::nullopt;
        }
        // Releases the SELECT before the same connection deletes and writes.
        cerca.finish();
        if (inizio.isEmpty())
            inizio = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);

        const TImpostazioniSfida& impostazioni = sfida.impostazioni;
        // For a match on the game of the day the rounds and large numbers set are not its own.
        const QVariant turni = impostazioni.delGiorno ? 1 : impostazioni.turni;
        const QVariant grandi = impostazioni.grandi && !impostazioni.delGiorno ? QVariant(*impostazioni.grandi)
                                                                                : Nullo(QMetaType::Int);
        // Without a date the column is left NULL.
        const QVariant giorno = sfida.giorno ? QVariant(TestoGiorno(DataQt(*sfida.giorno))) : Nullo(QMetaType::QString);
        QVariantMap impostate{{QStringLiteral("regole"), TestoRegole(impostazioni.regole)},
                              {QStringLiteral("secondi"), impostazioni.secondi},
                              {QStringLiteral("grandi"), grandi},
                              {QStringLiteral("turni"), turni},
                              {QStringLiteral("del_giorno"), impostazioni.delGiorno ? 1 : 0},
                              {QStringLiteral("giorno"), giorno},
                              {QStringLiteral("completa"), sfida.completa ? 1 : 0}};
        const TTabellaRegistro& sfide = TabellaSfida(TTabellaSfida::sfide);
        QSqlQuery scrivi(db_);
        // A match stored before is replaced rather than duplicated: its old answers and standing
        // are deleted here, and Scrivi inserts them again. Only the settings are updated, while
        // codice and inizio stay as stored.
        if (id) {
            for (const TTabellaSfida righe : {TTabellaSfida::risposte, TTabellaSfida::posti}) {
                scrivi.prepare(QStringLiteral("DELETE FROM %1 WHERE sfida = ?")
                                   .arg(QLatin1String(TabellaSfida(righe).nome)));
                scrivi.addBindValue(*id);
                if (!Esegui(scrivi))
                    return std::nullopt;
            }
            // Every key of impostate is a column of sfide, so this fails only if the table's
            // declaration lacks one.
            const std::optional<QStringList> nomi = ColonneDi(sfide, impostate);
            if (!nomi) {
                Rifiuta(QStringLiteral("a column sfide lacks"));
                return std::nullopt;
            }
            QStringList assegna;
            for (const QString& nome : *nomi)
                assegna << nome + QStringLiteral(" = ?");
            scrivi.prepare(QStringLiteral("UPDATE sfide SET %1 WHERE id = ?").arg(assegna.join(QStringLiteral(", "))));
            for (const QString& nome : *nomi)
                scrivi.addBindValue(impostate.value(nome));
            scrivi.addBindValue(*id);
            return Esegui(scrivi) ? id : std::nullopt;
        }
        // A new row also needs the pair that identifies it; this pair is unique in the table.
        impostate.insert(QStringLiteral("codice"), codice);
        impostate.insert(QStringLiteral("inizio"), inizio);
        // Inserisci stores one row here, so ultimoId_ is that row's id.
        if (!Inserisci(sfide, {impostate}))
            return std::nullopt;
        return ultimoId_;
    }

    QSqlDatabase db_;
    QSqlError errore_;
    qlonglong ultimoId_ = 0;   // of the last row Inserisci stored
};

// Through a connection proved writable on this thread: nessuno when stored.
TProblema ScriviSfida(const QString& connessione, const TRisultatoSfida& sfida)
{
    // IMMEDIATE takes the write lock at once, so a record held by another writer fails here,
    // before any row is touched.
    QSqlQuery transazione(QSqlDatabase::database(connessione, false));
    if (!transazione.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Classifica(transazione.lastError());
    TScritturaSfida scrittura(connessione);
    // COMMIT runs only after every write has succeeded.
    if (scrittura.Scrivi(sfida) && transazione.exec(QStringLiteral("COMMIT")))
        return TProblema::nessuno;
    // A failed write leaves its own error in scrittura; otherwise the COMMIT failed, and its error
    // is on transazione.
    const TProblema problema = Classifica(scrittura.errore().isValid() ? scrittura.errore() : transazione.lastError());
    // Never left open: it would hold the lock against every other trainer.
    transazione.exec(QStringLiteral("ROLLBACK"));
    return problema;
}

// Through a connection checked as this program's record, in one read transaction so
// that the matches and their standings are seen at one moment.
TElencoSfide LeggiSfide(const QString& connessione, std::int32_t quante)
{
    TElencoSfide elenco;
    // Asking for zero or fewer matches returns an empty list with no problem, without touching the
    // file.
    if (quante <= 0)
        return elenco;
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // On any failure it records the classified problem and drops what was read, so a half list is
    // never returned. It then ends the transaction, and the error is read before finish() and
    // ROLLBACK replace it.
    const auto fallita = [&elenco, &query] {
        elenco.problema = Classifica(query.lastError());
        elenco.sfide.clear();
        query.finish();
        query.exec(QStringLiteral("ROLLBACK"));
        return elenco;
    };
    // A plain BEGIN is enough: both SELECTs then read one snapshot, so the standings belong to
    // exactly the matches listed.
    if (!query.exec(QStringLiteral("BEGIN")))
        return fallita();
    const TTabellaRegistro& sfide = TabellaSfida(TTabellaSfida::sfide);
    const TTabellaRegistro& posti = TabellaSfida(TTabellaSfida::posti);
    // The same subquery and the same bound quante select the matches in both queries. Ordering
    // falls back on id when two starts are equal.
    const QString ultime = QStringLiteral("SELECT * FROM sfide ORDER BY inizio DESC, id DESC LIMIT ?");
    // giocati counts the distinct round numbers among the stored answers: rounds 1, 2 and 3, each
    // with four answers, give 3, and a round with no stored answer does not count.
    query.prepare(QStringLiteral("SELECT s.*, (SELECT count(DISTINCT turno) FROM risposte_sfida WHERE sfida = s.id)"
                                 " AS giocati FROM (%1) AS s ORDER BY s.inizio DESC, s.id DESC").arg(ultime));
    query.addBindValue(quante);
    if (!query.exec())
        return fallita();
    std::map<qlonglong, std::size_t> indici;
    while (query.next()) {
        const QVariantMap riga = LeggiValori(query, sfide);
        const auto valore = [&riga](const char* nome) { return riga.value(QLatin1String(nome)); };
        TSfidaRegistrata sfida;
        sfida.codice = valore("codice").toString();
        sfida.inizio = QDateTime::fromString(valore("inizio").toString(), Qt::ISODateWithMs);
        // Rules text that is not recognised reads as sinistra.
        sfida.regole = LeggiRegole(valore("regole").toString().toStdString()).value_or(TRegole::sinistra);
        sfida.secondi = valore("secondi").toInt();
        if (!valore("grandi").isNull())
            sfida.grandi = valore("grandi").toInt();
        sfida.turni = valore("turni").toInt();
        sfida.delGiorno = valore("del_giorno").toInt() == 1;
        if (!valore("giorno").isNull())
            sfida.giorno = QDate::fromString(valore("giorno").toString(), Qt::ISODate);
        sfida.completa = valore("completa").toInt() == 1;
        sfida.giocati = query.value(QStringLiteral("giocati")).toInt();
        // Maps each match's id to its index in the list, so standing rows can find their match.
        indici.emplace(valore("id").toLongLong(), elenco.sfide.size());
        elenco.sfide.push_back(std::move(sfida));
    }
    if (query.lastError().isValid())
        return fallita();
    // Rows come out by match and then ordine, so each classifica is filled in standing order.
    query.prepare(QStringLiteral("SELECT p.* FROM posti_sfida AS p JOIN (%1) AS s ON p.sfida = s.id"
                                 " ORDER BY p.sfida, p.ordine").arg(ultime));
    query.addBindValue(quante);
    if (!query.exec())
        return fallita();
    while (query.next()) {
        const QVariantMap riga = LeggiValori(query, posti);
        const auto valore = [&riga](const char* nome) { return riga.value(QLatin1String(nome)); };
        const auto trovata = indici.find(valore("sfida").toLongLong());
        // A standing row whose match is not in the map is skipped.
        if (trovata == indici.end())
            continue;
        elenco.sfide[trovata->second].classifica.push_back({valore("posizione").toInt(), valore("nome").toString(),
                                                            valore("punti").toInt(),
                                                            valore("millisecondi").toLongLong()});
    }
    if (query.lastError().isValid())
        return fallita();
    // Nothing was written, so ROLLBACK only ends the read transaction and releases its snapshot.
    query.finish();
    query.exec(QStringLiteral("ROLLBACK"));
    return elenco;
}

} // namespace

// consegnata is 1 only for TFine::consegnata; every other way a round can end is stored as 0.
QVariantMap RigaRisposta(const TRispostaSfida& risposta)
{
    const TRisultatoTurno& r = risposta.risultato;
    return {{QStringLiteral("nome"), QString::fromStdString(risposta.nome)},
            {QStringLiteral("risposta"), QString::fromStdString(r.risposta)},
            {QStringLiteral("valore"), Intero(r.valore)},
            {QStringLiteral("distanza"), Intero(r.giudizio.distanza)},
            {QStringLiteral("punti"), r.giudizio.punti},
            {QStringLiteral("millisecondi"), qlonglong{r.millisecondi}},
            {QStringLiteral("consegnata"), r.fine == TFine::consegnata ? 1 : 0}};
}

TRispostaSfida RispostaDaRiga(const QVariantMap& riga)
{
    TRispostaSfida risposta;
    TRisultatoTurno& r = risposta.risultato;
    risposta.nome = riga.value(QStringLiteral("nome")).toString().toStdString();
    r.risposta = riga.value(QStringLiteral("risposta")).toString().toStdString();
    r.valore = Intero(riga.value(QStringLiteral("valore")));
    r.giudizio.distanza = Intero(riga.value(QStringLiteral("distanza")));
    r.giudizio.punti = riga.value(QStringLiteral("punti")).toInt();
    r.millisecondi = riga.value(QStringLiteral("millisecondi")).toLongLong();
    // Only whether the player handed in is kept; an answer taken at the end reads as a time-out.
    r.fine = riga.value(QStringLiteral("consegnata")).toInt() == 1 ? TFine::consegnata : TFine::scaduta;
    return risposta;
}

// A room code ABCD claims its date as "sfida-ABCD".
QString CodiceGiornataSfida(const std::string& codice)
{
    return QStringLiteral("sfida-") + QString::fromStdString(codice);
}

bool TRegistro::SalvaSfida(const TRisultatoSfida& sfida)
{
    // A match's round of the game of the day counts as started for its date, as the
    // host's start claimed it; here again for a record that could not tell then.
    if (sfida.impostazioni.delGiorno && sfida.giorno)
        Reclama(DataQt(*sfida.giorno), CodiceGiornataSfida(sfida.codice));
    // The claim is made before reopening, and the write then goes through the reopened connection.
    Riapri();
    // When no connection is active, the last problem recorded is reported, or inaccessibile when
    // none is.
    const TProblema problema = database_.Attivo() ? ScriviSfida(database_.Connessione(), sfida)
                                                  : problema_ != TProblema::nessuno ? problema_
                                                                                    : TProblema::inaccessibile;
    // Success clears an earlier warning about a match; a failure replaces it, and ComponiAvviso
    // rebuilds the combined message.
    avvisoSfida_ = problema == TProblema::nessuno
        ? QString()
        : QStringLiteral("La sfida non è stata salvata: %1.").arg(TestoProblema(problema));
    ComponiAvviso();
    return problema == TProblema::nessuno;
}

TElencoSfide TRegistro::Sfide(std::int32_t quante) const
{
    // An unreadable record gives an empty list carrying the known problem, or inaccessibile.
    if (!database_.Leggibile()) {
        TElencoSfide elenco;
        elenco.problema = problema_ != TProblema::nessuno ? problema_ : TProblema::inaccessibile;
        return elenco;
    }
    return LeggiSfide(database_.Connessione(), quante);
}
