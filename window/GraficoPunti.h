#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "Regole.h"

// The points of each rule set's last rounds, two series side by side, each in its own
// colour with a legend, oldest on the left, on the scale of the points on offer
// (0 … 10). Sized from the font, so that it reads at any scaling.
class TGraficoPunti : public QWidget {
    Q_OBJECT

public:
    // posti: how many rounds of each rule set the chart has room for; more are cut
    // from the left.
    explicit TGraficoPunti(int posti, QWidget* genitore = nullptr);

    void ImpostaPunti(TRegole regole, std::vector<std::int32_t> punti);
    const std::vector<std::int32_t>& Punti(TRegole regole) const;

    // The rule set's name for the player, as the legend writes it.
    static QString NomeSerie(TRegole regole);
    // Told apart by readers who do not see red from green, on light and dark grounds.
    static QColor ColoreSerie(TRegole regole);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString TitoloAsse() const;
    int LarghezzaLegenda() const;
    void Descrivi();

    int posti_;
    std::array<std::vector<std::int32_t>, 2> punti_;   // [sinistra, libere]
};
