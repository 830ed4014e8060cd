#pragma once

#include <cstddef>

#include <QString>

#include "DatiRegistro.h"

// What the record says to the player, in the player's words.

// The player's words for a problem; empty for nessuno.
QString TestoProblema(TProblema problema);
// The player's words for a file of rounds waiting set aside: "2 partite in attesa
// illeggibili messe da parte in «…»."
QString TestoDaParte(const TAtteseDaParte& daParte);
// "2 partite in attesa di essere registrate: il registro dei risultati è occupato da un
// altro programma.", as many as attese (> 0), with the problema that keeps them waiting.
QString TestoInAttesa(std::size_t attese, TProblema problema);
