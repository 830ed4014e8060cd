#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "Regole.h"

// The points of each rule set's last rounds, one panel for each rule set above the
// other, each series in its own order and colour, least recent on the left, on the
// scale of the points on offer (0 … 10). The n-th bar of one panel has nothing to do
// with the n-th of the other: each rule set's rounds are counted on their own. Sized
// from the font, so that it reads at any scaling.
class QPainter;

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
    void Descrivi();
    void DisegnaSerie(QPainter& pittore, const QRect& zona, TRegole regole) const;

    int posti_;
    std::array<std::vector<std::int32_t>, 2> punti_;   // [sinistra, libere]
};
