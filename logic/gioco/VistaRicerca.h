#pragma once

#include <cstdint>
#include <string>

// What the solve run needs of the window that shows it.
class TVistaRicerca {
public:
    virtual ~TVistaRicerca() = default;

    virtual void Aggiorna() = 0;                        // show the game state
    virtual void PulisciRapporto() = 0;                 // remove every report line
    virtual void AggiungiRigaRapporto(const std::string& riga) = 0;
    virtual void ImpostaMassimoProgresso(std::int32_t massimo) = 0;  // the minimum stays 0
    virtual void ImpostaPosizioneProgresso(std::int32_t posizione) = 0;
    virtual void ElaboraEventi() = 0;                   // handle waiting events, then return
};
