#pragma once

#include <cstdint>
#include <optional>

#include <QWidget>

#include "Scelte.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TImpostazioni;

// The trainer's choices as the player makes them: the buttons that start a round, the
// rules, the clock, the large numbers, reachable targets only (on by default), step by
// step, the tick. The
// controls hold values, read into a TScelte in one place; the choices are kept in the
// settings and are the next window's too.
class TScelteAllenamento : public QWidget {
    Q_OBJECT

public:
    // impostazioni: where the choices are remembered; it outlives the panel.
    TScelteAllenamento(TImpostazioni& impostazioni, QWidget* genitore);

    TScelte scelte() const;
    // The tick of the clock's last seconds: off by default, remembered; not a choice
    // of the round, so free during one.
    bool ticchettio() const;
    // 0 … 4, or none for the game's own draw; remembered.
    void ScegliGrandi(std::optional<std::int32_t> grandi);

    // During a round its choices are locked: they would apply only to the next one.
    void Blocca(bool inCorso);

    QPushButton& nuova() const { return *PNuova; }
    QPushButton& delGiorno() const { return *PGiorno; }
    // The last control in the order of the Tab key.
    QWidget& ultimo() const;

signals:
    // Any choice changed, and was kept as far as the settings allow.
    void cambiate();

private:
    void Salva();
    void SalvaPassi();
    void SalvaTicchettio();
    void SalvaRaggiungibili();

    TImpostazioni& impostazioni_;

    // Children of the panel, owned by it.
    QPushButton* PNuova = nullptr;
    QPushButton* PGiorno = nullptr;
    QCheckBox* CRaggiungibili = nullptr;
    QCheckBox* CPassi = nullptr;
    QCheckBox* CTicchettio = nullptr;
    QComboBox* CRegole = nullptr;
    QComboBox* CTempo = nullptr;
    QComboBox* CGrandi = nullptr;
};
