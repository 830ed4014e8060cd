/*
 * Plays the match over the WebSockets that TSitoSfida hands over, with TSfida deciding every move.
 * Accogli registers each socket in connessioni and sets its limits. Ricevi reads each message and
 * passes it to TSfida. perGettone maps a player's token to the one socket that speaks for it now,
 * and StatoA and StatoATutti send each player its own view of the state. Dopo runs after every
 * change to see whether a round just ended. A closing connection reaches Perso through
 * disconnected, and Perso forgets it and deletes its socket.
 */
#include "ServerSfida.h"
#include "DatiServerSfida.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebSocket>
#include <QtDebug>

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>

#include "ConnessioneSfida.h"
#include "DataCivile.h"
#include "IndirizziSfida.h"
#include "LetturaMessaggio.h"
#include "NomeGiocatore.h"
#include "ProtocolloSfida.h"
#include "SitoSfida.h"
#include "StatoSfida.h"
#include "TrameSfida.h"

namespace {

// Open WebSockets at once: every player may have a page reloading beside its own.
constexpr std::size_t connessioniMassime = 2 * giocatoriMassimi + 20;
// How often the clock of a round is looked at, at most, so a round ends on time even
// with an injected clock.
constexpr int battitoMassimo = 200;

// Sent as the close reason to every connection still open when the server is destroyed.
const QString chiusaDallOspite = QStringLiteral("La sfida è stata chiusa.");

// A refusal that leaves the connection open, unlike Respingi.
QByteArray Rifiuto(const QString& motivo)
{
    return ScriviNotizia(TNotizia::rifiuto, {{TCampo::motivo, motivo}});
}

} // namespace

// The socket enters connessioni before any check: Chiudi and Respingi only act on sockets they
// find there, and Perso later erases the entry.
void TServerSfida::TDati::Accogli()
{
    while (auto nuovo = sito.ProssimaConnessione()) {
        QWebSocket* socket = nuovo.release();
        socket->setParent(&server);
        connect(socket, &QWebSocket::disconnected, &server, [this, socket] { Perso(socket); });
        auto& connessione = connessioni.emplace(socket, TConnessioneSfida(*socket)).first->second;
        if (socket->requestUrl().path() != QLatin1String("/gioco")) {
            Respingi(socket, QStringLiteral("Qui si gioca solo all'indirizzo /gioco."));
            continue;
        }
        // The size already counts the new socket, so the socket that takes it to
        // connessioniMassime + 1 is the first one closed.
        if (connessioni.size() > connessioniMassime) {
            Chiudi(socket, QStringLiteral("Troppe connessioni aperte: riprova tra poco."), TConnessioneSfida::codicePiena);
            continue;
        }
        connessione.LimitaRicezione();
        // Every frame counts against the rate limit, pings and continuations too, when
        // they can be seen; otherwise each message does.
        if (TTrameSfida* trame = sito.Trame(*socket)) {
            connessione.ContaTrame();
            connect(trame, &TTrameSfida::trama, &server, [this, socket] { Trama(socket); });
            connect(trame, &TTrameSfida::nonLegge, &server, [this, socket] { NonLegge(socket); }, Qt::QueuedConnection);
        }
        // The timer belongs to the socket, so it dies with it; the socket may still have left
        // connessioni already, so it is looked up again.
        QTimer::singleShot(TConnessioneSfida::attesaIngresso, socket, [this, socket] {
            const auto trovata = connessioni.find(socket);
            if (trovata == connessioni.end() || trovata->second.chiusa() || trovata->second.entrata())
                return;
            const QString motivo = QStringLiteral("Nessun ingresso entro %1 secondi.").arg(TConnessioneSfida::attesaIngresso / 1000);
            Annota(TSitoSfida::Indirizzo(socket->peerAddress()), "connessione chiusa", motivo);
            emit server.Respinto(motivo);
            trovata->second.ChiudiInSilenzio(motivo, TConnessioneSfida::codiceInattiva);
        });
        connect(socket, &QWebSocket::textMessageReceived, &server,
                [this, socket](const QString& testo) { Ricevi(socket, testo); });
        connect(socket, &QWebSocket::binaryFrameReceived, &server, [this, socket] {
            Respingi(socket, QStringLiteral("Sono accettati solo messaggi di testo."));
        });
    }
}

