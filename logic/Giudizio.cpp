/*
 * Scores a player's answer against the target and turns a round's outcome into the lines shown
 * afterwards. Punti maps the distance from the target to points. Giudica packs that distance, the
 * points and the best answer's distance into a TGiudizio. RigheEsito writes an esito as text lines
 * in a fixed order: timeout, the player's answer, the best answer's report and steps, how the two
 * compare, and the count of solutions.
 */
#include "Giudizio.h"

#include <cstdlib>

namespace {

// "1 punto", "7 punti".
std::string TestoPunti(std::int32_t punti)
{
    // Only exactly 1 takes the singular, so 0 reads "0 punti".
    return std::to_string(punti) + (punti == 1 ? " punto" : " punti");
}

} // namespace

std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore)
{
    // An absent answer scores nothing, however the target lies.
    if (!valore)
        return 0;
    // The distance is absolute, so 495 and 505 both lie 5 from a target of 500.
    const auto distanza = std::llabs(*valore - obiettivo);
    // Example: target 500 and value 507 give distance 7, which is above 5 but within 10, so 5
    // points; 511 gives 0.
    return distanza == 0 ? 10 : distanza <= 5 ? 7 : distanza <= 10 ? 5 : 0;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, std::int64_t distanzaMigliore)
{
    TGiudizio giudizio;
    // Without an answer the distance stays empty, which makes comeMigliore false below.
    if (valore)
        giudizio.distanza = std::llabs(*valore - obiettivo);
    giudizio.punti = Punti(obiettivo, valore);
    giudizio.distanzaMigliore = distanzaMigliore;
    // A tie counts as matching the best: player distance 3 against best 3 gives true.
    giudizio.comeMigliore = giudizio.distanza && *giudizio.distanza <= distanzaMigliore;
    return giudizio;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, const TValMigliore& migliore)
{
    // The best distance comes from the best answer's result, widened to 64 bits before the target
    // is subtracted.
    return Giudica(obiettivo, valore, std::llabs(std::int64_t{migliore.risultato} - obiettivo));
}

std::vector<std::string> RigheEsito(const TEsito& esito, TRegole regole)
{
    std::vector<std::string> righe;
    if (esito.scaduto)
        righe.emplace_back("Tempo scaduto.");
    if (esito.valore) {
        // The answer may carry its own "= N" already.
        const auto risposta = esito.risposta.find('=') != std::string::npos
                                  ? esito.risposta
                                  : esito.risposta + " = " + std::to_string(*esito.valore);
        // Distance and points come from the esito as stored, not recomputed here.
        righe.push_back("La tua risposta: " + risposta + ", distanza " + std::to_string(esito.distanza.value_or(0))
                        + ": " + TestoPunti(esito.punti) + ".");
    } else {
        righe.push_back("Nessuna risposta: " + TestoPunti(esito.punti) + ".");
    }

    righe.emplace_back(regole == TRegole::sinistra ? "La risposta migliore, da sinistra a destra:"
                                                   : "La risposta migliore, con le regole libere:");
    // The best answer's report lines are copied in unchanged, after the header naming the rules.
    righe.insert(righe.end(), esito.rapporto.begin(), esito.rapporto.end());
    std::string passi;
    for (const auto& passo : esito.passiMigliore)
        passi += (passi.empty() ? "" : "; ") + TestoPasso(passo);
    if (!passi.empty())
        righe.push_back("Passaggi: " + passi);

    if (esito.comeMigliore)
        righe.emplace_back("Sei arrivato vicino quanto la risposta migliore.");
    else
        righe.push_back("La risposta migliore arriva più vicino: distanza " + std::to_string(esito.distanzaMigliore)
                        + ".");
    const auto valore = std::to_string(esito.migliore.risultato);
    // Only a count of exactly 1 takes the singular wording; any other count, 0 included, is
    // printed as a number.
    righe.push_back(esito.soluzioni == 1 ? "Una sola espressione distinta arriva a " + valore + "."
                                         : "Espressioni distinte che arrivano a " + valore + ": "
                                               + std::to_string(esito.soluzioni) + ".");
    return righe;
}
