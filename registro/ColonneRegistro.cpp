#include "ColonneRegistro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLatin1StringView>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

#include "Gioco.h"
#include "Giudizio.h"
#include "SchemaRegistro.h"
#include "VerificaTurno.h"

namespace {

// Not null: an empty text is the answer never given.
QVariant Testo(const QString& testo)
{
    return testo.isNull() ? QStringLiteral("") : testo;
}

QVariant Grande(const std::optional<std::int64_t>& numero)
{
    return numero ? QVariant(qlonglong{*numero}) : Nullo(QMetaType::LongLong);
}

std::optional<std::int64_t> LeggiGrande(const QVariant& valore)
{
    return valore.isNull() ? std::nullopt : std::optional<std::int64_t>(valore.toLongLong());
}

// Numbers that may pass 2^53 travel in the file as text.
QJsonValue GrandeInJson(const std::optional<std::int64_t>& numero)
{
    return numero ? QJsonValue(QString::number(*numero)) : QJsonValue(QJsonValue::Undefined);
}

// Absent for none; otherwise whole digits in text, nothing else.
std::optional<QVariant> GrandeDaJson(const QJsonValue& valore)
{
    if (valore.isUndefined())
        return QVariant();
    static const QRegularExpression cifre(QStringLiteral("^-?[0-9]{1,19}$"));
    if (!valore.isString() || !cifre.match(valore.toString()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong numero = valore.toString().toLongLong(&ok);
    return ok ? std::optional<QVariant>(numero) : std::nullopt;
}

// A whole JSON number that an int holds; none for anything else, "813" included.
std::optional<std::int32_t> InteroJson(const QJsonValue& valore)
{
    if (!valore.isDouble())
        return std::nullopt;
    const double numero = valore.toDouble();
    if (numero != std::floor(numero) || numero < std::numeric_limits<std::int32_t>::min()
        || numero > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(numero);
}

// The file keeps a column as the table does: a whole number or a text, absent for NULL.
std::optional<QVariant> SecondoTipo(const TColonnaRegistro& colonna, const QJsonValue& valore)
{
    if (valore.isUndefined())
        return colonna.nonNulla ? std::nullopt : std::optional<QVariant>(QVariant());
    if (std::strcmp(colonna.tipo, "TEXT") == 0)
        return valore.isString() ? std::optional<QVariant>(valore.toString()) : std::nullopt;
    const auto numero = InteroJson(valore);
    return numero ? std::optional<QVariant>(*numero) : std::nullopt;
}

const std::array<TColonnaRegistro, 18> colonne{{
    // The order of play, which the runs of exact answers follow.
    {"id", "INTEGER", false, " PRIMARY KEY", 1, nullptr, nullptr, nullptr, nullptr, nullptr},
    // When the round was played, in UTC to the second; the file keeps the milliseconds.
    {"quando", "TEXT", true, "", 1, "quando",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.quando.toUTC().toString(Qt::ISODate); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.quando = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
         return p.quando.isValid();
     },
     [](const TTurnoRegistrato& p) { return QJsonValue(p.quando.toUTC().toString(Qt::ISODateWithMs)); },
     nullptr},
    // The rule set, by its name.
    {"regole", "TEXT", true, " CHECK (regole IN ('sinistra', 'libere'))", 1, "regole",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return TestoRegole(p.regole); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         const auto regole = LeggiRegole(v.toString().toStdString());
         p.regole = regole.value_or(TRegole::sinistra);
         return regole.has_value();
     },
     nullptr, nullptr},
    // The clock in seconds; 0 for none.
    {"secondi", "INTEGER", true, " CHECK (secondi >= 0)", 1, "secondi",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.secondi; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.secondi = v.toInt();
         return true;
     },
     nullptr, nullptr},
    {"obiettivo", "INTEGER", true, "", 1, "obiettivo",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.obiettivo; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.obiettivo = v.toInt();
         return true;
     },
     nullptr, nullptr},
    // The six numbers in the order drawn, "75 2 6 3 8 100"; an array in the file.
    {"numeri", "TEXT", true, "", 1, "numeri",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return TestoNumeri(p.numeri); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         const QStringList parti = v.toString().split(QLatin1Char(' '));
         if (parti.size() != static_cast<qsizetype>(p.numeri.size()))
             return false;
         for (std::size_t i = 0; i < p.numeri.size(); ++i)
             p.numeri[i] = parti[static_cast<qsizetype>(i)].toInt();
         return true;
     },
     [](const TTurnoRegistrato& p) {
         QJsonArray numeri;
         for (const std::int32_t numero : p.numeri)
             numeri.append(numero);
         return QJsonValue(numeri);
     },
     [](const QJsonValue& v) -> std::optional<QVariant> {
         const QJsonArray numeri = v.toArray();
         if (!v.isArray() || numeri.size() != 6)
             return std::nullopt;
         QStringList parti;
         for (const QJsonValue& numero : numeri) {
             const auto intero = InteroJson(numero);
             if (!intero)
                 return std::nullopt;
             parti << QString::number(*intero);
         }
         return parti.join(QLatin1Char(' '));
     }},
    // Exactly what the player submitted; empty for no answer.
    {"risposta", "TEXT", true, "", 1, "risposta",
     [](const TTurnoRegistrato& p, bool) { return Testo(p.risposta); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.risposta = v.toString();
         return true;
     },
     nullptr, nullptr},
    // The answer's value; NULL for no answer.
    {"valore", "INTEGER", false, "", 1, "valore",
     [](const TTurnoRegistrato& p, bool) { return Grande(p.valore); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.valore = LeggiGrande(v);
         return true;
     },
     [](const TTurnoRegistrato& p) { return GrandeInJson(p.valore); }, GrandeDaJson},
    {"punti", "INTEGER", true, "", 1, "punti",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.punti; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.punti = v.toInt();
         return true;
     },
     nullptr, nullptr},
    // How far the best answer lies from the target.
    {"distanza_migliore", "INTEGER", true, "", 1, "distanzaMigliore",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.distanzaMigliore; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.distanzaMigliore = v.toInt();
         return true;
     },
     nullptr, nullptr},
    // The best answer's working, as the solve run writes it.
    {"migliore", "TEXT", true, "", 1, "migliore",
     [](const TTurnoRegistrato& p, bool) { return Testo(p.migliore); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.migliore = v.toString();
         return true;
     },
     nullptr, nullptr},
    // The player's time, start to end; NULL in rows of version 1.
    {"millisecondi", "INTEGER", false, " CHECK (millisecondi >= 0)", 2, "millisecondi",
     [](const TTurnoRegistrato& p, bool) { return Grande(p.millisecondi); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.millisecondi = LeggiGrande(v);
         return true;
     },
     [](const TTurnoRegistrato& p) { return GrandeInJson(p.millisecondi); }, GrandeDaJson},
    // How the round ended; NULL in rows of version 1.
    {"esito", "TEXT", false, " CHECK (esito IN ('consegnata', 'scaduta', 'arresa'))", 2, "esito",
     [](const TTurnoRegistrato& p, bool) {
         return p.esito ? QVariant(TestoEsito(*p.esito)) : Nullo(QMetaType::QString);
     },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.esito = LeggiEsito(v.toString());
         return v.isNull() || p.esito.has_value();
     },
     nullptr, nullptr},
    // Large numbers chosen, 0 … 4; NULL for a random draw.
    {"grandi", "INTEGER", false, " CHECK (grandi BETWEEN 0 AND 4)", 2, "grandi",
     [](const TTurnoRegistrato& p, bool) { return p.grandi ? QVariant(*p.grandi) : Nullo(QMetaType::Int); },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.grandi = v.isNull() ? std::nullopt : std::optional<std::int32_t>(v.toInt());
         return true;
     },
     nullptr, nullptr},
    // The date of a game of the day, "2026-12-13"; NULL for any other game.
    {"giorno", "TEXT", false, "", 2, "giorno",
     [](const TTurnoRegistrato& p, bool) {
         return p.giorno ? QVariant(TestoGiorno(*p.giorno)) : Nullo(QMetaType::QString);
     },
     [](const QVariant& v, TTurnoRegistrato& p) {
         const QDate giorno = QDate::fromString(v.toString(), Qt::ISODate);
         p.giorno = giorno.isValid() ? std::optional<QDate>(giorno) : std::nullopt;
         return v.isNull() || giorno.isValid();
     },
     nullptr, nullptr},
    // 1 for its date's result, the first round of that date stored; decided on storing.
    {"del_giorno", "INTEGER", true, " DEFAULT 0 CHECK (del_giorno IN (0, 1))", 2, nullptr,
     [](const TTurnoRegistrato&, bool delGiorno) -> QVariant { return delGiorno ? 1 : 0; }, nullptr, nullptr,
     nullptr},
    // The round's identity: storing a round twice leaves it once. Earlier versions'
    // files and rows have none, and are given one from their content.
    {"codice", "TEXT", true, " UNIQUE", 3, "codice",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.codice; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.codice = v.isNull() ? QString() : v.toString();
         return v.isNull() || CodiceValido(p.codice);
     },
     nullptr,
     [](const QJsonValue& v) -> std::optional<QVariant> {
         if (v.isUndefined())
             return QVariant();
         return v.isString() ? std::optional<QVariant>(v.toString()) : std::nullopt;
     }},
    // Hints asked for during the round; rows before version 4 had none. The file of
    // rounds waiting leaves out a round's none, as earlier versions wrote it.
    {"suggerimenti", "INTEGER", true, " DEFAULT 0 CHECK (suggerimenti >= 0)", 4, "suggerimenti",
     [](const TTurnoRegistrato& p, bool) -> QVariant { return p.suggerimenti; },
     [](const QVariant& v, TTurnoRegistrato& p) {
         p.suggerimenti = v.toInt();
         return p.suggerimenti >= 0;
     },
     [](const TTurnoRegistrato& p) {
         return p.suggerimenti == 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(p.suggerimenti);
     },
     [](const QJsonValue& v) -> std::optional<QVariant> {
         if (v.isUndefined())
             return QVariant(0);
         const auto numero = InteroJson(v);
         return numero && *numero >= 0 ? std::optional<QVariant>(*numero) : std::nullopt;
     }},
}};

