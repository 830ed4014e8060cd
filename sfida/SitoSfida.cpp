#include "SitoSfida.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QWebSocket>

#include <algorithm>
#include <iterator>

namespace {

QByteArray Risorsa(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TSitoSfida::TSitoSfida(QObject* genitore) : QObject(genitore), http_(std::make_unique<QHttpServer>())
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
        const QString percorso = file.fileName() == QLatin1String("index.html")
                                     ? QStringLiteral("/")
                                     : QLatin1Char('/') + file.fileName();
        const QByteArray contenuto = Risorsa(file.filePath());
        const QByteArray tipo = tipoNoto->tipo;
        http_->route(percorso, QHttpServerRequest::Method::Get, [contenuto, tipo] {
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
    http_->route(QStringLiteral("/gioco"), QHttpServerRequest::Method::Get,
                 [](const QHttpServerRequest& richiesta, QHttpServerResponder&& risposta) {
                     if (richiesta.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                         risposta.write(QHttpServerResponder::StatusCode::NotFound);
                 });
    // Every other path falls to QHttpServer's own 404.
    connect(http_.get(), &QHttpServer::newWebSocketConnection, this, &TSitoSfida::nuovaConnessione);
}

TSitoSfida::~TSitoSfida() = default;

quint16 TSitoSfida::Ascolta(const QHostAddress& indirizzo, quint16 porta, int successive, int coda)
{
    if (ascolto_)
        return ascolto_->serverPort();
    // Port 0 lets the system choose, which has nothing after it to try.
    const int tentativi = porta == 0 ? 1 : successive + 1;
    for (int t = 0; t < tentativi && porta + t <= 65535; ++t) {
        auto server = std::make_unique<QTcpServer>();
        server->setListenBacklogSize(coda);
        if (server->listen(indirizzo, static_cast<quint16>(porta + t))) {
            server->setParent(http_.get());
            ascolto_ = server.get();
            http_->bind(server.release());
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
    while (http_->hasPendingWebSocketConnections()) {
        if (auto nuovo = http_->nextPendingWebSocketConnection())
            return nuovo;
    }
    return nullptr;
}