// The queue is checked after each send, so a page that stops reading is caught on the message that
// crosses uscitaMassima.
void TServerSfida::TDati::Invia(QWebSocket* socket, const QByteArray& messaggio)
{
    socket->sendTextMessage(QString::fromUtf8(messaggio));
    // Dropped later, not while the caller may be going through the connections.
    if (socket->bytesToWrite() > TTrameSfida::uscitaMassima)
        QMetaObject::invokeMethod(&server, [this, socket] { NonLegge(socket); }, Qt::QueuedConnection);
}

// Counts one frame from the meter against the connection's rate, and closes the connection on the
// first frame over it.
void TServerSfida::TDati::Trama(QWebSocket* socket)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa())
        return;
    // Arrivo returns a non-empty reason only when the rate is exceeded.
    if (const QString troppi = trovata->second.Arrivo(tempoReale.elapsed()); !troppi.isEmpty()) {
        if (TTrameSfida* trame = sito.Trame(*socket))
            trame->Ferma();
        Respingi(socket, troppi);
    }
}

// Drops a page whose outgoing data piles up unread, and logs it as a refusal.
void TServerSfida::TDati::NonLegge(QWebSocket* socket)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa())
        return;
    const QString motivo = QStringLiteral("Più di %1 KiB da inviare non letti.").arg(TTrameSfida::uscitaMassima / 1024);
    Annota(TSitoSfida::Indirizzo(socket->peerAddress()), "connessione chiusa", motivo);
    const std::string gettone = trovata->second.gettone();
    // A token's entry is removed only if this socket still holds it, so a newer connection for the
    // same player keeps its place.
    if (const auto giocatore = perGettone.find(gettone);
        !gettone.empty() && giocatore != perGettone.end() && giocatore->second == socket)
        perGettone.erase(giocatore);
    emit server.Respinto(motivo);
    if (!gettone.empty())
        emit server.Cambiata();
    // Aborting tells Perso, which forgets the connection.
    trovata->second.Interrompi();
}

// An empty count from indirizzi means this address's line is held back for now; a count above 1
// sums the refusals that were held back since the last line.
void TServerSfida::TDati::Annota(const QString& indirizzo, const char* cosa, const QString& motivo)
{
    const auto quante = indirizzi.Annota(indirizzo, tempoReale.elapsed());
    if (!quante)
        return;
    if (*quante > 1)
        qWarning("Sfida: %s da %s: %s (%d rifiuti da questo indirizzo dall'ultima riga)", cosa, qPrintable(indirizzo), qPrintable(motivo),
                 *quante);
    else
        qWarning("Sfida: %s da %s: %s", cosa, qPrintable(indirizzo), qPrintable(motivo));
}

// Returns whether the connection had a token, so callers know to emit Cambiata; it returns false
// for unknown or already closed sockets.
bool TServerSfida::TDati::Chiudi(QWebSocket* socket, const QString& motivo, QWebSocketProtocol::CloseCode codice)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa())
        return false;
    const std::string gettone = trovata->second.gettone();
    if (const auto giocatore = perGettone.find(gettone);
        !gettone.empty() && giocatore != perGettone.end() && giocatore->second == socket)
        perGettone.erase(giocatore);
    trovata->second.Chiudi(motivo, codice);
    return !gettone.empty();
}

// Logs the reason, closes with a policy-violation code, and tells the host window only when a
// player's connection went.
void TServerSfida::TDati::Respingi(QWebSocket* socket, const QString& motivo)
{
    Annota(TSitoSfida::Indirizzo(socket->peerAddress()), "connessione chiusa", motivo);
    const bool giocatore = Chiudi(socket, motivo, QWebSocketProtocol::CloseCodePolicyViolated);
    emit server.Respinto(motivo);
    if (giocatore)
        emit server.Cambiata();
}

// The socket stays open; only a refusal message with the reason is sent.
void TServerSfida::TDati::Rifiuta(QWebSocket* socket, const QString& motivo)
{
    Annota(TSitoSfida::Indirizzo(socket->peerAddress()), "richiesta rifiutata", motivo);
    Invia(socket, Rifiuto(motivo));
}

// A message that was too long shows only here, as the cause of the disconnect, so it is logged
// here. The socket is deleted even if it was never in connessioni.
void TServerSfida::TDati::Perso(QWebSocket* socket)
{
    const auto trovata = connessioni.find(socket);
    if (trovata != connessioni.end()) {
        if (trovata->second.TroppoLungo()) {
            const QString motivo = QStringLiteral("Messaggio troppo lungo.");
            Annota(TSitoSfida::Indirizzo(socket->peerAddress()), "connessione chiusa", motivo);
            emit server.Respinto(motivo);
        }
        const std::string gettone = trovata->second.gettone();
        connessioni.erase(trovata);
        if (const auto giocatore = perGettone.find(gettone);
            !gettone.empty() && giocatore != perGettone.end() && giocatore->second == socket) {
            perGettone.erase(giocatore);
            emit server.Cambiata();
        }
    }
    socket->deleteLater();
}

