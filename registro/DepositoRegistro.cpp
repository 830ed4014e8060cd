/*
 * Writes rounds into the partite table and claims the dates of games of the day in the giornate
 * table, through a connection opened elsewhere, each batch inside a BEGIN IMMEDIATE transaction.
 * Deposita walks the rounds in slices of perTransazione. For each round Inserisci first claims the
 * round's date through Padrone, then binds and runs the insert. A round whose insert changes no
 * row has its stored del_giorno flag read back instead. Reclama runs the same claim alone in a
 * transaction of its own. Classifica turns every SQL error into a TProblema: a refusal skips only
 * that round, and any other problem rolls back the batch and stops.
 */
#include "DepositoRegistro.h"

#include <algorithm>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "ColonneRegistro.h"
#include "DataCivile.h"
#include "Riepilogo.h"
#include "SchemaRegistro.h"

namespace {

// The codice that holds the date's claim, claiming it for codice when none does, inside
// the open transaction; none, with errore, when the record could not be read or written.
std::optional<QString> Padrone(QSqlQuery& padrone, QSqlQuery& reclama, const QVariant& giorno,
                               const QString& codice, QSqlError& errore)
{
    // INSERT OR IGNORE leaves an existing claim untouched, so the SELECT after it returns the
    // first claimant: with the date claimed by "a" and codice "b", it returns "a".
    reclama.addBindValue(giorno);
    reclama.addBindValue(codice);
    if (!reclama.exec()) {
        errore = reclama.lastError();
        return std::nullopt;
    }
    padrone.addBindValue(giorno);
    // After the insert a row must exist; no row, like a failed exec, gives none.
    if (!padrone.exec() || !padrone.next()) {
        errore = padrone.lastError();
        return std::nullopt;
    }
    const QString trovato = padrone.value(0).toString();
    // Releases the result so the same prepared query can be bound and run again for the next
    // round.
    padrone.finish();
    return trovato;
}

// Stores one round inside the open transaction; its day flag, or the error.
std::optional<bool> Inserisci(QSqlQuery& padrone, QSqlQuery& reclama, QSqlQuery& inserisci,
                              const TTurnoRegistrato& partita, QSqlError& errore)
{
    // Its date's claim, made at its start or, for a round that could not claim then, now.
    bool primo = false;
    // Only a round with a giorno claims; primo is true when its own codice holds the claim.
    if (partita.giorno) {
        const auto trovato = Padrone(padrone, reclama, ValoreColonna("giorno", partita), partita.codice, errore);
        if (!trovato)
            return std::nullopt;
        primo = *trovato == partita.codice;
    }
    // The flag stored with the row comes from RisultatoDelGiorno, given the civil date and whether
    // this round holds the claim.
    const bool delGiorno =
        RisultatoDelGiorno(partita.giorno ? std::optional(DataCivile(*partita.giorno)) : std::nullopt, primo);
    LegaRiga(inserisci, partita, delGiorno);
    if (!inserisci.exec()) {
        errore = inserisci.lastError();
        return std::nullopt;
    }
    return delGiorno;
}

// Prepared once per call to Deposita or Reclama and reused for every round.
void PreparaPadrone(QSqlQuery& padrone, QSqlQuery& reclama)
{
    padrone.prepare(QStringLiteral("SELECT codice FROM giornate WHERE giorno = ?"));
    reclama.prepare(QStringLiteral("INSERT OR IGNORE INTO giornate (giorno, codice) VALUES (?, ?)"));
}

} // namespace

