/*
 * Draws two stacked panels of bars, one per rule set, sinistra above and libere below, with a
 * scale from 0 to 10. ImpostaPunti keeps only the newest posti_ values of a series, rewrites the
 * accessible text and repaints. paintEvent writes the axis name on top and the wrapped title at
 * the bottom, splits the height between them evenly among the panels, and hands each to
 * DisegnaSerie for its legend, scale, round numbers and bars. Every size comes from the font
 * metrics, not from fixed pixels.
 */
#include "GraficoPunti.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int puntiMassimi = 10;
// The points a round can earn; the scale marks each.
constexpr std::array<int, 4> tacche{0, 5, 7, 10};
// The panels' order from top to bottom, and the order of the spoken description.
constexpr std::array<TRegole, 2> serie{TRegole::sinistra, TRegole::libere};

// Every rule set other than libere goes to the first slot, matching the order of serie.
std::size_t Indice(TRegole regole) { return regole == TRegole::libere ? 1 : 0; }

} // namespace

TGraficoPunti::TGraficoPunti(int posti, QWidget* genitore)
    : QWidget(genitore)
    , posti_(std::max(posti, 1))
{
    setAccessibleName(QStringLiteral("Punti delle ultime partite"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Set at once, so an empty chart already reads "nessuna partita" for both series.
    Descrivi();
}

QString TGraficoPunti::NomeSerie(TRegole regole)
{
    return regole == TRegole::libere ? QStringLiteral("Regole libere")
                                     : QStringLiteral("Regole del gioco");
}

QColor TGraficoPunti::ColoreSerie(TRegole regole)
{
    // Blue and orange of the Okabe–Ito palette.
    return regole == TRegole::libere ? QColor(0xE6, 0x9F, 0x00) : QColor(0x00, 0x72, 0xB2);
}

void TGraficoPunti::ImpostaPunti(TRegole regole, std::vector<std::int32_t> punti)
{
    if (punti.size() > static_cast<std::size_t>(posti_))
        punti.erase(punti.begin(), punti.end() - posti_);
    punti_[Indice(regole)] = std::move(punti);
    Descrivi();
    update();
}

const std::vector<std::int32_t>& TGraficoPunti::Punti(TRegole regole) const
{
    return punti_[Indice(regole)];
}

void TGraficoPunti::Descrivi()
{
    QStringList parti;
    for (const TRegole regole : serie) {
        QStringList testi;
        for (const std::int32_t p : Punti(regole))
            testi << QString::number(p);
        parti << (testi.isEmpty()
                      ? QStringLiteral("%1: nessuna partita").arg(NomeSerie(regole))
                      : QStringLiteral("%1, dalla meno recente: %2")
                            .arg(NomeSerie(regole), testi.join(QStringLiteral(", "))));
    }
    setAccessibleDescription(parti.join(QStringLiteral("; ")));
}

QString TGraficoPunti::TitoloAsse() const
{
    return QStringLiteral("Partite di ciascuna regola, dalla meno recente (le ultime %1)").arg(posti_);
}

QSize TGraficoPunti::sizeHint() const
{
    const QFontMetrics metrica = fontMetrics();
    // Two digit widths per round plus four for the scale column; 17 lines of height for both
    // panels and the titles.
    return {metrica.horizontalAdvance(QLatin1Char('0')) * (2 * posti_ + 4), metrica.height() * 17};
}

QSize TGraficoPunti::minimumSizeHint() const
{
    // Room for each panel's name, a scale of three lines and the rounds' numbers, the
    // axis' name above and its title on two lines below.
    const QFontMetrics metrica = fontMetrics();
    int larghezza = 0;
    for (const TRegole regole : serie)
        larghezza = std::max(larghezza, metrica.horizontalAdvance(NomeSerie(regole)));
    larghezza += metrica.height() + 2 * metrica.horizontalAdvance(QLatin1Char('M'));
    // Never narrower than eight widths of "10": the scale column and a few bars still fit.
    return {std::max(larghezza, metrica.horizontalAdvance(QStringLiteral("10")) * 8),
            metrica.height() * 14};
}

void TGraficoPunti::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QFontMetrics metrica = fontMetrics();
    const int riga = metrica.height();
    const int margine = riga / 2;

    // The vertical axis' name above both panels, what the rounds count below them.
    pittore.setPen(palette().color(QPalette::WindowText));
    pittore.drawText(QRect(margine, margine, width() - 2 * margine, riga),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Punti"));
    const QString titolo = TitoloAsse();
    // The title is measured wrapped to the drawing width, so in a narrow window it takes more
    // lines and the panels shrink by as much.
    const int altezzaTitolo =
        metrica.boundingRect(QRect(0, 0, std::max(width() - 2 * margine, 1), 10 * riga),
                             Qt::TextWordWrap | Qt::AlignHCenter, titolo).height();
    pittore.drawText(QRect(margine, height() - margine - altezzaTitolo, width() - 2 * margine,
                           altezzaTitolo),
                     Qt::TextWordWrap | Qt::AlignHCenter, titolo);

    const int alto = margine + riga;
    const int basso = height() - margine - altezzaTitolo;
    const int pannello = (basso - alto) / static_cast<int>(serie.size());
    for (std::size_t s = 0; s < serie.size(); ++s)
        DisegnaSerie(pittore, QRect(0, alto + static_cast<int>(s) * pannello, width(), pannello), serie[s]);
}

// One rule set's panel: its name, its scale, its rounds' bars and their numbers.
void TGraficoPunti::DisegnaSerie(QPainter& pittore, const QRect& zona, TRegole regole) const
{
    const QFontMetrics metrica = fontMetrics();
    const int riga = metrica.height();
    const int margine = riga / 2;
    const int colonnaTacche = metrica.horizontalAdvance(QStringLiteral("10"));
    const QColor testo = palette().color(QPalette::WindowText);
    const std::vector<std::int32_t>& punti = Punti(regole);

    // The panel's name beside its colour.
    const int lato = riga * 2 / 3;
    pittore.fillRect(QRect(margine, zona.top() + (riga - lato) / 2, lato, lato), ColoreSerie(regole));
    pittore.setPen(testo);
    pittore.drawText(QRect(margine + riga, zona.top(), zona.width() - 2 * margine - riga, riga),
                     Qt::AlignLeft | Qt::AlignVCenter, NomeSerie(regole));

    // The bar area leaves the scale column on the left, the name line on top and one line at the
    // bottom for the round numbers.
    const QRectF area = QRectF(zona).adjusted(margine + colonnaTacche + margine, riga + margine / 2.0,
                                              -margine, -riga);
    // A panel too small for any area keeps only its legend.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    pittore.fillRect(area, palette().color(QPalette::Base));

    const qreal passo = area.width() / posti_;
    // The rounds' numbers: the first and every tenth, left out where they would touch.
    qreal finePrecedente = -1e9;
    // Labels go 1, 10, 20, 30 and so on up to posti_: after 1 the step jumps to 10, then goes by
    // tens.
    for (int partita = 1; partita <= posti_; partita = partita == 1 ? 10 : partita + 10) {
        const QString numero = QString::number(partita);
        const qreal meta = metrica.horizontalAdvance(numero) / 2.0 + 1;
        const qreal centro = area.left() + (partita - 0.5) * passo;
        // finePrecedente is the right end of the last label plus a space; a label starting before
        // it is skipped, so in a narrow panel "1" can hide "10".
        if (centro - meta < finePrecedente)
            continue;
        pittore.drawText(QRectF(centro - meta, area.bottom(), 2 * meta, riga), Qt::AlignCenter, numero);
        finePrecedente = centro + meta + metrica.horizontalAdvance(QLatin1Char(' '));
    }

    const auto altezza = [&area](int p) { return area.height() * p / puntiMassimi; };
    pittore.setPen(palette().color(QPalette::Mid));
    for (const int tacca : tacche) {
        const qreal y = area.bottom() - altezza(tacca);
        pittore.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // The marks' numbers, ends first; in a short panel one that would touch another
    // is left out.
    pittore.setPen(testo);
    std::vector<qreal> scritte;
    // The ends come first so they always show; 5 comes next, and 7 is dropped when it falls within
    // a line of 5 or an end.
    for (const int tacca : {0, 10, 5, 7}) {
        const qreal y = area.bottom() - altezza(tacca);
        if (std::any_of(scritte.begin(), scritte.end(),
                        [&](qreal altra) { return std::abs(altra - y) < riga; }))
            continue;
        const QRectF posto(margine, y - riga / 2.0, colonnaTacche, riga);
        pittore.drawText(posto, Qt::AlignRight | Qt::AlignVCenter, QString::number(tacca));
        scritte.push_back(y);
    }

    if (punti.empty()) {
        pittore.drawText(area, Qt::AlignCenter, QStringLiteral("nessuna partita"));
        return;
    }
    // Each bar loses an eighth of its slot on each side: with passo 16, a bar 12 wide.
    const qreal spazio = passo / 8;
    // A round without points still shows as a sliver, so that it is seen to count.
    const qreal minima = std::max<qreal>(1.0, riga / 8.0);
    for (std::size_t i = 0; i < punti.size(); ++i) {
        // Points are clamped to 0…10 before scaling, so out-of-range values stay inside the area,
        // and a zero gets the minimum height.
        const qreal h = std::max(minima, altezza(std::clamp(punti[i], 0, puntiMassimi)));
        pittore.fillRect(QRectF(area.left() + static_cast<qreal>(i) * passo + spazio, area.bottom() - h,
                                passo - 2 * spazio, h),
                         ColoreSerie(regole));
    }
}
