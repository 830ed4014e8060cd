#include "GraficoPunti.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int puntiMassimi = 10;
// The points a round can earn; the scale marks each.
constexpr std::array<int, 4> tacche{0, 5, 7, 10};

} // namespace

TGraficoPunti::TGraficoPunti(int posti, QWidget* genitore)
    : QWidget(genitore)
    , posti_(std::max(posti, 1))
{
    setAccessibleName(QStringLiteral("Punti delle ultime partite"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TGraficoPunti::ImpostaPunti(std::vector<std::int32_t> punti)
{
    if (punti.size() > static_cast<std::size_t>(posti_))
        punti.erase(punti.begin(), punti.end() - posti_);
    punti_ = std::move(punti);

    QStringList testi;
    for (const std::int32_t p : punti_)
        testi << QString::number(p);
    setAccessibleDescription(punti_.empty()
        ? QStringLiteral("Nessuna partita giocata")
        : QStringLiteral("Dalla più vecchia: %1").arg(testi.join(QStringLiteral(", "))));
    update();
}

QSize TGraficoPunti::sizeHint() const
{
    const QFontMetrics metrica = fontMetrics();
    return {metrica.horizontalAdvance(QLatin1Char('0')) * (2 * posti_ + 4), metrica.height() * 9};
}

QSize TGraficoPunti::minimumSizeHint() const
{
    const QFontMetrics metrica = fontMetrics();
    return {metrica.horizontalAdvance(QStringLiteral("10")) * 8, metrica.height() * 5};
}

void TGraficoPunti::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QFontMetrics metrica = fontMetrics();
    const int margine = metrica.height() / 2;
    const int colonnaTacche = metrica.horizontalAdvance(QStringLiteral("10"));
    const QRectF area = QRectF(rect()).adjusted(margine + colonnaTacche + margine, margine,
                                                -margine, -margine);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    pittore.fillRect(area, palette().color(QPalette::Base));

    const auto altezza = [&area](int punti) { return area.height() * punti / puntiMassimi; };
    pittore.setPen(palette().color(QPalette::Mid));
    for (const int tacca : tacche) {
        const qreal y = area.bottom() - altezza(tacca);
        pittore.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // The marks' numbers, ends first; in a short chart one that would touch another
    // is left out.
    pittore.setPen(palette().color(QPalette::WindowText));
    std::vector<qreal> scritte;
    for (const int tacca : {0, 10, 5, 7}) {
        const qreal y = area.bottom() - altezza(tacca);
        if (std::any_of(scritte.begin(), scritte.end(),
                        [&](qreal altra) { return std::abs(altra - y) < metrica.height(); }))
            continue;
        const QRectF posto(margine, y - metrica.height() / 2.0, colonnaTacche, metrica.height());
        pittore.drawText(posto, Qt::AlignRight | Qt::AlignVCenter, QString::number(tacca));
        scritte.push_back(y);
    }

    if (punti_.empty()) {
        pittore.setPen(palette().color(QPalette::PlaceholderText));
        pittore.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Nessuna partita giocata"));
        return;
    }

    const qreal passo = area.width() / posti_;
    const qreal spazio = passo / 6;
    // A round without points still shows as a sliver, so that it is seen to count.
    const qreal minima = std::max<qreal>(1.0, metrica.height() / 8.0);
    const QColor barra = palette().color(QPalette::Highlight);
    for (std::size_t i = 0; i < punti_.size(); ++i) {
        const qreal h = std::max(minima, altezza(std::clamp(punti_[i], 0, puntiMassimi)));
        const QRectF colonna(area.left() + static_cast<qreal>(i) * passo + spazio,
                             area.bottom() - h, passo - 2 * spazio, h);
        pittore.fillRect(colonna, punti_[i] > 0 ? barra : palette().color(QPalette::Text));
    }
}
