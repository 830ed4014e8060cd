#include "TabelleAccanto.h"

#include <array>

#include <QLatin1StringView>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The first version that keeps matches.
constexpr int versioneSfide = 5;

// A column of a match's table: written and read by name through the table, never a
// round's field.
constexpr TColonnaRegistro DiSfida(const char* nome, const char* tipo, bool nonNulla, const char* vincoli = "")
{
    return {nome, tipo, nonNulla, vincoli, versioneSfide, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// A match is codice and start; its rows go with it. The players' names and answers
// come from strangers on the network: only ever bound, never part of a statement.
const std::array<TColonnaRegistro, 10> colonneSfide{{
    DiSfida("id", "INTEGER", false, " PRIMARY KEY"),
    DiSfida("codice", "TEXT", true),
    DiSfida("inizio", "TEXT", true),
    DiSfida("regole", "TEXT", true, " CHECK (regole IN ('sinistra', 'libere'))"),
    DiSfida("secondi", "INTEGER", true, " CHECK (secondi >= 0)"),
    DiSfida("grandi", "INTEGER", false, " CHECK (grandi BETWEEN 0 AND 4)"),
    DiSfida("turni", "INTEGER", true, " CHECK (turni >= 1)"),
    DiSfida("del_giorno", "INTEGER", true, " CHECK (del_giorno IN (0, 1))"),
    DiSfida("giorno", "TEXT", false),
    DiSfida("completa", "INTEGER", true, " CHECK (completa IN (0, 1))"),
}};

const std::array<TColonnaRegistro, 13> colonneRisposte{{
    DiSfida("sfida", "INTEGER", true, " REFERENCES sfide (id) ON DELETE CASCADE"),
    DiSfida("turno", "INTEGER", true, " CHECK (turno >= 1)"),
    DiSfida("posto", "INTEGER", true, " CHECK (posto >= 1)"),
    DiSfida("obiettivo", "INTEGER", true),
    DiSfida("numeri", "TEXT", true),
    DiSfida("migliore", "TEXT", true),
    DiSfida("nome", "TEXT", true),
    DiSfida("risposta", "TEXT", true),
    DiSfida("valore", "INTEGER", false),
    DiSfida("distanza", "INTEGER", false),
    DiSfida("punti", "INTEGER", true),
    DiSfida("millisecondi", "INTEGER", true, " CHECK (millisecondi >= 0)"),
    DiSfida("consegnata", "INTEGER", true, " CHECK (consegnata IN (0, 1))"),
}};

const std::array<TColonnaRegistro, 6> colonnePosti{{
    DiSfida("sfida", "INTEGER", true, " REFERENCES sfide (id) ON DELETE CASCADE"),
    DiSfida("ordine", "INTEGER", true, " CHECK (ordine >= 1)"),
    DiSfida("posizione", "INTEGER", true, " CHECK (posizione >= 1)"),
    DiSfida("nome", "TEXT", true),
    DiSfida("punti", "INTEGER", true),
    DiSfida("millisecondi", "INTEGER", true, " CHECK (millisecondi >= 0)"),
}};

// The first version that keeps the claims of the days.
constexpr int versioneGiornate = 6;

// One row a date: the round of the game of the day that started first, by its codice
// (a match's own for a match's round). Claimed once, never changed.
const std::array<TColonnaRegistro, 2> colonneGiornate{{
    {"giorno", "TEXT", true, "", versioneGiornate, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"codice", "TEXT", true, "", versioneGiornate, nullptr, nullptr, nullptr, nullptr, nullptr},
}};

// In the order of TTabellaSfida, then the days' claims: the order they are made.
const std::array<TTabellaRegistro, 4> tabelleAccanto{{
    {"sfide", colonneSfide, "UNIQUE (codice, inizio)", versioneSfide},
    {"risposte_sfida", colonneRisposte, "PRIMARY KEY (sfida, turno, posto)", versioneSfide},
    {"posti_sfida", colonnePosti, "PRIMARY KEY (sfida, ordine)", versioneSfide},
    {"giornate", colonneGiornate, "PRIMARY KEY (giorno)", versioneGiornate},
}};

} // namespace

const TTabellaRegistro& TabellaSfida(TTabellaSfida quale)
{
    return tabelleAccanto[static_cast<std::size_t>(quale)];
}

std::span<const TTabellaRegistro> TabelleAccanto()
{
    return tabelleAccanto;
}

QString Creazione(const TTabellaRegistro& tabella)
{
    QStringList parti;
    for (const TColonnaRegistro& colonna : tabella.colonne)
        parti << QLatin1Char(' ') + Dichiarazione(colonna);
    parti << QLatin1Char(' ') + QLatin1String(tabella.chiavi);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(tabella.nome), parti.join(QLatin1Char(',')));
}

std::optional<QStringList> ColonneDi(const TTabellaRegistro& tabella, const QVariantMap& riga)
{
    QStringList nomi;
    for (const TColonnaRegistro& colonna : tabella.colonne) {
        if (riga.contains(QLatin1String(colonna.nome)))
            nomi << QLatin1String(colonna.nome);
    }
    if (nomi.size() != riga.size())
        return std::nullopt;
    return nomi;
}

QVariantMap LeggiValori(const QSqlQuery& query, const TTabellaRegistro& tabella)
{
    const QSqlRecord riga = query.record();
    QVariantMap valori;
    for (const TColonnaRegistro& colonna : tabella.colonne) {
        const int indice = riga.indexOf(QLatin1String(colonna.nome));
        if (indice >= 0)
            valori.insert(QLatin1String(colonna.nome), query.value(indice));
    }
    return valori;
}
