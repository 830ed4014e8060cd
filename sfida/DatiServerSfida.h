#pragma once

// The match server's inside, for its own source files only: ServerSfida.cpp keeps the
// connections and the round, IngressoSfida.cpp lets players in and back.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWebSocketProtocol>

#include "ConnessioneSfida.h"
#include "IndirizziSfida.h"
#include "LetturaMessaggio.h"
#include "NomeGiocatore.h"
#include "ServerSfida.h"
#include "SitoSfida.h"

class QWebSocket;

struct TServerSfida::TDati {
    TDati(TServerSfida& server, TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio,
          TSeparatori separatori)
        : server(server), sfida(std::move(impostazioni), std::move(casuale), std::move(orologio), RegoleNomi(), separatori),
          separatori(std::move(separatori))
    {
        tempoReale.start();
        battito.setSingleShot(true);
        battito.setTimerType(Qt::PreciseTimer);
    }

    TServerSfida& server;
    TSfida sfida;
    TSeparatori separatori;
    TSitoSfida sito;
    QTimer battito;  // looks at the round's clock
    QElapsedTimer tempoReale;
    std::unordered_map<QWebSocket*, TConnessioneSfida> connessioni;
    std::map<std::string, QWebSocket*> perGettone;
    TIndirizziSfida indirizzi;

    void Accogli();
    // One frame of any kind arrived on the socket.
    void Trama(QWebSocket* socket);
    // Its unsent output passed the limit: it is dropped.
    void NonLegge(QWebSocket* socket);
    // One line in the log per address and second at most, with how many it stands for.
    void Annota(const QString& indirizzo, const char* cosa, const QString& motivo);
    void Ricevi(QWebSocket* socket, const QString& testo);
    void Perso(QWebSocket* socket);
    void Invia(QWebSocket* socket, const QByteArray& messaggio);
    // The connection is told why in a "chiuso" message, then closed. True when it was a
    // player's connection.
    bool Chiudi(QWebSocket* socket, const QString& motivo, QWebSocketProtocol::CloseCode codice);
    // Closing for misbehaving: logged and told to the host too.
    void Respingi(QWebSocket* socket, const QString& motivo);
    void Rifiuta(QWebSocket* socket, const QString& motivo);
    void Entra(QWebSocket* socket, TConnessioneSfida& connessione, const TMessaggioSfida& messaggio);
    void Rientra(QWebSocket* socket, TConnessioneSfida& connessione, const TMessaggioSfida& messaggio);
    void Benvenuto(QWebSocket* socket, const std::string& gettone);
    // Before joining or rejoining: a connection already in the match, or an address that
    // spent its wrong codes, is refused (none); otherwise the address it comes from.
    std::optional<QString> PuoProvare(QWebSocket* socket, const TConnessioneSfida& connessione);
    // The address spent its budget of wrong codes: refused without a look at the code,
    // and true.
    bool Tentativi(QWebSocket* socket, const QString& indirizzo);
    // True when the connection was closed for it.
    bool CodiceSbagliato(QWebSocket* socket, TConnessioneSfida& connessione);
    std::optional<std::string> GettoneDi(const QString& nome) const;
    // Tells the player what concerns it now, or every player when the round changed.
    void StatoA(const std::string& gettone);
    void StatoATutti();
    // After anything that may end a round (the clock, a hand-in, a removal): when it
    // ended, every player is told and true.
    bool Dopo(TFaseSfida fasePrima);
    void Batti();
    void Carica();
};
