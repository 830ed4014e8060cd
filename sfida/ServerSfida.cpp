#include "ServerSfida.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <unordered_map>

#include "LetturaMessaggio.h"
#include "StatoSfida.h"

namespace {

// Per connection: at most messaggiAlSecondo messages within any one second.
constexpr std::size_t messaggiAlSecondo = 20;
// Wrong room codes (or tokens) one connection may send before it is closed.
constexpr int codiciSbagliatiMassimi = 5;
// Open WebSockets at once: every player may have a page reloading beside its own.
constexpr std::size_t connessioniMassime = 2 * giocatoriMassimi + 20;
// A frame or message far beyond messaggioMassimo is refused by the socket itself,
// before it is held in memory; those in between get a reason.
constexpr qint64 ricezioneMassima = 16 * messaggioMassimo;
// How often the clock of a round is looked at, at most, so a round ends on time even
// with an injected clock.
constexpr int battitoMassimo = 200;
// A connection closed by the host that does not answer the close is dropped after this.
constexpr int chiusuraMassima = 2000;

const QString chiusaDallOspite = QStringLiteral("La sfida è stata chiusa.");

QByteArray Messaggio(const QJsonObject& oggetto)
{
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

QByteArray Rifiuto(const QString& motivo)
{
    return Messaggio({{QStringLiteral("tipo"), QStringLiteral("rifiuto")}, {QStringLiteral("motivo"), motivo}});
}

QByteArray Chiuso(const QString& motivo)
{
    return Messaggio({{QStringLiteral("tipo"), QStringLiteral("chiuso")}, {QStringLiteral("motivo"), motivo}});
}

// A name shows as typed on every screen, so nothing in it may move or hide the text.
bool NomeStampabile(const QString& nome)
{
    const auto codici = nome.toUcs4();
    return std::none_of(codici.begin(), codici.end(), [](char32_t codice) {
        const auto categoria = QChar::category(codice);
        return categoria == QChar::Other_Control || categoria == QChar::Other_Format
               || categoria == QChar::Other_Surrogate || categoria == QChar::Separator_Line
               || categoria == QChar::Separator_Paragraph;
    });
}

QByteArray Risorsa(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::chrono::year_month_day Oggi()
{
    const QDate oggi = QDate::currentDate();
    return std::chrono::year_month_day{std::chrono::year{oggi.year()},
                                       std::chrono::month{static_cast<unsigned>(oggi.month())},
                                       std::chrono::day{static_cast<unsigned>(oggi.day())}};
}

} // namespace

struct TServerSfida::TDati {
    // One player's page, or a page that has not joined yet.
    struct TConnessione {
        std::string gettone;                           // empty until entra/rientra
        int codiciSbagliati = 0;
        std::array<qint64, messaggiAlSecondo> arrivi{};  // the last messages' times, a ring
        std::size_t prossimo = 0;
        std::size_t ricevuti = 0;
        bool chiusa = false;                           // closed by the host: nothing more is read
    };

    TDati(TServerSfida& server, TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio,
          TSeparatori separatori)
        : server(server), sfida(std::move(impostazioni), std::move(casuale), std::move(orologio), separatori),
          separatori(std::move(separatori))
    {
        tempoReale.start();
        battito.setSingleShot(true);
        battito.setTimerType(Qt::PreciseTimer);
    }

    TServerSfida& server;
    TSfida sfida;
    TSeparatori separatori;
    QHttpServer http;
    QPointer<QTcpServer> ascolto;
    QString errore;
    QTimer battito;  // looks at the round's clock
    QElapsedTimer tempoReale;
    bool chiusoDallOspite = false;
    std::unordered_map<QWebSocket*, TConnessione> connessioni;
    std::map<std::string, QWebSocket*> perGettone;

    void Pagina();
    void Accogli();
    void Ricevi(QWebSocket* socket, const QString& testo);
    void Perso(QWebSocket* socket);
    void Invia(QWebSocket* socket, const QByteArray& messaggio);
    // The connection is told why in a "chiuso" message, then closed. True when it was a
    // player's connection.
    bool Chiudi(QWebSocket* socket, const QString& motivo, QWebSocketProtocol::CloseCode codice);
    // Closing for misbehaving: logged and told to the host too.
    void Respingi(QWebSocket* socket, const QString& motivo);
    void Rifiuta(QWebSocket* socket, const QString& motivo);
    void Entra(QWebSocket* socket, TConnessione& connessione, const TMessaggioSfida& messaggio);
    void Rientra(QWebSocket* socket, TConnessione& connessione, const TMessaggioSfida& messaggio);
    void Benvenuto(QWebSocket* socket, const std::string& gettone);
    bool CodiceSbagliato(QWebSocket* socket, TConnessione& connessione);
    std::optional<std::string> GettoneDi(const QString& nome) const;
    // Tells the player what concerns it now, or every player when the round changed.
    void StatoA(const std::string& gettone);
    void StatoATutti();
    // After anything that may end a round (the clock, a hand-in, a removal): when it
    // ended, every player is told and true.
    bool Dopo(TFaseSfida fasePrima);
    void Batti();
    void Carica();
};

void TServerSfida::TDati::Pagina()
{
    // Read once from the program's resources: no path from a request ever names a file.
    struct TFile {
        const char* percorso;
        const char* risorsa;
        const char* tipo;
    };
    for (const auto& file : {TFile{"/", ":/pagina/index.html", "text/html; charset=utf-8"},
                             TFile{"/sfida.css", ":/pagina/sfida.css", "text/css; charset=utf-8"},
                             TFile{"/sfida.js", ":/pagina/sfida.js", "text/javascript; charset=utf-8"}}) {
        const QByteArray contenuto = Risorsa(QString::fromLatin1(file.risorsa));
        const QByteArray tipo = file.tipo;
        http.route(QString::fromLatin1(file.percorso), QHttpServerRequest::Method::Get, [contenuto, tipo] {
            QHttpServerResponse risposta(tipo, contenuto);
            risposta.setHeader("Cache-Control", "no-cache");
            risposta.setHeader("X-Content-Type-Options", "nosniff");
            risposta.setHeader("Referrer-Policy", "no-referrer");
            risposta.setHeader("X-Frame-Options", "DENY");
            // The page runs only its own files and talks only to this host: were a
            // player's name ever taken for markup, nothing in it could run.
            risposta.setHeader("Content-Security-Policy",
                               "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:; "
                               "base-uri 'none'; frame-ancestors 'none'");
            return risposta;
        });
    }
    // The game's address: QHttpServer hands a WebSocket upgrade over only once a route
    // took the request, and then nothing may be written; a plain request finds nothing.
    http.route(QStringLiteral("/gioco"), QHttpServerRequest::Method::Get,
               [](const QHttpServerRequest& richiesta, QHttpServerResponder&& risposta) {
                   if (richiesta.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                       risposta.write(QHttpServerResponder::StatusCode::NotFound);
               });
    // Every other path falls to QHttpServer's own 404.
}

void TServerSfida::TDati::Accogli()
{
    while (http.hasPendingWebSocketConnections()) {
        auto nuovo = http.nextPendingWebSocketConnection();
        if (!nuovo)
            continue;
        QWebSocket* socket = nuovo.release();
        socket->setParent(&server);
        connect(socket, &QWebSocket::disconnected, &server, [this, socket] { Perso(socket); });
        connessioni.emplace(socket, TConnessione{});
        if (socket->requestUrl().path() != QLatin1String("/gioco")) {
            Respingi(socket, QStringLiteral("Qui si gioca solo all'indirizzo /gioco."));
            continue;
        }
        if (connessioni.size() > connessioniMassime) {
            Chiudi(socket, QStringLiteral("Troppe connessioni aperte: riprova tra poco."),
                   QWebSocketProtocol::CloseCodeGoingAway);
            continue;
        }
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(ricezioneMassima));
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(ricezioneMassima));
        connect(socket, &QWebSocket::textMessageReceived, &server,
                [this, socket](const QString& testo) { Ricevi(socket, testo); });
        connect(socket, &QWebSocket::binaryFrameReceived, &server, [this, socket] {
            Respingi(socket, QStringLiteral("Sono accettati solo messaggi di testo."));
        });
    }
}

void TServerSfida::TDati::Invia(QWebSocket* socket, const QByteArray& messaggio)
{
    socket->sendTextMessage(QString::fromUtf8(messaggio));
}

bool TServerSfida::TDati::Chiudi(QWebSocket* socket, const QString& motivo, QWebSocketProtocol::CloseCode codice)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa)
        return false;
    auto& connessione = trovata->second;
    connessione.chiusa = true;
    const bool giocatore = !connessione.gettone.empty();
    if (giocatore) {
        if (const auto giocatore = perGettone.find(connessione.gettone);
            giocatore != perGettone.end() && giocatore->second == socket)
            perGettone.erase(giocatore);
        connessione.gettone.clear();
    }
    Invia(socket, Chiuso(motivo));
    // A close frame's reason has room for 123 bytes.
    QString ragione = motivo;
    while (ragione.toUtf8().size() > 123)
        ragione.chop(1);
    socket->close(codice, ragione);
    socket->flush();
    // A page that never answers the close is not kept waiting for.
    QTimer::singleShot(chiusuraMassima, socket, [socket] { socket->abort(); });
    return giocatore;
}

