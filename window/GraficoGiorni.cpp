/*
 * Draws a small bar chart of the points in the day's games of recent days. ImpostaPunti stores one
 * optional value per day, rewrites the accessible description oldest first, and schedules a
 * repaint. paintEvent splits the width into equal slots, one per day, in the colour of the
 * sinistra series of the points chart.
 */
#include "GraficoGiorni.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include "GraficoPunti.h"

TGraficoGiorni::TGraficoGiorni(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("GraficoGiorni"));
    setAccessibleName(QStringLiteral("Punti delle ultime partite del giorno"));
    // Fixed vertically: the height of three text lines from sizeHint is kept, while the width
    // follows the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TGraficoGiorni::ImpostaPunti(std::vector<std::optional<std::int32_t>> punti)
{
    punti_ = std::move(punti);
    QStringList giorni;
    for (const auto& p : punti_)
        giorni << (p ? QString::number(*p) : QStringLiteral("non giocata"));
    setAccessibleDescription(QStringLiteral("Dal più vecchio a oggi: %1").arg(giorni.join(QStringLiteral(", "))));
    update();
}

QSize TGraficoGiorni::sizeHint() const
{
    const QFontMetrics misure(font());
    return {misure.averageCharWidth() * 30, misure.height() * 3};
}

QSize TGraficoGiorni::minimumSizeHint() const
{
    const QFontMetrics misure(font());
    return {misure.averageCharWidth() * 14, misure.height() * 3};
}

void TGraficoGiorni::paintEvent(QPaintEvent*)
{
    if (punti_.empty())
        return;
    QPainter pittore(this);
    const QRect zona = rect().adjusted(1, 1, -1, -1);
    const int posti = static_cast<int>(punti_.size());
    // With 14 days across 280 pixels each slot is 20 wide; a bar takes its middle 70%, leaving 15%
    // on each side.
    const qreal largo = static_cast<qreal>(zona.width()) / posti;
    const QColor colore = TGraficoPunti::ColoreSerie(TRegole::sinistra);
    const QColor linea = palette().color(QPalette::WindowText);
    pittore.setPen(linea);
    pittore.drawLine(zona.bottomLeft(), zona.bottomRight());
    for (int i = 0; i < posti; ++i) {
        const qreal sinistra = zona.left() + i * largo + largo * 0.15;
        const qreal larghezza = largo * 0.7;
        if (const auto& p = punti_[static_cast<std::size_t>(i)]) {
            // A zero still shows: a bar as thin as the baseline is thick.
            const qreal alto = std::max<qreal>(2, zona.height() * std::clamp(*p, 0, 10) / 10.0);
            pittore.fillRect(QRectF(sinistra, zona.bottom() - alto, larghezza, alto), colore);
        } else {
            // An unplayed day gets a short dash 3 pixels above the baseline, across the middle of
            // the bar's place.
            pittore.drawLine(QPointF(sinistra + larghezza * 0.3, zona.bottom() - 3),
                             QPointF(sinistra + larghezza * 0.7, zona.bottom() - 3));
        }
    }
}
