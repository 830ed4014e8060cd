#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;
class TPannello;

// The board both windows show: the band over the target, the target, the band over the
// numbers, the six numbers (tags 1 … 6; the target's tag is 0) and the line under them,
// each at the main window's place and size times scala, from origine. Clicks and the
// mouse are the window's to handle, on the panels themselves.
class TTabellone : public QWidget {
    Q_OBJECT

public:
    // scala > 0; the board's own size covers origine and the controls.
    TTabellone(qreal scala, QPoint origine, QWidget* genitore);

    TPannello& obiettivo() const { return *PanelTarget; }
    // p: 1 … 6.
    TPannello& numero(int p) const { return *LNum.at(static_cast<std::size_t>(p - 1)); }

    // The target's digits, or "?" before there is one.
    void MostraObiettivo(std::optional<std::int32_t> obiettivo);
    // Number p's digits, or "?" before there is one; yellow when usato.
    void MostraNumero(int p, std::optional<std::int32_t> valore, bool usato);

    // Puts controllo at the right end of the target's row, as high as the target, which
    // gives up its room; controllo keeps its width (its size hint, once scaled).
    void AccantoAllObiettivo(QWidget& controllo);

    // The board at another scale, from the same origin: off unless a window asks, so the
    // main window keeps its fixed board. scala > 0.
    void Riscala(qreal scala);
    qreal scala() const { return scala_; }

    // The target's row alone, for a window that shows the six numbers elsewhere (the
    // match's host, on its tiles): the band over the numbers and the numbers hidden.
    void SoloObiettivo();

private:
    // Every place and face at scala_.
    void Disponi();
    void Affianca();
    // Only a face other than Tahoma changes here: every text must still fit its box.
    void AdattaCaratteri();

    qreal scala_;
    QPoint origine_;
    QWidget* accanto_ = nullptr;  // beside the target, when a window put one there
    bool soloObiettivo_ = false;

    // Children of the board, owned by it; named as the main window names them.
    QLabel* Label1 = nullptr;
    TPannello* PanelTarget = nullptr;
    QLabel* Label2 = nullptr;
    std::array<TPannello*, 6> LNum{};
    QFrame* Shape1 = nullptr;
};
