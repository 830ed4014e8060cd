#include "Pannello.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRawFont>
#include <QStyleOption>

void ImpostaColori(QWidget& controllo, const QColor& sfondo, const QColor& testo)
{
    QPalette tavolozza = controllo.palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(QPalette::WindowText, testo);
    controllo.setPalette(tavolozza);
}

namespace {

// The same outline, wherever each sits in its glyph box, up to the rounding of the
// font's units.
bool StessaForma(QPainterPath a, QPainterPath b, qreal tolleranza)
{
    if (a.elementCount() != b.elementCount())
        return false;
    a.translate(-a.boundingRect().topLeft());
    b.translate(-b.boundingRect().topLeft());
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || (QPointF(p) - QPointF(q)).manhattanLength() > tolleranza)
            return false;
    }
    return true;
}

// Whether the bold face draws the text with the regular face's outlines. Wine's Tahoma
// Bold, the one Debian ships, does, under wider spacing: its bold carries no more ink.
bool GrassettoComeTondo(const QFont& carattere, const QString& testo)
{
    QFont tondo = carattere;
    tondo.setBold(false);
    const QRawFont grassetto = QRawFont::fromFont(carattere);
    const QRawFont normale = QRawFont::fromFont(tondo);
    if (!grassetto.isValid() || !normale.isValid())
        return false;
    const auto glifiGrassetto = grassetto.glyphIndexesForString(testo);
    const auto glifiNormale = normale.glyphIndexesForString(testo);
    if (glifiGrassetto.size() != glifiNormale.size())
        return false;
    for (qsizetype i = 0; i < glifiGrassetto.size(); ++i) {
        if (!StessaForma(grassetto.pathForGlyph(glifiGrassetto[i]), normale.pathForGlyph(glifiNormale[i]),
                         grassetto.pixelSize() / 100))
            return false;
    }
    return true;
}

} // namespace

TPannello::TPannello(int tag, QWidget* genitore) : QLabel(genitore), tag_(tag)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TPannello::paintEvent(QPaintEvent* evento)
{
    const QString testo = text();
    if (!font().bold() || testo.isEmpty() || !GrassettoComeTondo(font(), testo)) {
        QLabel::paintEvent(evento);
        return;
    }
    // The outline of the text where QLabel would put it, filled and stroked in the text
    // colour: a pen of 1/18 of the size gives about the weight of a true bold. The panels
    // hold a single line.
    QFrame::paintEvent(evento);
    const QFontMetricsF metriche(font());
    const QRectF riga = metriche.boundingRect(QRectF(contentsRect()), static_cast<int>(alignment()), testo);
    QPainterPath contorno;
    contorno.addText(riga.left(), riga.top() + metriche.ascent(), font(), testo);

    QStyleOption opzione;
    opzione.initFrom(this);
    const QColor colore = opzione.palette.color(foregroundRole());
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(colore, QFontInfo(font()).pixelSize() / 18.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pittore.setBrush(colore);
    pittore.drawPath(contorno);
}

void TPannello::mouseReleaseEvent(QMouseEvent* evento)
{
    // A click is a left press and release over the panel.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit Click();
    QLabel::mouseReleaseEvent(evento);
}

void TPannello::enterEvent(QEnterEvent* evento)
{
    emit MouseEnter();
    QLabel::enterEvent(evento);
}

void TPannello::leaveEvent(QEvent* evento)
{
    emit MouseLeave();
    QLabel::leaveEvent(evento);
}
