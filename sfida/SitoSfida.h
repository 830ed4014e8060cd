#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;
class TTrameSfida;

// The match's one port on the network: it serves the players' page over HTTP and opens
// the match's WebSockets at /gioco. The page's files are read once from the program's
// resources, so no path a request names ever reaches a file; every other path is 404.
// Whatever one connection sends, little is held for it: a request is its line and
// headers only (at most testaMassima bytes, no body), finished within attesaMassima
// of the connection or of the last answer, and one address holds at most
// connessioniPerIndirizzo connections at once.
class TSitoSfida : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 testaMassima = 8 * 1024;
    static constexpr int attesaMassima = 10000;
    static constexpr int connessioniPerIndirizzo = 8;

    explicit TSitoSfida(QObject* genitore = nullptr);
    ~TSitoSfida() override;

    // Listens on indirizzo at porta or, when it is taken, at one of the successive ports
    // after it; port 0 lets the system choose. coda: connections that may wait to be
    // accepted. The port taken, the one already taken when listening, or 0 when none
    // could be (erroreAscolto() says why).
    quint16 Ascolta(const QHostAddress& indirizzo, quint16 porta, int successive, int coda);
    quint16 porta() const;
    QString erroreAscolto() const;

    // The next WebSocket opened, or none when none waits.
    std::unique_ptr<QWebSocket> ProssimaConnessione();

    // What watches the frames of a WebSocket this site opened (none once it is gone).
    TTrameSfida* Trame(const QWebSocket& socket) const;

    // The address a connection is counted under: an IPv4 address seen through IPv6 is
    // the same device.
    static QString Indirizzo(const QHostAddress& indirizzo);

signals:
    // WebSockets wait to be taken by ProssimaConnessione.
    void nuovaConnessione();
    // A connection from indirizzo was refused or closed before it became a WebSocket.
    void respinta(const QString& indirizzo, const QString& motivo);

private:
    struct TPagina {
        QByteArray tipo;
        QByteArray contenuto;
    };
    // A connection still speaking HTTP.
    struct TVisita {
        QTimer* scadenza = nullptr;
        QString indirizzo;
        qint64 ferma = 0;  // since when it waits for a request, in ns of orologio_
    };

    void Accetta();
    void Leggi(QTcpSocket* socket);
    void Rispondi(QTcpSocket* socket, int stato, const TPagina* pagina, bool resta);
    // Answers stato and closes, telling why for the log.
    void Respingi(QTcpSocket* socket, int stato, const QString& perche);
    // richiesta: the length of the handshake at the start of its buffer.
    void Passa(QTcpSocket* socket, qint64 richiesta);
    // After the last answer: closed once the peer has it.
    void Congeda(QTcpSocket* socket);
    void Dimentica(QTcpSocket* socket);
    // An address at its limit gives up its connection idle the longest, if any: a
    // browser keeps spare ones open, and drops them without a word.
    bool FaiPosto(const QString& indirizzo);
    bool OrigineNostra(const QTcpSocket& socket, const QByteArray& origine, const QByteArray& ospite) const;

    std::unique_ptr<QWebSocketServer> gioco_;
    QPointer<QTcpServer> ascolto_;
    QString errore_;
    QElapsedTimer orologio_;
    std::map<QByteArray, TPagina> pagine_;
    std::unordered_map<QTcpSocket*, TVisita> visite_;
    // Open connections, HTTP or WebSocket, per address; shared with the sockets, which
    // may outlive this.
    std::shared_ptr<std::map<QString, int>> aperte_;
    std::map<std::pair<QString, quint16>, QPointer<TTrameSfida>> trame_;  // by peer
};
