#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "Scelte.h"

class TCartaGiorno;
class TRegistro;
class TTurno;

// The trainer's game of the day: which of its cards shows, and what it says, from the
// round on the board and the record. The trainer decides when; this decides what.
class TGiornoAllenamento {
public:
    // registro, turno and carta outlive this.
    TGiornoAllenamento(TRegistro& registro, const TTurno& turno, TCartaGiorno& carta);

    // What choosing the day's game shows.
    enum class TScheda {
        finita,      // today's round, over on this board: its result card
        registrata,  // today's result, from the record (another window, an earlier run)
        pronta,      // the ready card: nothing is started yet
    };
    TScheda Scegli(const QDate& oggi, const TScelte& scelte);
    // The line under a round on: a day's, or passato's game played as practice.
    void InCorso(const std::optional<QDate>& passato);
    // The result card of the day's round just over; nothing for another round.
    void Finito();
    // The day's round's line to share, once it is over; empty otherwise.
    const QString& condivisione() const { return condivisione_; }

private:
    // Whether the round is the day's result, said from its start.
    QString Stato() const;

    TRegistro& registro_;
    const TTurno& turno_;
    TCartaGiorno& carta_;
    QString condivisione_;
};
