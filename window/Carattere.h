#pragma once

#include <QFont>

class QSize;
class QString;

// The main window is laid out for Tahoma's metrics. Where the system has no Tahoma,
// Wine's metric-compatible copy (Debian's fonts-wine) is registered from its folder.
void RegistraTahoma();

// Tahoma at pixel pixels; where no Tahoma can be had, the fallback face, condensed.
QFont Tahoma(int pixel, bool grassetto = false);

// carattere, made smaller one pixel at a time until testo fits riquadro when laid out
// with allineamento (Qt::TextWordWrap included where the text wraps). Tahoma is left as
// it is: the layout was made for it.
QFont CarattereCheSta(QFont carattere, const QString& testo, const QSize& riquadro, int allineamento);
