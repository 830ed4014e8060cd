#include "Giudizio.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Giorno.h"

namespace {

// "1 punto", "7 punti".
std::string TestoPunti(std::int32_t punti)
{
    return std::to_string(punti) + (punti == 1 ? " punto" : " punti");
}

// The headline: how the round ended, with the player's time and points.
std::string Titolo(const TEsito& esito)
{
    // A round the clock ended lasted the clock, as the countdown shows.
    if (esito.scaduto)
        return "Tempo scaduto.";
    if (!esito.valore)
        return "Partita abbandonata dopo " + TestoDurata(esito.millisecondi) + ".";
    const auto distanza = esito.distanza.value_or(0);
    return (distanza == 0 ? std::string("Obiettivo raggiunto! ") : "Distanza " + std::to_string(distanza) + ": ")
           + TestoPunti(esito.punti) + " in " + TestoDurata(esito.millisecondi) + ".";
}

} // namespace

std::string TestoDurata(std::int64_t millisecondi)
{
    const auto decimi = std::max<std::int64_t>(millisecondi, 0) / 100;
    return std::to_string(decimi / 10) + "," + std::to_string(decimi % 10) + " s";
}

std::int32_t Punti(std::int32_t obiettivo, std::optional<std::int64_t> valore)
{
    if (!valore)
        return 0;
    const auto distanza = std::llabs(*valore - obiettivo);
    return distanza == 0 ? 10 : distanza <= 5 ? 7 : distanza <= 10 ? 5 : 0;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, std::int64_t distanzaMigliore)
{
    TGiudizio giudizio;
    if (valore)
        giudizio.distanza = std::llabs(*valore - obiettivo);
    giudizio.punti = Punti(obiettivo, valore);
    giudizio.esatta = giudizio.distanza == 0;
    giudizio.distanzaMigliore = distanzaMigliore;
    giudizio.comeMigliore = giudizio.distanza && *giudizio.distanza <= distanzaMigliore;
    return giudizio;
}

TGiudizio Giudica(std::int32_t obiettivo, std::optional<std::int64_t> valore, const TValMigliore& migliore)
{
    return Giudica(obiettivo, valore, std::llabs(std::int64_t{migliore.risultato} - obiettivo));
}

std::vector<std::string> RigheEsito(const TEsito& esito, TRegole regole)
{
    return RigheEsito(esito, regole, std::numeric_limits<std::size_t>::max());
}

std::vector<std::string> RigheEsito(const TEsito& esito, TRegole regole, std::size_t passiMostrati)
{
    std::vector<std::string> righe;
    righe.push_back(Titolo(esito));
    if (esito.valore) {
        // The answer may carry its own "= N" already.
        const auto risposta = esito.risposta.find('=') != std::string::npos
                                  ? esito.risposta
                                  : esito.risposta + " = " + std::to_string(*esito.valore);
        righe.push_back("La tua risposta: " + risposta + ", distanza " + std::to_string(esito.distanza.value_or(0))
                        + ": " + TestoPunti(esito.punti) + ".");
    } else {
        righe.push_back("Nessuna risposta: " + TestoPunti(esito.punti) + ".");
    }

    righe.emplace_back(regole == TRegole::sinistra ? "La risposta migliore, da sinistra a destra:"
                                                   : "La risposta migliore, con le regole libere:");
    const auto quantiPassi = esito.migliore.passi.size();
    if (passiMostrati < quantiPassi) {
        // As on the board: the steps so far, and how many are left; the report would
        // give the whole answer away.
        for (std::size_t p = 0; p < passiMostrati; ++p)
            righe.push_back("Passaggio " + std::to_string(p + 1) + " di " + std::to_string(quantiPassi) + ": "
                            + TestoPasso(esito.migliore.passi[p]));
        const auto restano = quantiPassi - passiMostrati;
        righe.push_back("Ancora da scoprire: " + std::to_string(restano)
                        + (restano == 1 ? " passaggio." : " passaggi."));
    } else {
        righe.insert(righe.end(), esito.rapporto.begin(), esito.rapporto.end());
        std::string passi;
        for (const auto& passo : esito.migliore.passi)
            passi += (passi.empty() ? "" : "; ") + TestoPasso(passo);
        if (!passi.empty())
            righe.push_back("Passaggi: " + passi);
    }

    if (esito.comeMigliore)
        righe.emplace_back("La tua risposta arriva vicino quanto la migliore.");
    else
        righe.push_back("La risposta migliore arriva più vicino: distanza " + std::to_string(esito.distanzaMigliore)
                        + ".");
    const auto valore = std::to_string(esito.migliore.risultato);
    righe.push_back(esito.soluzioni == 1 ? "Una sola espressione distinta arriva a " + valore + "."
                                         : "Espressioni distinte che arrivano a " + valore + ": "
                                               + std::to_string(esito.soluzioni) + ".");
    return righe;
}

std::string RigaDaCondividere(std::chrono::year_month_day data, std::int32_t obiettivo, const TEsito& esito,
                              TRegole regole)
{
    // Whole seconds are enough to compare; a time-out lasted the clock.
    const std::string secondi = std::to_string(std::max<std::int64_t>(esito.millisecondi, 0) / 1000) + " s";
    std::string come;
    if (!esito.valore) {
        come = esito.scaduto ? ", tempo scaduto (" + secondi + ") senza risposta" : ", abbandonata dopo " + secondi;
    } else {
        const auto distanza = esito.distanza.value_or(0);
        come = (distanza == 0 ? std::string(" raggiunto") : ", distanza " + std::to_string(distanza))
               + (esito.scaduto ? " allo scadere dei " + secondi : " in " + secondi);
    }
    return "Numerello, " + TestoDataItaliana(data) + ": " + std::to_string(obiettivo) + come + ", "
           + TestoPunti(esito.punti) + (regole == TRegole::sinistra ? " (regole del gioco)" : " (regole libere)");
}
