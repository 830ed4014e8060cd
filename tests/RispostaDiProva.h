#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "RisultatoSfida.h"

// A player's answer as a match judged it, with the fields the record and the results
// keep: for tests that store or show a match without playing it.
inline TRispostaSfida RispostaDiProva(std::string nome, std::string risposta, std::optional<std::int64_t> valore,
                                      std::optional<std::int64_t> distanza, std::int32_t punti,
                                      std::int64_t millisecondi, bool consegnata)
{
    TRispostaSfida giudicata{std::move(nome), {}};
    giudicata.risultato.risposta = std::move(risposta);
    giudicata.risultato.valore = valore;
    giudicata.risultato.giudizio.distanza = distanza;
    giudicata.risultato.giudizio.punti = punti;
    giudicata.risultato.millisecondi = millisecondi;
    giudicata.risultato.fine = consegnata ? TFine::consegnata : TFine::scaduta;
    return giudicata;
}
