#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Combinazione.h"
#include "Regole.h"
#include "Separatori.h"

// The best answer for obiettivo with the six numbers (position p at index p − 1) under
// regole, exactly as the solve run reports it: the nearest value, then the fewest
// numbers, then a fixed order (left to right: the search's order).
TValMigliore MiglioreRisposta(const std::array<std::int32_t, 6>& numeri, std::int32_t obiettivo, TRegole regole);

// The report's four lines: "TROVATO!" or "HO TROVATO UN NUMERO VICINO", "operazione: …",
// "usando N numeri" ("usando 1 numero"), "tempo impiegato: 0,01 secondi".
std::array<std::string, 4> RigheRapporto(const TValMigliore& migliore, std::int32_t obiettivo,
                                         std::int64_t millisecondi, const TSeparatori& separatori);
