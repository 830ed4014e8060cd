#pragma once

#include <iosfwd>

#include "VistaRicerca.h"

// The solve run shown in a terminal: the report lines, one per line; nothing else.
class TVistaTerminale : public TVistaRicerca {
public:
    explicit TVistaTerminale(std::ostream& uscita) : uscita_(uscita) {}

    void Aggiorna() override {}
    void PulisciRapporto() override {}
    void AggiungiRigaRapporto(const std::string& riga) override;
    void ImpostaMassimoProgresso(std::int32_t) override {}
    void ImpostaPosizioneProgresso(std::int32_t) override {}
    void ElaboraEventi() override {}

private:
    std::ostream& uscita_;
};
