#pragma once

#include <QByteArray>

#include <string>

#include "Separatori.h"
#include "Sfida.h"

// The state each player's page is sent ({"tipo":"stato",…}), made for every player of
// the room at once: what all of them see alike is written once, and only each
// player's own part (tiles, verdict) per player, so that a round's end reaches a
// hundred players quickly.
class TStatoSfida {
public:
    TStatoSfida(const TSfida& sfida, const TSeparatori& separatori);

    // The message for the player whose token it is, as compact JSON.
    QByteArray Per(const std::string& gettone) const;

private:
    const TSfida& sfida_;
    const TSeparatori& separatori_;
    QByteArray comune_;  // the shared part, without its closing brace
};
