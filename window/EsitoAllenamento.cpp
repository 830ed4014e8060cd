#include "EsitoAllenamento.h"

#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "Accessibile.h"
#include "Pannello.h"
#include "Segni.h"
#include "Turno.h"

namespace {

QString Righe(const std::vector<std::string>& righe)
{
    QStringList testo;
    for (const auto& riga : righe)
        testo << ConSegni(riga);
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

// The banner's sign beside its words, so that the colour is never the only one: a tick for
// the target or the best possible, a warning for points short of it, a stop for none, a
// note for a round given up. Its name says it to whoever cannot see it.
struct TSegno {
    QStyle::StandardPixmap icona;
    const char* nome;
};

TSegno SegnoBanner(const TRisultatoTurno& risultato)
{
    if (risultato.fine == TFine::arresa)
        return {QStyle::SP_MessageBoxInformation, "Partita abbandonata"};
    if (risultato.giudizio.esatta)
        return {QStyle::SP_DialogApplyButton, "Obiettivo raggiunto"};
    if (risultato.giudizio.comeMigliore)
        return {QStyle::SP_DialogApplyButton, "La migliore possibile"};
    if (risultato.giudizio.punti > 0)
        return {QStyle::SP_MessageBoxWarning, "Punti, obiettivo non raggiunto"};
    return {QStyle::SP_MessageBoxCritical, "Nessun punto"};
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
    LSegno = new QLabel(this);
    LSegno->setObjectName(QStringLiteral("LSegno"));
    LSegno->setAlignment(Qt::AlignCenter);
    Scala(1);

    MEsito = new QPlainTextEdit(this);
    MEsito->setObjectName(QStringLiteral("MEsito"));
    MEsito->setReadOnly(true);
    MEsito->setTabChangesFocus(true);
    QFont carattere = font();
    carattere.setPointSizeF(11);
    MEsito->setFont(carattere);
    MEsito->setAccessibleName(QStringLiteral("Esito della partita"));
    MEsito->setPlaceholderText(QStringLiteral("A partita finita, qui il verdetto e la risposta migliore."));
    // Most results whole; a six-number best answer scrolls rather than push the day's
    // card off a laptop's screen.
    MEsito->setMinimumHeight(QFontMetrics(carattere).lineSpacing() * 7);
    // A step of the best answer a line, without wrapping.
    MEsito->setMinimumWidth(QFontMetrics(carattere).averageCharWidth() * 44);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    // The sign on the banner's colour, at its left: one band.
    auto* fascia = new QHBoxLayout;
    fascia->setSpacing(0);
    fascia->addWidget(LSegno);
    fascia->addWidget(LBanner, 1);
    colonna->addLayout(fascia);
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
    // A few words a line at any scale, never one word under another.
    LBanner->setMinimumWidth(QFontMetrics(grande).averageCharWidth() * 22);
    lato_ = QFontMetrics(grande).height() * 3 / 2;
    LSegno->setMinimumWidth(lato_ + QFontMetrics(grande).height() / 2);
    if (segno_)
        LSegno->setPixmap(style()->standardIcon(*segno_).pixmap(lato_, lato_));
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
        LSegno->setAutoFillBackground(false);
        LSegno->clear();
        NomeAccessibile(*LSegno, QString());
        segno_.reset();
        MEsito->clear();
        return;
    }
    const TColori colori = ColoriBanner(turno.risultato());
    ImpostaColori(*LBanner, colori.sfondo, colori.testo);
    LBanner->setAutoFillBackground(true);
    LBanner->setText(Righe(turno.Verdetto()));
    const TSegno segno = SegnoBanner(turno.risultato());
    segno_ = segno.icona;
    ImpostaColori(*LSegno, colori.sfondo, colori.testo);
    LSegno->setAutoFillBackground(true);
    LSegno->setPixmap(style()->standardIcon(segno.icona).pixmap(lato_, lato_));
    NomeAccessibile(*LSegno, QString::fromUtf8(segno.nome));
    MEsito->setPlainText(Righe(turno.Righe()));
}
