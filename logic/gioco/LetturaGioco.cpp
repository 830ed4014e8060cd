/*
 * Reads a game, a count of large cards and sign-led numbers from command-line texts.
 */
#include "LetturaGioco.h"

#include "LetturaNumero.h"

TGiocoLetto LeggiGioco(std::span<const std::string_view> valori)
{
    const bool conObiettivo = valori.size() == 7;
    if (!conObiettivo && valori.size() != 6)
        return {};
    TGioco gioco;
    if (conObiettivo) {
        gioco.obiettivo = LeggiNumero(valori[0]);
        if (!ObiettivoAmmesso(gioco.obiettivo))
            return {std::nullopt, valori[0]};
        // Dropping the target lets the loop read the six numbers from index 0 in both forms.
        valori = valori.subspan(1);
    }
    for (std::size_t i = 0; i < gioco.numeri.size(); ++i) {
        gioco.numeri[i] = LeggiNumero(valori[i]);
        if (!NumeroAmmesso(gioco.numeri[i]))
            return {std::nullopt, valori[i]};
    }
    return {gioco, {}};
}

std::optional<std::int32_t> LeggiGrandi(std::string_view testo)
{
    // '0' + grandiMassimi is '4', and only one character is allowed, so "04" is refused.
    if (testo.size() != 1 || testo[0] < '0' || testo[0] > '0' + grandiMassimi)
        return std::nullopt;
    return testo[0] - '0';
}

bool NumeroConSegno(std::string_view argomento)
{
    if (argomento.size() < 2 || argomento[0] != '-')
        return false;
    const char dopo = argomento[1];
    // Only the character after '-' is checked; the rest is left to the number reader.
    return (dopo >= '0' && dopo <= '9') || dopo == '$' || dopo == 'x' || dopo == 'X';
}
