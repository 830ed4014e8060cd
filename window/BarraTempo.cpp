/*
 * Shows a round's countdown twice: as this progress bar, and as a large label of minutes and
 * seconds created on the bar's parent. Mostra reads the phase, seconds and time left from a
 * TTurno, or takes them directly, and hands them to Disegna. Disegna sets the label's text and
 * accessible description, the bar's range and value, the red colours of the last ten seconds, and
 * the second the tick sound follows. Scala and Ingrandisci together size the label's font at 24
 * points times both factors.
 */
#include "BarraTempo.h"

#include <algorithm>
#include <optional>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>

#include "Accessibile.h"
#include "Pannello.h"
#include "Ticchettio.h"
#include "Turno.h"

namespace {

// The last seconds, when the clock urges.
constexpr std::int64_t ultimi = 10'000;
// White on it reads at more than 6:1, under any palette.
const QColor rosso(0xb7, 0x1c, 0x1c);

// The seconds the figures show: 0:01 until the very end.
std::int64_t SecondiMostrati(std::int64_t millisecondi)
{
    // Rounds up: 1 ms and 1000 ms show 1, 1001 ms shows 2, and only 0 shows 0.
    return (millisecondi + 999) / 1000;
}

QString TestoRimasti(std::int64_t millisecondi)
{
    const auto secondi = SecondiMostrati(millisecondi);
    // Example: 75000 ms gives 75 seconds, shown as 1:15.
    return QStringLiteral("%1:%2").arg(secondi / 60).arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TBarraTempo::TBarraTempo(QWidget* genitore) : QProgressBar(genitore)
{
    setObjectName(QStringLiteral("BTempo"));
    setTextVisible(false);
    setAccessibleName(QStringLiteral("Tempo rimasto"));

    // A sibling of the bar, not its child; Disegna shows and hides it together with the bar.
    LTempo = new QLabel(genitore);
    LTempo->setObjectName(QStringLiteral("LTempo"));
    LTempo->setAlignment(Qt::AlignCenter);
    LTempo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LTempo->setAccessibleName(QStringLiteral("Tempo rimasto"));
    ticchettio_ = new TTicchettio(this);
    Scala(1);
}

void TBarraTempo::Scala(qreal scala)
{
    setMaximumHeight(qRound((QFontMetrics(font()).height() / 2 + 4) * scala));
    QFont cifre = font();
    scala_ = scala;
    cifre.setPointSizeF(24 * scala * volte_);
    cifre.setBold(true);
    LTempo->setFont(cifre);
    // Wide enough for the longest figures with a margin, so the label keeps its width as they
    // count down.
    LTempo->setMinimumWidth(QFontMetrics(cifre).horizontalAdvance(QStringLiteral("00:00  ")));
}

void TBarraTempo::Ingrandisci(qreal volte)
{
    volte_ = volte;
    Scala(scala_);
}

void TBarraTempo::Mostra(const TTurno& turno, bool ticchettio)
{
    const TFase fase = turno.fase();
    // Before any round, the time chosen in the settings; afterwards, the round's own.
    const std::int32_t secondi = fase == TFase::nessuna ? turno.scelte().secondi : turno.secondi();
    const bool finita = fase == TFase::finita;
    // A round ended by anything but the time running out shows "fine" in place of 0:00.
    const QString fermo = finita && turno.risultato().fine != TFine::scaduta ? QStringLiteral("fine") : QString();
    Disegna(secondi, fase == TFase::inCorso, turno.Rimasti(), finita, fermo, ticchettio);
}

void TBarraTempo::Mostra(std::int32_t secondi, std::optional<std::int64_t> rimasti, bool finito)
{
    Disegna(secondi, rimasti.has_value(), rimasti, finito, QString(), false);
}

void TBarraTempo::Disegna(std::int32_t secondi, bool inCorso, std::optional<std::int64_t> rimasti, bool finito,
                          const QString& fermo, bool ticchettio)
{
    if (inCorso)
        LTempo->setText(rimasti ? TestoRimasti(*rimasti) : QStringLiteral("—"));
    else if (!fermo.isEmpty())
        LTempo->setText(fermo);
    else if (finito)
        LTempo->setText(TestoRimasti(0));
    else
        LTempo->setText(secondi == 0 ? QStringLiteral("—") : TestoRimasti(secondi * 1000));
    DescrizioneAccessibile(*LTempo, rimasti ? QStringLiteral("%1 secondi").arg(SecondiMostrati(*rimasti)) : QString());

    const bool orologio = secondi > 0;
    LTempo->setVisible(orologio);
    setVisible(orologio);
    // At least 1000, so a round without a clock still has a non-empty range.
    setRange(0, std::max(secondi, 1) * 1000);
    if (inCorso && rimasti)
        setValue(static_cast<int>(*rimasti));
    else
        setValue(finito ? 0 : maximum());
    // rimasti is checked before it is read, here and, through urgente, in the tick's second below.
    const bool urgente = inCorso && rimasti && *rimasti <= ultimi;
    Colora(urgente);
    // The second as the figures show it; none at the very end, which the round's end says.
    ticchettio_->Accendi(ticchettio);
    ticchettio_->Segui(urgente && *rimasti > 0 ? std::optional(SecondiMostrati(*rimasti)) : std::nullopt);
}

void TBarraTempo::Colora(bool urgente)
{
    // The palettes are replaced only when urgency changes, not on every tick.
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
