#pragma once

class QString;
class QWidget;

// A control's accessible name and description, set only when they change. Qt tells the
// assistive technologies of every call, changed or not, and the board is drawn again on
// every tick of the clock: a screen reader would hear the same tile ten times a second.
void NomeAccessibile(QWidget& controllo, const QString& nome);
void DescrizioneAccessibile(QWidget& controllo, const QString& descrizione);