// The game's domain of the values the figures read: a row whose value lies outside is
// none of the game's rounds. Nullable where its column is.
struct TDominio {
    const char* colonna;
    qint64 da;
    qint64 a;
};

const std::array<TDominio, 6> domini{{
    {"secondi", 0, secondiMassimi},
    {"obiettivo", obiettivoMinimo, obiettivoMassimo},
    {"valore", -valoreMassimo, valoreMassimo},
    // The judge's best, for an answer right on a target.
    {"punti", 0, Punti(obiettivoMinimo, obiettivoMinimo)},
    {"distanza_migliore", 0, obiettivoMassimo},
    {"millisecondi", 0, millisecondiMassimi},
}};

const TColonnaRegistro& Colonna(const char* nome)
{
    const auto trovata = std::find_if(colonne.begin(), colonne.end(), [nome](const TColonnaRegistro& colonna) {
        return std::strcmp(colonna.nome, nome) == 0;
    });
    Q_ASSERT_X(trovata != colonne.end(), "Colonna", nome);
    return *trovata;
}

} // namespace

std::span<const TColonnaRegistro> ColonneRegistro()
{
    return colonne;
}

QString Dichiarazione(const TColonnaRegistro& colonna)
{
    return QLatin1String(colonna.nome) + QLatin1Char(' ') + QLatin1String(colonna.tipo)
        + (colonna.nonNulla ? QStringLiteral(" NOT NULL") : QString()) + QLatin1String(colonna.vincoli);
}

