/*
 * Reads figures from the partite and giornate tables through a connection opened and checked
 * elsewhere. Each reader prepares its own forward-only query; on an SQL failure it stores the
 * classified cause in problema_ and returns none, for the caller to read through Problema.
 * CondizioneDominio keeps rows whose values lie outside the game out of the figures. Quadro runs
 * the readers in one transaction, each only after the one before succeeded, and ContaGiorni turns
 * the result dates into the day counts and runs.
 */
#include "LetturaRegistro.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "ColonneRegistro.h"
#include "DataCivile.h"
#include "Giornate.h"
#include "Riepilogo.h"
#include "SchemaRegistro.h"

namespace {

// The days' results over both rule sets as runs of consecutive days.
void ContaGiorni(const std::vector<QDate>& giorni, const QDate& oggi, TQuadro& quadro)
{
    std::vector<std::chrono::year_month_day> date;
    date.reserve(giorni.size());
    for (const QDate& giorno : giorni)
        date.push_back(DataCivile(giorno));
    // Today goes with the dates so that a run reaching today or yesterday can be told apart from
    // one that has ended.
    const TGiornate giornate = Giornate(std::move(date), DataCivile(oggi));
    quadro.giorni = giornate.giorni;
    quadro.giorniDiFila = giornate.diFila;
    quadro.giorniDiFilaMassimo = giornate.diFilaMassimo;
}

} // namespace

TLetturaRegistro::TLetturaRegistro(QString connessione)
    : connessione_(std::move(connessione))
{
}

TProblema TLetturaRegistro::Problema() const
{
    return problema_;
}

std::optional<TRiepilogo> TLetturaRegistro::Riepilogo(TRegole regole, QDate oggi)
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    // The domain condition is selected as a column, not used as a filter, so a bad row is counted
    // rather than silently dropped; rows come in the order of storing.
    query.prepare(QStringLiteral("SELECT punti, valore, obiettivo, distanza_migliore,"
                                 " millisecondi, giorno, del_giorno, %1 AS buona"
                                 " FROM partite WHERE regole = ? ORDER BY id").arg(CondizioneDominio()));
    query.addBindValue(TestoRegole(regole));
    if (!query.exec()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }

    std::vector<TTurnoGiocato> turni;
    std::int64_t illeggibili = 0;
    while (query.next()) {
        // A row failing the condition, or rejected by LeggiRiga, counts as unreadable.
        const std::optional<TTurnoRegistrato> partita =
            query.value(QStringLiteral("buona")).toInt() == 1 ? LeggiRiga(query) : std::nullopt;
        if (!partita) {
            ++illeggibili;
            continue;
        }
        TTurnoGiocato turno{partita->obiettivo, partita->valore, partita->punti, partita->distanzaMigliore,
                            partita->millisecondi, std::nullopt};
        // Only a row flagged del_giorno that has a date carries its date's result.
        if (partita->giorno && query.value(QStringLiteral("del_giorno")).toInt() == 1)
            turno.risultatoDel = DataCivile(*partita->giorno);
        turni.push_back(turno);
    }
    // An error while stepping discards everything read so far.
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    TRiepilogo riepilogo = Riepiloga(turni, DataCivile(oggi));
    riepilogo.illeggibili = illeggibili;
    return riepilogo;
}

std::optional<std::vector<std::int32_t>> TLetturaRegistro::Ultimi(std::int32_t quanti,
                                                                     std::optional<TRegole> regole)
{
    std::vector<std::int32_t> punti;
    // A count of zero or less gives an empty list, not none.
    if (quanti <= 0)
        return punti;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    if (regole) {
        // The inner query takes the newest quanti by id and the outer one puts them oldest first:
        // with ids 1 to 10 and quanti 3, it gives 8, 9, 10.
        query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                     " WHERE regole = ? AND %1 ORDER BY id DESC LIMIT ?) ORDER BY id")
                          .arg(CondizioneDominio()));
        query.addBindValue(TestoRegole(*regole));
    } else {
        query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                     " WHERE %1 ORDER BY id DESC LIMIT ?) ORDER BY id")
                          .arg(CondizioneDominio()));
    }
    // Placeholders are positional, so the limit is bound last, after the rules when they are
    // given.
    query.addBindValue(quanti);
    if (!query.exec()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    while (query.next())
        punti.push_back(query.value(QStringLiteral("punti")).toInt());
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return punti;
}

std::optional<std::vector<QDate>> TLetturaRegistro::Giorni()
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    // No ORDER BY: the dates come in no set order.
    if (!query.exec(QStringLiteral("SELECT giorno FROM partite WHERE del_giorno = 1 AND %1").arg(CondizioneDominio()))) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    std::vector<QDate> giorni;
    while (query.next()) {
        // Rows LeggiRiga rejects, or that have no giorno, are left out without being counted.
        const std::optional<TTurnoRegistrato> partita = LeggiRiga(query);
        if (partita && partita->giorno)
            giorni.push_back(*partita->giorno);
    }
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return giorni;
}