void TServerSfida::TDati::Respingi(QWebSocket* socket, const QString& motivo)
{
    qWarning("Sfida: connessione da %s chiusa: %s", qPrintable(socket->peerAddress().toString()),
             qPrintable(motivo));
    const bool giocatore = Chiudi(socket, motivo, QWebSocketProtocol::CloseCodePolicyViolated);
    emit server.Respinto(motivo);
    if (giocatore)
        emit server.Cambiata();
}

void TServerSfida::TDati::Rifiuta(QWebSocket* socket, const QString& motivo)
{
    qWarning("Sfida: richiesta rifiutata da %s: %s", qPrintable(socket->peerAddress().toString()),
             qPrintable(motivo));
    Invia(socket, Rifiuto(motivo));
}

void TServerSfida::TDati::Perso(QWebSocket* socket)
{
    const auto trovata = connessioni.find(socket);
    if (trovata != connessioni.end()) {
        if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData && !trovata->second.chiusa) {
            const QString motivo = QStringLiteral("Messaggio troppo lungo.");
            qWarning("Sfida: connessione da %s chiusa: %s", qPrintable(socket->peerAddress().toString()),
                     qPrintable(motivo));
            emit server.Respinto(motivo);
        }
        const std::string gettone = trovata->second.gettone;
        connessioni.erase(trovata);
        if (const auto giocatore = perGettone.find(gettone);
            !gettone.empty() && giocatore != perGettone.end() && giocatore->second == socket) {
            perGettone.erase(giocatore);
            emit server.Cambiata();
        }
    }
    socket->deleteLater();
}

