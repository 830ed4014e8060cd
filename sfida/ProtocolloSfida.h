#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <span>
#include <utility>

// The match's messages, declared once: every kind each side sends with the fields it
// carries, and the name of every field. The reader checks against this table, every
// writer names its keys through it, and a test holds the protocol's document and the
// players' page to it.

// A key of a message, or of an object inside one.
enum class TCampo {
    tipo,
    // Sent by the page.
    codice, nome, gettone, prima, operatore, seconda,
    // Sent by the host.
    motivo, fase, turno, turni, regole, giocatori, obiettivo, secondi, rimasti, gioca, tessere, corrente, testo,
    passi, consegnata, numeri, migliore, verdetto, tabellone, classifica,
    // Inside the host's objects.
    valore, risposta, distanza, punti, millisecondi, posizione, tempo,
};

// What a player's page may ask of the host.
enum class TRichiesta { entra, rientra, passo, annulla, azzera, consegna };
// What the host tells a page.
enum class TNotizia { benvenuto, rifiuto, stato, chiuso };

// A kind of message: its "tipo" and the fields it carries besides. A page's message
// carries exactly these; the host's "stato" carries those of its phase.
template <typename TTipo>
struct TFormaMessaggio {
    TTipo tipo;
    const char* nome;
    std::initializer_list<TCampo> campi;
};

// An object inside the host's messages (a tile, a row of the scoreboard …): the field
// that holds it, or a list of it, and its own fields.
struct TFormaParte {
    TCampo campo;
    std::initializer_list<TCampo> campi;
};

std::span<const TFormaMessaggio<TRichiesta>> FormeRichieste();
std::span<const TFormaMessaggio<TNotizia>> FormeNotizie();
std::span<const TFormaParte> FormeParti();

// The key as it is on the wire.
QString Chiave(TCampo campo);
// The "tipo" as it is on the wire.
QString NomeTipo(TRichiesta tipo);
QString NomeTipo(TNotizia tipo);

// One of the host's messages with these fields, each one of its kind's: compact JSON.
QByteArray ScriviNotizia(TNotizia tipo, std::initializer_list<std::pair<TCampo, QJsonValue>> campi);
