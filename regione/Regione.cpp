/*
 * Reads the default QLocale's decimal point and group separator as UTF-8 strings.
 */
#include "Regione.h"

#include <QLocale>

TSeparatori SeparatoriDellaRegione()
{
    const QLocale regione;
    return {regione.decimalPoint().toStdString(), regione.groupSeparator().toStdString()};
}
