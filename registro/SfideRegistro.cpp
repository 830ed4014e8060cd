#include "SfideRegistro.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "DataCivile.h"
#include "Registro.h"
#include "RisultatoSfida.h"
#include "SchemaRegistro.h"

namespace {

// Few enough that the values of a statement stay far below SQLite's limit on them.
constexpr std::size_t righePerIstruzione = 50;

QVariant Intero(const std::optional<std::int64_t>& numero)
{
    return numero ? QVariant(qlonglong{*numero}) : Nullo(QMetaType::LongLong);
}

// Text from the network may hold anything: what is not UTF-8 is replaced, never refused.
QString Testo(const std::string& testo)
{
    return QString::fromStdString(testo);
}

QString TestoInizio(std::chrono::sys_time<std::chrono::milliseconds> inizio)
{
    // Always the same form, ending in Z: the text orders the matches by time.
    return QDateTime::fromMSecsSinceEpoch(inizio.time_since_epoch().count()).toUTC().toString(Qt::ISODateWithMs);
}

// The statements of one store, prepared once, each failing into errore.
class TScritturaSfida {
public:
    explicit TScritturaSfida(const QString& connessione)
        : db_(QSqlDatabase::database(connessione, false))
    {
    }

    // Inside the open transaction; false with errore set when a statement fails.
    bool Scrivi(const TRisultatoSfida& sfida)
    {
        const std::optional<qlonglong> id = Riga(sfida);
        if (!id)
            return false;
        std::vector<QVariantList> risposte;
        for (const TTurnoSfida& turno : sfida.turni) {
            for (std::size_t posto = 0; posto < turno.risposte.size(); ++posto) {
                const TRisultatoTurno& r = turno.risposte[posto].risultato;
                risposte.push_back({*id, turno.numero, qlonglong(posto + 1), turno.gioco.obiettivo,
                                    TestoNumeri(turno.gioco.numeri), Testo(turno.migliore.operazione),
                                    Testo(turno.risposte[posto].nome), Testo(r.risposta), Intero(r.valore),
                                    Intero(r.giudizio.distanza), r.giudizio.punti, qlonglong{r.millisecondi},
                                    r.fine == TFine::consegnata ? 1 : 0});
            }
        }
        std::vector<QVariantList> posti;
        for (std::size_t i = 0; i < sfida.classifica.size(); ++i) {
            const TPostoClassifica& p = sfida.classifica[i];
            posti.push_back({*id, qlonglong(i + 1), p.posizione, Testo(p.nome), p.punti, qlonglong{p.millisecondi}});
        }
        return Inserisci(QStringLiteral("risposte_sfida (sfida, turno, posto, obiettivo, numeri, migliore, nome,"
                                        " risposta, valore, distanza, punti, millisecondi, consegnata)"),
                         risposte)
            && Inserisci(QStringLiteral("posti_sfida (sfida, ordine, posizione, nome, punti, millisecondi)"), posti);
    }

    const QSqlError& errore() const { return errore_; }

private:
    // Rows of as many values as tabella names columns, many to a statement: one
    // statement a row would cost more than the commit for a full room's twenty rounds.
    bool Inserisci(const QString& tabella, const std::vector<QVariantList>& righe)
    {
        QSqlQuery query(db_);
        qsizetype preparate = 0;
        for (std::size_t prima = 0; prima < righe.size(); prima += righePerIstruzione) {
            const std::size_t fine = std::min(righe.size(), prima + righePerIstruzione);
            const auto quante = static_cast<qsizetype>(fine - prima);
            if (quante != preparate) {
                const QString riga = QLatin1Char('(')
                    + QStringList(righe[prima].size(), QStringLiteral("?")).join(QStringLiteral(", "))
                    + QLatin1Char(')');
                query.prepare(QStringLiteral("INSERT INTO %1 VALUES %2")
                                  .arg(tabella, QStringList(quante, riga).join(QStringLiteral(", "))));
                preparate = quante;
            }
            for (std::size_t r = prima; r < fine; ++r) {
                for (const QVariant& valore : righe[r])
                    query.addBindValue(valore);
            }
            if (!Esegui(query))
                return false;
        }
        return true;
    }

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
        const QString codice = Testo(sfida.codice);
        QSqlQuery cerca(db_);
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
        QString inizio = sfida.inizio ? TestoInizio(*sfida.inizio) : QString();
        if (cerca.next()) {
            id = cerca.value(0).toLongLong();
            inizio = cerca.value(1).toString();
        } else if (cerca.lastError().isValid()) {
            errore_ = cerca.lastError();
            return std::nullopt;
        }
        cerca.finish();
        if (inizio.isEmpty())
            inizio = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);