void TServerSfida::TDati::Ricevi(QWebSocket* socket, const QString& testo)
{
    const auto trovata = connessioni.find(socket);
    if (trovata == connessioni.end() || trovata->second.chiusa)
        return;
    auto& connessione = trovata->second;

    // The ring holds the last messaggiAlSecondo arrivals: one more within a second of
    // the oldest of them is one too many.
    const qint64 adesso = tempoReale.elapsed();
    if (connessione.ricevuti >= messaggiAlSecondo && adesso - connessione.arrivi[connessione.prossimo] < 1000) {
        Respingi(socket, QStringLiteral("Troppi messaggi: al massimo %1 al secondo.").arg(messaggiAlSecondo));
        return;
    }
    connessione.arrivi[connessione.prossimo] = adesso;
    connessione.prossimo = (connessione.prossimo + 1) % messaggiAlSecondo;
    ++connessione.ricevuti;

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
    if (connessione.gettone.empty()) {
        Rifiuta(socket, QStringLiteral("Prima bisogna entrare nella sfida."));
        return;
    }

    const std::string gettone = connessione.gettone;
    const TFaseSfida fasePrima = sfida.fase();
    std::string motivo;
    switch (messaggio.richiesta) {
    case TRichiesta::passo: motivo = sfida.Passo(gettone, messaggio.prima, messaggio.operatore, messaggio.seconda); break;
    case TRichiesta::annulla: motivo = sfida.Annulla(gettone); break;
    case TRichiesta::azzera: motivo = sfida.Azzera(gettone); break;
    case TRichiesta::consegna: {
        motivo = sfida.Consegna(gettone);
        // The clock ended the round a moment before the hand-in arrived.
        if (!motivo.empty() && fasePrima != TFaseSfida::turno && !chiusoDallOspite && !sfida.turni().empty()
            && sfida.impostazioni().secondi > 0) {
            const auto& risposte = sfida.turni().back().risposte;
            const auto nome = sfida.Rientra(gettone);
            const auto sua = std::find_if(risposte.begin(), risposte.end(),
                                          [&](const TRispostaSfida& r) { return nome && r.nome == *nome; });
            if (sua != risposte.end() && !sua->consegnata)
                motivo = "Tempo scaduto: risposta non accettata.";
        }
        break;
    }
    case TRichiesta::entra:
    case TRichiesta::rientra: break;
    }
    if (!motivo.empty()) {
        Rifiuta(socket, QString::fromStdString(motivo));
        Dopo(fasePrima);
        return;
    }
    if (!Dopo(fasePrima)) {
        StatoA(gettone);
        emit server.Cambiata();
    }
}

