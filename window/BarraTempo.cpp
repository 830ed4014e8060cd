#include "BarraTempo.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>

#include "Pannello.h"
#include "Turno.h"

namespace {

// The last seconds, when the clock urges.
constexpr std::int64_t ultimi = 10'000;
// White on it reads at more than 6:1, under any palette.
const QColor rosso(0xb7, 0x1c, 0x1c);

QString TestoRimasti(std::int64_t millisecondi)
{
    const auto secondi = (millisecondi + 999) / 1000;  // 0:01 until the very end
    return QStringLiteral("%1:%2").arg(secondi / 60).arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TBarraTempo::TBarraTempo(QWidget* genitore) : QProgressBar(genitore)
{
    setObjectName(QStringLiteral("BTempo"));
    setTextVisible(false);
    setAccessibleName(QStringLiteral("Tempo rimasto"));

    LTempo = new QLabel(genitore);
    LTempo->setObjectName(QStringLiteral("LTempo"));
    LTempo->setAlignment(Qt::AlignCenter);
    LTempo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LTempo->setAccessibleName(QStringLiteral("Tempo rimasto"));
    Scala(1);
}

void TBarraTempo::Scala(qreal scala)
{
    setMaximumHeight(qRound((QFontMetrics(font()).height() / 2 + 4) * scala));
    QFont cifre = font();
    cifre.setPointSizeF(24 * scala);
    cifre.setBold(true);
    LTempo->setFont(cifre);
    LTempo->setMinimumWidth(QFontMetrics(cifre).horizontalAdvance(QStringLiteral("00:00  ")));
}

void TBarraTempo::Mostra(const TTurno& turno)
{
    const TFase fase = turno.fase();
    const auto rimasti = turno.Rimasti();
    const std::int32_t secondi = fase == TFase::nessuna ? turno.scelte().secondi : turno.secondi();
    if (fase == TFase::inCorso)
        LTempo->setText(rimasti ? TestoRimasti(*rimasti) : QStringLiteral("—"));
    else if (fase == TFase::finita)
        LTempo->setText(turno.risultato().fine == TFine::scaduta ? TestoRimasti(0) : QStringLiteral("fine"));
    else
        LTempo->setText(secondi == 0 ? QStringLiteral("—") : TestoRimasti(secondi * 1000));
    LTempo->setAccessibleDescription(rimasti ? QStringLiteral("%1 secondi").arg((*rimasti + 999) / 1000) : QString());

    const bool orologio = secondi > 0;
    LTempo->setVisible(orologio);
    setVisible(orologio);
    setRange(0, std::max(secondi, 1) * 1000);
    if (fase == TFase::inCorso && rimasti)
        setValue(static_cast<int>(*rimasti));
    else
        setValue(fase == TFase::finita ? 0 : maximum());
    Colora(fase == TFase::inCorso && rimasti && *rimasti <= ultimi);
}

void TBarraTempo::Colora(bool urgente)
{
    if (urgente == urgente_)
        return;
    urgente_ = urgente;
    if (urgente) {
        ImpostaColori(*LTempo, rosso, Qt::white);
        LTempo->setAutoFillBackground(true);
        QPalette colori = palette();
        colori.setColor(QPalette::Highlight, rosso);
        setPalette(colori);
    } else {
        LTempo->setAutoFillBackground(false);
        LTempo->setPalette(QPalette());
        setPalette(QPalette());
    }
}
