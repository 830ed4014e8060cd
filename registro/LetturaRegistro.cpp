#include "LetturaRegistro.h"

#include <algorithm>
#include <utility>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "Giudizio.h"
#include "SchemaRegistro.h"

namespace {

// The dates played as runs of consecutive days, into a TRiepilogo or a TQuadro.
template <typename TConGiorni>
void ContaGiorni(std::vector<QDate> giorni, const QDate& oggi, TConGiorni& riepilogo)
{
    std::sort(giorni.begin(), giorni.end());
    giorni.erase(std::unique(giorni.begin(), giorni.end()), giorni.end());
    riepilogo.giorni = static_cast<std::int64_t>(giorni.size());
    std::int64_t serie = 0;
    for (std::size_t i = 0; i < giorni.size(); ++i) {
        serie = i > 0 && giorni[i - 1].addDays(1) == giorni[i] ? serie + 1 : 1;
        riepilogo.giorniDiFilaMassimo = std::max(riepilogo.giorniDiFilaMassimo, serie);
        if (giorni[i] == oggi || giorni[i] == oggi.addDays(-1))
            riepilogo.giorniDiFila = serie;
    }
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
    TRiepilogo riepilogo;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT punti, valore, obiettivo, distanza_migliore,"
                                 " millisecondi, giorno, del_giorno"
                                 " FROM partite WHERE regole = ? ORDER BY id"));
    query.addBindValue(TestoRegole(regole));
    if (!query.exec()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }

    std::int64_t esatte = 0;
    std::int64_t esatteATempo = 0;
    double millisecondiEsatte = 0;
    std::vector<QDate> giorni;
    while (query.next()) {
        const std::int32_t punti = query.value(0).toInt();
        ++riepilogo.partite;
        riepilogo.puntiTotali += punti;
        if (punti == 10) {
            ++esatte;
            ++riepilogo.serieAttuale;
            riepilogo.serieMassima = std::max(riepilogo.serieMassima, riepilogo.serieAttuale);
            if (!query.isNull(4)) {
                ++esatteATempo;
                millisecondiEsatte += query.value(4).toDouble();
            }
        } else {
            riepilogo.serieAttuale = 0;
        }
        const auto valore = query.isNull(1) ? std::nullopt : std::optional(query.value(1).toLongLong());
        if (Giudica(query.value(2).toInt(), valore, query.value(3).toLongLong()).comeMigliore)
            ++riepilogo.comeMigliore;
        if (query.value(6).toInt() == 1) {
            if (const QDate giorno = QDate::fromString(query.value(5).toString(), Qt::ISODate);
                giorno.isValid())
                giorni.push_back(giorno);
        }
    }
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    if (riepilogo.partite > 0) {
        riepilogo.puntiMedi =
            static_cast<double>(riepilogo.puntiTotali) / static_cast<double>(riepilogo.partite);
        riepilogo.quotaEsatte =
            static_cast<double>(esatte) / static_cast<double>(riepilogo.partite);
    }
    if (esatteATempo > 0)
        riepilogo.millisecondiMediEsatte = millisecondiEsatte / static_cast<double>(esatteATempo);
    ContaGiorni(std::move(giorni), oggi, riepilogo);
    return riepilogo;
}

std::optional<std::vector<std::int32_t>> TLetturaRegistro::Ultimi(std::int32_t quanti,
                                                                     std::optional<TRegole> regole)
{
    std::vector<std::int32_t> punti;
    if (quanti <= 0)
        return punti;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    if (regole) {
        query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                     " WHERE regole = ? ORDER BY id DESC LIMIT ?) ORDER BY id"));
        query.addBindValue(TestoRegole(*regole));
    } else {
        query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                     " ORDER BY id DESC LIMIT ?) ORDER BY id"));
    }
    query.addBindValue(quanti);
    if (!query.exec()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    while (query.next())
        punti.push_back(query.value(0).toInt());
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
    if (!query.exec(QStringLiteral("SELECT giorno FROM partite WHERE del_giorno = 1"))) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    std::vector<QDate> giorni;
    while (query.next()) {
        if (const QDate giorno = QDate::fromString(query.value(0).toString(), Qt::ISODate);
            giorno.isValid())
            giorni.push_back(giorno);
    }
    if (query.lastError().isValid()) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return giorni;
}

std::optional<bool> TLetturaRegistro::DelGiorno(const TTurnoRegistrato& partita)
{
    if (!partita.giorno || !partita.quando.isValid())
        return std::nullopt;
    // The moment, the game and the time together tell one round from another.
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE giorno = ? AND quando = ? AND obiettivo = ?"
                                 " AND numeri = ? AND millisecondi IS ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(TestoGiorno(*partita.giorno));
    query.addBindValue(partita.quando.toUTC().toString(Qt::ISODate));
    query.addBindValue(partita.obiettivo);
    query.addBindValue(TestoNumeri(partita.numeri));
    query.addBindValue(partita.millisecondi ? QVariant(qlonglong{*partita.millisecondi})
                                            : Nullo(QMetaType::LongLong));
    if (!query.exec() || !query.next()) {
        if (query.lastError().isValid())
            problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    return query.value(0).toInt() == 1;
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
    transazione.exec(giorni ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (!giorni) {
        quadro.problema = problema_;
        return quadro;
    }
    quadro.sinistra = *sinistra;
    quadro.libere = *libere;
    quadro.ultimiPunti = std::move(*ultimi);
    quadro.ultimiSinistra = std::move(*ultimiSinistra);
    quadro.ultimiLibere = std::move(*ultimiLibere);
    ContaGiorni(std::move(*giorni), oggi, quadro);
    return quadro;
}