bool TServerSfida::TDati::CodiceSbagliato(QWebSocket* socket, TConnessione& connessione)
{
    if (++connessione.codiciSbagliati < codiciSbagliatiMassimi)
        return false;
    Respingi(socket, QStringLiteral("Codice della stanza sbagliato per %1 volte.").arg(codiciSbagliatiMassimi));
    return true;
}

void TServerSfida::TDati::Entra(QWebSocket* socket, TConnessione& connessione, const TMessaggioSfida& messaggio)
{
    if (!connessione.gettone.empty()) {
        Rifiuta(socket, QStringLiteral("Sei già nella sfida."));
        return;
    }
    if (!NomeStampabile(messaggio.nome)) {
        Rifiuta(socket, QStringLiteral("Il nome non può contenere caratteri di controllo."));
        return;
    }
    const auto ingresso = sfida.Entra(messaggio.codice.toStdString(), messaggio.nome.toStdString());
    if (!ingresso.motivo.empty()) {
        if (ingresso.rifiuto == TRifiutoIngresso::codice && CodiceSbagliato(socket, connessione))
            return;
        Rifiuta(socket, QString::fromStdString(ingresso.motivo));
        return;
    }
    connessione.gettone = ingresso.gettone;
    perGettone[ingresso.gettone] = socket;
    Benvenuto(socket, ingresso.gettone);
    // Everyone's list of players grew.
    StatoATutti();
    emit server.Cambiata();
}

void TServerSfida::TDati::Rientra(QWebSocket* socket, TConnessione& connessione, const TMessaggioSfida& messaggio)
{
    if (!connessione.gettone.empty()) {
        Rifiuta(socket, QStringLiteral("Sei già nella sfida."));
        return;
    }
    const std::string gettone = messaggio.gettone.toStdString();
    if (!sfida.Rientra(gettone)) {
        if (!CodiceSbagliato(socket, connessione))
            Rifiuta(socket, QStringLiteral("Non risulti in questa sfida: entra con il codice e un nome."));
        return;
    }
    // The player's last page gives way to this one.
    if (const auto vecchia = perGettone.find(gettone); vecchia != perGettone.end() && vecchia->second != socket)
        Chiudi(vecchia->second, QStringLiteral("Sei rientrato da un'altra pagina."), QWebSocketProtocol::CloseCodeNormal);
    connessione.gettone = gettone;
    perGettone[gettone] = socket;
    Benvenuto(socket, gettone);
    StatoA(gettone);
    emit server.Cambiata();
}

void TServerSfida::TDati::Benvenuto(QWebSocket* socket, const std::string& gettone)
{
    Invia(socket, Messaggio({{QStringLiteral("tipo"), QStringLiteral("benvenuto")},
                             {QStringLiteral("nome"), QString::fromStdString(sfida.Rientra(gettone).value_or(""))},
                             {QStringLiteral("gettone"), QString::fromStdString(gettone)},
                             {QStringLiteral("codice"), QString::fromStdString(sfida.codice())}}));
}

