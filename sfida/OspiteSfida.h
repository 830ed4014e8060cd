#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

#include "Casuale.h"
#include "ImpostazioniSfida.h"
#include "Orologio.h"
#include "Separatori.h"

class TRegistro;
class TServerSfida;
class TSfida;

// The host of a match for a room, without widgets: its server and match, when its
// first round started, and the match in the host's record after every round and at the
// end. The host's window, the terminal's host and the tests each drive one and show
// what it says, a failed save included.
class TOspiteSfida : public QObject {
    Q_OBJECT
public:
    // registro: where the match is stored, outliving the host; none keeps nothing.
    TOspiteSfida(TRegistro* registro, const TImpostazioniSfida& impostazioni, TCasuale casuale, TOrologio orologio,
                 TSeparatori separatori = {}, QObject* genitore = nullptr);
    ~TOspiteSfida() override;

    // Listens on 127.0.0.1 alone when soloQuestoComputer, else on every interface, at
    // porta or one of the few after it. The port taken, or 0 (erroreAscolto() says why).
    quint16 Ascolta(bool soloQuestoComputer, quint16 porta);
    bool inAscolto() const;
    quint16 porta() const;
    QString erroreAscolto() const;
    // Where players open the page ("http://192.168.1.5:8765/"), every one; empty while not listening.
    const QStringList& indirizzi() const { return indirizzi_; }

    const TServerSfida& server() const { return *server_; }
    const TSfida& sfida() const;

    // The host's actions, the server's; the first round also marks the match's start.
    bool Imposta(const TImpostazioniSfida& impostazioni);
    bool IniziaTurno();
    bool ChiudiTurno();
    bool Rimuovi(const QString& nome);

    // Why the match is not in the record as it stands: said from a save that failed
    // until one succeeds; empty otherwise.
    const QString& avvisoSalvataggio() const { return avviso_; }

signals:
    // As the server's; a round's end and the match's are told once the match is saved.
    void Cambiata();
    void TurnoFinito();
    void SfidaFinita();
    // avvisoSalvataggio() changed.
    void SalvataggioCambiato();

private:
    void Salva();

    TRegistro* registro_;
    std::unique_ptr<TServerSfida> server_;
    QStringList indirizzi_;
    // When the first round started, by the wall clock: with the code, what names this match in the record.
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> inizio_;
    QString avviso_;
};
