/*
 * Keeps a reference to the given record and titles the window.
 */
#include "Risultati.h"

#include "Registro.h"

TRisultati::TRisultati(const TRegistro& registro, QWidget* genitore) : QWidget(genitore), registro_(registro)
{
    setWindowTitle(QStringLiteral("Risultati - Numerello"));
}

void TRisultati::Aggiorna() {}
