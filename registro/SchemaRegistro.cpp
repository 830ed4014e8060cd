#include "SchemaRegistro.h"

#include <QLatin1StringView>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "ColonneRegistro.h"
#include "TabelleAccanto.h"

namespace {

constexpr std::array<QLatin1StringView, 3> nomiEsiti{
    QLatin1StringView("consegnata"), QLatin1StringView("scaduta"), QLatin1StringView("arresa")};

// The table made again with the columns of version versione, which ALTER TABLE cannot
// add (a UNIQUE one): every row keeps its id and values, and is given a codice from its
// content; rows of equal content, stored twice by earlier versions, each one of its own.
bool Ricostruisci(QSqlQuery& query, const QString& connessione, int versione)
{
    QStringList dichiarazioni;
    QStringList vecchie;
    for (const TColonnaRegistro& colonna : ColonneRegistro()) {
        if (colonna.versione <= versione)
            dichiarazioni << QLatin1Char(' ') + Dichiarazione(colonna);
        if (colonna.versione < versione)
            vecchie << QLatin1String(colonna.nome);
    }
    if (!query.exec(QStringLiteral("CREATE TABLE partite_nuove (") + dichiarazioni.join(QLatin1Char(','))
                    + QLatin1Char(')')))
        return false;
    const QStringList contenuto = ColonneContenuto();
    QSqlQuery lettura(QSqlDatabase::database(connessione, false));
    lettura.setForwardOnly(true);
    if (!lettura.exec(QStringLiteral("SELECT ") + vecchie.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM partite ORDER BY id")))
        return false;
    // The caller's query writes, so that a failure is told through it.
    QSqlQuery& scrittura = query;
    QStringList segni(vecchie.size() + 1, QStringLiteral("?"));
    if (!scrittura.prepare(QStringLiteral("INSERT INTO partite_nuove (%1, codice) VALUES (%2)")
                               .arg(vecchie.join(QStringLiteral(", ")), segni.join(QStringLiteral(", ")))))
        return false;
    QSet<QString> presi;
    while (lettura.next()) {
        QVariantList valori;
        for (const QString& nome : contenuto)
            valori << lettura.value(nome);
        QString codice = CodiceDaValori(valori);
        for (int altro = 2; presi.contains(codice); ++altro)
            codice = CodiceDaValori(valori, altro);
        presi.insert(codice);
        for (int c = 0; c < vecchie.size(); ++c)
            scrittura.addBindValue(lettura.value(c));
        scrittura.addBindValue(codice);
        if (!scrittura.exec())
            return false;
    }
    if (lettura.lastError().isValid())
        return false;
    lettura.finish();
    return query.exec(QStringLiteral("DROP TABLE partite"))
        && query.exec(QStringLiteral("ALTER TABLE partite_nuove RENAME TO partite"));
}

} // namespace

TProblema Classifica(const QSqlError& errore)
{
    // Extended codes carry the primary one in their low byte.
    switch (errore.nativeErrorCode().toInt() & 0xff) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return TProblema::occupato;
    case 8:   // SQLITE_READONLY: the file, or a folder where no journal can be made
        return TProblema::solaLettura;
    case 13:  // SQLITE_FULL
        return TProblema::pieno;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return TProblema::illeggibile;
    case 19:  // SQLITE_CONSTRAINT, a trigger's RAISE included
        return TProblema::rifiutata;
    default:
        return TProblema::inaccessibile;
    }
}

bool Passeggero(TProblema problema)
{
    return problema == TProblema::occupato || problema == TProblema::solaLettura
        || problema == TProblema::pieno;
}

// Takes the schema from version da to da + 1, inside the caller's transaction. A new
// file goes through every step, so that it has the same shape as a migrated one.
bool MigraDa(QSqlQuery& query, const QString& connessione, int da)
{
    const auto colonne = ColonneRegistro();
    if (da == 2)
        return Ricostruisci(query, connessione, 3);
    // partite stays as it is when a version adds tables of its own.
    bool nuove = false;
    for (const TTabellaRegistro& tabella : TabelleAccanto()) {
        if (tabella.versione != da + 1)
            continue;
        if (!query.exec(Creazione(tabella)))
            return false;
        nuove = true;
    }
    // The dates whose result is stored already keep it: their claim is that round's.
    if (da + 1 == 6)
        return nuove
            && query.exec(QStringLiteral("INSERT OR IGNORE INTO giornate (giorno, codice)"
                                         " SELECT giorno, codice FROM partite"
                                         " WHERE del_giorno = 1 AND giorno IS NOT NULL ORDER BY id"));
    if (nuove)
        return true;
    if (da == 0) {
        QStringList dichiarazioni;
        for (const TColonnaRegistro& colonna : colonne) {
            if (colonna.versione == 1)
                dichiarazioni << QLatin1Char(' ') + Dichiarazione(colonna);
        }
        return query.exec(QStringLiteral("CREATE TABLE partite (") + dichiarazioni.join(QLatin1Char(','))
                          + QLatin1Char(')'));
    }
    // Rows of earlier versions keep their values; what they never knew stays NULL.
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.versione != da + 1)
            continue;
        if (!query.exec(QStringLiteral("ALTER TABLE partite ADD COLUMN ") + Dichiarazione(colonna)))
            return false;
        nuove = true;
    }
    return nuove;
}

