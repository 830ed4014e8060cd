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

// Stores one round inside the open transaction; its day flag, or the error.
std::optional<bool> Inserisci(QSqlQuery& giorno, QSqlQuery& inserisci, const TTurnoRegistrato& partita,
                              QSqlError& errore)
{
    // Whether its date has a result stored; the game's rule decides the rest.
    bool salvato = false;
    if (partita.giorno) {
        giorno.addBindValue(ValoreColonna("giorno", partita));
        if (!giorno.exec() || !giorno.next()) {
            errore = giorno.lastError();
            return std::nullopt;
        }
        salvato = giorno.value(0).toBool();
        giorno.finish();
    }
    const bool delGiorno =
        RisultatoDelGiorno(partita.giorno ? std::optional(DataCivile(*partita.giorno)) : std::nullopt, salvato);
    LegaRiga(inserisci, partita, delGiorno);
    if (!inserisci.exec()) {
        errore = inserisci.lastError();
        return std::nullopt;
    }
    return delGiorno;
}

} // namespace

TDeposito Deposita(const QString& connessione, std::span<const TTurnoRegistrato> partite,
                   std::size_t perTransazione)
{
    TDeposito deposito;
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    QSqlQuery transazione(db);
    QSqlQuery giorno(db);
    QSqlQuery inserisci(db);
    QSqlQuery presente(db);
    giorno.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM partite WHERE giorno = ? AND del_giorno = 1)"));
    inserisci.prepare(TestoInserimento());
    presente.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE codice = ?"));
    perTransazione = std::max<std::size_t>(perTransazione, 1);
    while (deposito.fatte < partite.size()) {
        const std::size_t fine = std::min(partite.size(), deposito.fatte + perTransazione);
        if (!transazione.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            deposito.problema = Classifica(transazione.lastError());
            return deposito;
        }
        std::vector<std::size_t> rifiutate;
        std::optional<bool> ultimo;
        TProblema problema = TProblema::nessuno;
        for (std::size_t i = deposito.fatte; i < fine && problema == TProblema::nessuno; ++i) {
            QSqlError errore;
            std::optional<bool> delGiorno = Inserisci(giorno, inserisci, partite[i], errore);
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
        if (problema == TProblema::nessuno && !transazione.exec(QStringLiteral("COMMIT")))
            problema = Classifica(transazione.lastError());
        if (problema != TProblema::nessuno) {
            // Never left open: an open transaction would fail every later save and hold
            // the lock against every other trainer.
            transazione.exec(QStringLiteral("ROLLBACK"));
            deposito.problema = problema;
            return deposito;
        }
        deposito.fatte = fine;
        deposito.rifiutate.insert(deposito.rifiutate.end(), rifiutate.begin(), rifiutate.end());
        if (!rifiutate.empty())
            deposito.problema = TProblema::rifiutata;
        deposito.ultimo = ultimo;
    }
    return deposito;
}
