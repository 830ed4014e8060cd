#include "TrameSfida.h"

#include <QByteArray>
#include <QTcpSocket>

#include <limits>

TTrameSfida::TTrameSfida(QTcpSocket& grezzo, qint64 richiesta)
    : QObject(&grezzo), grezzo_(grezzo), arrivati_(grezzo.bytesAvailable()), visti_(arrivati_), prossima_(richiesta)
{
    // First, so every arrival is seen before anyone reads it. Qt's WebSocket reads on
    // readyRead either at once or from the event queue: both are followed by one of the
    // next two, which takes note of what it left.
    connect(&grezzo_, &QTcpSocket::readyRead, this, &TTrameSfida::Arrivati);
    connect(&grezzo_, &QTcpSocket::readyRead, this, &TTrameSfida::Letti, Qt::QueuedConnection);
    connect(&grezzo_, &QTcpSocket::bytesWritten, this, &TTrameSfida::Letti);
    Arrivati();
}

void TTrameSfida::Ferma()
{
    fermo_ = true;
}

qsizetype TTrameSfida::Testa(const char* dati, qsizetype quanti, quint64* carico)
{
    if (quanti < 2)
        return 0;
    const auto primo = static_cast<unsigned char>(dati[0]);
    const unsigned codice = primo & 0x0f;
    const bool noto = codice <= 2 || (codice >= 8 && codice <= 10);
    if ((primo & 0x70) != 0 || !noto || (static_cast<unsigned char>(dati[1]) & 0x80) == 0)
        return -1;
    const auto secondo = static_cast<unsigned char>(dati[1]);
    const bool maschera = (secondo & 0x80) != 0;
    const unsigned lunghezza = secondo & 0x7f;
    const qsizetype estesa = lunghezza == 126 ? 2 : lunghezza == 127 ? 8 : 0;
    const qsizetype testa = 2 + estesa + (maschera ? 4 : 0);
    if (quanti < testa)
        return 0;
    quint64 n = lunghezza;
    if (estesa > 0) {
        n = 0;
        for (qsizetype i = 0; i < estesa; ++i)
            n = (n << 8) | static_cast<unsigned char>(dati[2 + i]);
    }
    *carico = n;
    return testa;
}

void TTrameSfida::Arrivati()
{
    const qint64 disponibili = grezzo_.bytesAvailable();
    if (disponibili > visti_)
        arrivati_ += disponibili - visti_;
    visti_ = disponibili;
    if (!fermo_) {
        // The buffer starts at arrivati_ - disponibili in the bytes arrived.
        const qint64 inizio = arrivati_ - disponibili;
        if (prossima_ < inizio)
            prossima_ = inizio;  // read past a header not yet seen whole: start again from here
        const QByteArray dati = grezzo_.peek(disponibili);
        while (prossima_ < arrivati_ && !fermo_) {
            const qint64 qui = prossima_ - inizio;
            quint64 carico = 0;
            const qsizetype testa = Testa(dati.constData() + qui, dati.size() - qui, &carico);
            if (testa == 0)
                break;
            if (testa < 0) {
                // Not a page's frame, or lost track: Qt's WebSocket closes the first kind.
                fermo_ = true;
                break;
            }
            const quint64 resto = static_cast<quint64>(std::numeric_limits<qint64>::max() - prossima_ - testa);
            prossima_ = carico > resto ? std::numeric_limits<qint64>::max() : prossima_ + testa + static_cast<qint64>(carico);
            emit trama();
        }
    }
    if (grezzo_.bytesToWrite() > uscitaMassima)
        emit nonLegge();
}

void TTrameSfida::Letti()
{
    visti_ = grezzo_.bytesAvailable();
    if (grezzo_.bytesToWrite() > uscitaMassima)
        emit nonLegge();
}