TDeposito Deposita(const QString& connessione, std::span<const TTurnoRegistrato> partite,
                   std::size_t perTransazione)
{
    TDeposito deposito;
    // false: the connection is not opened here, so it must already be open on this thread.
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    QSqlQuery transazione(db);
    QSqlQuery padrone(db);
    QSqlQuery reclama(db);
    QSqlQuery inserisci(db);
    QSqlQuery presente(db);
    PreparaPadrone(padrone, reclama);
    inserisci.prepare(TestoInserimento());
    presente.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE codice = ?"));
    // A perTransazione of 0 becomes 1, so each pass of the loop advances.
    perTransazione = std::max<std::size_t>(perTransazione, 1);
    while (deposito.fatte < partite.size()) {
        // With 450 rounds at 200 per transaction the slices are 0–200, 200–400 and 400–450.
        const std::size_t fine = std::min(partite.size(), deposito.fatte + perTransazione);
        // BEGIN IMMEDIATE takes the write lock at once, so a busy record fails here, before any
        // insert.
        if (!transazione.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            deposito.problema = Classifica(transazione.lastError());
            return deposito;
        }
        std::vector<std::size_t> rifiutate;
        std::optional<bool> ultimo;
        TProblema problema = TProblema::nessuno;
        for (std::size_t i = deposito.fatte; i < fine && problema == TProblema::nessuno; ++i) {
            QSqlError errore;
            std::optional<bool> delGiorno = Inserisci(padrone, reclama, inserisci, partite[i], errore);
            // No row changed means the codice is stored already.
            if (delGiorno && inserisci.numRowsAffected() == 0) {
                // There already: its own flag, as stored then.
                presente.addBindValue(ValoreColonna("codice", partite[i]));
                delGiorno = presente.exec() && presente.next() ? std::optional<bool>(presente.value(0).toInt() == 1)
                                                               : std::nullopt;
                if (!delGiorno)
                    errore = presente.lastError();
                presente.finish();
            }
            if (delGiorno) {
                // ultimo is set only for the very last round of partite, so the earlier slices
                // leave it empty.
                if (i + 1 == partite.size())
                    ultimo = delGiorno;
                continue;
            }
            // A refused round undoes only its own statement: the transaction goes on.
            const TProblema perche = Classifica(errore);
            if (perche == TProblema::rifiutata)
                rifiutate.push_back(i);
            else
                problema = perche;
        }
        // COMMIT is tried only when no round met a problem other than a refusal.
        if (problema == TProblema::nessuno && !transazione.exec(QStringLiteral("COMMIT")))
            problema = Classifica(transazione.lastError());
        if (problema != TProblema::nessuno) {
            // Never left open: an open transaction would fail every later save and hold
            // the lock against every other trainer.
            transazione.exec(QStringLiteral("ROLLBACK"));
            deposito.problema = problema;
            return deposito;
        }
        // fatte advances only after a commit, so slices committed earlier stay counted when a
        // later one fails.
        deposito.fatte = fine;
        deposito.rifiutate.insert(deposito.rifiutate.end(), rifiutate.begin(), rifiutate.end());
        // Once set, rifiutata stays the result even when later slices commit cleanly.
        if (!rifiutate.empty())
            deposito.problema = TProblema::rifiutata;
        deposito.ultimo = ultimo;
    }
    return deposito;
}

TReclamo Reclama(const QString& connessione, const QDate& giorno, const QString& codice)
{
    TReclamo reclamo;
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    QSqlQuery transazione(db);
    if (!transazione.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        reclamo.problema = Classifica(transazione.lastError());
        return reclamo;
    }
    QSqlQuery padrone(db);
    QSqlQuery reclama(db);
    PreparaPadrone(padrone, reclama);
    QSqlError errore;
    reclamo.padrone = Padrone(padrone, reclama, TestoGiorno(giorno), codice, errore);
    if (!reclamo.padrone || !transazione.exec(QStringLiteral("COMMIT"))) {
        // Classifies the commit error when the claim succeeded, and the claim's own error
        // otherwise.
        reclamo.problema = Classifica(reclamo.padrone ? transazione.lastError() : errore);
        // A claim that was not committed is not reported as held.
        reclamo.padrone.reset();
        transazione.exec(QStringLiteral("ROLLBACK"));
    }
    return reclamo;
}