// Ignores text from connections already closing.
void TServerSfida::TDati::Ricevi(QWebSocket* socket, const QString& testo)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa())
        return;
    auto& connessione = trovata->second;
    // Without a frame meter, each whole message counts against the rate instead.
    if (!connessione.contaTrame()) {
        if (const QString troppi = connessione.Arrivo(tempoReale.elapsed()); !troppi.isEmpty()) {
            Respingi(socket, troppi);
            return;
        }
    }

    const auto lettura = LeggiMessaggio(testo);
    if (!lettura.messaggio) {
        Respingi(socket, lettura.motivo);
        return;
    }
    const auto& messaggio = *lettura.messaggio;
    if (messaggio.richiesta == TRichiesta::entra) {
        Entra(socket, connessione, messaggio);
        return;
    }
    if (messaggio.richiesta == TRichiesta::rientra) {
        Rientra(socket, connessione, messaggio);
        return;
    }
    // Until entra or rientra gives the connection a token, every other request is refused.
    if (connessione.gettone().empty()) {
        Rifiuta(socket, QStringLiteral("Prima bisogna entrare nella sfida."));
        return;
    }

    const std::string gettone = connessione.gettone();
    // The phase before the action lets Dopo see whether this action ended the round.
    const TFaseSfida fasePrima = sfida.fase();
    std::string motivo;
    switch (messaggio.richiesta) {
    case TRichiesta::passo: motivo = sfida.Passo(gettone, messaggio.prima, messaggio.operatore, messaggio.seconda); break;
    case TRichiesta::annulla: motivo = sfida.Annulla(gettone); break;
    case TRichiesta::azzera: motivo = sfida.Azzera(gettone); break;
    case TRichiesta::consegna: motivo = sfida.Consegna(gettone); break;
    case TRichiesta::entra:
    case TRichiesta::rientra: break;
    }
    // A refused action still runs Dopo: the round's time may have run out meanwhile.
    if (!motivo.empty()) {
        Rifiuta(socket, QString::fromStdString(motivo));
        Dopo(fasePrima);
        return;
    }
    // When Dopo has already sent everyone the state, the acting player needs no extra copy.
    if (!Dopo(fasePrima)) {
        StatoA(gettone);
        emit server.Cambiata();
    }
}

// Sends only to the socket that holds the token now, if any.
void TServerSfida::TDati::StatoA(const std::string& gettone)
{
    if (const auto giocatore = perGettone.find(gettone); giocatore != perGettone.end())
        Invia(giocatore->second, TStatoSfida(sfida, separatori).Per(gettone));
}

// The state is built once and rendered per token, since each player sees its own view.
void TServerSfida::TDati::StatoATutti()
{
    const TStatoSfida stato(sfida, separatori);
    for (const auto& [gettone, socket] : perGettone)
        Invia(socket, stato.Per(gettone));
}

// Returns true only when a round was running before and is not now. For example, if fasePrima is
// turno and ControllaTempo moves the phase to finita, the timer stops, everyone gets the state,
// and Cambiata, TurnoFinito and SfidaFinita are emitted in that order.
bool TServerSfida::TDati::Dopo(TFaseSfida fasePrima)
{
    if (fasePrima == TFaseSfida::turno && sfida.fase() == TFaseSfida::turno)
        sfida.ControllaTempo();
    if (fasePrima != TFaseSfida::turno || sfida.fase() == TFaseSfida::turno)
        return false;
    battito.stop();
    StatoATutti();
    emit server.Cambiata();
    emit server.TurnoFinito();
    if (sfida.fase() == TFaseSfida::finita)
        emit server.SfidaFinita();
    return true;
}

// On each tick the clock is checked, and the timer is loaded again only while the round goes on.
void TServerSfida::TDati::Batti()
{
    const TFaseSfida fasePrima = sfida.fase();
    Dopo(fasePrima);
    if (sfida.fase() == TFaseSfida::turno)
        Carica();
}

// The next tick comes just after the time left runs out, but at most battitoMassimo apart. For
// example, 37 left gives 38, 1500 left gives 200, and 0 or less gives 1. With no time left to
// report, the timer is not loaded again.
void TServerSfida::TDati::Carica()
{
    const auto rimasti = sfida.Rimasti();
    if (!rimasti)
        return;
    battito.start(static_cast<int>(std::clamp<std::int64_t>(*rimasti + 1, 1, battitoMassimo)));
}

