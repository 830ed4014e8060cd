#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TBarraTempo;
class TCartaGiorno;
class TEsitoAllenamento;
class TTabellone;
class TTavolaTessere;
class TTurno;

// The trainer's board, the whole window but its bars: the target and the clock, the six
// numbers as tiles with the operators, the answer with its value and the round's
// buttons, and at the side the verdict card with the day's card under it, laid out to
// scale with the window. Only the controls: the trainer fills them and answers them.
class TTavoloAllenamento : public QWidget {
    Q_OBJECT

public:
    // turno: the round the tiles play, which outlives the board.
    TTavoloAllenamento(TTurno& turno, QWidget* genitore);

    TTabellone& tabellone() const { return *tabellone_; }
    TBarraTempo& tempo() const { return *tempo_; }
    TTavolaTessere& tavola() const { return *tavola_; }
    QLineEdit& risposta() const { return *ERisposta; }
    QLabel& lettura() const { return *LLettura; }
    QPushButton& consegna() const { return *PConsegna; }
    QPushButton& arrenditi() const { return *PArrenditi; }
    QPushButton& passo() const { return *PPasso; }
    QPushButton& nuova() const { return *PNuova; }
    TEsitoAllenamento& esito() const { return *esito_; }
    TCartaGiorno& giorno() const { return *giorno_; }

private:
    // Children of the board, owned by it.
    TTabellone* tabellone_ = nullptr;
    TBarraTempo* tempo_ = nullptr;
    TTavolaTessere* tavola_ = nullptr;
    QLineEdit* ERisposta = nullptr;
    QLabel* LLettura = nullptr;
    QPushButton* PConsegna = nullptr;
    QPushButton* PArrenditi = nullptr;
    QPushButton* PPasso = nullptr;
    QPushButton* PNuova = nullptr;
    TEsitoAllenamento* esito_ = nullptr;
    TCartaGiorno* giorno_ = nullptr;
};
