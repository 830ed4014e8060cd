/*
 * Reads the newest stored rounds for the list of rounds. TRegistro::Elenco first checks that the
 * record was found readable. LeggiElenco then selects every column named by ColonneRegistro,
 * newest id first, and turns each row into a round through LeggiRiga. Any row LeggiRiga rejects,
 * or an error while stepping, empties the whole list, so no part of a list is ever returned.
 */
#include "ElencoRegistro.h"

#include <optional>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "ColonneRegistro.h"
#include "Registro.h"
#include "SchemaRegistro.h"

namespace {

// Through a connection already open on this thread and checked as this program's record.
TElencoTurni LeggiElenco(const QString& connessione, std::int32_t quanti)
{
    TElencoTurni elenco;
    // A count of zero or less gives an empty list with no problema.
    if (quanti <= 0)
        return elenco;
    QStringList nomi;
    for (const TColonnaRegistro& colonna : ColonneRegistro())
        nomi << QLatin1String(colonna.nome);
    QSqlQuery query(QSqlDatabase::database(connessione, false));
    query.setForwardOnly(true);
    // The order of storing: id, not quando, which a round that waited may put earlier.
    query.prepare(QStringLiteral("SELECT %1 FROM partite ORDER BY id DESC LIMIT ?")
                      .arg(nomi.join(QStringLiteral(", "))));
    query.addBindValue(quanti);
    if (!query.exec()) {
        elenco.problema = Classifica(query.lastError());
        return elenco;
    }
    while (query.next()) {
        const std::optional<TTurnoRegistrato> partita = LeggiRiga(query);
        if (!partita) {
            elenco.problema = TProblema::illeggibile;
            elenco.turni.clear();
            return elenco;
        }
        elenco.turni.push_back({*partita, query.value(QStringLiteral("del_giorno")).toInt() == 1});
    }
    if (query.lastError().isValid()) {
        elenco.problema = Classifica(query.lastError());
        elenco.turni.clear();
    }
    return elenco;
}

} // namespace

TElencoTurni TRegistro::Elenco(std::int32_t quanti) const
{
    if (!database_.Leggibile()) {
        TElencoTurni elenco;
        // A record not readable with no cause recorded reports inaccessibile.
        elenco.problema = problema_ != TProblema::nessuno ? problema_ : TProblema::inaccessibile;
        return elenco;
    }
    return LeggiElenco(database_.Connessione(), quanti);
}
