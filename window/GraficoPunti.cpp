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
constexpr std::array<TRegole, 2> serie{TRegole::sinistra, TRegole::libere};

std::size_t Indice(TRegole regole) { return regole == TRegole::libere ? 1 : 0; }

} // namespace

TGraficoPunti::TGraficoPunti(int posti, QWidget* genitore)
    : QWidget(genitore)
    , posti_(std::max(posti, 1))
{
    setAccessibleName(QStringLiteral("Punti delle ultime partite"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
                      : QStringLiteral("%1, dalla più vecchia: %2")
                            .arg(NomeSerie(regole), testi.join(QStringLiteral(", "))));
    }
    setAccessibleDescription(parti.join(QStringLiteral("; ")));
}

QString TGraficoPunti::TitoloAsse() const
{
    return QStringLiteral("Partite (le ultime %1 di ciascuna regola, dalla più vecchia)").arg(posti_);
}

int TGraficoPunti::LarghezzaLegenda() const
{
    const QFontMetrics metrica = fontMetrics();
    // Each series' swatch and name, a space between them.
    int larghezza = metrica.horizontalAdvance(QLatin1Char('M'));
    for (const TRegole regole : serie)
        larghezza += metrica.height() + metrica.horizontalAdvance(NomeSerie(regole));
    return larghezza;
}

QSize TGraficoPunti::sizeHint() const
{
    const QFontMetrics metrica = fontMetrics();
    return {metrica.horizontalAdvance(QLatin1Char('0')) * (2 * posti_ + 4), metrica.height() * 13};
}

QSize TGraficoPunti::minimumSizeHint() const
{
    // Room for the axis' name and the legend on one line, the axis' title on two, and
    // a scale of five lines.
    const QFontMetrics metrica = fontMetrics();
    const int larghezza = metrica.height() + metrica.horizontalAdvance(QStringLiteral("Punti"))
                          + 2 * metrica.horizontalAdvance(QLatin1Char('M')) + LarghezzaLegenda();
    return {std::max(larghezza, metrica.horizontalAdvance(QStringLiteral("10")) * 8),
            metrica.height() * 10};
}

void TGraficoPunti::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QFontMetrics metrica = fontMetrics();
    const int riga = metrica.height();
    const int margine = riga / 2;
    const int colonnaTacche = metrica.horizontalAdvance(QStringLiteral("10"));
    const QColor testo = palette().color(QPalette::WindowText);

    // Above the plot: the vertical axis' name at the left, the legend at the right.
    pittore.setPen(testo);
    pittore.drawText(QRect(margine, margine, width() - 2 * margine, riga),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Punti"));
    int x = width() - margine - LarghezzaLegenda();
    for (const TRegole regole : serie) {
        const int lato = riga * 2 / 3;
        pittore.fillRect(QRect(x, margine + (riga - lato) / 2, lato, lato), ColoreSerie(regole));
        x += riga;
        const QString nome = NomeSerie(regole);
        pittore.drawText(QRect(x, margine, metrica.horizontalAdvance(nome), riga),
                         Qt::AlignLeft | Qt::AlignVCenter, nome);
        x += metrica.horizontalAdvance(nome) + metrica.horizontalAdvance(QLatin1Char('M'));
    }

    // Below it: the rounds' numbers, and what they count, wrapped when narrow.
    const QString titolo = TitoloAsse();
    const int altezzaTitolo =
        metrica.boundingRect(QRect(0, 0, std::max(width() - 2 * margine, 1), 10 * riga),
                             Qt::TextWordWrap | Qt::AlignHCenter, titolo).height();
    const QRectF area = QRectF(rect()).adjusted(margine + colonnaTacche + margine, 2 * margine + riga,
                                                -margine, -(margine + altezzaTitolo + riga));
    if (area.width() <= 0 || area.height() <= 0)
        return;
    pittore.drawText(QRect(margine, height() - margine - altezzaTitolo, width() - 2 * margine,
                           altezzaTitolo),
                     Qt::TextWordWrap | Qt::AlignHCenter, titolo);
    pittore.fillRect(area, palette().color(QPalette::Base));

    const qreal passo = area.width() / posti_;
    // The rounds' numbers: the first and every tenth, left out where they would touch.
    qreal finePrecedente = -1e9;
    for (int partita = 1; partita <= posti_; partita = partita == 1 ? 10 : partita + 10) {
        const QString numero = QString::number(partita);
        const qreal meta = metrica.horizontalAdvance(numero) / 2.0 + 1;
        const qreal centro = area.left() + (partita - 0.5) * passo;
        if (centro - meta < finePrecedente)
            continue;
        pittore.drawText(QRectF(centro - meta, area.bottom(), 2 * meta, riga), Qt::AlignCenter, numero);
        finePrecedente = centro + meta + metrica.horizontalAdvance(QLatin1Char(' '));
    }

    const auto altezza = [&area](int punti) { return area.height() * punti / puntiMassimi; };
    pittore.setPen(palette().color(QPalette::Mid));
    for (const int tacca : tacche) {
        const qreal y = area.bottom() - altezza(tacca);
        pittore.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // The marks' numbers, ends first; in a short chart one that would touch another
    // is left out.
    pittore.setPen(testo);
    std::vector<qreal> scritte;
    for (const int tacca : {0, 10, 5, 7}) {
        const qreal y = area.bottom() - altezza(tacca);
        if (std::any_of(scritte.begin(), scritte.end(),
                        [&](qreal altra) { return std::abs(altra - y) < riga; }))
            continue;
        const QRectF posto(margine, y - riga / 2.0, colonnaTacche, riga);
        pittore.drawText(posto, Qt::AlignRight | Qt::AlignVCenter, QString::number(tacca));
        scritte.push_back(y);
    }

    // Each round's place holds a bar of each rule set, side by side.
    const qreal spazio = passo / 8;
    const qreal barra = (passo - 2 * spazio) / 2;
    // A round without points still shows as a sliver, so that it is seen to count.
    const qreal minima = std::max<qreal>(1.0, riga / 8.0);
    for (std::size_t s = 0; s < serie.size(); ++s) {
        const QColor colore = ColoreSerie(serie[s]);
        const std::vector<std::int32_t>& punti = punti_[s];
        for (std::size_t i = 0; i < punti.size(); ++i) {
            const qreal h = std::max(minima, altezza(std::clamp(punti[i], 0, puntiMassimi)));
            pittore.fillRect(QRectF(area.left() + static_cast<qreal>(i) * passo + spazio
                                        + static_cast<qreal>(s) * barra,
                                    area.bottom() - h, barra, h),
                             colore);
        }
    }
}