QString TestoInserimento()
{
    QStringList nomi;
    QStringList segni;
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.Scrivi == nullptr)
            continue;
        nomi << QLatin1String(colonna.nome);
        segni << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO partite (%1) VALUES (%2) ON CONFLICT (codice) DO NOTHING")
        .arg(nomi.join(QStringLiteral(", ")), segni.join(QStringLiteral(", ")));
}

void LegaRiga(QSqlQuery& query, const TTurnoRegistrato& partita, bool delGiorno)
{
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.Scrivi != nullptr)
            query.addBindValue(colonna.Scrivi(partita, delGiorno));
    }
}

QVariant ValoreColonna(const char* nome, const TTurnoRegistrato& partita)
{
    for (const TColonnaRegistro& colonna : colonne) {
        if (std::strcmp(colonna.nome, nome) == 0 && colonna.Scrivi != nullptr)
            return colonna.Scrivi(partita, false);
    }
    Q_ASSERT_X(false, "ValoreColonna", nome);
    return {};
}

std::optional<TTurnoRegistrato> LeggiRiga(const QSqlQuery& query)
{
    const QSqlRecord riga = query.record();
    TTurnoRegistrato partita;
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.Leggi == nullptr)
            continue;
        const int indice = riga.indexOf(QLatin1String(colonna.nome));
        if (indice >= 0 && !colonna.Leggi(query.value(indice), partita))
            return std::nullopt;
    }
    return partita;
}

