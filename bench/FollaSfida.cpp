/*
 * Runs a crowd of raw protocol clients from one object: the constructor opens each page and sends
 * its join, and every message a page receives reaches Ricevuto tagged with that page's index. When
 * a round state with no steps arrives, the page sends one step; once every page reports one step,
 * ConsegnaTutti sends all the hand-ins and starts the clock. The counters entrati_, pronti_ and
 * finiti_ are compared with pagine_.size(), so each signal fires once, when the last page gets
 * there.
 */
#include "FollaSfida.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QHostAddress>

#include "ClienteGrezzo.h"

namespace {

QByteArray Compatto(const QJsonObject& oggetto)
{
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

} // namespace

TFollaSfida::TFollaSfida(quint16 porta, const QString& codice, int quanti, QObject* parent)
    : QObject(parent), passi_(static_cast<std::size_t>(quanti), 0), finite_(static_cast<std::size_t>(quanti), false)
{
    for (int i = 0; i < quanti; ++i) {
        const QString indirizzo = QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + static_cast<quint32>(i / 4)).toString();
        auto pagina = std::make_unique<TClienteGrezzo>(porta, indirizzo);
        TClienteGrezzo* cliente = pagina.get();
        const auto indice = static_cast<std::size_t>(i);
        cliente->AlMessaggio([this, indice](const QByteArray& testo) { Ricevuto(indice, testo); });
        connect(&cliente->socket(), &QTcpSocket::disconnected, this, [this] {
            // A close after every page has its scoreboard is expected; only an earlier one counts
            // as a failure.
            if (finiti_ < static_cast<int>(pagine_.size()))
                emit Guasto(QStringLiteral("una pagina è stata chiusa"));
        });
        // Queued, because no slot can be connected yet while the constructor runs; a direct emit
        // here would reach no one.
        if (cliente->Apri() != 101) {
            QMetaObject::invokeMethod(this, [this] { emit Guasto(QStringLiteral("una pagina non si è aperta")); },
                                      Qt::QueuedConnection);
            // Pages after the failed one are never made, so pagine_ holds only the pages that
            // opened.
            return;
        }
        cliente->Trama(1, Compatto({{"tipo", "entra"}, {"codice", codice},
                                    {"nome", QStringLiteral("Giocatore %1").arg(i + 1, 3, 10, QLatin1Char('0'))}}));
        pagine_.push_back(std::move(pagina));
    }
}

// Cuts the close handlers first, so the sockets closing as pagine_ is destroyed do not emit
// Guasto.
TFollaSfida::~TFollaSfida()
{
    for (auto& pagina : pagine_)
        pagina->socket().disconnect(this);
}

void TFollaSfida::Ricevuto(std::size_t pagina, const QByteArray& testo)
{
    // The final scoreboard is the big message: recognised without reading it all.
    if (testo.contains(R"("fase":"finita")")) {
        // A repeated scoreboard, or one that arrives before the hand-ins are sent, is ignored so
        // that it does not shift the count or the timings.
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
    const QJsonObject messaggio = QJsonDocument::fromJson(testo).object();
    const QString tipo = messaggio.value(QLatin1String("tipo")).toString();
    if (tipo == QLatin1String("benvenuto")) {
        if (++entrati_ == static_cast<int>(pagine_.size()))
            emit Entrati();
    } else if (tipo == QLatin1String("rifiuto") || tipo == QLatin1String("chiuso")) {
        emit Guasto(messaggio.value(QLatin1String("motivo")).toString());
    } else if (tipo == QLatin1String("stato") && messaggio.value(QLatin1String("fase")).toString() == QLatin1String("turno")) {
        const int passi = messaggio.value(QLatin1String("passi")).toInt();
        // -1 marks the step as sent, so a second state with zero steps for the same page sends no
        // second step.
        if (passi == 0 && passi_[pagina] == 0) {
            passi_[pagina] = -1;  // asked, not yet made
            pagine_[pagina]->Trama(1, Compatto({{"tipo", "passo"}, {"prima", 0}, {"operatore", "+"}, {"seconda", 1}}));
        } else if (passi == 1 && passi_[pagina] != 1) {
            passi_[pagina] = 1;
            if (++pronti_ == static_cast<int>(pagine_.size()))
                ConsegnaTutti();
        }
    }
}

void TFollaSfida::ConsegnaTutti()
{
    const QByteArray consegna = Compatto({{"tipo", "consegna"}});
    for (auto& pagina : pagine_) {
        pagina->Trama(1, consegna);
        // Each hand-in is pushed out before the clock starts, so the timing begins only after the
        // last one has been written.
        pagina->socket().flush();
    }
    // From here: every hand-in is on its way.
    consegnate_ = true;
    dallaConsegna_.start();
}
