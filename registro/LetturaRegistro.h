#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "DatiRegistro.h"
#include "Regole.h"

// Reads what the record says of the rounds played, through a connection already open
// on this thread and checked as this program's record. A read that fails gives none,
// and Problema tells why.
class TLetturaRegistro {
public:
    explicit TLetturaRegistro(QString connessione);

    std::optional<TRiepilogo> Riepilogo(TRegole regole, QDate oggi);
    // Points of the last quanti rounds, of regole or of any rules, oldest first.
    std::optional<std::vector<std::int32_t>> Ultimi(std::int32_t quanti, std::optional<TRegole> regole);
    // The dates whose result is stored, under any rules.
    std::optional<std::vector<QDate>> Giorni();
    // The rounds that are their date's result, under any rules, the oldest date first.
    std::optional<std::vector<TTurnoRegistrato>> Risultati();
    // Whether a round of giorno's game of the day was started already: claimed, or stored
    // as its result.
    std::optional<bool> Iniziato(const QDate& giorno);
    // Whether partita, a stored round of a game of the day, is its date's result.
    std::optional<bool> DelGiorno(const TTurnoRegistrato& partita);
    // Everything the results view shows, in one read; on failure only its problema.
    TQuadro Quadro(std::int32_t quanti, QDate oggi);

    // Why the last read that failed did; nessuno while none has.
    TProblema Problema() const;

private:
    QString connessione_;
    TProblema problema_ = TProblema::nessuno;
};
