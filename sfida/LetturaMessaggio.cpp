#include "LetturaMessaggio.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <initializer_list>

namespace {

enum class TTipoCampo { testo, posto, operatore };

struct TCampo {
    const char* nome;
    TTipoCampo tipo;
};

// Every message the page may send, with exactly the fields it carries.
struct TForma {
    const char* tipo;
    TRichiesta richiesta;
    std::initializer_list<TCampo> campi;
};

const std::array<TForma, 6> forme{{
    {"entra", TRichiesta::entra, {{"codice", TTipoCampo::testo}, {"nome", TTipoCampo::testo}}},
    {"rientra", TRichiesta::rientra, {{"gettone", TTipoCampo::testo}}},
    {"passo", TRichiesta::passo,
     {{"prima", TTipoCampo::posto}, {"operatore", TTipoCampo::operatore}, {"seconda", TTipoCampo::posto}}},
    {"annulla", TRichiesta::annulla, {}},
    {"azzera", TRichiesta::azzera, {}},
    {"consegna", TRichiesta::consegna, {}},
}};

TLetturaMessaggio Errore(const QString& motivo)
{
    return {std::nullopt, motivo};
}

// A place on the board: a whole number 0 … 5 (JSON has one kind of number).
std::optional<std::size_t> Posto(const QJsonValue& valore)
{
    if (!valore.isDouble())
        return std::nullopt;
    const double numero = valore.toDouble();
    if (!(numero >= 0 && numero <= 5) || std::floor(numero) != numero)
        return std::nullopt;
    return static_cast<std::size_t>(numero);
}

std::optional<TOperatore> Operatore(const QJsonValue& valore)
{
    if (!valore.isString())
        return std::nullopt;
    const QString simbolo = valore.toString();
    for (const TOperatore operatore : {piu, meno, per, diviso}) {
        if (simbolo.size() == 1 && simbolo.at(0) == QLatin1Char(simboliOperatori[operatore]))
            return operatore;
    }
    return std::nullopt;
}

// The members of the JSON object that texto, valid JSON, holds: a key written twice
// counts twice, where the parsed object keeps it once.
qsizetype MembriScritti(const QByteArray& testo)
{
    qsizetype virgole = 0;
    int profondita = 0;
    bool inTesto = false;
    bool vuoto = true;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (inTesto) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inTesto = false;
            continue;
        }
        switch (c) {
        case '"':
            inTesto = true;
            vuoto = vuoto && profondita != 1;
            break;
        case '{':
        case '[': ++profondita; break;
        case '}':
        case ']': --profondita; break;
        case ',':
            if (profondita == 1)
                ++virgole;
            break;
        default: break;
        }
    }
    return vuoto ? 0 : virgole + 1;
}

} // namespace

TLetturaMessaggio LeggiMessaggio(const QString& testo)
{
    // UTF-8 never takes fewer bytes than UTF-16 units, so a long text is refused unread.
    if (testo.size() > messaggioMassimo)
        return Errore(QStringLiteral("Messaggio troppo lungo."));
    const QByteArray byte = testo.toUtf8();
    if (byte.size() > messaggioMassimo)
        return Errore(QStringLiteral("Messaggio troppo lungo."));

    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(byte, &errore);
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        return Errore(QStringLiteral("Messaggio non leggibile."));
    const QJsonObject oggetto = documento.object();

    const QJsonValue tipo = oggetto.value(QLatin1String("tipo"));
    if (!tipo.isString())
        return Errore(QStringLiteral("Messaggio senza tipo."));
    const TForma* forma = nullptr;
    for (const auto& candidata : forme) {
        if (tipo.toString() == QLatin1String(candidata.tipo))
            forma = &candidata;
    }
    if (!forma)
        return Errore(QStringLiteral("Tipo di messaggio sconosciuto."));

    const QString campiSbagliati = QStringLiteral("Campi sbagliati nel messaggio «%1».").arg(tipo.toString());
    if (oggetto.size() != static_cast<qsizetype>(forma->campi.size()) + 1 || MembriScritti(byte) != oggetto.size())
        return Errore(campiSbagliati);
    TMessaggioSfida messaggio;
    messaggio.richiesta = forma->richiesta;
    for (const auto& campo : forma->campi) {
        const QString nome = QLatin1String(campo.nome);
        const QJsonValue valore = oggetto.value(nome);
        switch (campo.tipo) {
        case TTipoCampo::testo:
            if (!valore.isString())
                return Errore(campiSbagliati);
            (nome == QLatin1String("codice") ? messaggio.codice
             : nome == QLatin1String("nome") ? messaggio.nome
                                             : messaggio.gettone) = valore.toString();
            break;
        case TTipoCampo::posto: {
            const auto posto = Posto(valore);
            if (!posto)
                return Errore(campiSbagliati);
            (nome == QLatin1String("prima") ? messaggio.prima : messaggio.seconda) = *posto;
            break;
        }
        case TTipoCampo::operatore: {
            const auto operatore = Operatore(valore);
            if (!operatore)
                return Errore(campiSbagliati);
            messaggio.operatore = *operatore;
            break;
        }
        }
    }
    return {messaggio, {}};
}
