/*
 * Turns a finished round into Italian text: the headline, the verdict lines, the detail lines
 * below them and the one-line text shared for the game of the day. All of them read the round's
 * TRisultatoTurno and its TGiudizio. RigheVerdetto builds on TitoloEsito unless it is given
 * another headline. The private helpers pick singular or plural wording for points and hints, and
 * durations go through TestoDurata with the region's separators.
 */
#include "TestiGiudizio.h"

#include <algorithm>

#include "Giorno.h"
#include "Passo.h"
#include "TempoImpiegato.h"

namespace {

// "1 punto", "7 punti".
std::string TestoPunti(std::int32_t punti)
{
    // Only 1 takes the singular, so 0 reads "0 punti".
    return std::to_string(punti) + (punti == 1 ? " punto" : " punti");
}

// " con 1 suggerimento", " con 2 suggerimenti"; nothing for a round without.
std::string TestoSuggerimenti(std::int32_t suggerimenti)
{
    // Negative counts also land here and add nothing.
    if (suggerimenti <= 0)
        return {};
    return " con " + std::to_string(suggerimenti) + (suggerimenti == 1 ? " suggerimento" : " suggerimenti");
}

} // namespace

std::string TitoloEsito(const TRisultatoTurno& risultato, const TSeparatori& separatori)
{
    const TGiudizio& giudizio = risultato.giudizio;
    const auto suggerimenti = TestoSuggerimenti(risultato.suggerimenti);
    // A round the clock ended lasted the clock, as the countdown shows.
    if (risultato.fine == TFine::scaduta)
        return "Tempo scaduto" + suggerimenti + ".";
    // Past the time-out check, the time shown is the player's own measured time.
    const auto durata = TestoDurata(risultato.millisecondi, separatori);
    // A round with no answer value reads as abandoned.
    if (giudizio.zeroPunti == TZeroPunti::senzaRisposta)
        return "Partita abbandonata dopo " + durata + suggerimenti + ".";
    // value_or keeps the text defined should the distance be missing.
    const auto distanza = giudizio.distanza.value_or(0);
    return (giudizio.esatta ? std::string("Obiettivo raggiunto! ") : "Distanza " + std::to_string(distanza) + ": ")
           + TestoPunti(giudizio.punti) + " in " + durata + suggerimenti + ".";
}

std::vector<std::string> RigheVerdetto(const TRisultatoTurno& risultato, const std::string& scritto,
                                       const std::string& problema, const TSeparatori& separatori,
                                       const std::string& titoloAltro)
{
    const TGiudizio& giudizio = risultato.giudizio;
    const std::string titolo = titoloAltro.empty() ? TitoloEsito(risultato, separatori) : titoloAltro;
    // A round given up ends the verdict at once, whatever the judgement holds.
    if (risultato.fine == TFine::arresa)
        return {titolo, "Nessuna risposta: 0 punti."};
    // Reached only when the round was not given up and has no answer value. It shows the typed
    // text with the reader's reason, e.g. «100 x 8 +» non vale come risposta.
    if (giudizio.zeroPunti == TZeroPunti::senzaRisposta) {
        // Time up: what was typed, and why it could not count.
        if (scritto.empty())
            return {titolo, "Nessuna risposta scritta: 0 punti."};
        return {titolo, "«" + scritto + "» non vale come risposta. " + problema + ". 0 punti."};
    }
    // An exact answer gives "Esatto: 10 punti!", and distance 3 gives "A 3 dall'obiettivo: 7
    // punti.".
    std::string come = giudizio.esatta
        ? "Esatto: " + TestoPunti(giudizio.punti) + "!"
        : "A " + std::to_string(giudizio.distanza.value_or(0)) + " dall'obiettivo: " + TestoPunti(giudizio.punti) + ".";
    // Explains a zero for answers more than 10 away, the last band in Punti.
    if (giudizio.zeroPunti == TZeroPunti::troppoLontana)
        come += " I punti arrivano solo fino a 10 di distanza.";
    // When time ran out on a readable answer, the round's own headline gains a note that the typed
    // answer counted. A host's titoloAltro is left as given.
    const bool scrittaVale = risultato.fine == TFine::scaduta && titoloAltro.empty();
    std::vector<std::string> righe{scrittaVale ? titolo + " Vale la risposta scritta." : titolo, come};
    // Nobody could have come closer: said before anything else, whatever the points. An
    // exact answer's headline says it already.
    if (giudizio.comeMigliore && !giudizio.esatta)
        righe.insert(righe.begin(), std::string(rigaMigliorePossibile));
    return righe;
}

