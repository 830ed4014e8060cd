#include "FollaSfida.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebSocket>

namespace {

QString Compatto(const QJsonObject& oggetto)
{
    return QString::fromUtf8(QJsonDocument(oggetto).toJson(QJsonDocument::Compact));
}

} // namespace

TFollaSfida::TFollaSfida(quint16 porta, const QString& codice, int quanti, QObject* parent)
    : QObject(parent), passi_(static_cast<std::size_t>(quanti), 0), finite_(static_cast<std::size_t>(quanti), false)
{
    const QUrl indirizzo(QStringLiteral("ws://127.0.0.1:%1/gioco").arg(porta));
    for (int i = 0; i < quanti; ++i) {
        auto pagina = std::make_unique<QWebSocket>();
        QWebSocket* socket = pagina.get();
        const auto indice = static_cast<std::size_t>(i);
        const QString entra = Compatto({{"tipo", "entra"}, {"codice", codice},
                                        {"nome", QStringLiteral("Giocatore %1").arg(i + 1, 3, 10, QLatin1Char('0'))}});
        connect(socket, &QWebSocket::connected, this, [socket, entra] { socket->sendTextMessage(entra); });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, indice](const QString& testo) { Ricevuto(indice, testo); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            if (finiti_ < static_cast<int>(pagine_.size()))
                emit Guasto(QStringLiteral("una pagina è stata chiusa: %1").arg(socket->closeReason()));
        });
        socket->open(indirizzo);
        pagine_.push_back(std::move(pagina));
    }
}

TFollaSfida::~TFollaSfida()
{
    for (auto& pagina : pagine_)
        pagina->disconnect(this);
}

void TFollaSfida::Ricevuto(std::size_t pagina, const QString& testo)
{
    // The final scoreboard is the big message: recognised without reading it all.
    if (testo.contains(QLatin1String(R"("fase":"finita")"))) {
        if (finite_[pagina] || !consegnate_)
            return;
        finite_[pagina] = true;
        const double trascorsi = static_cast<double>(dallaConsegna_.nsecsElapsed()) / 1e6;
        if (finiti_ == 0)
            primo_ = trascorsi;
        ultimo_ = trascorsi;
        if (++finiti_ == static_cast<int>(pagine_.size()))
            emit Finita();
        return;
    }
    const QJsonObject messaggio = QJsonDocument::fromJson(testo.toUtf8()).object();
    const QString tipo = messaggio.value(QLatin1String("tipo")).toString();
    if (tipo == QLatin1String("benvenuto")) {
        if (++entrati_ == static_cast<int>(pagine_.size()))
            emit Entrati();
    } else if (tipo == QLatin1String("rifiuto") || tipo == QLatin1String("chiuso")) {
        emit Guasto(messaggio.value(QLatin1String("motivo")).toString());
    } else if (tipo == QLatin1String("stato") && messaggio.value(QLatin1String("fase")).toString() == QLatin1String("turno")) {
        const int passi = messaggio.value(QLatin1String("passi")).toInt();
        if (passi == 0 && passi_[pagina] == 0) {
            passi_[pagina] = -1;  // asked, not yet made
            pagine_[pagina]->sendTextMessage(Compatto({{"tipo", "passo"}, {"prima", 0}, {"operatore", "+"}, {"seconda", 1}}));
        } else if (passi == 1 && passi_[pagina] != 1) {
            passi_[pagina] = 1;
            if (++pronti_ == static_cast<int>(pagine_.size()))
                ConsegnaTutti();
        }
    }
}

void TFollaSfida::ConsegnaTutti()
{
    const QString consegna = Compatto({{"tipo", "consegna"}});
    for (auto& pagina : pagine_) {
        pagina->sendTextMessage(consegna);
        pagina->flush();
    }
    // From here: every hand-in is on its way.
    consegnate_ = true;
    dallaConsegna_.start();
}
