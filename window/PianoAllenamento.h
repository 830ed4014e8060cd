#pragma once

#include <utility>
#include <vector>

#include <QBoxLayout>
#include <QObject>
#include <QPointer>
#include <QSize>

class QEvent;
class QLayout;
class QVBoxLayout;
class QWidget;
class TBarraTempo;
class TEsitoAllenamento;
class TTabellone;
class TTavolaTessere;

// The board's layout, the trainer's and a room's: the game (target, clock, tiles) and
// the rest (the trainer's answer and verdict card, a room's players) under it or beside
// it. As the window grows, the board, its texts and the banner grow with it, keeping
// their proportions; the rest goes where the board comes out larger, so that a maximised
// or full screen window (F11, and back) shows the target as large as it can.
class TPianoAllenamento : public QObject {
    Q_OBJECT

public:
    // The trainer's: the answer's layout (risposta) in the game's column, the verdict card
    // (carta, which holds esito) beside it at the least size, which suits a laptop's wide
    // screen. The parts are children of finestra.
    TPianoAllenamento(QWidget& finestra, TTabellone& tabellone, TBarraTempo& tempo, TTavolaTessere& tavola,
                      QLayout* risposta, TEsitoAllenamento& esito, QWidget& carta);
    // The same board for a window with no result of its own: sopra on top, resto under
    // the board or beside it.
    TPianoAllenamento(QWidget& finestra, QWidget& sopra, TTabellone& tabellone, TBarraTempo& tempo,
                      TTavolaTessere& tavola, QLayout* resto);

    // How many times its own size the board is drawn now (1 at the window's least size).
    qreal scala() const { return scala_; }
    // controllo's text grows with the board too.
    void ScalaAnche(QWidget& controllo);

    // The largest board that fits the window's size, and where the rest goes: by itself
    // as the window's size changes; the window asks again when its parts show or hide.
    void Adatta();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // What both layouts do once their parts are in place.
    void Prepara();
    void Applica(qreal scala);
    // The parts' room at the scale applied, within the window's margins.
    QSize Minimo() const;

    QWidget& finestra_;
    TTabellone& tabellone_;
    TBarraTempo& tempo_;
    TTavolaTessere& tavola_;
    TEsitoAllenamento* esito_;  // none for a window without one
    std::vector<std::pair<QPointer<QWidget>, qreal>> testi_;  // each with its own point size
    QBoxLayout::Direction verso_ = QBoxLayout::TopToBottom;  // where the rest goes at the least size
    QVBoxLayout* colonna_ = nullptr;
    QBoxLayout* corpo_ = nullptr;
    QSize minimo_;  // the window's least size, with the board at its own size
    qreal scala_ = 1;
    bool adattando_ = false;
};
