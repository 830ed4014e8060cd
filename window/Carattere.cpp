#include "Carattere.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>

namespace {

const QString tahoma = QStringLiteral("Tahoma");

bool TahomaPresente()
{
    return QFontDatabase::families().contains(tahoma);
}

} // namespace

void RegistraTahoma()
{
    if (TahomaPresente())
        return;
    for (const auto* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

QFont Tahoma(int pixel, bool grassetto)
{
    QFont carattere(tahoma);
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    // Every common free sans face is wider than Tahoma; its condensed cut comes closest.
    if (!TahomaPresente())
        carattere.setStretch(QFont::Condensed);
    return carattere;
}

QFont CarattereCheSta(QFont carattere, const QString& testo, const QSize& riquadro, int allineamento)
{
    if (QFontInfo(carattere).family() == tahoma)
        return carattere;
    const QRect spazio(0, 0, riquadro.width(), riquadro.height());
    for (int pixel = carattere.pixelSize(); pixel > 6; --pixel) {
        carattere.setPixelSize(pixel);
        // Laid out in a box as wide as the real one and much taller: what sticks out
        // below or beside it does not fit.
        const QRect usato = QFontMetrics(carattere).boundingRect(spazio.adjusted(0, 0, 0, 10 * riquadro.height()),
                                                                 allineamento, testo);
        if (usato.width() <= spazio.width() && usato.height() <= spazio.height())
            break;
    }
    return carattere;
}
