#pragma once

class QWidget;

// Asks over finestra whether to give up the round on ("Abbandonare la partita in
// corso?"); true when the player agrees. Keys and Esc answer "no", the safe answer.
bool ChiediAbbandono(QWidget& finestra);
