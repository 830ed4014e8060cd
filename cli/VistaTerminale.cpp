/*
 * Writes each report line of the solve run to the stream, followed by a newline.
 */
#include "VistaTerminale.h"

#include <ostream>

void TVistaTerminale::AggiungiRigaRapporto(const std::string& riga)
{
    uscita_ << riga << '\n';
}
