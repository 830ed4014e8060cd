#pragma once

#include <cstdint>
#include <optional>

#include <QObject>
#include <QString>

#include "Regole.h"

class QVariant;

// The choices the program remembers between runs, in the user's settings: each one's
// key, default and the values it may take are declared once, in Impostazioni.cpp. A
// stored value outside them (a file edited by hand, a clock no longer offered) reads as
// the default. A write that does not reach the settings file is said once, in avviso();
// the choice still holds until the program closes. Qt Core only: no widget.
class TImpostazioni : public QObject {
    Q_OBJECT

public:
    explicit TImpostazioni(QObject* genitore = nullptr);

    TRegole regole() const;
    // One of tempiOfferti; 0: no clock.
    std::int32_t secondi() const;
    // 0 … grandiMassimi, or none for the game's own draw.
    std::optional<std::int32_t> grandi() const;
    // The best answer revealed step by step.
    bool passi() const;
    // The tick of the clock's last seconds.
    bool ticchettio() const;
    // A tile that reaches the target hands in at once.
    bool consegnaSubito() const;
    // A dealt round's target is one the rules reach exactly; on unless the player chose otherwise.
    bool soloRaggiungibili() const;
    // The trainer's status line has offered its help (F1) once already: at the first start only.
    bool aiutoOfferto() const;
    // The board's sounds (a tile on the target, the last seconds, the time up); on by default.
    bool suoni() const;
    // A new tile arrives with a short movement; on by default, and off where the desktop
    // asks for reduced motion whatever this says.
    bool animazioni() const;

    // Each keeps its choice, or says once that it could not.
    void ScegliRegole(TRegole regole);
    void ScegliSecondi(std::int32_t secondi);
    void ScegliGrandi(std::optional<std::int32_t> grandi);
    void ScegliPassi(bool passi);
    void ScegliTicchettio(bool ticchettio);
    void ScegliConsegnaSubito(bool subito);
    void ScegliSoloRaggiungibili(bool solo);
    void ScegliSuoni(bool suoni);
    void ScegliAnimazioni(bool animazioni);
    // False when the settings cannot remember it: the help would be offered at every start.
    bool SegnaAiutoOfferto();

    // Why choices are not kept, from the first write that failed; empty while they are.
    const QString& avviso() const { return avviso_; }

signals:
    // A choice could not be kept, for the first time: avviso says it.
    void nonSalvate();

private:
    void Scrivi(const char* chiave, const QVariant& valore);

    QString avviso_;
};
