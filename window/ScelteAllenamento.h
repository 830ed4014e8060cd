#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

#include "Scelte.h"

class QCheckBox;
class QComboBox;
class TImpostazioni;

// The trainer's settings, a dialog of their own away from the board: the rules, the
// clock, the large numbers, reachable targets only (on by default), the best answer step
// by step, a tile on the target handed in at once, the tick, the sounds and the tiles'
// movement. The controls hold values, read into a TScelte in one place; the choices are
// kept in the settings and are the next window's too.
class TScelteAllenamento : public QDialog {
    Q_OBJECT

public:
    // impostazioni: where the choices are remembered; it outlives the dialog.
    TScelteAllenamento(TImpostazioni& impostazioni, QWidget* genitore);

    TScelte scelte() const;
    // The tick of the clock's last seconds: off by default, remembered; not a choice
    // of the round, so free during one.
    bool ticchettio() const;
    // A tile that reaches the target hands in at once.
    bool consegnaSubito() const;
    // The board's sounds; free during a round too, and the mute key turns them off.
    bool suoni() const;
    void ScegliSuoni(bool suoni);
    // The tiles' movement, as the player chose it (the desktop may still ask for none).
    bool animazioni() const;
    // 0 … 4, or none for the game's own draw; remembered.
    void ScegliGrandi(std::optional<std::int32_t> grandi);

    // Shown beside the trainer, or brought forward: the round and its clock go on.
    void Mostra();

    // During a round its choices are locked: they would apply only to the next one.
    void Blocca(bool inCorso);

signals:
    // Any choice changed, and was kept as far as the settings allow.
    void cambiate();

private:
    void Salva();
    void SalvaPassi();
    void SalvaTicchettio();
    void SalvaRaggiungibili();
    void SalvaSubito();
    void SalvaSuoni();
    void SalvaAnimazioni();

    TImpostazioni& impostazioni_;

    // Children of the dialog, owned by it.
    QCheckBox* CRaggiungibili = nullptr;
    QCheckBox* CPassi = nullptr;
    QCheckBox* CTicchettio = nullptr;
    QCheckBox* CSubito = nullptr;
    QCheckBox* CSuoni = nullptr;
    QCheckBox* CAnimazioni = nullptr;
    QComboBox* CRegole = nullptr;
    QComboBox* CTempo = nullptr;
    QComboBox* CGrandi = nullptr;
};
