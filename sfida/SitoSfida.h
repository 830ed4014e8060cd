#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QHttpServer;
class QTcpServer;
class QWebSocket;

// The match's one port on the network: it serves the players' page over HTTP and opens
// the match's WebSockets at /gioco. The page's files are read once from the program's
// resources, so no path a request names ever reaches a file; every other path is 404.
class TSitoSfida : public QObject {
    Q_OBJECT
public:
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

signals:
    // WebSockets wait to be taken by ProssimaConnessione.
    void nuovaConnessione();

private:
    std::unique_ptr<QHttpServer> http_;
    QPointer<QTcpServer> ascolto_;
    QString errore_;
};