TProblema EsaminaSchema(QSqlQuery& query, int versione, bool& estraneo)
{
    // Only partite, as this program made it: no view, no trigger, no index, no
    // column of its own; a new file holds nothing at all. From version 5 the matches'
    // tables too, each exactly as made.
    const auto diAltri = [&estraneo] {
        estraneo = true;
        return TProblema::illeggibile;
    };
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master"
                                   " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        return Classifica(query.lastError());
    QStringList oggetti;
    QStringList sfide;
    while (query.next()) {
        const QString nome = query.value(1).toString();
        oggetti << query.value(0).toString() + QLatin1Char(' ') + nome;
        if (nome != QLatin1String("partite"))
            sfide << query.value(2).toString();
    }
    if (versione == 0)
        return oggetti.isEmpty() ? TProblema::nessuno : diAltri();
    QStringList attesi{QStringLiteral("table partite")};
    QStringList tabelle;
    for (const TTabellaRegistro& tabella : TabelleAccanto()) {
        if (tabella.versione <= versione) {
            attesi << QStringLiteral("table ") + QLatin1String(tabella.nome);
            tabelle << Creazione(tabella);
        }
    }
    attesi.sort();
    tabelle.sort();
    sfide.sort();
    if (oggetti != attesi || sfide != tabelle)
        return diAltri();
    if (!query.exec(QStringLiteral("PRAGMA table_info(partite)")))
        return Classifica(query.lastError());
    const auto colonne = ColonneRegistro();
    auto attesa = colonne.begin();
    while (query.next()) {
        while (attesa != colonne.end() && attesa->versione > versione)
            ++attesa;
        if (attesa == colonne.end() || query.value(1).toString() != QLatin1String(attesa->nome)
            || query.value(2).toString() != QLatin1String(attesa->tipo)
            || query.value(3).toBool() != attesa->nonNulla
            || query.value(5).toBool() != (attesa == colonne.begin()))
            return diAltri();
        ++attesa;
    }
    while (attesa != colonne.end() && attesa->versione > versione)
        ++attesa;
    if (attesa != colonne.end())
        return diAltri();
    if (versione >= 3) {
        // codice UNIQUE, the index SQLite makes for it and nothing else: without it a
        // round could be stored twice.
        if (!query.exec(QStringLiteral("SELECT count(*), sum(il.\"unique\" = 1 AND ii.name = 'codice')"
                                       " FROM pragma_index_list('partite') AS il,"
                                       " pragma_index_info(il.name) AS ii")) || !query.next())
            return Classifica(query.lastError());
        if (query.value(0).toInt() != 1 || query.value(1).toInt() != 1)
            return diAltri();
    }
    return TProblema::nessuno;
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

QString TestoEsito(TFine esito)
{
    return nomiEsiti[static_cast<std::size_t>(esito)];
}

std::optional<TFine> LeggiEsito(const QString& testo)
{
    for (std::size_t i = 0; i < nomiEsiti.size(); ++i) {
        if (testo == nomiEsiti[i])
            return static_cast<TFine>(i);
    }
    return std::nullopt;
}

QString TestoGiorno(const QDate& giorno)
{
    return giorno.toString(Qt::ISODate);
}

QVariant Nullo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}
