/*
 * Turns one text frame from a player's page into a TMessaggioSfida, or into an Italian sentence
 * saying why it cannot. LeggiMessaggio checks the length, parses the JSON, finds the form named by
 * "tipo" in FormeRichieste, demands exactly that form's fields plus tipo, each written once, and
 * reads each with the helper for its kind: a string, a place 0 … 5, or a one-character operator.
 * Only the shape is checked; what it means is the match's to say.
 */
#include "LetturaMessaggio.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace {

TLetturaMessaggio Errore(const QString& motivo)
{
    return {std::nullopt, motivo};
}

bool LeggiTesto(const QJsonValue& valore, QString& testo)
{
    if (!valore.isString())
        return false;
    testo = valore.toString();
    return true;
}

// A place on the board: a whole number 0 … 5 (JSON has one kind of number).
bool LeggiPosto(const QJsonValue& valore, std::size_t& posto)
{
    if (!valore.isDouble())
        return false;
    const double numero = valore.toDouble();
    // The negated test refuses any value that fails either bound; 2.0 is read as place 2, while
    // 2.5 or -1 are refused.
    if (!(numero >= 0 && numero <= 5) || std::floor(numero) != numero)
        return false;
    posto = static_cast<std::size_t>(numero);
    return true;
}

bool LeggiOperatore(const QJsonValue& valore, TOperatore& operatore)
{
    if (!valore.isString())
        return false;
    const QString simbolo = valore.toString();
    for (const TOperatore candidato : {piu, meno, per, diviso}) {
        // Only a one-character string equal to an operator's symbol in simboliOperatori matches;
        // "++" matches none.
        if (simbolo.size() == 1 && simbolo.at(0) == QLatin1Char(simboliOperatori[candidato])) {
            operatore = candidato;
            return true;
        }
    }
    return false;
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
        // Inside a string a backslash skips the next byte, so an escaped quote does not end the
        // string.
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
            // A string opening at depth 1 means the top object has at least one member; vuoto
            // stays true only for {}.
            vuoto = vuoto && profondita != 1;
            break;
        case '{':
        case '[': ++profondita; break;
        case '}':
        case ']': --profondita; break;
        case ',':
            // Only commas between the top object's members count; those inside nested arrays or
            // objects sit deeper than 1.
            if (profondita == 1)
                ++virgole;
            break;
        default: break;
        }
    }
    // Example: {"tipo":"entra","codice":"A","codice":"B"} has two top-level commas, so 3 members
    // written, while the parsed object keeps 2, and the message is refused.
    return vuoto ? 0 : virgole + 1;
}

} // namespace

TLetturaMessaggio LeggiMessaggio(const QString& testo)
{
    // UTF-8 never takes fewer bytes than UTF-16 units, so a long text is refused unread.
    if (testo.size() > messaggioMassimo)
        return Errore(QStringLiteral("Messaggio troppo lungo."));
    // A text within the limit in UTF-16 units may still pass it in UTF-8, so the bytes are
    // measured too.
    const QByteArray byte = testo.toUtf8();
    if (byte.size() > messaggioMassimo)
        return Errore(QStringLiteral("Messaggio troppo lungo."));

    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(byte, &errore);
    // Valid JSON that is not an object, such as an array or a number, is refused with the same
    // reason.
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        return Errore(QStringLiteral("Messaggio non leggibile."));
    const QJsonObject oggetto = documento.object();

    const QJsonValue tipo = oggetto.value(Chiave(TCampo::tipo));
    if (!tipo.isString())
        return Errore(QStringLiteral("Messaggio senza tipo."));
    const TFormaMessaggio<TRichiesta>* forma = nullptr;
    for (const auto& candidata : FormeRichieste()) {
        if (tipo.toString() == QLatin1String(candidata.nome))
            forma = &candidata;
    }
    if (!forma)
        return Errore(QStringLiteral("Tipo di messaggio sconosciuto."));

    const QString campiSbagliati = QStringLiteral("Campi sbagliati nel messaggio «%1».").arg(tipo.toString());
    // Example: an "entra" names codice and nome, so the object must hold exactly 3 members; a
    // missing, extra or repeated key fails either count.
    if (oggetto.size() != static_cast<qsizetype>(forma->campi.size()) + 1 || MembriScritti(byte) != oggetto.size())
        return Errore(campiSbagliati);
    TMessaggioSfida messaggio;
    messaggio.richiesta = forma->tipo;
    for (const TCampo campo : forma->campi) {
        const QJsonValue valore = oggetto.value(Chiave(campo));
        bool letto = false;
        switch (campo) {
        case TCampo::codice: letto = LeggiTesto(valore, messaggio.codice); break;
        case TCampo::nome: letto = LeggiTesto(valore, messaggio.nome); break;
        case TCampo::gettone: letto = LeggiTesto(valore, messaggio.gettone); break;
        case TCampo::prima: letto = LeggiPosto(valore, messaggio.prima); break;
        case TCampo::operatore: letto = LeggiOperatore(valore, messaggio.operatore); break;
        case TCampo::seconda: letto = LeggiPosto(valore, messaggio.seconda); break;
        default: break;  // only the host writes the others
        }
        if (!letto)
            return Errore(campiSbagliati);
    }
    return {messaggio, {}};
}
