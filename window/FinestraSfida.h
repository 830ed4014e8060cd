#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "Casuale.h"
#include "ImpostazioniSfida.h"
#include "Orologio.h"

class QCloseEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class TBarraTempo;
class TCodiceQR;
class TEsitoSfida;
class TOspiteSfida;
class TPianoAllenamento;
class TRegistro;
class TScelteSfida;
class TSfida;
class TTabellone;
class TTavolaTessere;

// The host's window of a match for a room: before it, where to join (addresses, QR
// code, room code), the players and the settings; during a round, the trainer's big
// board with the clock and how many handed in; after it, the scoreboard and the best
// answer on the tiles; at the end, the ranking. The host (TOspiteSfida) and its match
// decide everything, saving included; Aggiorna draws them, each handler forwards one
// action of the host.
class TFinestraSfida : public QWidget {
    Q_OBJECT

public:
    // When the room starts listening: at once (the command line's --sfida is itself the
    // choice), or only once the host has seen its settings and network and pressed
    // "Apri la stanza" (a match opened from the trainer).
    enum class TApertura { subito, alClic };

    // Listens on 127.0.0.1 alone when soloQuestoComputer, at porta or the next free one,
    // as apertura says. registro must outlive the window. orologio: milliseconds, steady
    // by default.
    TFinestraSfida(TRegistro& registro, const TImpostazioniSfida& impostazioni, bool soloQuestoComputer,
                   quint16 porta, TCasuale casuale = CasualeDaOrologio(), TOrologio orologio = {},
                   QWidget* genitore = nullptr, TApertura apertura = TApertura::subito);
    ~TFinestraSfida() override;

    // The match the window draws, the host's.
    const TSfida& sfida() const;
    bool inAscolto() const;
    // Where players open the page ("http://192.168.1.5:8765/"), every one; empty while not listening.
    QStringList indirizzi() const;
    QString codice() const;
    // Why the room could not be opened; empty while listening.
    QString erroreAscolto() const;

    // "Inizia" and "Turno successivo" (Ctrl+Invio).
    void Inizia();
    // Ends the round on, for a round without a clock.
    void ChiudiTurno();
    // Removes the player without asking; a click in the list asks first.
    bool Rimuovi(const QString& nome);
    void CopiaClassifica();
    // Listens again, on 127.0.0.1 alone or on every interface: a new room, before its first
    // round. Before the room is open, only the choice of where it will listen.
    void SoloQuestoComputer(bool solo);
    // "Apri la stanza": listens where the host chose, with the settings chosen; once.
    void ApriStanza();
    // The room was opened (listening, or it tried and erroreAscolto() says why).
    bool aperta() const { return aperta_; }

    void Aggiorna();

signals:
    // The window listens, anew: indirizzi() and codice() say where.
    void ascolta();
    // The last round just ended.
    void finita();

protected:
    // Closing with a match on asks first; closing stops the server.
    void closeEvent(QCloseEvent* evento) override;

private:
    void CreaControlli(const TImpostazioniSfida& impostazioni);
    // A new host for a new room, not listening yet.
    void NuovoOspite(const TImpostazioniSfida& impostazioni);
    void Ascolta(const TImpostazioniSfida& impostazioni);
    void ScelteCambiate();
    void GiocatoreCliccato(QListWidgetItem* elemento);
    void SfidaFinita();
    void MostraGiocatori();
    bool InCorso() const;

    TRegistro& registro_;
    TCasuale casuale_;
    TOrologio orologio_;
    bool solo_ = false;
    quint16 porta_ = 0;
    std::unique_ptr<TOspiteSfida> ospite_;
    std::int32_t turnoMostrato_ = -1;  // the round whose tiles the board shows
    bool bordoMostrato_ = false;       // the board, not the room's door, is on
    bool aperta_ = false;              // the host opened the room: it listens, or tried to

    // Children of the window, owned by it.
    QLabel* LCodice = nullptr;
    QLabel* LIndirizzi = nullptr;
    QLabel* LTurno = nullptr;
    TTabellone* tabellone_ = nullptr;
    TBarraTempo* tempo_ = nullptr;
    TTavolaTessere* tavola_ = nullptr;
    TPianoAllenamento* piano_ = nullptr;
    // The pages under the board, one shown at a time: the room's door, the round, the results.
    std::array<QWidget*, 3> pagine_{};
    TCodiceQR* qr_ = nullptr;
    QLabel* LIndirizziGrandi = nullptr;
    QLabel* LCodiceGrande = nullptr;
    TScelteSfida* scelte_ = nullptr;
    QLabel* LConsegnate = nullptr;
    TEsitoSfida* esito_ = nullptr;
    QListWidget* LGiocatori = nullptr;
    QLabel* LStato = nullptr;
    QPushButton* PApri = nullptr;
    QPushButton* PInizia = nullptr;
    QPushButton* PChiudi = nullptr;
    QPushButton* PCopia = nullptr;
    QTimer* orologioFinestra_ = nullptr;
};
