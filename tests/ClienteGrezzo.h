#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>
#include <QTcpSocket>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

// A connection to the match's port written byte by byte, as a hostile device would: from
// any loopback address (127.0.0.2 … stand for other devices), with any request, any
// frame, and a reader that may stop reading. Every wait is bounded.
class TClienteGrezzo {
public:
    static constexpr int attesa = 5000;

    explicit TClienteGrezzo(quint16 porta, const QString& locale = QStringLiteral("127.0.0.1"))
    {
        socket_.bind(QHostAddress(locale));
        socket_.connectToHost(QHostAddress::LocalHost, porta);
        (void)socket_.waitForConnected(attesa);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Leggi(); });
    }

    QTcpSocket& socket() { return socket_; }
    // Each text message from the host goes to ricevi instead of being kept.
    void AlMessaggio(std::function<void(const QByteArray&)> ricevi) { ricevi_ = std::move(ricevi); }
    bool Aperto() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void Scrivi(const QByteArray& dati) { socket_.write(dati); }

    // Stops reading: what the host sends stays in the system's buffers until they fill.
    void NonLeggere() { socket_.setReadBufferSize(1); leggi_ = false; }

    // The status of the host's answer to what was written (0 for none in time).
    int Stato(int ms = attesa)
    {
        (void)QTest::qWaitFor([this] { return risposta_.contains("\r\n\r\n") || !Aperto(); }, ms);
        const QList<QByteArray> linea = risposta_.left(risposta_.indexOf("\r\n")).split(' ');
        return linea.size() >= 2 ? linea[1].toInt() : 0;
    }
    const QByteArray& risposta() const { return risposta_; }

    // A WebSocket opening at percorso, with that Origin (none when empty): the status.
    int Apri(const QByteArray& percorso = "/gioco", const QByteArray& origine = {})
    {
        QByteArray richiesta = "GET " + percorso + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(socket_.peerPort())
                               + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
        if (!origine.isEmpty())
            richiesta += "Origin: " + origine + "\r\n";
        Scrivi(richiesta + "\r\n");
        const int stato = Stato();
        if (stato == 101) {
            websocket_ = true;
            risposta_.remove(0, risposta_.indexOf("\r\n\r\n") + 4);
            Leggi();
        }
        return stato;
    }

    // One frame as a page sends it: masked. codice: 0 continuation, 1 text, 9 ping.
    void Trama(int codice, const QByteArray& carico, bool ultima = true)
    {
        QByteArray trama;
        trama.append(static_cast<char>((ultima ? 0x80 : 0) | codice));
        if (carico.size() < 126) {
            trama.append(static_cast<char>(0x80 | carico.size()));
        } else {
            trama.append(static_cast<char>(0x80 | 126));
            trama.append(static_cast<char>(carico.size() >> 8));
            trama.append(static_cast<char>(carico.size() & 0xff));
        }
        const quint32 maschera = QRandomGenerator::global()->generate();
        char chiave[4];
        for (int i = 0; i < 4; ++i)
            chiave[i] = static_cast<char>(maschera >> (8 * i));
        trama.append(chiave, 4);
        for (qsizetype i = 0; i < carico.size(); ++i)
            trama.append(static_cast<char>(carico[i] ^ chiave[i % 4]));
        Scrivi(trama);
    }
    void Manda(const QJsonObject& messaggio) { Trama(1, QJsonDocument(messaggio).toJson(QJsonDocument::Compact)); }

    // The next message of that kind from the host; those before it are dropped.
    std::optional<QJsonObject> AspettaTipo(const QString& tipo, int ms = attesa)
    {
        std::optional<QJsonObject> trovato;
        (void)QTest::qWaitFor([&] {
            while (!ricevuti_.empty()) {
                const QJsonObject m = ricevuti_.front();
                ricevuti_.pop_front();
                if (m.value(QLatin1String("tipo")).toString() == tipo) {
                    trovato = m;
                    return true;
                }
            }
            return false;
        }, ms);
        return trovato;
    }
    bool AspettaChiusura(int ms = attesa)
    {
        return QTest::qWaitFor([this] { return !Aperto(); }, ms);
    }
    // The host's close frame: its code and reason, once it came.
    const QString& chiusura() const { return chiusura_; }

private:
    void Leggi()
    {
        if (!leggi_)
            return;
        risposta_ += socket_.readAll();
        while (websocket_ && risposta_.size() >= 2) {
            const auto primo = static_cast<unsigned char>(risposta_[0]);
            qint64 lunghezza = static_cast<unsigned char>(risposta_[1]) & 0x7f;
            qsizetype testa = 2;
            if (lunghezza == 126) {
                if (risposta_.size() < 4)
                    return;
                lunghezza = (static_cast<unsigned char>(risposta_[2]) << 8) | static_cast<unsigned char>(risposta_[3]);
                testa = 4;
            } else if (lunghezza == 127) {
                if (risposta_.size() < 10)
                    return;
                lunghezza = 0;
                for (int i = 2; i < 10; ++i)
                    lunghezza = (lunghezza << 8) | static_cast<unsigned char>(risposta_[i]);
                testa = 10;
            }
            if (risposta_.size() < testa + lunghezza)
                return;
            const QByteArray carico = risposta_.mid(testa, lunghezza);
            risposta_.remove(0, testa + lunghezza);
            if ((primo & 0x0f) == 8 && carico.size() >= 2)
                chiusura_ = QString::number((static_cast<unsigned char>(carico[0]) << 8) | static_cast<unsigned char>(carico[1]))
                            + QLatin1Char(' ') + QString::fromUtf8(carico.mid(2));
            if ((primo & 0x0f) != 1)
                continue;
            if (ricevi_)
                ricevi_(carico);
            else
                ricevuti_.push_back(QJsonDocument::fromJson(carico).object());
        }
    }

    QTcpSocket socket_;
    QByteArray risposta_;
    std::deque<QJsonObject> ricevuti_;
    std::function<void(const QByteArray&)> ricevi_;
    QString chiusura_;
    bool websocket_ = false;
    bool leggi_ = true;
};