std::vector<std::string> RigheEsito(const TRisultatoTurno& risultato, std::size_t passiMostrati)
{
    const TGiudizio& giudizio = risultato.giudizio;
    std::vector<std::string> righe;
    // With a value, the line carries the submitted text, its value, the distance, the points and,
    // when hints capped them, the cap.
    if (risultato.valore) {
        // The answer may carry its own "= N" already.
        const auto risposta = risultato.risposta.find('=') != std::string::npos
                                  ? risultato.risposta
                                  : risultato.risposta + " = " + std::to_string(*risultato.valore);
        // E.g. "La tua risposta: 75 x 8 + 3 = 603, distanza 2: 5 punti (con i suggerimenti al
        // massimo 5 punti).".
        righe.push_back("La tua risposta: " + risposta + ", distanza " + std::to_string(giudizio.distanza.value_or(0))
                        + ": " + TestoPunti(giudizio.punti)
                        + (giudizio.limitati ? " (con i suggerimenti al massimo " + TestoPunti(puntiConSuggerimenti) + ")"
                                             : std::string())
                        + ".");
    } else {
        righe.push_back("Nessuna risposta: " + TestoPunti(giudizio.punti) + ".");
    }

    righe.emplace_back(risultato.regole == TRegole::sinistra ? "La risposta migliore, da sinistra a destra:"
                                                             : "La risposta migliore, con le regole libere:");
    // As on the board: the steps so far, and how many are left.
    const auto& passi = risultato.migliore.passi;
    // Clamped so that a passiMostrati above the step count shows every step and the subtraction
    // below never wraps.
    const std::size_t mostrati = std::min(passiMostrati, passi.size());
    for (std::size_t p = 0; p < mostrati; ++p)
        righe.push_back("Passaggio " + std::to_string(p + 1) + " di " + std::to_string(passi.size()) + ": "
                        + TestoPasso(passi[p]));
    // With 4 steps and 1 shown, the lines are "Passaggio 1 di 4: …" and then "Ancora da scoprire:
    // 3 passaggi.".
    if (const auto restano = passi.size() - mostrati; restano > 0)
        righe.push_back("Ancora da scoprire: " + std::to_string(restano) + (restano == 1 ? " passaggio." : " passaggi."));

    // comeMigliore is false without an answer, so such a round always gets the best answer's
    // distance.
    if (giudizio.comeMigliore)
        righe.emplace_back("La tua risposta arriva vicino quanto la migliore.");
    else
        righe.push_back("La risposta migliore arriva più vicino: distanza " + std::to_string(giudizio.distanzaMigliore)
                        + ".");
    const auto valore = std::to_string(risultato.migliore.risultato);
    // Exactly one solution gets its own wording, and any other count, 0 included, uses the
    // numbered form.
    righe.push_back(risultato.soluzioni == 1 ? "Una sola soluzione distinta arriva a " + valore + "."
                                             : "Soluzioni distinte che arrivano a " + valore + ": "
                                                   + std::to_string(risultato.soluzioni) + ".");
    return righe;
}

std::string RigaDaCondividere(const TRisultatoTurno& risultato, const TSeparatori& separatori, bool allenamento,
                              std::optional<std::int64_t> diFila)
{
    const TGiudizio& giudizio = risultato.giudizio;
    // The headline's figure; a time-out lasted the clock.
    const auto durata = TestoDurata(risultato.millisecondi, separatori);
    const bool scaduta = risultato.fine == TFine::scaduta;
    std::string come;
    // With no answer, a time-out says so with its duration, and any other ending reads as
    // abandoned.
    if (giudizio.zeroPunti == TZeroPunti::senzaRisposta) {
        come = scaduta ? ", tempo scaduto (" + durata + ") senza risposta" : ", abbandonata dopo " + durata;
    } else {
        // An exact answer reads "813 raggiunto in 23,4 s", otherwise ", distanza 2 in …"; a
        // time-out says "allo scadere dei" in place of "in".
        come = (giudizio.esatta ? std::string(" raggiunto") : ", distanza " + std::to_string(giudizio.distanza.value_or(0)))
               + (scaduta ? " allo scadere dei " + durata : " in " + durata);
    }
    // value_or keeps an unset giorno from throwing, although callers are expected to set it.
    const auto giorno = risultato.giorno.value_or(std::chrono::year_month_day{});
    // A date with no number leaves the "n. …" part out.
    const auto numero = NumeroDelGiorno(giorno);
    std::string fila;
    // A run is shown only when it is known and positive and the round is not practice.
    if (diFila && *diFila > 0 && !allenamento)
        fila = *diFila == 1 ? ", 1 giorno di fila" : ", " + std::to_string(*diFila) + " giorni di fila";
    return "Numerello" + (numero ? " n. " + std::to_string(*numero) : std::string()) + ", " + TestoDataItaliana(giorno)
           + (allenamento ? ", allenamento: " : ": ")
           + std::to_string(risultato.gioco.obiettivo) + come + ", " + TestoPunti(giudizio.punti)
           + TestoSuggerimenti(risultato.suggerimenti) + fila
           + (risultato.regole == TRegole::sinistra ? " (regole del gioco)" : " (regole libere)");
}