        const TImpostazioniSfida& impostazioni = sfida.impostazioni;
        // For a match on the game of the day the rounds and large numbers set are not its own.
        const QVariant turni = impostazioni.delGiorno ? 1 : impostazioni.turni;
        const QVariant grandi = impostazioni.grandi && !impostazioni.delGiorno ? QVariant(*impostazioni.grandi)
                                                                                : Nullo(QMetaType::Int);
        const QVariant giorno = sfida.giorno ? QVariant(TestoGiorno(DataQt(*sfida.giorno))) : Nullo(QMetaType::QString);
        const QVariantList impostate{TestoRegole(impostazioni.regole), impostazioni.secondi, grandi, turni,
                                     impostazioni.delGiorno ? 1 : 0, giorno, sfida.completa ? 1 : 0};
        QSqlQuery scrivi(db_);
        if (id) {
            for (const QString& tabella : {QStringLiteral("risposte_sfida"), QStringLiteral("posti_sfida")}) {
                scrivi.prepare(QStringLiteral("DELETE FROM %1 WHERE sfida = ?").arg(tabella));
                scrivi.addBindValue(*id);
                if (!Esegui(scrivi))
                    return std::nullopt;
            }
            scrivi.prepare(QStringLiteral("UPDATE sfide SET regole = ?, secondi = ?, grandi = ?, turni = ?,"
                                          " del_giorno = ?, giorno = ?, completa = ? WHERE id = ?"));
            for (const QVariant& valore : impostate)
                scrivi.addBindValue(valore);
            scrivi.addBindValue(*id);
            return Esegui(scrivi) ? id : std::nullopt;
        }
        scrivi.prepare(QStringLiteral("INSERT INTO sfide (codice, inizio, regole, secondi, grandi, turni,"
                                      " del_giorno, giorno, completa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        scrivi.addBindValue(codice);
        scrivi.addBindValue(inizio);
        for (const QVariant& valore : impostate)
            scrivi.addBindValue(valore);
        if (!Esegui(scrivi))
            return std::nullopt;
        return scrivi.lastInsertId().toLongLong();
    }

    QSqlDatabase db_;
    QSqlError errore_;
};

// Through a connection proved writable on this thread: nessuno when stored.
TProblema ScriviSfida(const QString& connessione, const TRisultatoSfida& sfida)
{
    QSqlQuery transazione(QSqlDatabase::database(connessione, false));
    if (!transazione.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Classifica(transazione.lastError());
    TScritturaSfida scrittura(connessione);
    if (scrittura.Scrivi(sfida) && transazione.exec(QStringLiteral("COMMIT")))
        return TProblema::nessuno;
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
    if (quante <= 0)
        return elenco;
    const QSqlDatabase db = QSqlDatabase::database(connessione, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const auto fallita = [&elenco, &query] {
        elenco.problema = Classifica(query.lastError());
        elenco.sfide.clear();
        query.finish();
        query.exec(QStringLiteral("ROLLBACK"));
        return elenco;
    };
    if (!query.exec(QStringLiteral("BEGIN")))
        return fallita();
    const QString ultime = QStringLiteral("SELECT * FROM sfide ORDER BY inizio DESC, id DESC LIMIT ?");
    query.prepare(QStringLiteral("SELECT s.id, s.codice, s.inizio, s.regole, s.secondi, s.grandi, s.turni,"
                                 " s.del_giorno, s.giorno, s.completa,"
                                 " (SELECT count(DISTINCT turno) FROM risposte_sfida WHERE sfida = s.id)"
                                 " FROM (%1) AS s ORDER BY s.inizio DESC, s.id DESC").arg(ultime));
    query.addBindValue(quante);
    if (!query.exec())
        return fallita();
    std::map<qlonglong, std::size_t> posti;
    while (query.next()) {
        TSfidaRegistrata sfida;
        sfida.codice = query.value(1).toString();
        sfida.inizio = QDateTime::fromString(query.value(2).toString(), Qt::ISODateWithMs);
        sfida.regole = LeggiRegole(query.value(3).toString().toStdString()).value_or(TRegole::sinistra);
        sfida.secondi = query.value(4).toInt();
        if (!query.isNull(5))
            sfida.grandi = query.value(5).toInt();
        sfida.turni = query.value(6).toInt();
        sfida.delGiorno = query.value(7).toInt() == 1;
        if (!query.isNull(8))
            sfida.giorno = QDate::fromString(query.value(8).toString(), Qt::ISODate);
        sfida.completa = query.value(9).toInt() == 1;
        sfida.giocati = query.value(10).toInt();
        posti.emplace(query.value(0).toLongLong(), elenco.sfide.size());
        elenco.sfide.push_back(std::move(sfida));
    }
    if (query.lastError().isValid())
        return fallita();
    query.prepare(QStringLiteral("SELECT p.sfida, p.posizione, p.nome, p.punti, p.millisecondi"
                                 " FROM posti_sfida AS p JOIN (%1) AS s ON p.sfida = s.id"
                                 " ORDER BY p.sfida, p.ordine").arg(ultime));
    query.addBindValue(quante);
    if (!query.exec())
        return fallita();
    while (query.next()) {
        const auto trovata = posti.find(query.value(0).toLongLong());
        if (trovata == posti.end())
            continue;
        elenco.sfide[trovata->second].classifica.push_back(
            {query.value(1).toInt(), query.value(2).toString(), query.value(3).toInt(), query.value(4).toLongLong()});
    }
    if (query.lastError().isValid())
        return fallita();
    query.finish();
    query.exec(QStringLiteral("ROLLBACK"));
    return elenco;
}

} // namespace

bool TRegistro::SalvaSfida(const TRisultatoSfida& sfida)
{
    Riapri();
    const TProblema problema = database_.Attivo() ? ScriviSfida(database_.Connessione(), sfida)
                                                  : problema_ != TProblema::nessuno ? problema_
                                                                                    : TProblema::inaccessibile;
    avvisoSfida_ = problema == TProblema::nessuno
        ? QString()
        : QStringLiteral("La sfida non è stata salvata: %1.").arg(TestoProblema(problema));
    ComponiAvviso();
    return problema == TProblema::nessuno;
}

TElencoSfide TRegistro::Sfide(std::int32_t quante) const
{
    if (!database_.Leggibile()) {
        TElencoSfide elenco;
        elenco.problema = problema_ != TProblema::nessuno ? problema_ : TProblema::inaccessibile;
        return elenco;
    }
    return LeggiSfide(database_.Connessione(), quante);
}
