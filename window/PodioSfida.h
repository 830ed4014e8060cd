#pragma once

#include <array>
#include <vector>

#include <QWidget>

#include "RisultatoSfida.h"

class QLabel;

// The end of a match for the room: the first three of the standing on a podium, the
// first in the middle and highest, each with its place, name and points, as large as the
// podium's height allows. Names show as typed, never as markup.
class TPodioSfida : public QWidget {
    Q_OBJECT

public:
    explicit TPodioSfida(QWidget* genitore);

    // The first three of classifica (fewer when fewer played), in its order.
    void Mostra(const std::vector<TPostoClassifica>& classifica);

    // p: 0 … 2, the first three of the standing.
    QLabel& nome(int p) const { return *nomi_.at(static_cast<std::size_t>(p)); }
    QLabel& punti(int p) const { return *punti_.at(static_cast<std::size_t>(p)); }
    QLabel& gradino(int p) const { return *gradini_.at(static_cast<std::size_t>(p)); }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Adatta();

    // Children, owned by the podium: the first, the second and the third.
    std::array<QLabel*, 3> nomi_{};
    std::array<QLabel*, 3> punti_{};
    std::array<QLabel*, 3> gradini_{};
};
