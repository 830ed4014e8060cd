#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

#include "Sfida.h"

class QTimer;
class QWebSocket;

// Hosts a match for a room: serves the players' page from the program's resources over
// HTTP and plays the match over WebSockets on the same port, with TSfida as the only
// judge. Trusts nothing it receives: fixed message shapes, a size and rate limit per
// connection, a player acts only through its own token. Stops listening when destroyed.
class TServerSfida : public QObject {
    Q_OBJECT
public:
    // The default port, and how many next ports are tried when it is taken.
    static constexpr quint16 portaPredefinita = 8765;
    static constexpr int porteSuccessive = 9;

    TServerSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio,
                 TSeparatori separatori = {}, QObject* parent = nullptr);
    ~TServerSfida() override;

    // Listens on indirizzo (QHostAddress::Any for the room, LocalHost for "solo questo
    // computer") at porta, or the next free one of the few after it. The port taken, or
    // 0 when none could be taken (erroreAscolto() says why).
    quint16 Ascolta(const QHostAddress& indirizzo, quint16 porta = portaPredefinita);
    quint16 porta() const;
    QString erroreAscolto() const;

    // The match, for the host window to draw; every change is told by Cambiata.
    const TSfida& sfida() const;
    // The host's actions; each tells every player what changed.
    bool Imposta(const TImpostazioniSfida& impostazioni);
    bool IniziaTurno();
    bool ChiudiTurno();
    // Removes the player and closes its connections.
    bool Rimuovi(const QString& nome);
    // Whether a player has a connection open now.
    bool Collegato(const QString& nome) const;

signals:
    // Anything the host window shows changed: a player joined, left or came back, a step
    // or a hand-in, a round started or ended.
    void Cambiata();
    // A round just ended (its scoreboard is sfida().turni().back()).
    void TurnoFinito();
    // The last round just ended.
    void SfidaFinita();
    // A connection was closed for misbehaving: why, for the log.
    void Respinto(const QString& motivo);

private:
    struct TDati;
    std::unique_ptr<TDati> dati_;
};
