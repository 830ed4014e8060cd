/*
 * Rewrites each operator written between blanks as the sign the tiles show, by plain replacement
 * of the spaced patterns. The std::string overload converts its text from UTF-8 and then reuses
 * the QString one.
 */
#include "Segni.h"

#include <QStringList>

QString ConSegni(const QString& testo)
{
    struct TSegno {
        const char16_t* scritto;
        const char16_t* mostrato;
    };
    static constexpr TSegno segni[] = {
        {u" x ", u" \u00d7 "}, {u" * ", u" \u00d7 "}, {u" : ", u" \u00f7 "}, {u" / ", u" \u00f7 "}, {u" - ", u" \u2212 "},
    };
    QString risultato = testo;
    for (const auto& segno : segni)
        risultato.replace(QString::fromUtf16(segno.scritto), QString::fromUtf16(segno.mostrato));
    return risultato;
}

QString ConSegni(const std::string& testo)
{
    return ConSegni(QString::fromStdString(testo));
}
