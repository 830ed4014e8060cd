#pragma once

#include <QString>

#include <cstddef>
#include <optional>

#include "ProtocolloSfida.h"
#include "Sequenza.h"

// One message from a player's page, checked for its shape only: what it means for the
// match is the match's to say.
struct TMessaggioSfida {
    TRichiesta richiesta = TRichiesta::annulla;
    QString codice;              // entra
    QString nome;                // entra
    QString gettone;             // rientra
    std::size_t prima = 0;       // passo: places 0 … 5
    TOperatore operatore = piu;  // passo
    std::size_t seconda = 0;     // passo
};

// The most bytes (UTF-8) one message may take.
inline constexpr qsizetype messaggioMassimo = 4096;

// A message read, or why it could not be (one Italian sentence, for the page and the log).
struct TLetturaMessaggio {
    std::optional<TMessaggioSfida> messaggio;
    QString motivo;
};

// One text frame's payload as received: a JSON object of a "tipo" the page may send
// (FormeRichieste) with exactly that tipo's fields, each once and of its type and range,
// within messaggioMassimo bytes.
TLetturaMessaggio LeggiMessaggio(const QString& testo);
