#pragma once

#include <QObject>

class QTcpSocket;

// Watches the bytes of one WebSocket as they arrive, before Qt's WebSocket reads them,
// and tells each frame it sees: pings, pongs, closes and continuations too, which the
// WebSocket answers or joins by itself without a word to the server. It also tells when
// the host's unsent output to that socket passes uscitaMassima: a page that never reads.
// A child of the socket, so it goes with it.
class TTrameSfida : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 uscitaMassima = 256 * 1024;

    // Built before the socket is handed to the WebSocket server, so that it reads first;
    // the buffer holds the handshake, of richiesta bytes, and maybe frames after it.
    TTrameSfida(QTcpSocket& grezzo, qint64 richiesta);

    // Nothing more is told.
    void Ferma();

    // The length of the frame header at dati (2 to 14 bytes) and its payload's length in
    // carico; 0 while the header is not all there, -1 for no header a page may send
    // (reserved bits or opcodes, or unmasked).
    static qsizetype Testa(const char* dati, qsizetype quanti, quint64* carico);

signals:
    void trama();
    void nonLegge();

private:
    void Arrivati();
    void Letti();

    QTcpSocket& grezzo_;
    qint64 arrivati_ = 0;   // bytes arrived since the upgrade
    qint64 visti_ = 0;      // bytes in the buffer when last looked at
    qint64 prossima_ = 0;   // where the next frame's header starts, in the bytes arrived
    bool fermo_ = false;
};
