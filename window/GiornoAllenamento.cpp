/*
 * Chooses and fills the trainer's day-game card from two sources: the round on the board and the
 * record's saved results. Scegli picks one of three cards, in order of precedence: today's round
 * finished on this board, a result already recorded for today, or the ready card. Finito builds
 * the result card with the streak, the chart of recent days and, when the round offers one, the
 * line to share, which it keeps for condivisione(). Stato says whether the round counts as the
 * day's result, from the round's giornata and phase.
 */
#include "GiornoAllenamento.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <QStringList>

#include "CartaGiorno.h"
#include "DataCivile.h"
#include "Giornate.h"
#include "Registro.h"
#include "TestiGiorno.h"
#include "Turno.h"

namespace {

// Days in the result card's chart, today included.
constexpr int giorniGrafico = 14;

// Turns each recorded round's day into a civil date and lets Giornate count from today; giorno is
// dereferenced, so every recorded result must carry a day.
TGiornate GiornateDi(const std::vector<TTurnoRegistrato>& risultati, const QDate& oggi)
{
    std::vector<std::chrono::year_month_day> date;
    for (const auto& partita : risultati)
        date.push_back(DataCivile(*partita.giorno));
    return Giornate(date, DataCivile(oggi));
}

} // namespace

TGiornoAllenamento::TGiornoAllenamento(TRegistro& registro, const TTurno& turno, TCartaGiorno& carta)
    : registro_(registro), turno_(turno), carta_(carta)
{
}

TGiornoAllenamento::TScheda TGiornoAllenamento::Scegli(const QDate& oggi, const TScelte& scelte)
{
    // The board's own round comes first: it may not be in the record yet, and Finito adds it to
    // the counts itself.
    if (turno_.fase() == TFase::finita && turno_.giorno() == DataCivile(oggi)) {
        Finito();
        return TScheda::finita;
    }
    const std::vector<TTurnoRegistrato> risultati = registro_.Risultati();
    // Only the last recorded result is looked at, so today's result is found only when it comes
    // last.
    if (!risultati.empty() && risultati.back().giorno == oggi) {
        const TTurnoRegistrato& partita = risultati.back();
        carta_.Risultato(TitoloGiorno(oggi),
                         QStringLiteral("Il tuo risultato del giorno.\n%1\n%2")
                             .arg(TestoEsitoGiorno({partita.punti, partita.millisecondi, partita.risposta, partita.valore}),
                                  TestoFila(GiornateDi(risultati, oggi))),
                         PuntiDeiGiorni(risultati, oggi, giorniGrafico), false);
        return TScheda::registrata;
    }
    carta_.Pronta(TitoloGiorno(oggi), TestoPronta(oggi, scelte.regole, scelte.secondi,
                                                  registro_.GiornoIniziato(oggi).value_or(false)));
    return TScheda::pronta;
}

void TGiornoAllenamento::InCorso(const std::optional<QDate>& passato)
{
    if (const auto giorno = turno_.giorno())
        carta_.InCorso(QStringLiteral("%1: %2").arg(TitoloGiorno(DataQt(*giorno)), Stato()));
    else if (passato)
        carta_.InCorso(QStringLiteral("%1: allenamento, non cambia nessun risultato del giorno.").arg(TitoloGiorno(*passato)));
}

void TGiornoAllenamento::Finito()
{
    const auto giorno = turno_.giorno();
    // Practice, a round with no day, or one still running leaves the card and condivisione_ as
    // they were.
    if (!giorno || turno_.fase() != TFase::finita)
        return;
    const QDate data = DataQt(*giorno);
    const QDate oggi = QDate::currentDate();
    const TRisultatoTurno& risultato = turno_.risultato();
    std::vector<TTurnoRegistrato> risultati = registro_.Risultati();
    // The round just played counts from now, even while it waits for the record.
    if (turno_.giornata() == TGiornata::risultato
        && std::none_of(risultati.begin(), risultati.end(), [&](const auto& r) { return r.giorno == data; })) {
        TTurnoRegistrato questo;
        questo.giorno = data;
        questo.punti = risultato.giudizio.punti;
        risultati.push_back(questo);
    }
    // The streak and the chart run to the current date, which can differ from the round's own day
    // in data.
    const TGiornate giornate = GiornateDi(risultati, oggi);
    const auto riga = turno_.Condivisione(giornate.diFila);
    // A round with nothing to share clears any line kept from an earlier round.
    condivisione_ = riga ? QString::fromStdString(*riga) : QString();
    QStringList righe{Stato(),
                      TestoEsitoGiorno({risultato.giudizio.punti, risultato.millisecondi,
                                        QString::fromStdString(risultato.risposta), risultato.valore}),
                      TestoFila(giornate)};
    if (riga)
        righe << condivisione_;
    // The last argument makes the card offer sharing only when there is a line to share.
    carta_.Risultato(TitoloGiorno(data), righe.join(QLatin1Char('\n')), PuntiDeiGiorni(risultati, oggi, giorniGrafico),
                     riga.has_value());
}

QString TGiornoAllenamento::Stato() const
{
    // Told from the start: a second trainer learns the day's game is under way already.
    switch (turno_.giornata()) {
    case TGiornata::risultato:
        return QStringLiteral("È il tuo risultato del giorno.");
    case TGiornata::allenamento:
        return turno_.fase() == TFase::finita
                   ? QStringLiteral("Allenamento: il risultato del giorno è la prima partita iniziata.")
                   : QStringLiteral("Allenamento: la partita del giorno è già iniziata "
                                    "(il risultato del giorno è la prima partita iniziata).");
    case TGiornata::inAttesa:
    case TGiornata::nessuna:
        break;
    }
    return turno_.fase() == TFase::finita
               ? QStringLiteral("Se è il risultato del giorno si saprà quando sarà registrata.")
               : QStringLiteral("Se è il risultato del giorno si saprà quando il registro risponderà.");
}
