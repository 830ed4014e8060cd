// The answer reader and the two edits against the model of the answer rules.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Modello.h"
#include "Partita.h"
#include "LetturaNumero.h"
#include "VistaMuta.h"

namespace {

[[noreturn]] void Divergenza(std::string_view testo, const char* cosa)
{
    std::fprintf(stderr, "%s per \"%.*s\" (%zu caratteri)\n", cosa,
                 static_cast<int>(std::min<std::size_t>(testo.size(), 200)), testo.data(), testo.size());
    std::abort();
}

// A solved game, so that an edit has a state, a target, numbers and a best result
// to leave alone or to change.
const TPartita& Risolta()
{
    static const TPartita partita = [] {
        TPartita p([](std::int32_t) { return 0; });
        p.ImpostaObiettivo("813");
        const char* numeri[] = {"75", "2", "6", "3", "8", "100"};
        for (std::int32_t i = 1; i <= 6; ++i)
            p.ImpostaNumero(i, numeri[i - 1]);
        TVistaMuta vista;
        p.CercaSoluzione(vista, {});
        return p;
    }();
    return partita;
}

// The game holds exactly the target, numbers and state given, and the best result
// it had before the edit.
bool StatoAtteso(const TPartita& partita, std::int32_t obiettivo, const std::array<std::int32_t, 6>& numeri,
                 TStato stato)
{
    const TValMigliore& a = partita.valmigliore();
    const TValMigliore& b = Risolta().valmigliore();
    return partita.obiettivo() == obiettivo && partita.numeriestratti() == numeri && partita.stato() == stato
           && a.risultato == b.risultato && a.operazione == b.operazione
           && a.quantinumeriusati == b.quantinumeriusati;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    if (testo.size() > lunghezzaModello)
        return -1;  // beyond what the model reads; keep it out of the corpus
    const auto atteso = ModelloLettura(testo);
    if (LeggiNumero(testo) != atteso)
        Divergenza(testo, "LeggiNumero diverge dal modello");

    // One game for each edit tried: the target, then positions 0 to 7. A game is
    // copied afresh only after an accepted edit, since copying costs more than the rest.
    const TPartita& prima = Risolta();
    static std::vector<TPartita> banchi(9, prima);
    {
        TPartita& partita = banchi[0];
        const bool ammessa = ModelloObiettivo(atteso);
        if (partita.ImpostaObiettivo(testo) != ammessa)
            Divergenza(testo, "ImpostaObiettivo accetta o rifiuta a torto");
        if (!StatoAtteso(partita, ammessa ? atteso : prima.obiettivo(), prima.numeriestratti(),
                         ammessa ? TStato::estratto : prima.stato()))
            Divergenza(testo, "ImpostaObiettivo cambia ciò che non deve");
        if (ammessa)
            partita = prima;
    }
    for (std::int32_t p = 0; p <= 7; ++p) {
        TPartita& partita = banchi[static_cast<std::size_t>(p) + 1];
        const bool ammessa = p >= 1 && p <= 6 && ModelloNumero(atteso);
        if (partita.ImpostaNumero(p, testo) != ammessa)
            Divergenza(testo, "ImpostaNumero accetta o rifiuta a torto");
        auto numeri = prima.numeriestratti();
        if (ammessa)
            numeri[static_cast<std::size_t>(p - 1)] = atteso;
        if (!StatoAtteso(partita, prima.obiettivo(), numeri, ammessa ? TStato::estratto : prima.stato()))
            Divergenza(testo, "ImpostaNumero cambia ciò che non deve");
        if (ammessa)
            partita = prima;
    }
    return 0;
}
