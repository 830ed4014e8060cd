#pragma once

#include <array>

#include <QObject>

class QSoundEffect;

// The board's sounds, made for this program (suoni/suoni.py): a tile on the target, the
// last ten seconds beginning, the time up. They play while the player wants them (on by
// default); a sound that cannot play (no audio device, no sound server) is silent, never
// an error. Each is asked for once per event, whether it plays or not.
class TSuoni : public QObject {
    Q_OBJECT

public:
    enum class TSuono { bersaglio, ultimiSecondi, scaduto };

    explicit TSuoni(QObject* genitore);

    // The sounds are loaded the first time they are turned on, where there is an audio output.
    void Accendi(bool acceso);
    bool acceso() const { return acceso_; }
    void Suona(TSuono suono);

signals:
    // One for each sound played, or skipped because it was not ready yet.
    void suonato(TSuoni::TSuono suono);

private:
    bool acceso_ = false;
    std::array<QSoundEffect*, 3> effetti_{};  // children, once loaded
};
