#pragma once

#include <QObject>
#include <QSize>

class QBoxLayout;
class QEvent;
class QLayout;
class QVBoxLayout;
class QWidget;
class TBarraTempo;
class TEsitoAllenamento;
class TScelteAllenamento;
class TTabellone;
class TTavolaTessere;

// The trainer's layout, a board for a room: the choices on top, then the board (target,
// clock, tiles) and the rest (answer, result, status) under it. As the window grows, the
// board and the banner grow with it, keeping their proportions; where the window is
// wider than tall enough, the rest moves beside the board, so that a maximised or full
// screen window (F11, and back) shows the target as large as it can.
class TPianoAllenamento : public QObject {
    Q_OBJECT

public:
    // Lays finestra out; the parts are its children. resto: the answer and what follows it.
    TPianoAllenamento(QWidget& finestra, TScelteAllenamento& scelte, TTabellone& tabellone, TBarraTempo& tempo,
                      TTavolaTessere& tavola, TEsitoAllenamento& esito, QLayout* resto);
    // The same board for a window with no result of its own: sopra on top, resto under
    // the board or beside it.
    TPianoAllenamento(QWidget& finestra, QWidget& sopra, TTabellone& tabellone, TBarraTempo& tempo,
                      TTavolaTessere& tavola, QLayout* resto);

    // How many times its own size the board is drawn now (1 at the size the window opens).
    qreal scala() const { return scala_; }

    // The largest board that fits the window's size, and where the rest goes: by itself
    // as the window's size changes; the window asks again when its parts show or hide.
    void Adatta();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Applica(qreal scala);
    // The parts' room at the scale applied, within the window's margins.
    QSize Minimo() const;

    QWidget& finestra_;
    TTabellone& tabellone_;
    TBarraTempo& tempo_;
    TTavolaTessere& tavola_;
    TEsitoAllenamento* esito_;  // none for a window without one
    QVBoxLayout* colonna_ = nullptr;
    QBoxLayout* corpo_ = nullptr;
    QSize minimo_;  // the window's least size, with the board at its own size
    qreal scala_ = 1;
    bool adattando_ = false;
};
