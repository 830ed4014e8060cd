// What a player's page sends, as anyone on the network could send it: the bytes read as
// one message of the match and as a name. A message read is written back as the page
// would write it and must read the same; a name kept must be well-formed, trimmed,
// within its length, read again as itself, and the same name as what was typed.
// Name comparison must be reflexive and symmetric whatever the bytes.

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CodicePunto.h"
#include "ImpostazioniSfida.h"
#include "LetturaMessaggio.h"
#include "NomeGiocatore.h"
#include "ProtocolloSfida.h"

namespace {

// How many messages were read and names kept, told at the end of the run: a run that
// seldom gets past the refusals checks little.
struct TConteggio {
    unsigned long messaggi = 0;
    unsigned long nomi = 0;
    ~TConteggio() { std::fprintf(stderr, "messaggi validi: %lu, nomi presi: %lu\n", messaggi, nomi); }
};

TConteggio& Conteggio()
{
    static TConteggio conteggio;
    return conteggio;
}

[[noreturn]] void Errore(const char* cosa, std::string_view testo)
{
    std::fprintf(stderr, "%s: \"%.*s\" (%zu byte)\n", cosa, static_cast<int>(std::min<std::size_t>(testo.size(), 300)),
                 testo.data(), testo.size());
    std::abort();
}

void ControllaNome(std::string_view testo)
{
    if (!StessoNome(testo, testo))
        Errore("un nome diverso da sé stesso", testo);
    const auto letto = LeggiNome(testo);
    if (letto.nome.empty() == letto.motivo.empty())
        Errore("un nome né preso né rifiutato, o entrambi", testo);
    if (letto.nome.empty())
        return;
    ++Conteggio().nomi;

    std::int32_t caratteri = 0;
    for (std::string_view resto = letto.nome; !resto.empty(); ++caratteri) {
        const auto [codice, lunghezza] = CodicePunto(resto);
        if (codice < 0)
            Errore("un nome preso che non è UTF-8", testo);
        resto.remove_prefix(lunghezza);
    }
    if (caratteri < nomeMinimo || caratteri > nomeMassimo)
        Errore("un nome preso di lunghezza fuori dai limiti", testo);
    if (letto.nome.front() == ' ' || letto.nome.back() == ' ' || letto.nome.find("  ") != std::string::npos)
        Errore("un nome preso con spazi ai bordi o doppi", testo);
    const auto riletto = LeggiNome(letto.nome);
    if (riletto.nome != letto.nome)
        Errore("un nome preso che riletto cambia", testo);
    if (!StessoNome(letto.nome, testo) || !StessoNome("\u00A0" + letto.nome + "\u3000", letto.nome))
        Errore("un nome preso diverso da come è stato scritto", testo);
}

// The message as the page writes it: its tipo and its fields.
QByteArray Riscritto(const TMessaggioSfida& messaggio)
{
    QJsonObject oggetto{{Chiave(TCampo::tipo), NomeTipo(messaggio.richiesta)}};
    for (const auto& forma : FormeRichieste()) {
        if (forma.tipo != messaggio.richiesta)
            continue;
        for (const TCampo campo : forma.campi) {
            switch (campo) {
            case TCampo::codice: oggetto.insert(Chiave(campo), messaggio.codice); break;
            case TCampo::nome: oggetto.insert(Chiave(campo), messaggio.nome); break;
            case TCampo::gettone: oggetto.insert(Chiave(campo), messaggio.gettone); break;
            case TCampo::prima: oggetto.insert(Chiave(campo), static_cast<int>(messaggio.prima)); break;
            case TCampo::seconda: oggetto.insert(Chiave(campo), static_cast<int>(messaggio.seconda)); break;
            case TCampo::operatore:
                oggetto.insert(Chiave(campo), QString(QLatin1Char(simboliOperatori[messaggio.operatore])));
                break;
            default: break;
            }
        }
    }
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

bool Uguali(const TMessaggioSfida& a, const TMessaggioSfida& b)
{
    return a.richiesta == b.richiesta && a.codice == b.codice && a.nome == b.nome && a.gettone == b.gettone
           && a.prima == b.prima && a.operatore == b.operatore && a.seconda == b.seconda;
}

void ControllaMessaggio(std::string_view byte)
{
    const auto letto = LeggiMessaggio(QString::fromUtf8(byte.data(), static_cast<qsizetype>(byte.size())));
    if (letto.messaggio.has_value() == !letto.motivo.isEmpty())
        Errore("un messaggio né letto né rifiutato, o entrambi", byte);
    if (!letto.messaggio)
        return;
    const auto& messaggio = *letto.messaggio;
    ++Conteggio().messaggi;
    if (messaggio.prima > 5 || messaggio.seconda > 5)
        Errore("un messaggio letto con un posto fuori dalla tavola", byte);
    const QByteArray riscritto = Riscritto(messaggio);
    // Escapes may grow a message past the limit when written again; such a one proves nothing.
    if (riscritto.size() > messaggioMassimo)
        return;
    const auto riletto = LeggiMessaggio(QString::fromUtf8(riscritto));
    if (!riletto.messaggio || !Uguali(*riletto.messaggio, messaggio))
        Errore("un messaggio letto che riscritto non si rilegge uguale", byte);
    if (messaggio.richiesta == TRichiesta::entra)
        ControllaNome(messaggio.nome.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const std::string_view byte(reinterpret_cast<const char*>(dati), quanti);
    ControllaMessaggio(byte);
    ControllaNome(byte);
    // Two names, split at the first zero byte, compare the same either way round.
    if (const auto zero = byte.find('\0'); zero != std::string_view::npos) {
        const auto primo = byte.substr(0, zero);
        const auto secondo = byte.substr(zero + 1);
        if (StessoNome(primo, secondo) != StessoNome(secondo, primo))
            Errore("un confronto di nomi non simmetrico", byte);
    }
    return 0;
}
