#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QWidget>

#include "Casuale.h"
#include "Partita.h"
#include "Turno.h"
#include "VistaRicerca.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TPannello;
class TTabellone;

// The one window: the target, the six numbers, the two buttons, the report and the
// progress of a search. Aggiorna maps the game state to the controls; each handler
// calls one operation of the game.
class TForm5 : public QWidget, public TVistaRicerca {
    Q_OBJECT

public:
    // casuale: the game's random source; the clock-seeded one by default.
    explicit TForm5(TCasuale casuale = CasualeDaOrologio(), QWidget* genitore = nullptr);
    ~TForm5() override;

    const TPartita& partita() const { return *partita_; }

    // The two dialogs, replaceable so that tests can answer them.
    std::function<QString(QWidget* genitore, const QString& richiesta)> chiediRisposta;
    std::function<void(QWidget* genitore)> mostraValoreNonAmmesso;
    // Opens the trainer on gioco, or on draws of its own; without it the window offers none.
    std::function<void(const std::optional<TGioco>& gioco)> apriAllenamento;

    // The solve run's view of the window.
    void Aggiorna() override;
    void PulisciRapporto() override;
    void AggiungiRigaRapporto(const std::string& riga) override;
    void ImpostaMassimoProgresso(std::int32_t massimo) override;
    void ImpostaPosizioneProgresso(std::int32_t posizione) override;
    void ElaboraEventi() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void CreaControlli();
    void AdattaCaratteri();
    void FormCreate(TCasuale casuale);
    bool FormCloseQuery() const;
    void PSorteggiaClick();
    void PRisolviClick();
    void PanelTargetClick();
    void LNum1Click(const TPannello& pannello);
    void PanelTargetMouseEnter();
    void PanelTargetMouseLeave();
    bool Modificabile() const;
    void AggiornaCursore();

    bool mouseSuPannello_ = false;

    std::unique_ptr<TPartita> partita_;

    // Children of the window, owned by it.
    TTabellone* tabellone_ = nullptr;  // Label1, PanelTarget, Label2, LNum1 … LNum6, Shape1
    QPushButton* PSorteggia = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PRisolvi = nullptr;
};
