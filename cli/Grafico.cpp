/*
 * Draws the weighted share of draws that reach each target exactly as PNG bytes, using Qt Charts
 * without a display. The two exported functions build a list of curves and a title and pass them
 * to Disegna. Disegna creates a short-lived QApplication, puts a chart into a scene and adds one
 * line series per curve on shared axes. It then renders the scene into a white image and encodes
 * it as PNG in memory, returning an empty string when encoding fails.
 */
#include "Grafico.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QLoggingCategory>
#include <QPainter>
#include <QValueAxis>

#include "Statistiche.h"

namespace {

// Holds a reference, so the statistics must outlive the Disegna call; the exported functions build
// these from their own parameters for that call only.
struct TCurva {
    const TStatistiche& statistiche;
    QString nome;
    QColor colore;
};

// The weighted share per target of each table as a line on the same axes, a legend when
// there is more than one, as a 1200 × 600 PNG image.
std::string Disegna(const std::vector<TCurva>& curve, const QString& titolo, const char* programma)
{
    constexpr int larghezza = 1200;
    constexpr int altezza = 600;
    // Drawn off screen: an image needs no display, and a terminal may have none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor a desktop session: Qt's warnings about that (no runtime folder) mean nothing here.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    // QApplication keeps argc by reference and reads argv, so both stay alive with the
    // application; only the program name is passed.
    int argc = 1;
    char* argv[] = {const_cast<char*>(programma), nullptr};
    const QApplication applicazione(argc, argv);

    QFont carattere;
    carattere.setPixelSize(14);
    QFont carattereTitolo = carattere;
    carattereTitolo.setPixelSize(20);
    carattereTitolo.setBold(true);

    QGraphicsScene scena;
    auto* grafico = new QChart;  // the scene owns it, the chart the series and axes
    scena.addItem(grafico);
    grafico->setTitle(titolo);
    grafico->setTitleFont(carattereTitolo);

    std::vector<QLineSeries*> serie;
    // Starting at 100, the top of the Y axis, keeps the range valid when there are no points.
    double minimo = 100;
    for (const auto& curva : curve) {
        auto* linea = new QLineSeries;
        for (const auto& riga : curva.statistiche.obiettivi) {
            // Share in percent of all draws: for example 450 exact of 600 gives 75.
            const double quota = 100.0 * static_cast<double>(riga.maniEsatte)
                                 / static_cast<double>(curva.statistiche.tutte.mani);
            linea->append(riga.obiettivo, quota);
            minimo = std::min(minimo, quota);
        }
        linea->setPen(QPen(curva.colore, 1.5));
        linea->setName(curva.nome);
        grafico->addSeries(linea);
        serie.push_back(linea);
    }
    if (curve.size() > 1) {
        grafico->legend()->setAlignment(Qt::AlignBottom);
        grafico->legend()->setFont(carattere);
    } else {
        grafico->legend()->hide();
    }

    auto* asseX = new QValueAxis;
    asseX->setRange(100, 1000);
    asseX->setTickCount(10);
    asseX->setMinorTickCount(1);
    asseX->setLabelFormat(QStringLiteral("%d"));
    asseX->setTitleText(QStringLiteral("Obiettivo"));
    auto* asseY = new QValueAxis;
    // The lower bound is rounded down to a multiple of ten: a minimum of 37.4 gives 30..100, and
    // the next line gives (100 − 30) / 10 + 1 = 8 ticks, one every 10%.
    asseY->setRange(std::floor(minimo / 10) * 10, 100);
    asseY->setTickCount(static_cast<int>((100 - std::floor(minimo / 10) * 10) / 10) + 1);
    asseY->setLabelFormat(QStringLiteral("%d"));
    asseY->setTitleText(QStringLiteral("Estrazioni che lo raggiungono, pesate per probabilità (%)"));
    for (auto* asse : {asseX, asseY}) {
        asse->setLabelsFont(carattere);
        asse->setTitleFont(carattere);
    }
    grafico->addAxis(asseX, Qt::AlignBottom);
    grafico->addAxis(asseY, Qt::AlignLeft);
    // The series are attached only after both axes are added to the chart, so every curve shares
    // one scale.
    for (auto* linea : serie) {
        linea->attachAxis(asseX);
        linea->attachAxis(asseY);
    }
    // The chart matches the image size, so rendering maps the scene one to one.
    grafico->setGeometry(0, 0, larghezza, altezza);

    QImage immagine(larghezza, altezza, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    {
        QPainter pittore(&immagine);
        pittore.setRenderHint(QPainter::Antialiasing);
        scena.render(&pittore, QRectF(0, 0, larghezza, altezza), QRectF(0, 0, larghezza, altezza));
    }
    QByteArray dati;
    QBuffer buffer(&dati);
    if (buffer.open(QIODevice::WriteOnly) && immagine.save(&buffer, "PNG"))
        return dati.toStdString();
    return {};
}

const QString titoloGrafico = QStringLiteral("Quante partite si risolvono esattamente, obiettivo per obiettivo");

} // namespace

void NumerelloGraficoPng(const TStatistiche& statistiche, TRegole regole, const char* programma, std::string& png)
{
    // A single unnamed curve, since one curve hides the legend; the title mentions the standard
    // rules only for libere.
    png = Disegna({{statistiche, QString(), QColor(0, 100, 0)}},
                  regole == TRegole::libere ? titoloGrafico + QStringLiteral(", regole libere") : titoloGrafico,
                  programma);
}

void NumerelloConfrontoPng(const TStatistiche& sinistra, const TStatistiche& libere, const char* programma,
                           std::string& png)
{
    // Two curves make Disegna show the legend at the bottom, naming each rule set.
    png = Disegna({{sinistra, QStringLiteral("da sinistra a destra"), QColor(0, 100, 0)},
                   {libere, QStringLiteral("regole libere"), QColor(180, 60, 0)}},
                  titoloGrafico, programma);
}
