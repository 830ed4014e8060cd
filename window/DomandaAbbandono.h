#pragma once

#include <cstddef>

class QWidget;

// Asks over finestra whether to give up the round on ("Abbandonare la partita in
// corso?"); true when the player agrees. Keys and Esc answer "no", the safe answer.
bool ChiediAbbandono(QWidget& finestra);

// Whether to leave although quante rounds could be kept nowhere ("2 partite non
// salvate: uscire comunque?"); true at once when none is at stake. Esc answers "no".
bool UscireSenzaSalvare(QWidget& finestra, std::size_t quante);
