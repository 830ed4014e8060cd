#include "PodioSfida.h"

#include <algorithm>
#include <string>

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {

// From the left: the second, the first, the third.
constexpr std::array<int, 3> colonne{1, 0, 2};
// Each step's height, in parts of the podium's: the first's highest.
constexpr std::array<int, 3> altezze{3, 2, 1};
// Gold, silver and bronze, with dark figures that read on each.
constexpr std::array<QRgb, 3> colori{0xf2c230, 0xc9ccd1, 0xd69a62};

QLabel* Etichetta(const QString& nome, QWidget* genitore)
{
    auto* etichetta = new QLabel(genitore);
    etichetta->setObjectName(nome);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return etichetta;
}

} // namespace

TPodioSfida::TPodioSfida(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("Podio"));
    setAccessibleName(QStringLiteral("Podio"));
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setVerticalSpacing(0);
    for (int p = 0; p < 3; ++p) {
        const auto i = static_cast<std::size_t>(p);
        nomi_[i] = Etichetta(QStringLiteral("PodioNome%1").arg(p + 1), this);
        punti_[i] = Etichetta(QStringLiteral("PodioPunti%1").arg(p + 1), this);
        gradini_[i] = Etichetta(QStringLiteral("PodioGradino%1").arg(p + 1), this);
        gradini_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        gradini_[i]->setAutoFillBackground(true);
        QPalette colore = gradini_[i]->palette();
        colore.setColor(QPalette::Window, QColor(colori[i]));
        colore.setColor(QPalette::WindowText, QColor(0x1d, 0x23, 0x30));
        gradini_[i]->setPalette(colore);
        gradini_[i]->setText(QString::number(p + 1));
        // The name and points over each step, the step from its foot up.
        const int colonna = colonne[i];
        griglia->addWidget(nomi_[i], 3 - altezze[i], colonna);
        griglia->addWidget(punti_[i], 4 - altezze[i], colonna);
        griglia->addWidget(gradini_[i], 5 - altezze[i], colonna, altezze[i], 1);
        griglia->setColumnStretch(colonna, 1);
    }
    for (int riga = 0; riga < 5; ++riga)
        griglia->setRowStretch(riga, 1);
}

void TPodioSfida::Mostra(const std::vector<TPostoClassifica>& classifica)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const bool c = i < classifica.size();
        nomi_[i]->setText(c ? QString::fromStdString(classifica[i].nome) : QString());
        punti_[i]->setText(c ? QStringLiteral("%1 punti").arg(classifica[i].punti) : QString());
        // Tied players share a place: the step says the place, not the order.
        gradini_[i]->setText(c ? QString::number(classifica[i].posizione) : QString());
        nomi_[i]->setVisible(c);
        punti_[i]->setVisible(c);
        gradini_[i]->setVisible(c);
    }
    Adatta();
}

void TPodioSfida::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Adatta();
}

void TPodioSfida::Adatta()
{
    // Five rows share the height: a name and its points each take one, as large as fits
    // the row and the column's width.
    const int riga = std::max(1, height() / 5);
    const int larga = std::max(1, width() / 3 - 8);
    for (std::size_t i = 0; i < 3; ++i) {
        for (auto [etichetta, volte] : {std::pair{nomi_[i], 0.7}, std::pair{punti_[i], 0.5}, std::pair{gradini_[i], 0.8}}) {
            QFont carattere = font();
            carattere.setBold(etichetta != punti_[i]);
            carattere.setPixelSize(std::max(8, static_cast<int>(riga * volte)));
            const int testo = QFontMetrics(carattere).horizontalAdvance(etichetta->text());
            if (testo > larga)
                carattere.setPixelSize(std::max(8, carattere.pixelSize() * larga / testo));
            etichetta->setFont(carattere);
        }
    }
}
