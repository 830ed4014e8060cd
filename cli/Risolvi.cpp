#include "Risolvi.h"

#include <ostream>

#include "Partita.h"
#include "VistaTerminale.h"

namespace {

constexpr std::string_view uso =
    "Uso: numerello-risolvi [OBIETTIVO N1 N2 N3 N4 N5 N6]\n"
    "Cerca l'espressione che più si avvicina all'obiettivo (tra 100 e 999) combinando\n"
    "i sei numeri (1..10,25,50,75,100) con le quattro operazioni, da sinistra a destra.\n"
    "Senza argomenti sorteggia obiettivo e numeri.\n"
    "I valori si scrivono in decimale o in esadecimale ($, x, 0x): 0x3E7 vale 999.\n";

} // namespace

int Risolvi(TPartita& partita, std::span<const std::string_view> argomenti,
            std::ostream& uscita, std::ostream& errore, const TSeparatori& separatori)
{
    if (argomenti.size() == 1 && argomenti[0] == "--help") {
        uscita << uso;
        return 0;
    }
    if (argomenti.empty()) {
        partita.EstraiNumeri();
        uscita << "obiettivo: " << partita.obiettivo() << '\n' << "numeri:";
        for (const auto numero : partita.numeriestratti())
            uscita << ' ' << numero;
        uscita << '\n';
    } else if (argomenti.size() != 7) {
        errore << uso;
        return 2;
    } else {
        for (std::size_t i = 0; i < argomenti.size(); ++i) {
            const bool ammesso = i == 0 ? partita.ImpostaObiettivo(argomenti[i])
                                        : partita.ImpostaNumero(static_cast<std::int32_t>(i), argomenti[i]);
            if (!ammesso) {
                errore << "Valore non ammesso: " << argomenti[i] << '\n';
                return 2;
            }
        }
    }
    TVistaTerminale vista(uscita);
    partita.CercaSoluzione(vista, separatori);
    return 0;
}
