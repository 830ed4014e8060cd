/*
 * Turns the computed statistics into text: a fixed-width table for people, and a CSV with one row
 * per target. Shares and means are computed in integers by Centesimi and formatted through TTesto
 * with the caller's separators. Riga lays out the rows, and its padding counts characters rather
 * than bytes. The hardest and easiest targets come from one copy of the target rows, sorted twice.
 */
#include "RapportoStatistiche.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "Mappa.h"
#include "Statistiche.h"

namespace {

// How many targets each draw is played against; a group's games are its draws times this.
constexpr std::int64_t obiettivi = obiettivoMassimo - obiettivoMinimo + 1;

// parte / tutto in hundredths of a unit, rounded half up (integers: no binary fraction
// can make 0.125 print as 0.12).
std::int64_t Centesimi(std::int64_t parte, std::int64_t tutto, std::int64_t scala = 1)
{
    // Rounds half up by adding half of tutto before dividing: parte 1, tutto 8 gives (200 + 8) /
    // 16 = 13, that is 0.13. An empty whole gives 0 rather than dividing by zero.
    return tutto == 0 ? 0 : (200 * scala * parte + tutto) / (2 * tutto);
}

class TTesto {
public:
    // Keeps only a reference to the separators, so a TTesto must not outlive them.
    explicit TTesto(const TSeparatori& separatori) : separatori_(separatori) {}

