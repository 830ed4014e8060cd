/*
 * Lets players into the match and back: Entra with a room code and a name, Rientra with a token.
 * Both first pass PuoProvare, which refuses a connection that already acts for a player and an
 * address whose wrong-code budget is spent. A wrong code or token is charged twice: to the
 * address's refilling budget in indirizzi and to the connection's own count, which closes it after
 * codiciSbagliatiMassimi. On success the connection is bound to its token, perGettone points at
 * its socket, and Benvenuto greets it.
 */
#include "DatiServerSfida.h"

#include <QWebSocket>

#include "ProtocolloSfida.h"

bool TServerSfida::TDati::Tentativi(QWebSocket* socket, const QString& indirizzo)
{
    // The buckets expect milliseconds of a steady clock, which tempoReale gives.
    const std::int64_t attesa = indirizzi.AttesaTentativo(indirizzo, tempoReale.elapsed());
    if (attesa == 0)
        return false;
    // Rounded up, so the wait told is never short: 4500 ms is said as 5 seconds.
    Rifiuta(socket, QStringLiteral("Troppi codici sbagliati da questo indirizzo: riprova tra %1 secondi.")
                        .arg((attesa + 999) / 1000));
    return true;
}

bool TServerSfida::TDati::CodiceSbagliato(QWebSocket* socket, TConnessioneSfida& connessione)
{
    const QString troppi = connessione.CodiceSbagliato();
    if (troppi.isEmpty())
        return false;
    Respingi(socket, troppi);
    return true;
}

std::optional<QString> TServerSfida::TDati::PuoProvare(QWebSocket* socket, const TConnessioneSfida& connessione)
{
    if (!connessione.gettone().empty()) {
        Rifiuta(socket, QStringLiteral("Sei già nella sfida."));
        return std::nullopt;
    }
    QString indirizzo = TSitoSfida::Indirizzo(socket->peerAddress());
    if (Tentativi(socket, indirizzo))
        return std::nullopt;
    return indirizzo;
}

void TServerSfida::TDati::Entra(QWebSocket* socket, TConnessioneSfida& connessione, const TMessaggioSfida& messaggio)
{
    const auto provato = PuoProvare(socket, connessione);
    if (!provato)
        return;
    const QString& indirizzo = *provato;
    // Checked before the code is looked at, so an address that already brought in giocatoriMassimi
    // players spends nothing.
    if (!indirizzi.PuoEntrare(indirizzo)) {
        Rifiuta(socket, QStringLiteral("Da questo dispositivo sono già entrati %1 giocatori.")
                            .arg(TIndirizziSfida::giocatoriMassimi));
        return;
    }
    const auto ingresso = sfida.Entra(messaggio.codice.toStdString(), messaggio.nome.toStdString());
    if (!ingresso.motivo.empty()) {
        // Only a wrong room code is charged; refusals for any other reason are passed on as they
        // are.
        if (ingresso.rifiuto == TRifiutoIngresso::codice) {
            indirizzi.Sbagliato(indirizzo, tempoReale.elapsed());
            // When the connection's own count runs out, Respingi has closed it already, so no
            // "rifiuto" follows.
            if (CodiceSbagliato(socket, connessione))
                return;
        }
        Rifiuta(socket, QString::fromStdString(ingresso.motivo));
        return;
    }
    // The address's count of players grows only once the match let the player in.
    indirizzi.Entrato(indirizzo);
    connessione.Agisce(ingresso.gettone);
    perGettone[ingresso.gettone] = socket;
    Benvenuto(socket, ingresso.gettone);
    // Everyone's list of players grew.
    StatoATutti();
    emit server.Cambiata();
}

void TServerSfida::TDati::Rientra(QWebSocket* socket, TConnessioneSfida& connessione, const TMessaggioSfida& messaggio)
{
    const auto provato = PuoProvare(socket, connessione);
    if (!provato)
        return;
    const QString& indirizzo = *provato;
    const std::string gettone = messaggio.gettone.toStdString();
    // An unknown token is charged like a wrong room code.
    if (!sfida.Rientra(gettone)) {
        indirizzi.Sbagliato(indirizzo, tempoReale.elapsed());
        if (!CodiceSbagliato(socket, connessione))
            Rifiuta(socket, QStringLiteral("Non risulti in questa sfida: entra con il codice e un nome."));
        return;
    }
    // The player's last page gives way to this one.
    if (const auto vecchia = perGettone.find(gettone); vecchia != perGettone.end() && vecchia->second != socket)
        Chiudi(vecchia->second, QStringLiteral("Sei rientrato da un'altra pagina."), QWebSocketProtocol::CloseCodeNormal);
    connessione.Agisce(gettone);
    perGettone[gettone] = socket;
    Benvenuto(socket, gettone);
    // Only this player is told: the list of players did not change.
    StatoA(gettone);
    emit server.Cambiata();
}

void TServerSfida::TDati::Benvenuto(QWebSocket* socket, const std::string& gettone)
{
    // sfida.Rientra doubles here as the lookup of the token's name; value_or gives an empty name
    // when it finds none.
    Invia(socket, ScriviNotizia(TNotizia::benvenuto,
                                {{TCampo::nome, QString::fromStdString(sfida.Rientra(gettone).value_or(""))},
                                 {TCampo::gettone, QString::fromStdString(gettone)},
                                 {TCampo::codice, QString::fromStdString(sfida.codice())}}));
}

std::optional<std::string> TServerSfida::TDati::GettoneDi(const QString& nome) const
{
    const std::string cercato = nome.toStdString();
    // A linear scan of the players; the first with that name gives its token.
    for (const auto& giocatore : sfida.giocatori()) {
        if (giocatore.nome == cercato)
            return giocatore.gettone;
    }
    return std::nullopt;
}
