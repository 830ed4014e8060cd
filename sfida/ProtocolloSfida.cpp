/*
 * Sets out the protocol's messages as data: the requests a page may send, the notices the host
 * sends, and what the values of four notice fields are made of, each as a list of TCampo. Chiave
 * maps every field to its JSON key. LeggiMessaggio reads requests against FormeRichieste, and
 * ScriviNotizia writes a notice as compact JSON with its "tipo" member, asserting in debug builds
 * that each field given belongs to that notice's form.
 */
#include "ProtocolloSfida.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace {

using enum TCampo;

// Each request with the fields it must carry besides tipo; the last three carry tipo alone.
const std::array<TFormaMessaggio<TRichiesta>, 6> richieste{{
    {TRichiesta::entra, "entra", {codice, nome}},
    {TRichiesta::rientra, "rientra", {gettone}},
    {TRichiesta::passo, "passo", {prima, operatore, seconda}},
    {TRichiesta::annulla, "annulla", {}},
    {TRichiesta::azzera, "azzera", {}},
    {TRichiesta::consegna, "consegna", {}},
}};

const std::array<TFormaMessaggio<TNotizia>, 4> notizie{{
    {TNotizia::benvenuto, "benvenuto", {nome, gettone, codice}},
    {TNotizia::rifiuto, "rifiuto", {motivo}},
    // Always the first six; during a round the next nine; after one the last six.
    {TNotizia::stato, "stato",
     {fase, turno, turni, regole, giocatori, obiettivo, secondi, rimasti, gioca, tessere, corrente, testo, passi,
      consegnata, numeri, migliore, verdetto, tabellone, classifica}},
    {TNotizia::chiuso, "chiuso", {motivo}},
}};

// The fields that make up the values of tessere, migliore, tabellone and classifica.
const std::array<TFormaParte, 4> parti{{
    {tessere, {valore, testo}},
    {migliore, {testo, valore, passi}},
    // tempo: millisecondi as the host writes a time, in its region's format.
    {tabellone, {nome, risposta, valore, distanza, punti, millisecondi, tempo}},
    {classifica, {posizione, nome, punti, millisecondi, tempo}},
}};

template <typename TTipo, std::size_t n>
const TFormaMessaggio<TTipo>& Forma(const std::array<TFormaMessaggio<TTipo>, n>& forme, TTipo tipo)
{
    // A linear search over a handful of forms; the caller passes a tipo that has a form in the
    // table, since the result is dereferenced unchecked.
    return *std::find_if(forme.begin(), forme.end(), [tipo](const auto& forma) { return forma.tipo == tipo; });
}

} // namespace

std::span<const TFormaMessaggio<TRichiesta>> FormeRichieste()
{
    return richieste;
}

std::span<const TFormaMessaggio<TNotizia>> FormeNotizie()
{
    return notizie;
}

std::span<const TFormaParte> FormeParti()
{
    return parti;
}

QString Chiave(TCampo campo)
{
    switch (campo) {
    case tipo: return QStringLiteral("tipo");
    case codice: return QStringLiteral("codice");
    case nome: return QStringLiteral("nome");
    case gettone: return QStringLiteral("gettone");
    case prima: return QStringLiteral("prima");
    case operatore: return QStringLiteral("operatore");
    case seconda: return QStringLiteral("seconda");
    case motivo: return QStringLiteral("motivo");
    case fase: return QStringLiteral("fase");
    case turno: return QStringLiteral("turno");
    case turni: return QStringLiteral("turni");
    case regole: return QStringLiteral("regole");
    case giocatori: return QStringLiteral("giocatori");
    case obiettivo: return QStringLiteral("obiettivo");
    case secondi: return QStringLiteral("secondi");
    case rimasti: return QStringLiteral("rimasti");
    case gioca: return QStringLiteral("gioca");
    case tessere: return QStringLiteral("tessere");
    case corrente: return QStringLiteral("corrente");
    case testo: return QStringLiteral("testo");
    case passi: return QStringLiteral("passi");
    case consegnata: return QStringLiteral("consegnata");
    case numeri: return QStringLiteral("numeri");
    case migliore: return QStringLiteral("migliore");
    case verdetto: return QStringLiteral("verdetto");
    case tabellone: return QStringLiteral("tabellone");
    case classifica: return QStringLiteral("classifica");
    case valore: return QStringLiteral("valore");
    case risposta: return QStringLiteral("risposta");
    case distanza: return QStringLiteral("distanza");
    case punti: return QStringLiteral("punti");
    case millisecondi: return QStringLiteral("millisecondi");
    case posizione: return QStringLiteral("posizione");
    case tempo: return QStringLiteral("tempo");
    }
    // Reached only by a value outside the enumerators listed, which gets an empty key.
    return {};
}

QString NomeTipo(TRichiesta tipo)
{
    return QLatin1String(Forma(richieste, tipo).nome);
}

QString NomeTipo(TNotizia tipo)
{
    return QLatin1String(Forma(notizie, tipo).nome);
}

QByteArray ScriviNotizia(TNotizia tipo, std::initializer_list<std::pair<TCampo, QJsonValue>> campi)
{
    // Marked maybe_unused because only Q_ASSERT reads it, and that check is gone in release
    // builds.
    [[maybe_unused]] const auto& forma = Forma(notizie, tipo);
    // The "tipo" member is written from the form's name, never taken from the fields passed.
    QJsonObject oggetto{{Chiave(TCampo::tipo), NomeTipo(tipo)}};
    for (const auto& [campo, valore] : campi) {
        Q_ASSERT(std::find(forma.campi.begin(), forma.campi.end(), campo) != forma.campi.end());
        oggetto.insert(Chiave(campo), valore);
    }
    // Compact output, with no spaces or newlines, keeps each notice short on the wire.
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}
