#pragma once

#include <cstdint>
#include <optional>

#include "ValMigliore.h"

// Points as on television: 10 for the target, 7 for 1 … 5 away, 5 for 6 … 10 away,
// 0 otherwise or for no answer.
std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore);

// The most a round earns once the player asked for a hint.
inline constexpr std::int32_t puntiConSuggerimenti = 5;

// Why an answer earns nothing.
enum class TZeroPunti { no, senzaRisposta, troppoLontana };

// An answer judged against the best answer of its game.
struct TGiudizio {
    std::optional<std::int64_t> distanza;  // from the target; none for no answer
    std::int32_t punti = 0;
    TZeroPunti zeroPunti = TZeroPunti::senzaRisposta;  // no: the answer earns points
    bool esatta = false;                   // the answer is the target
    std::int64_t distanzaMigliore = 0;     // of the best answer from the target
    bool comeMigliore = false;             // the answer came as close as the best; never for no answer
    std::int32_t suggerimenti = 0;         // hints the player asked for during the round
    bool limitati = false;                 // the hints took points away
};

// The answer of value valore (none: no answer) for obiettivo, against a best answer
// distanzaMigliore away from it, in a round where the player asked for suggerimenti
// hints (0 or more): with any, at most puntiConSuggerimenti points.
TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, std::int64_t distanzaMigliore,
                  std::int32_t suggerimenti = 0);

// The same against the best answer itself.
TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, const TValMigliore& migliore,
                  std::int32_t suggerimenti = 0);
