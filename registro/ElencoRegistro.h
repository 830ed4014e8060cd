#pragma once

#include <vector>

#include "DatiRegistro.h"

// One stored round as the list of rounds shows it.
struct TTurnoElencato {
    TTurnoRegistrato turno;
    bool delGiorno = false;   // its date's result
};

// The last rounds stored, newest first, read at one moment.
struct TElencoTurni {
    TProblema problema = TProblema::nessuno;   // anything else: nothing could be read
    std::vector<TTurnoElencato> turni;
};
