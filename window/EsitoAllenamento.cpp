#include "EsitoAllenamento.h"

#include <algorithm>
#include <string>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Pannello.h"
#include "Passo.h"
#include "Regione.h"
#include "TestiGiudizio.h"
#include "Turno.h"

namespace {

QString Testo(const std::string& testo)
{
    return QString::fromStdString(testo);
}

QString Punti(std::int32_t punti)
{
    return punti == 1 ? QStringLiteral("1 punto") : QStringLiteral("%1 punti").arg(punti);
}

// Each pair reads at 4.5:1 or more under any palette, as the banner draws its own.
struct TColori {
    QColor sfondo;
    QColor testo;
};
const TColori coloriEsatta{QColor(0x1b, 0x5e, 0x20), Qt::white};
const TColori coloriPunti{QColor(0xff, 0xd5, 0x4f), Qt::black};
const TColori coloriZero{QColor(0xb7, 0x1c, 0x1c), Qt::white};
const TColori coloriArresa{QColor(0x37, 0x47, 0x4f), Qt::white};

TColori ColoriBanner(const TRisultatoTurno& risultato)
{
    if (risultato.fine == TFine::arresa)
        return coloriArresa;
    if (risultato.giudizio.esatta)
        return coloriEsatta;
    return risultato.giudizio.punti > 0 ? coloriPunti : coloriZero;
}

} // namespace

QString TestoBanner(const TTurno& turno)
{
    const TRisultatoTurno& risultato = turno.risultato();
    const TGiudizio& giudizio = risultato.giudizio;
    const QString titolo = Testo(TitoloEsito(risultato, SeparatoriDellaRegione()));
    const bool scaduta = risultato.fine == TFine::scaduta;
    if (risultato.fine == TFine::arresa)
        return titolo + QLatin1Char('\n') + QStringLiteral("Nessuna risposta: 0 punti.");
    if (giudizio.zeroPunti == TZeroPunti::senzaRisposta) {
        // Time up: what was typed, and why it could not count.
        if (turno.testo().empty())
            return titolo + QLatin1Char('\n') + QStringLiteral("Nessuna risposta scritta: 0 punti.");
        return titolo + QLatin1Char('\n')
               + QStringLiteral("«%1» non vale come risposta. %2. 0 punti.")
                     .arg(Testo(turno.testo()), Testo(turno.lettura().problema));
    }
    const QString distanza = QString::number(giudizio.distanza.value_or(0));
    QString come = giudizio.esatta ? QStringLiteral("Esatto: %1 punti!").arg(giudizio.punti)
                                   : QStringLiteral("A %1 dall'obiettivo: %2.").arg(distanza, Punti(giudizio.punti));
    if (giudizio.zeroPunti == TZeroPunti::troppoLontana)
        come += QStringLiteral(" I punti arrivano solo fino a 10 di distanza.");
    return (scaduta ? titolo + QStringLiteral(" Vale la risposta scritta.") : titolo) + QLatin1Char('\n') + come;
}

QStringList RigheSottoBanner(const TTurno& turno)
{
    const TRisultatoTurno& risultato = turno.risultato();
    const TGiudizio& giudizio = risultato.giudizio;
    QStringList righe;
    if (risultato.valore) {
        // The answer may carry its own "= N" already.
        const auto risposta = risultato.risposta.find('=') != std::string::npos
                                  ? risultato.risposta
                                  : risultato.risposta + " = " + std::to_string(*risultato.valore);
        righe << QStringLiteral("La tua risposta: %1, distanza %2: %3.")
                     .arg(Testo(risposta))
                     .arg(giudizio.distanza.value_or(0))
                     .arg(Punti(giudizio.punti));
    } else {
        righe << QStringLiteral("Nessuna risposta: 0 punti.");
    }

    righe << (risultato.regole == TRegole::sinistra ? QStringLiteral("La risposta migliore, da sinistra a destra:")
                                                    : QStringLiteral("La risposta migliore, con le regole libere:"));
    const auto& passi = risultato.migliore.passi;
    const std::size_t mostrati = std::min(turno.passiMostrati(), passi.size());
    for (std::size_t p = 0; p < mostrati; ++p)
        righe << QStringLiteral("Passaggio %1 di %2: %3").arg(p + 1).arg(passi.size()).arg(Testo(TestoPasso(passi[p])));
    if (const auto restano = passi.size() - mostrati; restano > 0)
        righe << (restano == 1 ? QStringLiteral("Ancora da scoprire: 1 passaggio.")
                               : QStringLiteral("Ancora da scoprire: %1 passaggi.").arg(restano));

    if (giudizio.comeMigliore)
        righe << QStringLiteral("La tua risposta arriva vicino quanto la migliore.");
    else
        righe << QStringLiteral("La risposta migliore arriva più vicino: distanza %1.").arg(giudizio.distanzaMigliore);
    const QString valore = QString::number(risultato.migliore.risultato);
    righe << (risultato.soluzioni == 1 ? QStringLiteral("Una sola espressione distinta arriva a %1.").arg(valore)
                                       : QStringLiteral("Espressioni distinte che arrivano a %1: %2.")
                                             .arg(valore)
                                             .arg(risultato.soluzioni));
    return righe;
}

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
    LBanner->setText(TestoBanner(turno));
    MEsito->setPlainText(RigheSottoBanner(turno).join(QLatin1Char('\n')));
}
