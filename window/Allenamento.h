#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QDate>
#include <QMainWindow>
#include <QString>

#include "Casuale.h"
#include "DatiRegistro.h"
#include "Orologio.h"
#include "Turno.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QTimer;
class TImpostazioni;
class TMenuAllenamento;
class TRegistro;
class TScelteAllenamento;
class TGiornoAllenamento;
class TComeSiGioca;
class TSuoni;
class TFinestreAllenamento;
class TTavoloAllenamento;

// The trainer, a game screen: one round at a time against the clock, the player's own
// answer checked, scored, compared with the best and stored in the record. One board is
// the whole window (the target, the clock, the six numbers as tiles, the answer, and a
// verdict card that stays); the menu bar holds the rest, the settings a dialog. The round
// (TTurno) decides what happens and what it means; Aggiorna draws it on the controls, and
// each handler forwards one action of the player to it.
class TAllenamento : public QMainWindow {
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
    void NuovoTurno();
    // "Partita del giorno" (Ctrl+D): the ready card of today's game, or its result card
    // once its result is known; the round starts only on "Inizia".
    void MostraGiorno();
    // Plays the game of the day of today (the local date) at once, as "Inizia" does and
    // "numerello --allenamento --giorno" asks.
    void GiocaDelGiorno();
    // An earlier date's game of the day as practice, never its date's result; a date
    // before the first numbered one or from today on changes nothing.
    void GiocaGiornoPassato(const QDate& giorno);
    // The large-number choice: 0 … 4, or none for the game's own draw; remembered.
    void ScegliGrandi(std::optional<std::int32_t> grandi);
    // The clock's tick: ends the round once the time is up, refreshes the countdown.
    void Scandisci();
    // The record stored rounds that waited, or its problem changed: the status line, the
    // results view and the standing of a day's round that waited.
    void RegistroCambiato();

    void Aggiorna();
    // "Come si gioca" (F1), beside the trainer: the round and its clock go on.
    void ComeSiGioca();

protected:
    // Closing during a round asks first; Ctrl+Q and Ctrl+W close this way too.
    void closeEvent(QCloseEvent* evento) override;
    // Esc that no child took (an open drop-down or menu closes itself) gives up the round,
    // asking first as Ctrl+N and closing do.
    void keyPressEvent(QKeyEvent* evento) override;
    // Ctrl+Z in the answer field takes back a tile step while the field shows the tiles.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // True when no round is on, or the player agreed to give it up (stored as abandoned);
    // false leaves the round running with its clock.
    bool Abbandona();
    // Before another round starts: as Abbandona, but false too once a round of the game of
    // the day was given up, so that its verdict and line to share stay on screen.
    bool LasciaTurno();
    void CreaControlli();
    void CreaMenu();
    // After a round starts: a fresh answer field, with the focus.
    void Iniziato();
    // After a round ends: stored in the record, and the focus where no key can start the
    // next round.
    void Finito();
    void ConsegnaClick();
    void ArrenditiClick();
    void PassoClick();
    void CopiaClick();
    void RispostaCambiata();
    // A tile step made or taken back: the round's answer in the answer field, handed in
    // at once when the round finds a tile exact and the player chose so.
    void TessereCambiate();
    void ScelteCambiate();
    // The status line: rounds waiting for the record, and choices that cannot be kept.
    void MostraStato();

    TRegistro& registro_;
    int ascolto_ = 0;  // our key among the record's listeners
    TTurno turno_;
    std::optional<TTurnoRegistrato> giornataInAttesa_;  // the day's round while it waits for the record
    QString codiceGiorno_;  // the day's round on or last over, as the record knows it
    std::optional<QDate> passato_;  // the earlier day's game played as practice, on or last over
    bool attesaMostrata_ = false;  // the status line says rounds wait
    QString avvisoMostrato_;       // the record's own words, as the status line shows them
    bool offriAiuto_ = false;      // the first start: the status line offers the help until it is opened or a round ends

    // Children of the window, owned by it.
    TImpostazioni* impostazioni_ = nullptr;  // the choices remembered, read and kept by the dialog
    TScelteAllenamento* scelte_ = nullptr;   // the settings' dialog
    TMenuAllenamento* menu_ = nullptr;
    TTavoloAllenamento* tavolo_ = nullptr;  // the board: the game's controls, and the day's cards
    std::unique_ptr<TGiornoAllenamento> giornata_;  // what the board's day card shows
    // The window's own again.
    QLabel* LStato = nullptr;
    QTimer* orologio_ = nullptr;
    TFinestreAllenamento* finestre_ = nullptr;  // the results and the match's window
    TComeSiGioca* aiuto_ = nullptr;             // made the first time it is asked for
    TSuoni* suoni_ = nullptr;
    bool movimentoRidotto_ = false;  // the desktop asks for no movement, whatever the setting
    bool ultimiSuonati_ = false;     // the last ten seconds of this round have had their sound
    bool risultatoRegistrato_ = false;  // the day's card shows a result read from the record
};

// Shows a trainer of its own in the middle of the screen; with a game, its round starts at once.
std::unique_ptr<TAllenamento> ApriAllenamento(TRegistro& registro, const std::optional<TGioco>& gioco);
