/*
 * Sums up stored rounds into one TRiepilogo in a single pass, in the order played. For each round
 * it re-judges the answer with Giudica to count exact answers, answers as close as the best, and
 * streaks. It then takes averages and hands the result dates to Giornate for the day runs.
 */
#include "Riepilogo.h"

#include <algorithm>
#include <vector>

#include "Giornate.h"
#include "Giudizio.h"

TRiepilogo Riepiloga(std::span<const TTurnoGiocato> turni, std::chrono::year_month_day oggi)
{
    TRiepilogo riepilogo;
    std::int64_t esatte = 0;
    std::int64_t esatteATempo = 0;
    double millisecondiEsatte = 0;
    std::vector<std::chrono::year_month_day> date;
    for (const TTurnoGiocato& turno : turni) {
        // The verdict is worked out again from the stored target, value and best distance, rather
        // than read from the record.
        const TGiudizio giudizio = Giudica(turno.obiettivo, turno.valore, turno.distanzaMigliore);
        ++riepilogo.partite;
        riepilogo.puntiTotali += turno.punti;
        if (giudizio.esatta) {
            ++esatte;
            // The running streak grows on each exact answer and resets to 0 on any other. Exact,
            // exact, wrong, exact gives serieAttuale 1 and serieMassima 2.
            ++riepilogo.serieAttuale;
            riepilogo.serieMassima = std::max(riepilogo.serieMassima, riepilogo.serieAttuale);
            if (turno.millisecondi) {
                ++esatteATempo;
                millisecondiEsatte += static_cast<double>(*turno.millisecondi);
            }
        } else {
            riepilogo.serieAttuale = 0;
        }
        if (giudizio.comeMigliore)
            ++riepilogo.comeMigliore;
        if (turno.risultatoDel)
            date.push_back(*turno.risultatoDel);
    }
    if (riepilogo.partite > 0) {
        riepilogo.puntiMedi = static_cast<double>(riepilogo.puntiTotali) / static_cast<double>(riepilogo.partite);
        riepilogo.quotaEsatte = static_cast<double>(esatte) / static_cast<double>(riepilogo.partite);
    }
    // The average time counts only exact answers that have a time. Exact rounds without a time add
    // to esatte but not here.
    if (esatteATempo > 0)
        riepilogo.millisecondiMediEsatte = millisecondiEsatte / static_cast<double>(esatteATempo);
    // Only rounds that are a date's result add a date; Giornate counts the days and runs relative
    // to oggi.
    const TGiornate giornate = Giornate(std::move(date), oggi);
    riepilogo.giorni = giornate.giorni;
    riepilogo.giorniDiFila = giornate.diFila;
    riepilogo.giorniDiFilaMassimo = giornate.diFilaMassimo;
    return riepilogo;
}

bool RisultatoDelGiorno(const std::optional<std::chrono::year_month_day>& giorno, bool primo)
{
    // Both conditions must hold: a game-of-the-day round that started first.
    return giorno.has_value() && primo;
}
