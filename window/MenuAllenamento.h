#pragma once

#include <QObject>

class QAction;
class QMainWindow;

// The trainer's menu bar, in the desktop's way: "Partita" (a new round, the day's game,
// a match for a room, the results, leaving), "Impostazioni" (the settings' dialog, the
// sounds on or off) and "Aiuto" (how to play, the keys). Each entry has its key, and each
// action its object name for whoever drives the window; the trainer connects them.
class TMenuAllenamento : public QObject {
    Q_OBJECT

public:
    // Builds the menus on finestra's menu bar; finestra owns this.
    explicit TMenuAllenamento(QMainWindow& finestra);

    QAction& nuova() const { return *nuova_; }
    QAction& delGiorno() const { return *delGiorno_; }
    QAction& sfida() const { return *sfida_; }
    QAction& risultati() const { return *risultati_; }
    QAction& impostazioni() const { return *impostazioni_; }
    // Checkable: checked while the board's sounds are on.
    QAction& suoni() const { return *suoni_; }
    QAction& comeSiGioca() const { return *comeSiGioca_; }
    QAction& tasti() const { return *tasti_; }

private:
    QAction* nuova_ = nullptr;
    QAction* delGiorno_ = nullptr;
    QAction* sfida_ = nullptr;
    QAction* risultati_ = nullptr;
    QAction* impostazioni_ = nullptr;
    QAction* suoni_ = nullptr;
    QAction* comeSiGioca_ = nullptr;
    QAction* tasti_ = nullptr;
};