QJsonObject InJson(const TTurnoRegistrato& partita)
{
    QJsonObject oggetto;
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.chiave == nullptr)
            continue;
        QJsonValue valore;
        if (colonna.InJson != nullptr) {
            valore = colonna.InJson(partita);
        } else {
            const QVariant nellaTabella = colonna.Scrivi(partita, false);
            valore = nellaTabella.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue::fromVariant(nellaTabella);
        }
        if (!valore.isUndefined())
            oggetto[QLatin1String(colonna.chiave)] = valore;
    }
    return oggetto;
}

std::optional<TTurnoRegistrato> DaJson(const QJsonObject& oggetto)
{
    for (auto chiave = oggetto.begin(); chiave != oggetto.end(); ++chiave) {
        const bool nota = std::any_of(colonne.begin(), colonne.end(), [&chiave](const TColonnaRegistro& colonna) {
            return colonna.chiave != nullptr && chiave.key() == QLatin1String(colonna.chiave);
        });
        if (!nota)
            return std::nullopt;   // a field this version does not know: not its round
    }
    TTurnoRegistrato partita;
    for (const TColonnaRegistro& colonna : colonne) {
        if (colonna.chiave == nullptr)
            continue;
        const QJsonValue valore = oggetto[QLatin1String(colonna.chiave)];
        const std::optional<QVariant> nellaTabella =
            colonna.DaJson != nullptr ? colonna.DaJson(valore) : SecondoTipo(colonna, valore);
        if (!nellaTabella || !colonna.Leggi(*nellaTabella, partita))
            return std::nullopt;
    }
    if (partita.codice.isEmpty())
        partita.codice = CodiceDaContenuto(partita);
    return partita;
}

QString CondizioneDominio()
{
    QStringList condizioni;
    for (const TDominio& dominio : domini) {
        const QLatin1String nome(dominio.colonna);
        const QString intero = QStringLiteral("(typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3)")
                                   .arg(nome).arg(dominio.da).arg(dominio.a);
        condizioni << (Colonna(dominio.colonna).nonNulla ? intero
                                                         : QStringLiteral("(%1 IS NULL OR %2)").arg(nome, intero));
    }
    return QLatin1Char('(') + condizioni.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

bool NelDominio(const TTurnoRegistrato& partita)
{
    return std::all_of(domini.begin(), domini.end(), [&partita](const TDominio& dominio) {
        const TColonnaRegistro& colonna = Colonna(dominio.colonna);
        const QVariant valore = colonna.Scrivi(partita, false);
        if (valore.isNull())
            return !colonna.nonNulla;
        const qlonglong numero = valore.toLongLong();
        return numero >= dominio.da && numero <= dominio.a;
    });
}

QString NuovoCodice()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

bool CodiceValido(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9a-f]{32}$"));
    return forma.match(testo).hasMatch();
}

QStringList ColonneContenuto()
{
    QStringList nomi;
    for (const TColonnaRegistro& colonna : colonne) {
        const QLatin1String nome(colonna.nome);
        // Only rounds of the versions before codice need one from their content, and
        // they knew nothing later: a later column would change the codice they get.
        if (colonna.Scrivi != nullptr && colonna.versione < 3 && nome != QLatin1String("del_giorno"))
            nomi << nome;
    }
    return nomi;
}

QString CodiceDaValori(const QVariantList& valori, int altro)
{
    // Each value tagged with its kind, so that the text "813" and the number 813 differ.
    QJsonArray canonica;
    for (const QVariant& valore : valori) {
        if (valore.isNull())
            canonica.append(QJsonValue::Null);
        else if (valore.typeId() == QMetaType::QString)
            canonica.append(QLatin1Char('t') + valore.toString());
        else if (valore.typeId() == QMetaType::QByteArray)
            canonica.append(QLatin1Char('b') + QString::fromLatin1(valore.toByteArray().toHex()));
        else if (valore.typeId() == QMetaType::Double)
            canonica.append(QLatin1Char('r') + QString::number(valore.toDouble(), 'g', 17));
        else
            canonica.append(QLatin1Char('i') + QString::number(valore.toLongLong()));
    }
    if (altro > 0)
        canonica.append(altro);
    const QByteArray impronta =
        QCryptographicHash::hash(QJsonDocument(canonica).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256);
    return QString::fromLatin1(impronta.left(16).toHex());
}

QString CodiceDaContenuto(const TTurnoRegistrato& partita)
{
    QVariantList valori;
    for (const QString& nome : ColonneContenuto())
        valori << ValoreColonna(nome.toLatin1().constData(), partita);
    return CodiceDaValori(valori);
}
