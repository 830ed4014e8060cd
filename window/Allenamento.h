#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include <QWidget>

#include "Casuale.h"
#include "Registro.h"
#include "Turno.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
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
    // Draws a round with the choices made, as "Nuova partita" does.
    void NuovaPartita();
    // Plays the game of the day of today (the local date), as "Partita del giorno" does.
    void GiocaDelGiorno();
    // The large-number choice: 0 … 4, or none for the game's own draw; remembered.
    void ScegliGrandi(std::optional<std::int32_t> grandi);
    // The clock's tick: ends the round once the time is up, refreshes the countdown.
    void Scandisci();

    void Aggiorna();

private:
    // Where the game of the day stands once its round is over.
    enum class TGiornata { nessuna, risultato, allenamento, inAttesa };

    void CreaControlli();
    void ConsegnaClick();
    void ArrenditiClick();
    void RisultatiClick();
    void PassoClick();
    void CopiaClick();
    void PassiCambiati();
    // After a round ends: how much of the best answer shows, and the focus where no key
    // can start the next round.
    void Finita();
    void RispostaCambiata();
    void ImpostazioniCambiate();
    // Stores the round just ended, before its result is shown; a round the record
    // cannot take now waits in it, and the retry timer runs.
    void Registra(TFine fine);
    void RiprovaRegistro();
    // Runs the retry timer while rounds wait or the record is busy.
    void RiprovaSeServe();
    // The status line: rounds waiting for the record, and choices that cannot be kept.
    void MostraStato();
    // Learns whether a day's round that waited for the record is the day's result.
    void ControllaGiornata();
    QString TestoGiornata() const;
    TRegole regole() const;
    std::int32_t secondi() const;
    std::optional<std::int32_t> grandi() const;

    TRegistro& registro_;
    TTurno turno_;
    QString avvisoImpostazioni_;  // said once the choices could not be kept
    std::size_t passiMostrati_ = 0;   // of the best answer's working, once the round is over
    TGiornata giornata_ = TGiornata::nessuna;
    std::optional<TTurnoRegistrato> giornataInAttesa_;  // the day's round while it waits for the record

    // Children of the window, owned by it.
    QPushButton* PNuova = nullptr;
    QPushButton* PGiorno = nullptr;
    QCheckBox* CRaggiungibili = nullptr;
    QComboBox* CRegole = nullptr;
    QComboBox* CTempo = nullptr;
    QComboBox* CGrandi = nullptr;
    QCheckBox* CPassi = nullptr;
    TTabellone* tabellone_ = nullptr;
    QLabel* LTempo = nullptr;
    QLineEdit* ERisposta = nullptr;
    QLabel* LLettura = nullptr;
    QPushButton* PConsegna = nullptr;
    QPushButton* PArrenditi = nullptr;
    QPushButton* PPasso = nullptr;
    QPushButton* PRisultati = nullptr;
    QPlainTextEdit* MEsito = nullptr;
    QLabel* LGiorno = nullptr;
    QPushButton* PCopia = nullptr;
    QLabel* LStato = nullptr;
    QTimer* orologio_ = nullptr;
    QTimer* riprova_ = nullptr;   // stores what waits for the record
    TRisultati* risultati_ = nullptr;
};

// Shows a trainer of its own in the middle of the screen; with a game, its round starts at once.
std::unique_ptr<TAllenamento> ApriAllenamento(TRegistro& registro, const std::optional<TGioco>& gioco);
