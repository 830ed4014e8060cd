#pragma once

#include <cstddef>

class QString;
class QWidget;

// Asks over finestra whether to give up the round on ("Abbandonare la partita in
// corso?"); true when the player agrees. Keys and Esc answer "no", the safe answer.
bool ChiediAbbandono(QWidget& finestra);

// Whether to leave although quante rounds could be kept nowhere ("2 partite non
// salvate: uscire comunque?"); true at once when none is at stake. Esc answers "no".
bool UscireSenzaSalvare(QWidget& finestra, std::size_t quante);

// Whether to end the match on for a room: its players lose the connection. Esc answers "no".
bool ChiediChiusuraSfida(QWidget& finestra);

// Whether to remove the player nome from the match; the name is shown as plain text.
bool ChiediRimozione(QWidget& finestra, const QString& nome);
