#include "SitoSfida.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "TrameSfida.h"

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/resource.h>
#include <sys/socket.h>
#endif

namespace {

// How long a refused connection's input is thrown away before it is dropped.
constexpr int congedo = 2000;

QByteArray Risorsa(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A request's line and headers, as far as this host cares.
struct TRichiesta {
    QByteArray metodo;
    QByteArray percorso;  // without the query
    bool http10 = false;
    QList<std::pair<QByteArray, QByteArray>> intestazioni;  // names in lower case

    QByteArray Valore(const char* nome) const
    {
        for (const auto& [chiave, valore] : intestazioni) {
            if (chiave == nome)
                return valore;
        }
        return {};
    }
    bool Ha(const char* nome) const
    {
        return std::any_of(intestazioni.begin(), intestazioni.end(),
                           [nome](const auto& coppia) { return coppia.first == nome; });
    }
    // A comma-separated header naming parola, in any case.
    bool Nomina(const char* nome, const char* parola) const
    {
        for (const QByteArray& parte : Valore(nome).split(',')) {
            if (parte.trimmed().compare(parola, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};

// The request line and headers up to the empty line; none for anything else.
std::optional<TRichiesta> LeggiRichiesta(const QByteArray& testa)
{
    // testa ends with the blank line; each line before it ends with CRLF.
    QList<QByteArray> righe = testa.chopped(2).split('\n');
    if (righe.size() < 2 || !righe.back().isEmpty())
        return std::nullopt;
    righe.removeLast();
    for (QByteArray& riga : righe) {
        if (!riga.endsWith('\r'))
            return std::nullopt;
        riga.chop(1);
    }
    const QList<QByteArray> linea = righe.front().split(' ');
    if (linea.size() != 3 || !linea[2].startsWith("HTTP/1.") || !linea[1].startsWith('/'))
        return std::nullopt;
    TRichiesta richiesta;
    richiesta.metodo = linea[0];
    const qsizetype domanda = linea[1].indexOf('?');
    richiesta.percorso = domanda < 0 ? linea[1] : linea[1].left(domanda);
    richiesta.http10 = linea[2] == "HTTP/1.0";
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const qsizetype due = righe[i].indexOf(':');
        if (due <= 0)
            return std::nullopt;
        richiesta.intestazioni.append({righe[i].left(due).trimmed().toLower(), righe[i].mid(due + 1).trimmed()});
    }
    return richiesta;
}

QByteArray Frase(int stato)
{
    switch (stato) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

} // namespace

TSitoSfida::TSitoSfida(QObject* genitore)
    : QObject(genitore),
      gioco_(std::make_unique<QWebSocketServer>(QStringLiteral("Numerello"), QWebSocketServer::NonSecureMode)),
      aperte_(std::make_shared<std::map<QString, int>>())
{
    // Read once from the program's resources: no path from a request ever names a file.
    // Every file compiled in (sfida/CMakeLists.txt lists them) is served at its own name,
    // index.html at "/", each with the type its suffix says; one of no known type is not.
    struct TTipo {
        const char* suffisso;
        const char* tipo;
    };
    constexpr TTipo tipi[] = {{"html", "text/html; charset=utf-8"},
                              {"css", "text/css; charset=utf-8"},
                              // The page's ES modules run only when served as JavaScript.
                              {"js", "text/javascript; charset=utf-8"}};
    QDirIterator pagina(QStringLiteral(":/pagina"), QDir::Files);
    while (pagina.hasNext()) {
        const QFileInfo file(pagina.next());
        const auto tipoNoto = std::find_if(std::begin(tipi), std::end(tipi), [&file](const TTipo& t) {
            return file.suffix() == QLatin1String(t.suffisso);
        });
        if (tipoNoto == std::end(tipi))
            continue;
        const QByteArray percorso = file.fileName() == QLatin1String("index.html")
                                        ? QByteArray("/")
                                        : '/' + file.fileName().toUtf8();
        pagine_[percorso] = TPagina{tipoNoto->tipo, Risorsa(file.filePath())};
    }
    gioco_->setHandshakeTimeout(attesaMassima);
    orologio_.start();
    connect(gioco_.get(), &QWebSocketServer::newConnection, this, &TSitoSfida::nuovaConnessione);
}

TSitoSfida::~TSitoSfida()
{
    for (const auto& [socket, visita] : visite_)
        socket->disconnect(this);
}

QString TSitoSfida::Indirizzo(const QHostAddress& indirizzo)
{
    bool quattro = false;
    const quint32 ipv4 = indirizzo.toIPv4Address(&quattro);
    return quattro ? QHostAddress(ipv4).toString() : indirizzo.toString();
}

quint16 TSitoSfida::Ascolta(const QHostAddress& indirizzo, quint16 porta, int successive, int coda)
{
    if (ascolto_)
        return ascolto_->serverPort();
#ifndef Q_OS_WIN
    // A room of phones, each with a few connections, needs more than a desktop's usual
    // 1,024 open files: as many as the system lets this program have.
    rlimit file{};
    if (getrlimit(RLIMIT_NOFILE, &file) == 0 && file.rlim_cur < file.rlim_max) {
        file.rlim_cur = file.rlim_max;
        setrlimit(RLIMIT_NOFILE, &file);
    }
#endif
    // Port 0 lets the system choose, which has nothing after it to try.
    const int tentativi = porta == 0 ? 1 : successive + 1;
    for (int t = 0; t < tentativi && porta + t <= 65535; ++t) {
        auto server = std::make_unique<QTcpServer>(this);
        server->setListenBacklogSize(coda);
        if (server->listen(indirizzo, static_cast<quint16>(porta + t))) {
            ascolto_ = server.release();
            connect(ascolto_, &QTcpServer::newConnection, this, &TSitoSfida::Accetta);
            errore_.clear();
            return ascolto_->serverPort();
        }
        errore_ = server->errorString();
    }
    return 0;
}

quint16 TSitoSfida::porta() const
{
    return ascolto_ ? ascolto_->serverPort() : 0;
}

QString TSitoSfida::erroreAscolto() const
{
    return errore_;
}

std::unique_ptr<QWebSocket> TSitoSfida::ProssimaConnessione()
{
    while (gioco_->hasPendingConnections()) {
        if (auto* nuovo = gioco_->nextPendingConnection()) {
            nuovo->setParent(nullptr);
            return std::unique_ptr<QWebSocket>(nuovo);
        }
    }
    return nullptr;
}

TTrameSfida* TSitoSfida::Trame(const QWebSocket& socket) const
{
    const auto trovate = trame_.find({Indirizzo(socket.peerAddress()), socket.peerPort()});
    return trovate == trame_.end() ? nullptr : trovate->second.data();
}

void TSitoSfida::Accetta()
{
    while (ascolto_ && ascolto_->hasPendingConnections()) {
        QTcpSocket* socket = ascolto_->nextPendingConnection();
        socket->setParent(this);
        // Unread input stays in the system's buffer, and TCP holds the sender back.
        socket->setReadBufferSize(testaMassima);
        const QString indirizzo = Indirizzo(socket->peerAddress());
        const auto giaAperte = aperte_->find(indirizzo);
        if (giaAperte != aperte_->end() && giaAperte->second >= connessioniPerIndirizzo && !FaiPosto(indirizzo)) {
            Respingi(socket, 503, QStringLiteral("Troppe connessioni da questo indirizzo."));
            continue;
        }
        ++(*aperte_)[indirizzo];
        // Counted until the socket is gone, whoever holds it then.
        connect(socket, &QObject::destroyed, [conteggi = aperte_, indirizzo] {
            const auto trovato = conteggi->find(indirizzo);
            if (trovato != conteggi->end() && --trovato->second <= 0)
                conteggi->erase(trovato);
        });
        auto* scadenza = new QTimer(socket);
        scadenza->setSingleShot(true);
        connect(scadenza, &QTimer::timeout, this, [this, socket] {
            Respingi(socket, 408, QStringLiteral("Richiesta non finita entro %1 secondi.").arg(attesaMassima / 1000));
        });
        scadenza->start(attesaMassima);
        visite_[socket] = TVisita{scadenza, indirizzo, orologio_.nsecsElapsed()};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Leggi(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Leggi(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Dimentica(socket);
            socket->deleteLater();
        });
        Leggi(socket);
    }
}

bool TSitoSfida::FaiPosto(const QString& indirizzo)
{
    QTcpSocket* ferma = nullptr;
    qint64 dal = 0;
    for (const auto& [socket, visita] : visite_) {
        if (visita.indirizzo == indirizzo && socket->bytesAvailable() == 0 && socket->bytesToWrite() == 0
            && (!ferma || visita.ferma < dal)) {
            ferma = socket;
            dal = visita.ferma;
        }
    }
    if (!ferma)
        return false;
    Dimentica(ferma);
    ferma->abort();
    // Gone now, and no longer counted.
    delete ferma;
    return true;
}

void TSitoSfida::Dimentica(QTcpSocket* socket)
{
    const auto visita = visite_.find(socket);
    if (visita == visite_.end())
        return;
    socket->disconnect(this);
    delete visita->second.scadenza;
    visite_.erase(visita);
}

void TSitoSfida::Leggi(QTcpSocket* socket)
{
    // One answer at a time: the next request is read once the last answer has left.
    if (!visite_.count(socket) || socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray visibile = socket->peek(testaMassima);
    const qsizetype fine = visibile.indexOf("\r\n\r\n");
    if (fine < 0) {
        if (visibile.size() >= testaMassima)
            Respingi(socket, 431, QStringLiteral("Richiesta più lunga di %1 byte.").arg(testaMassima));
        return;
    }
    const qsizetype lunghezza = fine + 4;
    const auto richiesta = LeggiRichiesta(visibile.left(lunghezza));
    if (!richiesta) {
        Respingi(socket, 400, QStringLiteral("Richiesta HTTP malformata."));
        return;
    }
    // The page sends no body: a request that announces one is not read further.
    if (richiesta->Ha("transfer-encoding") || (richiesta->Ha("content-length") && richiesta->Valore("content-length") != "0")) {
        Respingi(socket, 413, QStringLiteral("Richiesta con un corpo."));
        return;
    }
    if (richiesta->percorso == "/gioco" && richiesta->Nomina("upgrade", "websocket")) {
        if (richiesta->metodo != "GET" || !richiesta->Ha("sec-websocket-key")) {
            Respingi(socket, 400, QStringLiteral("Apertura del WebSocket malformata."));
            return;
        }
        if (!OrigineNostra(*socket, richiesta->Valore("origin"), richiesta->Valore("host"))) {
            Respingi(socket, 403, QStringLiteral("WebSocket aperto da un'altra pagina (%1).")
                                          .arg(QString::fromLatin1(richiesta->Valore("origin").left(100))));
            return;
        }
        Passa(socket, lunghezza);
        return;
    }
    socket->skip(lunghezza);
    // An upgrade not taken ends the connection, whose peer waits for no other answer.
    const bool resta = !richiesta->Ha("upgrade") && !richiesta->Nomina("connection", "close")
                       && (!richiesta->http10 || richiesta->Nomina("connection", "keep-alive"));
    const auto pagina = pagine_.find(richiesta->percorso);
    // A WebSocket anywhere else, any other method or path: 404.
    if (richiesta->metodo != "GET" || pagina == pagine_.end() || richiesta->Ha("upgrade"))
        Rispondi(socket, 404, nullptr, resta);
    else
        Rispondi(socket, 200, &pagina->second, resta);
}

void TSitoSfida::Rispondi(QTcpSocket* socket, int stato, const TPagina* pagina, bool resta)
{
    QByteArray risposta = "HTTP/1.1 " + QByteArray::number(stato) + ' ' + Frase(stato) + "\r\n";
    const QByteArray contenuto = pagina ? pagina->contenuto : Frase(stato);
    risposta += "Content-Type: " + (pagina ? pagina->tipo : QByteArray("text/plain; charset=utf-8")) + "\r\n";
    risposta += "Content-Length: " + QByteArray::number(contenuto.size()) + "\r\n";
    if (pagina) {
        risposta += "Cache-Control: no-cache\r\n"
                    "X-Content-Type-Options: nosniff\r\n"
                    "Referrer-Policy: no-referrer\r\n"
                    "X-Frame-Options: DENY\r\n"
                    // The page runs only its own files and talks only to this host: were a
                    // player's name ever taken for markup, nothing in it could run.
                    "Content-Security-Policy: default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:; "
                    "base-uri 'none'; frame-ancestors 'none'\r\n";
    }
    if (stato == 503)
        risposta += "Retry-After: 2\r\n";
    risposta += resta ? QByteArray("Connection: keep-alive\r\nKeep-Alive: timeout=") + QByteArray::number(attesaMassima / 1000) + "\r\n"
                      : QByteArray("Connection: close\r\n");
    risposta += "\r\n" + contenuto;
    socket->write(risposta);
    if (!resta) {
        Dimentica(socket);
        Congeda(socket);
        return;
    }
    // Kept alive while idle at most this long: a request must be whole by then.
    if (const auto visita = visite_.find(socket); visita != visite_.end()) {
        visita->second.scadenza->start(attesaMassima);
        visita->second.ferma = orologio_.nsecsElapsed();
    }
}

void TSitoSfida::Respingi(QTcpSocket* socket, int stato, const QString& perche)
{
    emit respinta(Indirizzo(socket->peerAddress()), perche);
    Rispondi(socket, stato, nullptr, false);
}

void TSitoSfida::Congeda(QTcpSocket* socket)
{
    // Closing with input unread would reset the connection, and the peer could lose the
    // answer: once it is sent, this side is shut and what still comes is thrown away,
    // for a little while.
    const auto chiudi = [socket] {
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
#ifdef Q_OS_WIN
        ::shutdown(static_cast<SOCKET>(socket->socketDescriptor()), SD_SEND);
#else
        ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
#endif
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, chiudi);
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->skip(socket->bytesAvailable()); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater, Qt::UniqueConnection);
    socket->flush();
    chiudi();
    socket->skip(socket->bytesAvailable());
    QTimer::singleShot(congedo, socket, [socket] { socket->abort(); });
}

bool TSitoSfida::OrigineNostra(const QTcpSocket& socket, const QByteArray& origine, const QByteArray& ospite) const
{
    // A tool sends none; a browser always does, and only our own page's is ours: the
    // address the browser reached this host at, as its Host says.
    if (origine.isEmpty())
        return true;
    const QUrl url(QString::fromLatin1(origine), QUrl::StrictMode);
    const QUrl qui(QStringLiteral("http://") + QString::fromLatin1(ospite), QUrl::StrictMode);
    if (!url.isValid() || !qui.isValid() || url.scheme() != QLatin1String("http") || !url.path().isEmpty()
        || url.host().compare(qui.host(), Qt::CaseInsensitive) != 0 || url.port(80) != qui.port(80))
        return false;
    const QHostAddress locale = socket.localAddress();
    if (url.host() == QLatin1String("localhost"))
        return locale.isLoopback();
    // An address of this host, not a name: a name could be made to point here by anyone.
    const QHostAddress indirizzo(url.host());
    return !indirizzo.isNull() && Indirizzo(indirizzo) == Indirizzo(locale);
}

void TSitoSfida::Passa(QTcpSocket* socket, qint64 richiesta)
{
    Dimentica(socket);
    // From here the WebSocket reads it, which takes a message of up to 64 KiB whole;
    // every frame is seen first by the meter.
    socket->setReadBufferSize(256 * 1024);
    auto* trame = new TTrameSfida(*socket, richiesta);
    trame_[{Indirizzo(socket->peerAddress()), socket->peerPort()}] = trame;
    connect(trame, &QObject::destroyed, this,
            [this, chiave = std::pair{Indirizzo(socket->peerAddress()), socket->peerPort()}](QObject* andato) {
                const auto trovata = trame_.find(chiave);
                if (trovata != trame_.end() && (trovata->second.isNull() || trovata->second.data() == andato))
                    trame_.erase(trovata);
            });
    socket->setParent(nullptr);
    gioco_->handleConnection(socket);
}
