#pragma once

#include "VistaRicerca.h"

// A window that shows nothing: the solve run alone.
class TVistaMuta : public TVistaRicerca {
public:
    void Aggiorna() override {}
    void PulisciRapporto() override {}
    void AggiungiRigaRapporto(const std::string&) override {}
    void ImpostaMassimoProgresso(std::int32_t) override {}
    void ImpostaPosizioneProgresso(std::int32_t) override {}
    void ElaboraEventi() override {}
};
