#pragma once

#include <QWidget>

#include "ImpostazioniSfida.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// What the host chooses before a match's first round: rounds, rules, clock, large
// numbers or the game of the day, and the network the room listens on (this computer
// only, or the local network), both ways in sight. The match itself checks them; this
// only gathers them.
class TScelteSfida : public QWidget {
    Q_OBJECT

public:
    TScelteSfida(const TImpostazioniSfida& impostazioni, bool soloQuestoComputer, QWidget* genitore);

    TImpostazioniSfida impostazioni() const;
    bool soloQuestoComputer() const;
    // Nothing can be changed once the match is under way.
    void Blocca(bool bloccate);

signals:
    // A choice of the match changed.
    void cambiate();
    // The network chosen changed (solo: this computer only): the room listens elsewhere.
    void soloCambiato(bool solo);

private:
    QSpinBox* STurni = nullptr;
    QComboBox* CRegole = nullptr;
    QComboBox* CTempo = nullptr;
    QComboBox* CGrandi = nullptr;
    QCheckBox* CGiorno = nullptr;
    QRadioButton* RQuestoComputer = nullptr;
    QRadioButton* RReteLocale = nullptr;
};
