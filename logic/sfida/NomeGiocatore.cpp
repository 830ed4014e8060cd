#include "NomeGiocatore.h"

#include <cstdint>
#include <vector>

#include "CodicePunto.h"
#include "ImpostazioniSfida.h"

namespace {

bool NonAmmesso(std::int32_t codice)
{
    const bool controllo = codice < 0x20 || (codice >= 0x7F && codice <= 0x9F);
    const bool separatore = codice == 0x2028 || codice == 0x2029;
    const bool direzione = codice == 0x061C || codice == 0x200E || codice == 0x200F
                           || (codice >= 0x202A && codice <= 0x202E) || (codice >= 0x2066 && codice <= 0x2069);
    return controllo || separatore || direzione;
}

// The small letter of a capital, for the alphabets a room is likely to write in;
// anything else as it is.
std::int32_t Minuscola(std::int32_t codice)
{
    if ((codice >= 'A' && codice <= 'Z') || (codice >= 0xC0 && codice <= 0xDE && codice != 0xD7))
        return codice + 0x20;
    // Latin Extended-A pairs a capital with the small letter after it, in two runs
    // whose capitals sit at even and at odd code points; ı and İ pair with nothing.
    if ((codice >= 0x100 && codice <= 0x12F) || (codice >= 0x132 && codice <= 0x137)
        || (codice >= 0x14A && codice <= 0x177))
        return codice % 2 == 0 ? codice + 1 : codice;
    if ((codice >= 0x139 && codice <= 0x148) || (codice >= 0x179 && codice <= 0x17E))
        return codice % 2 == 1 ? codice + 1 : codice;
    if (codice == 0x178)
        return 0xFF;
    if ((codice >= 0x391 && codice <= 0x3A9 && codice != 0x3A2) || (codice >= 0x410 && codice <= 0x42F))
        return codice + 0x20;
    if (codice >= 0x400 && codice <= 0x40F)
        return codice + 0x50;
    return codice;
}

// The code points of testo with capitals made small; ill-formed bytes kept as −1 each.
std::vector<std::int32_t> Piegato(std::string_view testo)
{
    std::vector<std::int32_t> codici;
    while (!testo.empty()) {
        const auto [codice, lunghezza] = CodicePunto(testo);
        codici.push_back(Minuscola(codice));
        testo.remove_prefix(lunghezza);
    }
    return codici;
}

} // namespace

TNomeGiocatore LeggiNome(std::string_view testo)
{
    while (!testo.empty() && testo.front() == ' ')
        testo.remove_prefix(1);
    while (!testo.empty() && testo.back() == ' ')
        testo.remove_suffix(1);

    std::int32_t caratteri = 0;
    for (std::string_view resto = testo; !resto.empty(); ++caratteri) {
        const auto [codice, lunghezza] = CodicePunto(resto);
        if (codice < 0)
            return {{}, "Il nome contiene un carattere non valido."};
        if (NonAmmesso(codice))
            return {{}, "Il nome contiene un carattere di controllo, che non è ammesso."};
        resto.remove_prefix(lunghezza);
    }
    if (caratteri < nomeMinimo)
        return {{}, nomeMinimo == 1 ? std::string("Scrivi un nome.")
                                    : "Il nome è troppo corto: almeno " + std::to_string(nomeMinimo) + " caratteri."};
    if (caratteri > nomeMassimo)
        return {{}, "Il nome è troppo lungo: al massimo " + std::to_string(nomeMassimo) + " caratteri."};
    return {std::string(testo), {}};
}

bool StessoNome(std::string_view primo, std::string_view secondo)
{
    return Piegato(primo) == Piegato(secondo);
}
