#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "DatiRegistro.h"
#include "Giornate.h"
#include "Regole.h"

// What the trainer's card says of the game of the day, from plain values: the widget
// shows these words, the trainer gathers the values.

// How a date's result went, from the round just played or from the record.
struct TEsitoGiorno {
    std::int32_t punti = 0;
    std::optional<std::int64_t> millisecondi;
    QString risposta;                    // as handed in; empty for none
    std::optional<std::int64_t> valore;  // none for no answer
};

// "Partita del giorno n. 347, 13/12/2026" (no number before the first numbered day).
QString TitoloGiorno(const QDate& giorno);
// The ready card: the date in words, the rules and clock, when the round counts, and
// whether it will be practice because the date's round was started already.
QString TestoPronta(const QDate& giorno, TRegole regole, std::int32_t secondi, bool giaIniziata);
// "10 punti in 12,3 s" and the answer with its value, a line each.
QString TestoEsitoGiorno(const TEsitoGiorno& esito);
// "Giorni di fila: 3 (il più lungo: 5)".
QString TestoFila(const TGiornate& giornate);
// The points of each of the giorni dates up to oggi, the oldest first, from the rounds
// stored as their date's result; none for a date without one.
std::vector<std::optional<std::int32_t>> PuntiDeiGiorni(const std::vector<TTurnoRegistrato>& risultati,
                                                        const QDate& oggi, int giorni);