    std::string Intero(std::int64_t valore) const { return TestoIntero(valore, separatori_); }
    std::string Quota(std::int64_t parte, std::int64_t tutto) const
    {
        // scala 100 yields hundredths of a percent: 1 of 8 gives (20000 + 8) / 16 = 1250, that is
        // 12.5 %.
        return TestoCentesimi(Centesimi(parte, tutto, 100), separatori_) + " %";
    }
    std::string Media(std::int64_t somma, std::int64_t quanti) const
    {
        // A mean in hundredths of a unit; with quanti 0 it is 0.
        return TestoCentesimi(Centesimi(somma, quanti), separatori_);
    }

private:
    const TSeparatori& separatori_;
};

// Columns by characters, not bytes: a separator may be a multi-byte blank.
std::size_t Caratteri(const std::string& testo)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte blank
    // counts as one column.
    return static_cast<std::size_t>(std::count_if(
        testo.begin(), testo.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Spazi(const std::string& testo, std::size_t larghezza)
{
    // Text as wide as larghezza or wider gets no padding: it overflows its column rather than
    // being cut.
    return std::string(larghezza > Caratteri(testo) ? larghezza - Caratteri(testo) : 0, ' ');
}

std::string Riga(const std::string& titolo, const std::vector<std::string>& colonne)
{
    // Two spaces of indent, then the title left-aligned in 18 columns, then each column
    // right-aligned in 14.
    std::string riga(2, ' ');
    riga += titolo;
    riga += Spazi(titolo, 18);
    for (const auto& colonna : colonne) {
        riga += Spazi(colonna, 14);
        riga += colonna;
    }
    riga += '\n';
    return riga;
}

std::string Decimale(double valore)
{
    std::array<char, 32> testo{};
    // to_chars ignores the locale, so the decimal point is always "." with six digits after it, as
    // the CSV promises.
    const auto fine = std::to_chars(testo.data(), testo.data() + testo.size(), valore, std::chars_format::fixed, 6).ptr;
    return std::string(testo.data(), fine);
}

} // namespace

std::string TestoStatistiche(const TStatistiche& s, const TSeparatori& separatori, TRegole regole)
{
    const TTesto t(separatori);
    const auto& tutte = s.tutte;
    std::string testo;
    if (regole == TRegole::libere) {
        testo += "Le regole libere: ogni estrazione distinta contro ogni obiettivo da 100 a 999\n";
        testo += "(uno o più numeri, ciascuno al più una volta, parentesi in ogni ordine,\n";
        testo += "ogni passaggio un intero positivo).\n";
    } else {
        testo += "Il gioco da sinistra a destra: ogni estrazione distinta contro ogni obiettivo da 100 a 999\n";
        testo += "(due o più numeri, ciascuno al più una volta, divisione solo esatta).\n";
    }
    testo += "Estrazioni distinte: " + t.Intero(tutte.estrazioni) + "; mani di sei carte (tutte ugualmente probabili): "
             + t.Intero(tutte.mani) + ".\n";
    testo += "La quota pesata conta ogni estrazione per le mani che la danno.\n\n";

    testo += "Partite risolte esattamente\n";
    testo += Riga("", {"partite", "esatte", "quota", "quota pesata"});
    auto gruppo = [&](const std::string& titolo, const TConteggio& c) {
        // Plain shares divide by every game of the group; weighted ones divide by hands times
        // targets, so each draw counts as often as the hands that give it.
        testo += Riga(titolo, {t.Intero(c.estrazioni * obiettivi), t.Intero(c.esatte),
                               t.Quota(c.esatte, c.estrazioni * obiettivi),
                               t.Quota(c.esattePesate, c.mani * obiettivi)});
    };
    gruppo("tutte", tutte);
    for (std::size_t g = 0; g < s.perGrandi.size(); ++g)
        gruppo(std::to_string(g) + (g == 1 ? " numero grande" : " numeri grandi"), s.perGrandi[g]);
    testo += "  (numeri grandi: 25, 50, 75, 100)\n\n";

    auto ordinati = s.obiettivi;
    // Ascending by weighted count; the sort is stable, so targets that tie keep the order of
    // s.obiettivi.
    std::stable_sort(ordinati.begin(), ordinati.end(),
                     [](const TRigaObiettivo& a, const TRigaObiettivo& b) { return a.maniEsatte < b.maniEsatte; });
    auto elenco = [&](const std::string& titolo, auto inizio) {
        testo += titolo + "\n" + Riga("obiettivo", {"estrazioni", "quota", "quota pesata"});
        // Always exactly ten rows from inizio, so obiettivi must hold at least ten targets.
        for (auto riga = inizio; riga != inizio + 10; ++riga)
            testo += Riga(std::to_string(riga->obiettivo),
                          {t.Intero(riga->estrazioniEsatte), t.Quota(riga->estrazioniEsatte, tutte.estrazioni),
                           t.Quota(riga->maniEsatte, tutte.mani)});
        testo += "\n";
    };
    elenco("I dieci obiettivi più difficili (quota pesata più bassa)", ordinati.begin());
    // The ascending copy is sorted again, stably, so ties still appear in their original order.
    std::stable_sort(ordinati.begin(), ordinati.end(),
                     [](const TRigaObiettivo& a, const TRigaObiettivo& b) { return a.maniEsatte > b.maniEsatte; });
    elenco("I dieci obiettivi più facili (quota pesata più alta)", ordinati.begin());

    testo += "Estrazioni che raggiungono tutti i 900 obiettivi: " + t.Intero(s.estrazioniComplete) + " ("
             + t.Quota(s.estrazioniComplete, tutte.estrazioni) + "; pesate " + t.Quota(s.maniComplete, tutte.mani)
             + ")\n";
    // A rule with no misses shows a mean of 0.
    testo += "Distanza media dall'obiettivo quando non è raggiunto: " + t.Media(s.sommaDistanze, s.mancate)
             + " (pesata " + t.Media(s.sommaDistanzePesate, s.mancatePesate) + ")\n";
    return testo;
}

std::string CsvStatistiche(const TStatistiche& s)
{
    std::string testo = "obiettivo,estrazioni_esatte,quota,quota_pesata\n";
    // Rows keep the order of s.obiettivi, not a ranking; the shares are plain fractions, not
    // percentages.
    for (const auto& riga : s.obiettivi) {
        testo += std::to_string(riga.obiettivo) + "," + std::to_string(riga.estrazioniEsatte) + ","
                 + Decimale(static_cast<double>(riga.estrazioniEsatte) / static_cast<double>(s.tutte.estrazioni)) + ","
                 + Decimale(static_cast<double>(riga.maniEsatte) / static_cast<double>(s.tutte.mani)) + "\n";
    }
    return testo;
}
