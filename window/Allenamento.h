#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "Casuale.h"
#include "Turno.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TRegistro;
enum class TEsitoPartita;
class TRisultati;
class TTabellone;

// The trainer: one round at a time against the clock, the player's own answer checked,
// scored, compared with the best and stored in the record. Aggiorna maps the round to
// the controls; each handler calls one operation of the round.
class TAllenamento : public QWidget {
    Q_OBJECT

public:
    // registro must outlive the window. orologio: milliseconds, a steady clock by default.
    explicit TAllenamento(TRegistro& registro, TCasuale casuale = CasualeDaOrologio(),
                          TOrologio orologio = {}, QWidget* genitore = nullptr);
    ~TAllenamento() override;

    const TTurno& turno() const { return turno_; }

    // Plays gioco at once, under the rules and clock chosen.
    void Gioca(const TGioco& gioco);
    // The clock's tick: ends the round once the time is up, refreshes the countdown.
    void Scandisci();

    void Aggiorna();

private:
    void CreaControlli();
    void NuovaPartitaClick();
    void ConsegnaClick();
    void ArrenditiClick();
    void RisultatiClick();
    void RispostaCambiata();
    void ImpostazioniCambiate();
    // Stores the round just ended, before its result is shown; a round the record
    // cannot take now waits in it, and the retry timer runs.
    void Registra(TEsitoPartita fine);
    void RiprovaRegistro();
    // Runs the retry timer while rounds wait or the record is busy.
    void RiprovaSeServe();
    // The status line: rounds waiting for the record, and choices that cannot be kept.
    void MostraStato();
    TRegole regole() const;
    std::int32_t secondi() const;

    TRegistro& registro_;
    TTurno turno_;
    QString avvisoImpostazioni_;  // said once the choices could not be kept

    // Children of the window, owned by it.
    QPushButton* PNuova = nullptr;
    QCheckBox* CRaggiungibili = nullptr;
    QComboBox* CRegole = nullptr;
    QComboBox* CTempo = nullptr;
    TTabellone* tabellone_ = nullptr;
    QLabel* LTempo = nullptr;
    QLineEdit* ERisposta = nullptr;
    QLabel* LLettura = nullptr;
    QPushButton* PConsegna = nullptr;
    QPushButton* PArrenditi = nullptr;
    QPushButton* PRisultati = nullptr;
    QPlainTextEdit* MEsito = nullptr;
    QLabel* LStato = nullptr;
    QTimer* orologio_ = nullptr;
    QTimer* riprova_ = nullptr;   // stores what waits for the record
    TRisultati* risultati_ = nullptr;
};

// Shows a trainer of its own in the middle of the screen; with a game, its round starts at once.
std::unique_ptr<TAllenamento> ApriAllenamento(TRegistro& registro, const std::optional<TGioco>& gioco);