// Every event from the site and from the timer is handled through dati_, which lives as long as
// this object.
TServerSfida::TServerSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio,
                           TSeparatori separatori, QObject* parent)
    : QObject(parent),
      dati_(std::make_unique<TDati>(*this, std::move(impostazioni), std::move(casuale), std::move(orologio),
                                    std::move(separatori)))
{
    connect(&dati_->sito, &TSitoSfida::nuovaConnessione, this, [this] { dati_->Accogli(); });
    connect(&dati_->sito, &TSitoSfida::respinta, this, [this](const QString& indirizzo, const QString& motivo) {
        dati_->Annota(indirizzo, "richiesta respinta", motivo);
        emit Respinto(motivo);
    });
    connect(&dati_->battito, &QTimer::timeout, this, [this] { dati_->Batti(); });
}

// Each socket is disconnected from this object before it is closed, so no handler such as Perso
// runs on a server that is being destroyed. The sockets are gathered first so the map is not
// walked while it is changed.
TServerSfida::~TServerSfida()
{
    dati_->battito.stop();
    std::vector<QWebSocket*> aperte;
    for (const auto& [socket, connessione] : dati_->connessioni)
        aperte.push_back(socket);
    for (QWebSocket* socket : aperte) {
        disconnect(socket, nullptr, this, nullptr);
        dati_->Chiudi(socket, chiusaDallOspite, QWebSocketProtocol::CloseCodeGoingAway);
    }
    dati_->connessioni.clear();
    dati_->perGettone.clear();
}

// The listen backlog is as long as the cap on open connections.
quint16 TServerSfida::Ascolta(const QHostAddress& indirizzo, quint16 porta)
{
    // A room's hundred phones may all knock at once.
    return dati_->sito.Ascolta(indirizzo, porta, porteSuccessive, static_cast<int>(connessioniMassime));
}

quint16 TServerSfida::porta() const
{
    return dati_->sito.porta();
}

QString TServerSfida::erroreAscolto() const
{
    return dati_->sito.erroreAscolto();
}

const TSfida& TServerSfida::sfida() const
{
    return dati_->sfida;
}

// A change of settings that TSfida refuses sends nothing.
bool TServerSfida::Imposta(const TImpostazioniSfida& impostazioni)
{
    if (!dati_->sfida.Imposta(impostazioni))
        return false;
    dati_->StatoATutti();
    emit Cambiata();
    return true;
}

// For a daily match the date is set before the round starts; Carica then starts the clock for it.
bool TServerSfida::IniziaTurno()
{
    if (dati_->sfida.impostazioni().delGiorno)
        dati_->sfida.Giorno(DataCivile(QDate::currentDate()));
    if (!dati_->sfida.IniziaTurno())
        return false;
    dati_->StatoATutti();
    dati_->Carica();
    emit Cambiata();
    return true;
}

// Dopo, given the phase from before, sends everyone the end of the round.
bool TServerSfida::ChiudiTurno()
{
    const TFaseSfida fasePrima = dati_->sfida.fase();
    if (!dati_->sfida.ChiudiTurno())
        return false;
    dati_->Dopo(fasePrima);
    return true;
}

// The player list is copied before the removal so the removed player can be found afterwards.
bool TServerSfida::Rimuovi(const QString& nome)
{
    const auto prima = dati_->sfida.giocatori();
    const TFaseSfida fasePrima = dati_->sfida.fase();
    if (!dati_->sfida.Rimuovi(nome.toStdString()))
        return false;
    // The one missing now is the one removed, however the host wrote the name.
    for (const auto& giocatore : prima) {
        if (dati_->sfida.Rientra(giocatore.gettone))
            continue;
        if (const auto socket = dati_->perGettone.find(giocatore.gettone); socket != dati_->perGettone.end())
            dati_->Chiudi(socket->second, QStringLiteral("L'ospite ti ha tolto dalla sfida."),
                          QWebSocketProtocol::CloseCodeNormal);
    }
    // The others' list of players shrank, and the round may be over without it.
    if (!dati_->Dopo(fasePrima)) {
        dati_->StatoATutti();
        emit Cambiata();
    }
    return true;
}

// A player counts as connected only while its token has a socket in perGettone.
bool TServerSfida::Collegato(const QString& nome) const
{
    const auto gettone = dati_->GettoneDi(nome);
    return gettone && dati_->perGettone.count(*gettone) > 0;
}
