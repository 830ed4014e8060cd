/*
 * Maps TRegole to its name and back; an unknown name reads as nullopt.
 */
#include "Regole.h"

std::string_view NomeRegole(TRegole regole)
{
    return regole == TRegole::libere ? "libere" : "sinistra";
}

std::optional<TRegole> LeggiRegole(std::string_view nome)
{
    if (nome == "sinistra")
        return TRegole::sinistra;
    if (nome == "libere")
        return TRegole::libere;
    return std::nullopt;
}
