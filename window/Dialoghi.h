#pragma once

class QString;
class QWidget;

// The modal input dialog, "Numerello!", with an empty one-line field of at most 255
// characters, "OK" and "Cancel". The text typed on OK; the empty text otherwise.
QString ChiediRisposta(QWidget* genitore, const QString& richiesta);

// The modal error box "Error" with "Valore non ammesso" and one "OK".
void MostraValoreNonAmmesso(QWidget* genitore);