std::optional<std::vector<TTurnoRegistrato>> TLetturaRegistro::Risultati()
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    // Oldest date first; within one date, in the order of storing.
    if (!query.exec(QStringLiteral("SELECT * FROM partite WHERE del_giorno = 1 AND %1 ORDER BY giorno, id")
                        .arg(CondizioneDominio()))) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    std::vector<TTurnoRegistrato> risultati;
    while (query.next()) {
        if (auto partita = LeggiRiga(query); partita && partita->giorno)
            risultati.push_back(std::move(*partita));
    }
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return risultati;
}

std::optional<bool> TLetturaRegistro::Iniziato(const QDate& giorno)
{
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    // A claim in giornate and a stored result both count; LIMIT 1 applies to the whole UNION ALL,
    // so one row found is enough.
    query.prepare(QStringLiteral("SELECT 1 FROM giornate WHERE giorno = ?"
                                 " UNION ALL SELECT 1 FROM partite WHERE giorno = ? AND del_giorno = 1 LIMIT 1"));
    query.addBindValue(TestoGiorno(giorno));
    query.addBindValue(TestoGiorno(giorno));
    if (!query.exec()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return query.next();
}

std::optional<bool> TLetturaRegistro::DelGiorno(const TTurnoRegistrato& partita)
{
    // Without a date or a valid quando the round cannot be matched, so the answer is none and
    // problema_ stays unchanged.
    if (!partita.giorno || !partita.quando.isValid())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    if (!partita.codice.isEmpty()) {
        query.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE codice = ?"));
        query.addBindValue(ValoreColonna("codice", partita));
        // No matching row also gives none, but it changes problema_ only when there was an SQL
        // error.
        if (!query.exec() || !query.next()) {
            if (query.lastError().isValid())
                problema_ = Classifica(query.lastError());
            return std::nullopt;
        }
        return query.value(QStringLiteral("del_giorno")).toInt() == 1;
    }
    // Without its codice: the moment, the game and the time together tell one round
    // from another.
    query.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE giorno = ? AND quando = ? AND obiettivo = ?"
                                 " AND numeri = ? AND millisecondi IS ? ORDER BY id DESC LIMIT 1"));
    // Bound in the order of the placeholders above.
    for (const char* colonna : {"giorno", "quando", "obiettivo", "numeri", "millisecondi"})
        query.addBindValue(ValoreColonna(colonna, partita));
    if (!query.exec() || !query.next()) {
        if (query.lastError().isValid())
            problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return query.value(QStringLiteral("del_giorno")).toInt() == 1;
}

TQuadro TLetturaRegistro::Quadro(std::int32_t quanti, QDate oggi)
{
    TQuadro quadro;
    // One read transaction: the lock is waited for once, by the first read.
    QSqlQuery transazione(QSqlDatabase::database(connessione_, false));
    if (!transazione.exec(QStringLiteral("BEGIN"))) {
        quadro.problema = Classifica(transazione.lastError());
        return quadro;
    }
    // Each read only after the one before it succeeded: the first failure is the one told.
    auto sinistra = Riepilogo(TRegole::sinistra, oggi);
    auto libere = sinistra ? Riepilogo(TRegole::libere, oggi) : std::nullopt;
    auto ultimi = libere ? Ultimi(quanti, std::nullopt) : std::nullopt;
    auto ultimiSinistra = ultimi ? Ultimi(quanti, TRegole::sinistra) : std::nullopt;
    auto ultimiLibere = ultimiSinistra ? Ultimi(quanti, TRegole::libere) : std::nullopt;
    auto giorni = ultimiLibere ? Giorni() : std::nullopt;
    // COMMIT when every read succeeded, ROLLBACK otherwise; the transaction only reads, so either
    // one just ends it.
    transazione.exec(giorni ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (!giorni) {
        // problema_ holds the cause from the read that failed.
        quadro.problema = problema_;
        return quadro;
    }
    quadro.sinistra = *sinistra;
    quadro.libere = *libere;
    quadro.ultimiPunti = std::move(*ultimi);
    quadro.ultimiSinistra = std::move(*ultimiSinistra);
    quadro.ultimiLibere = std::move(*ultimiLibere);
    // Only the two summaries count unreadable rows; Ultimi and Giorni filter those rows out in SQL
    // and count nothing.
    quadro.illeggibili = sinistra->illeggibili + libere->illeggibili;
    ContaGiorni(*giorni, oggi, quadro);
    return quadro;
}
