#include "ConnessioneSfida.h"

#include <QTimer>
#include <QWebSocket>

#include "LetturaMessaggio.h"
#include "ProtocolloSfida.h"

namespace {

// A frame or message far beyond messaggioMassimo is refused by the socket itself,
// before it is held in memory; those in between get a reason.
constexpr qint64 ricezioneMassima = 16 * messaggioMassimo;
// A connection closed by the host that does not answer the close is dropped after this.
constexpr int chiusuraMassima = 2000;

} // namespace

TConnessioneSfida::TConnessioneSfida(QWebSocket& socket) : socket_(socket) {}

void TConnessioneSfida::LimitaRicezione()
{
    socket_.setMaxAllowedIncomingFrameSize(static_cast<quint64>(ricezioneMassima));
    socket_.setMaxAllowedIncomingMessageSize(static_cast<quint64>(ricezioneMassima));
    // Room for the biggest frame taken, and no more.
    socket_.setReadBufferSize(4 * ricezioneMassima);
}

bool TConnessioneSfida::TroppoLungo() const
{
    return socket_.closeCode() == QWebSocketProtocol::CloseCodeTooMuchData && !chiusa_;
}

QString TConnessioneSfida::Arrivo(qint64 adesso)
{
    // The ring holds the last messaggiAlSecondo arrivals: one more within a second of
    // the oldest of them is one too many.
    if (ricevuti_ >= messaggiAlSecondo && adesso - arrivi_[prossimo_] < 1000)
        return QStringLiteral("Troppi messaggi: al massimo %1 al secondo.").arg(messaggiAlSecondo);
    arrivi_[prossimo_] = adesso;
    prossimo_ = (prossimo_ + 1) % messaggiAlSecondo;
    ++ricevuti_;
    return {};
}

QString TConnessioneSfida::CodiceSbagliato()
{
    if (++codiciSbagliati_ < codiciSbagliatiMassimi)
        return {};
    return QStringLiteral("Codice della stanza sbagliato per %1 volte.").arg(codiciSbagliatiMassimi);
}

void TConnessioneSfida::Chiudi(const QString& motivo, QWebSocketProtocol::CloseCode codice)
{
    chiusa_ = true;
    gettone_.clear();
    // The socket, not this: closing may tell the server it is gone, which forgets this.
    QWebSocket* socket = &socket_;
    socket->sendTextMessage(QString::fromUtf8(ScriviNotizia(TNotizia::chiuso, {{TCampo::motivo, motivo}})));
    ChiudiInSilenzio(motivo, codice);
}

void TConnessioneSfida::ChiudiInSilenzio(const QString& motivo, QWebSocketProtocol::CloseCode codice)
{
    chiusa_ = true;
    gettone_.clear();
    QWebSocket* socket = &socket_;
    // A close frame's reason has room for 123 bytes.
    QString ragione = motivo;
    while (ragione.toUtf8().size() > 123)
        ragione.chop(1);
    socket->close(codice, ragione);
    socket->flush();
    QTimer::singleShot(chiusuraMassima, socket, [socket] { socket->abort(); });
}

void TConnessioneSfida::Interrompi()
{
    chiusa_ = true;
    gettone_.clear();
    socket_.abort();
}
