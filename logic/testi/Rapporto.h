#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Orologio.h"
#include "Separatori.h"
#include "ValMigliore.h"

// The report's four lines: "TROVATO!" or "HO TROVATO UN NUMERO VICINO", "operazione: …",
// "usando N numeri" ("usando 1 numero"), "tempo impiegato: 0,01 secondi".
std::array<std::string, 4> RigheRapporto(const TValMigliore& migliore, std::int32_t obiettivo,
                                         std::int64_t millisecondi, const TSeparatori& separatori);

// A search and its report, the time being what the search took.
struct TRicercaCronometrata {
    TValMigliore migliore;
    std::array<std::string, 4> righe;
};

// Runs cerca, timed by orologio from its first step to its last, and writes the report of
// what it found for obiettivo: the one way every front end times and reports a search.
TRicercaCronometrata RicercaCronometrata(const std::function<TValMigliore()>& cerca, std::int32_t obiettivo,
                                         const TSeparatori& separatori, const TOrologio& orologio);
