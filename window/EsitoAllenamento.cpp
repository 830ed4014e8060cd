#include "EsitoAllenamento.h"

#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Pannello.h"
#include "Turno.h"

namespace {

QString Righe(const std::vector<std::string>& righe)
{
    QStringList testo;
    for (const auto& riga : righe)
        testo << QString::fromStdString(riga);
    return testo.join(QLatin1Char('\n'));
}

// Each pair reads at 4.5:1 or more under any palette, as the banner draws its own.
struct TColori {
    QColor sfondo;
    QColor testo;
};
const TColori coloriEsatta{QColor(0x1b, 0x5e, 0x20), Qt::white};  // and the best possible
const TColori coloriPunti{QColor(0xff, 0xd5, 0x4f), Qt::black};
const TColori coloriZero{QColor(0xb7, 0x1c, 0x1c), Qt::white};
const TColori coloriArresa{QColor(0x37, 0x47, 0x4f), Qt::white};

TColori ColoriBanner(const TRisultatoTurno& risultato)
{
    if (risultato.fine == TFine::arresa)
        return coloriArresa;
    // As close as anyone could come is never a failure, whatever the points.
    if (risultato.giudizio.esatta || risultato.giudizio.comeMigliore)
        return coloriEsatta;
    return risultato.giudizio.punti > 0 ? coloriPunti : coloriZero;
}

} // namespace

TEsitoAllenamento::TEsitoAllenamento(QWidget* genitore) : QWidget(genitore)
{
    LBanner = new QLabel(this);
    LBanner->setObjectName(QStringLiteral("LBanner"));
    LBanner->setWordWrap(true);
    LBanner->setAlignment(Qt::AlignCenter);
    LBanner->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LBanner->setAccessibleName(QStringLiteral("Com'è finita la partita"));
    Scala(1);

    MEsito = new QPlainTextEdit(this);
    MEsito->setObjectName(QStringLiteral("MEsito"));
    MEsito->setReadOnly(true);
    MEsito->setTabChangesFocus(true);
    QFont carattere = font();
    carattere.setPointSizeF(11);
    MEsito->setFont(carattere);
    MEsito->setAccessibleName(QStringLiteral("Esito della partita"));
    // The longest result whole: a six-number best answer, a step a line.
    MEsito->setMinimumHeight(QFontMetrics(carattere).lineSpacing() * 11);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(LBanner);
    colonna->addWidget(MEsito, 1);
}

void TEsitoAllenamento::Scala(qreal scala)
{
    QFont grande = font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4 * scala);
    grande.setBold(true);
    LBanner->setFont(grande);
    LBanner->setMargin(QFontMetrics(grande).height() / 4);
    // Two lines of the banner, with its margins, so that the window does not jump.
    LBanner->setMinimumHeight(QFontMetrics(grande).lineSpacing() * 3);
}

QWidget& TEsitoAllenamento::testo() const
{
    return *MEsito;
}

void TEsitoAllenamento::Mostra(const TTurno& turno)
{
    if (turno.fase() != TFase::finita) {
        LBanner->setAutoFillBackground(false);
        LBanner->clear();
        MEsito->clear();
        return;
    }
    const TColori colori = ColoriBanner(turno.risultato());
    ImpostaColori(*LBanner, colori.sfondo, colori.testo);
    LBanner->setAutoFillBackground(true);
    LBanner->setText(Righe(turno.Verdetto()));
    MEsito->setPlainText(Righe(turno.Righe()));
}