std::optional<std::string> TServerSfida::TDati::GettoneDi(const QString& nome) const
{
    const std::string cercato = nome.toStdString();
    for (const auto& giocatore : sfida.giocatori()) {
        if (giocatore.nome == cercato)
            return giocatore.gettone;
    }
    return std::nullopt;
}

void TServerSfida::TDati::StatoA(const std::string& gettone)
{
    if (const auto giocatore = perGettone.find(gettone); giocatore != perGettone.end())
        Invia(giocatore->second, TStatoSfida(sfida, separatori, chiusoDallOspite).Per(gettone));
}

void TServerSfida::TDati::StatoATutti()
{
    const TStatoSfida stato(sfida, separatori, chiusoDallOspite);
    for (const auto& [gettone, socket] : perGettone)
        Invia(socket, stato.Per(gettone));
}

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

void TServerSfida::TDati::Batti()
{
    const TFaseSfida fasePrima = sfida.fase();
    Dopo(fasePrima);
    if (sfida.fase() == TFaseSfida::turno)
        Carica();
}

void TServerSfida::TDati::Carica()
{
    const auto rimasti = sfida.Rimasti();
    if (!rimasti)
        return;
    battito.start(static_cast<int>(std::clamp<std::int64_t>(*rimasti + 1, 1, battitoMassimo)));
}

TServerSfida::TServerSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio,
                           TSeparatori separatori, QObject* parent)
    : QObject(parent),
      dati_(std::make_unique<TDati>(*this, std::move(impostazioni), std::move(casuale), std::move(orologio),
                                    std::move(separatori)))
{
    dati_->Pagina();
    connect(&dati_->http, &QHttpServer::newWebSocketConnection, this, [this] { dati_->Accogli(); });
    connect(&dati_->battito, &QTimer::timeout, this, [this] { dati_->Batti(); });
}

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

quint16 TServerSfida::Ascolta(const QHostAddress& indirizzo, quint16 porta)
{
    if (dati_->ascolto)
        return dati_->ascolto->serverPort();
    // Port 0 lets the system choose, which has nothing after it to try.
    const int tentativi = porta == 0 ? 1 : porteSuccessive + 1;
    for (int t = 0; t < tentativi && porta + t <= 65535; ++t) {
        auto server = std::make_unique<QTcpServer>();
        // A room's hundred phones may all knock at once.
        server->setListenBacklogSize(static_cast<int>(connessioniMassime));
        if (server->listen(indirizzo, static_cast<quint16>(porta + t))) {
            server->setParent(&dati_->http);
            dati_->ascolto = server.get();
            dati_->http.bind(server.release());
            dati_->errore.clear();
            return dati_->ascolto->serverPort();
        }
        dati_->errore = server->errorString();
    }
    return 0;
}

quint16 TServerSfida::porta() const
{
    return dati_->ascolto ? dati_->ascolto->serverPort() : 0;
}

QString TServerSfida::erroreAscolto() const
{
    return dati_->errore;
}

const TSfida& TServerSfida::sfida() const
{
    return dati_->sfida;
}

bool TServerSfida::Imposta(const TImpostazioniSfida& impostazioni)
{
    if (!dati_->sfida.Imposta(impostazioni))
        return false;
    dati_->StatoATutti();
    emit Cambiata();
    return true;
}

bool TServerSfida::IniziaTurno()
{
    if (dati_->sfida.impostazioni().delGiorno)
        dati_->sfida.Giorno(Oggi());
    if (!dati_->sfida.IniziaTurno())
        return false;
    dati_->chiusoDallOspite = false;
    dati_->StatoATutti();
    dati_->Carica();
    emit Cambiata();
    return true;
}

bool TServerSfida::ChiudiTurno()
{
    const TFaseSfida fasePrima = dati_->sfida.fase();
    if (!dati_->sfida.ChiudiTurno())
        return false;
    dati_->chiusoDallOspite = true;
    dati_->Dopo(fasePrima);
    return true;
}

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

bool TServerSfida::Collegato(const QString& nome) const
{
    const auto gettone = dati_->GettoneDi(nome);
    return gettone && dati_->perGettone.count(*gettone) > 0;
}
