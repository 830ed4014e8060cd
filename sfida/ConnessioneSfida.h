#pragma once

#include <QString>
#include <QWebSocketProtocol>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

class QWebSocket;

// One page's WebSocket, joined or not yet, and the limits it is held to: the size of a
// message, how many a second, how many wrong room codes; once it joined or came back,
// the one player it acts for. What a message means is the server's to say.
class TConnessioneSfida {
public:
    // At most messaggiAlSecondo messages within any one second.
    static constexpr std::size_t messaggiAlSecondo = 20;
    // Wrong room codes (or tokens) it may send before it is closed.
    static constexpr int codiciSbagliatiMassimi = 5;

    // socket outlives the connection.
    explicit TConnessioneSfida(QWebSocket& socket);

    // Closed when it has not joined (or come back) within this.
    static constexpr int attesaIngresso = 20000;
    // A "full" refusal closes with this code: the page tries again later.
    static constexpr auto codicePiena = static_cast<QWebSocketProtocol::CloseCode>(4001);
    // A page that has not joined in time is closed with this code and no "chiuso": it
    // opens a new connection when its player joins.
    static constexpr auto codiceInattiva = static_cast<QWebSocketProtocol::CloseCode>(4002);

    // Once it may send messages: a frame or message far beyond messaggioMassimo is
    // refused by the socket itself, before it is held in memory, and what the socket
    // holds unread is capped, so TCP holds the sender back.
    void LimitaRicezione();

    // The player's token it acts for; empty until entra or rientra, and once closed.
    const std::string& gettone() const { return gettone_; }
    void Agisce(std::string gettone)
    {
        gettone_ = std::move(gettone);
        entrata_ = true;
    }
    // Its frames are counted one by one (else its messages are).
    void ContaTrame() { contaTrame_ = true; }
    bool contaTrame() const { return contaTrame_; }
    // It joined or came back once.
    bool entrata() const { return entrata_; }
    // Closed by the host: nothing more is read from it.
    bool chiusa() const { return chiusa_; }
    // The socket closed itself for a message beyond its size limit, not by the host.
    bool TroppoLungo() const;

    // A frame (or, when frames cannot be seen, a message) arrived at adesso (milliseconds of a steady clock): why the connection
    // must be closed for it, or empty.
    QString Arrivo(qint64 adesso);
    // A wrong room code or token: why the connection must be closed, or empty while
    // it may try again.
    QString CodiceSbagliato();

    // The page is told why in a "chiuso" message, then the socket closes; a page that
    // never answers the close is not kept waiting for.
    void Chiudi(const QString& motivo, QWebSocketProtocol::CloseCode codice);
    // Closed without a "chiuso" message, the reason only in the close frame.
    void ChiudiInSilenzio(const QString& motivo, QWebSocketProtocol::CloseCode codice);
    // Dropped at once, nothing said: a page that does not read what it is sent.
    void Interrompi();

private:
    QWebSocket& socket_;
    std::string gettone_;
    int codiciSbagliati_ = 0;
    std::array<qint64, messaggiAlSecondo> arrivi_{};  // the last messages' times, a ring
    std::size_t prossimo_ = 0;
    std::size_t ricevuti_ = 0;
    bool chiusa_ = false;
    bool entrata_ = false;
    bool contaTrame_ = false;
};
