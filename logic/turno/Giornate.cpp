/*
 * Sorts and dedupes the dates, then walks them once in order, counting the days played, the
 * longest run of consecutive days, the run reaching oggi or yesterday, and whether oggi was
 * played.
 */
#include "Giornate.h"

#include <algorithm>

TGiornate Giornate(std::vector<std::chrono::year_month_day> date, std::chrono::year_month_day oggi)
{
    using std::chrono::sys_days;
    std::sort(date.begin(), date.end());
    date.erase(std::unique(date.begin(), date.end()), date.end());
    TGiornate giornate;
    giornate.giorni = static_cast<std::int64_t>(date.size());
    const sys_days giornoOggi{oggi};
    std::int64_t serie = 0;
    for (std::size_t i = 0; i < date.size(); ++i) {
        const sys_days giorno{date[i]};
        // A date right after the previous one extends the run, and a gap restarts it: days 3, 4, 6
        // give runs 1, 2, 1.
        serie = i > 0 && sys_days{date[i - 1]} + std::chrono::days{1} == giorno ? serie + 1 : 1;
        giornate.diFilaMassimo = std::max(giornate.diFilaMassimo, serie);
        // When both yesterday and oggi were played, oggi sorts later and its run, one longer, is
        // the one kept.
        if (giorno == giornoOggi || giorno + std::chrono::days{1} == giornoOggi)
            giornate.diFila = serie;
        if (giorno == giornoOggi)
            giornate.giocatoOggi = true;
    }
    return giornate;
}
