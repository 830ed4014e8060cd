#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

class QSoundEffect;

// The clock's tick in the last seconds of a round: one for each second that shows, when
// the player wants it. A sound that cannot play (no audio device, no sound server) is
// silent: the tick is a help, never a reason for an error.
class TTicchettio : public QObject {
    Q_OBJECT

public:
    explicit TTicchettio(QObject* genitore);

    // Off by default; the sound is loaded the first time it is turned on.
    void Accendi(bool acceso);
    bool acceso() const { return acceso_; }

    // The second the clock shows (>= 1) while it urges, none otherwise: a second not
    // the last one followed ticks once.
    void Segui(std::optional<std::int64_t> secondo);

signals:
    // One for each tick asked of the sound, played or not.
    void ticchettato(std::int64_t secondo);

private:
    bool acceso_ = false;
    std::optional<std::int64_t> seguito_;
    QSoundEffect* suono_ = nullptr;  // a child, once loaded
};
