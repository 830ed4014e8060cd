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
#include "Giudizio.h"
#include "SchemaRegistro.h"

namespace {

// The dates played as runs of consecutive days, into a TRiepilogo or a TQuadro.
template <typename TConGiorni>
void ContaGiorni(const std::vector<QDate>& giorni, const QDate& oggi, TConGiorni& riepilogo)
{
    std::vector<std::chrono::year_month_day> date;
    date.reserve(giorni.size());
    for (const QDate& giorno : giorni)
        date.push_back(DataCivile(giorno));
    const TGiornate giornate = Giornate(std::move(date), DataCivile(oggi));
    riepilogo.giorni = giornate.giorni;
    riepilogo.giorniDiFila = giornate.diFila;
    riepilogo.giorniDiFilaMassimo = giornate.diFilaMassimo;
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
                                 " millisecondi, giorno, del_giorno, %1 AS buona"
                                 " FROM partite WHERE regole = ? ORDER BY id").arg(CondizioneDominio()));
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
        const std::optional<TTurnoRegistrato> partita =
            query.value(QStringLiteral("buona")).toInt() == 1 ? LeggiRiga(query) : std::nullopt;
        if (!partita) {
            ++riepilogo.illeggibili;
            continue;
        }
        const TGiudizio giudizio = Giudica(partita->obiettivo, partita->valore, partita->distanzaMigliore);
        ++riepilogo.partite;
        riepilogo.puntiTotali += partita->punti;
        if (giudizio.esatta) {
            ++esatte;
            ++riepilogo.serieAttuale;
            riepilogo.serieMassima = std::max(riepilogo.serieMassima, riepilogo.serieAttuale);
            if (partita->millisecondi) {
                ++esatteATempo;
                millisecondiEsatte += static_cast<double>(*partita->millisecondi);
            }
        } else {
            riepilogo.serieAttuale = 0;
        }
        if (giudizio.comeMigliore)
            ++riepilogo.comeMigliore;
        if (partita->giorno && query.value(QStringLiteral("del_giorno")).toInt() == 1)
            giorni.push_back(*partita->giorno);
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
    ContaGiorni(giorni, oggi, riepilogo);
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
                                     " WHERE regole = ? AND %1 ORDER BY id DESC LIMIT ?) ORDER BY id")
                          .arg(CondizioneDominio()));
        query.addBindValue(TestoRegole(*regole));
    } else {
        query.prepare(QStringLiteral("SELECT punti FROM (SELECT id, punti FROM partite"
                                     " WHERE %1 ORDER BY id DESC LIMIT ?) ORDER BY id")
                          .arg(CondizioneDominio()));
    }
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
    if (!query.exec(QStringLiteral("SELECT giorno FROM partite WHERE del_giorno = 1 AND %1").arg(CondizioneDominio()))) {
        problema_ = Classifica(query.lastError());
        return std::nullopt;
    }
    std::vector<QDate> giorni;
    while (query.next()) {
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

std::optional<bool> TLetturaRegistro::DelGiorno(const TTurnoRegistrato& partita)
{
    if (!partita.giorno || !partita.quando.isValid())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connessione_, false));
    query.setForwardOnly(true);
    if (!partita.codice.isEmpty()) {
        query.prepare(QStringLiteral("SELECT del_giorno FROM partite WHERE codice = ?"));
        query.addBindValue(ValoreColonna("codice", partita));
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
    quadro.illeggibili = sinistra->illeggibili + libere->illeggibili;
    ContaGiorni(*giorni, oggi, quadro);
    return quadro;
}
