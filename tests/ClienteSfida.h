#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include <deque>
#include <functional>
#include <optional>

// A player's page reduced to its socket: sends messages and keeps every message the
// host sent, in order, for a test to wait on. Every wait is bounded.
class TClienteSfida {
public:
    explicit TClienteSfida(quint16 porta, const QString& percorso = QStringLiteral("/gioco"))
    {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& testo) {
            ricevuti_.push_back(QJsonDocument::fromJson(testo.toUtf8()).object());
        });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] { chiuso_ = true; });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(porta).arg(percorso)));
        (void)QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState || chiuso_; }, attesa);
    }

    bool Aperto() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    QWebSocket& socket() { return socket_; }

    void Manda(const QJsonObject& messaggio)
    {
        socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(messaggio).toJson(QJsonDocument::Compact)));
    }
    void MandaTesto(const QString& testo) { socket_.sendTextMessage(testo); }

    // The first message, from the oldest not yet taken, that cerca accepts; the ones
    // before it are dropped. None when it did not come in time.
    std::optional<QJsonObject> Aspetta(const std::function<bool(const QJsonObject&)>& cerca, int ms = attesa)
    {
        std::optional<QJsonObject> trovato;
        (void)QTest::qWaitFor([&] {
            while (!ricevuti_.empty()) {
                const QJsonObject messaggio = ricevuti_.front();
                ricevuti_.pop_front();
                if (cerca(messaggio)) {
                    trovato = messaggio;
                    return true;
                }
            }
            return false;
        }, ms);
        return trovato;
    }
    std::optional<QJsonObject> AspettaTipo(const QString& tipo, int ms = attesa)
    {
        return Aspetta([&](const QJsonObject& m) { return m.value(QLatin1String("tipo")).toString() == tipo; }, ms);
    }
    // The next state in that phase.
    std::optional<QJsonObject> AspettaStato(const QString& fase, int ms = attesa)
    {
        return Aspetta([&](const QJsonObject& m) {
            return m.value(QLatin1String("tipo")).toString() == QLatin1String("stato")
                   && m.value(QLatin1String("fase")).toString() == fase;
        }, ms);
    }
    // True once the host closed the connection.
    bool AspettaChiusura(int ms = attesa)
    {
        return QTest::qWaitFor([this] { return chiuso_; }, ms);
    }
    // Nothing more for a while: the messages so far stay to be taken.
    void Quiete(int ms = 100) { QTest::qWait(ms); }

    static constexpr int attesa = 5000;

private:
    QWebSocket socket_;
    std::deque<QJsonObject> ricevuti_;
    bool chiuso_ = false;
};
