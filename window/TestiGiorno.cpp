/*
 * Turns plain values about the game of the day into the Italian words the trainer's card shows:
 * its title, the ready text, the result and the run of days. PuntiDeiGiorni also lines up the
 * recorded points over a span of dates, so the card can draw them without reading the record
 * itself.
 */
#include "TestiGiorno.h"

#include <QLocale>

#include "DataCivile.h"
#include "Giorno.h"
#include "Regione.h"
#include "Segni.h"
#include "TempoImpiegato.h"

QString TitoloGiorno(const QDate& giorno)
{
    const auto data = DataCivile(giorno);
    const auto numero = NumeroDelGiorno(data);
    const QString quando = QString::fromStdString(TestoDataItaliana(data));
    // A date without a number, such as one before the first numbered day, gets the title without
    // "n.".
    return numero ? QStringLiteral("Partita del giorno n. %1, %2").arg(*numero).arg(quando)
                  : QStringLiteral("Partita del giorno, %1").arg(quando);
}

QString TestoPronta(const QDate& giorno, TRegole regole, std::int32_t secondi, bool giaIniziata)
{
    const QString data = QLocale(QLocale::Italian, QLocale::Italy).toString(giorno, QStringLiteral("dddd d MMMM yyyy"));
    // A time of zero or less reads "nessuno" rather than "0 s".
    const QString tempo = secondi > 0 ? QStringLiteral("%1 s").arg(secondi) : QStringLiteral("nessuno");
    QString testo = QStringLiteral("%1\nRegole: %2. Tempo: %3.\n"
                                   "I numeri compaiono quando premi Inizia: da lì parte il tempo, e la prima "
                                   "partita del giorno iniziata è il risultato del giorno.")
                        .arg(data, regole == TRegole::sinistra ? QStringLiteral("da sinistra a destra")
                                                               : QStringLiteral("libere"),
                             tempo);
    if (giaIniziata)
        testo += QStringLiteral("\nLa partita del giorno è già iniziata: questa sarà allenamento.");
    return testo;
}

QString TestoEsitoGiorno(const TEsitoGiorno& esito)
{
    // Only exactly 1 takes the singular "punto"; 0 reads "0 punti".
    QString righe = esito.punti == 1 ? QStringLiteral("1 punto") : QStringLiteral("%1 punti").arg(esito.punti);
    if (esito.millisecondi)
        righe += QStringLiteral(" in %1").arg(QString::fromStdString(TestoDurata(*esito.millisecondi, SeparatoriDellaRegione())));
    // The answer line needs both a value and a non-empty text; either missing gives "Nessuna
    // risposta.".
    if (esito.valore && !esito.risposta.isEmpty())
        righe += QStringLiteral("\nLa tua risposta: %1 = %2").arg(ConSegni(esito.risposta)).arg(*esito.valore);
    else
        righe += QStringLiteral("\nNessuna risposta.");
    return righe;
}

QString TestoFila(const TGiornate& giornate)
{
    return QStringLiteral("Giorni di fila: %1 (il più lungo: %2)").arg(giornate.diFila).arg(giornate.diFilaMassimo);
}

std::vector<std::optional<std::int32_t>> PuntiDeiGiorni(const std::vector<TTurnoRegistrato>& risultati,
                                                        const QDate& oggi, int giorni)
{
    // A negative count of days gives an empty list. For 7 days up to the 10th, the first day is
    // the 4th, which is slot 0, and the 10th is slot 6.
    std::vector<std::optional<std::int32_t>> punti(static_cast<std::size_t>(std::max(giorni, 0)));
    const QDate primo = oggi.addDays(1 - giorni);
    for (const TTurnoRegistrato& partita : risultati) {
        // Rounds without a date, or outside the span, are skipped. Two rounds on one date leave
        // the later one in the list.
        if (!partita.giorno || *partita.giorno < primo || *partita.giorno > oggi)
            continue;
        punti[static_cast<std::size_t>(primo.daysTo(*partita.giorno))] = partita.punti;
    }
    return punti;
}
