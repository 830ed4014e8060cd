#include "Risolvi.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

#include "FileAtomico.h"
#include "Mappa.h"
#include "Partita.h"
#include "Passi.h"
#include "RapportoStatistiche.h"
#include "Soluzioni.h"
#include "Statistiche.h"
#include "VistaTerminale.h"

namespace {

constexpr std::string_view uso =
    "Uso: numerello-risolvi [OBIETTIVO N1 N2 N3 N4 N5 N6]\n"
    "  o: numerello-risolvi --passi OBIETTIVO N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --tutte OBIETTIVO N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --mappa N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --statistiche [--csv FILE] [--grafico FILE.png]\n"
    "Cerca l'espressione che più si avvicina all'obiettivo (tra 100 e 999) combinando\n"
    "i sei numeri (1..10,25,50,75,100) con le quattro operazioni, da sinistra a destra.\n"
    "Senza argomenti sorteggia obiettivo e numeri.\n"
    "I valori si scrivono in decimale o in esadecimale ($, x, 0x): 0x3E7 vale 999.\n"
    "\n"
    "Opzioni:\n"
    "  --passi          dopo il rapporto, i passaggi del calcolo, uno per riga\n"
    "                   (\"102 x 8 = 816\")\n"
    "  --tutte          tutte le espressioni distinte che danno il risultato trovato,\n"
    "                   prima quelle con meno numeri, poi nell'ordine della ricerca\n"
    "  --mappa          la risposta della ricerca per ogni obiettivo da 100 a 999:\n"
    "                   obiettivo, operazione e numeri usati, separati da tabulazioni\n"
    "  --statistiche    ogni estrazione distinta contro ogni obiettivo: quante partite\n"
    "                   si risolvono esattamente, anche pesate per la probabilità\n"
    "                   del sorteggio\n"
    "  --csv FILE       con --statistiche: una riga per obiettivo nel file CSV FILE\n"
    "  --grafico FILE   con --statistiche: il grafico della quota pesata per\n"
    "                   obiettivo nel file PNG FILE\n"
    "  --help           mostra questo aiuto ed esce\n";

int ErroreUso(std::ostream& errore)
{
    errore << uso;
    return 2;
}

// Sets the target (when obiettivo is given) and the six numbers through the window's
// reader and rules; false after telling the first value refused.
bool ImpostaGioco(TPartita& partita, std::optional<std::string_view> obiettivo,
                  std::span<const std::string_view> numeri, std::ostream& errore)
{
    auto rifiuta = [&](std::string_view valore) {
        errore << "Valore non ammesso: " << valore << '\n';
        return false;
    };
    if (obiettivo && !partita.ImpostaObiettivo(*obiettivo))
        return rifiuta(*obiettivo);
    for (std::size_t i = 0; i < numeri.size(); ++i) {
        if (!partita.ImpostaNumero(static_cast<std::int32_t>(i + 1), numeri[i]))
            return rifiuta(numeri[i]);
    }
    return true;
}

void CercaEMostra(TPartita& partita, std::ostream& uscita, const TAmbiente& ambiente)
{
    TVistaTerminale vista(uscita);
    partita.CercaSoluzione(vista, ambiente.separatori);
}

int MostraMappa(TPartita& partita, std::span<const std::string_view> numeri, std::ostream& uscita, std::ostream& errore)
{
    if (numeri.size() != 6)
        return ErroreUso(errore);
    if (!ImpostaGioco(partita, std::nullopt, numeri, errore))
        return 2;
    const auto mappa = MappaObiettivi(partita.numeriestratti());
    std::string testo;
    std::int32_t esatti = 0;
    for (std::int32_t obiettivo = obiettivoMinimo; obiettivo <= obiettivoMassimo; ++obiettivo) {
        const auto& risposta = mappa[static_cast<std::size_t>(obiettivo - obiettivoMinimo)];
        esatti += risposta.risultato == obiettivo;
        testo += std::to_string(obiettivo) + '\t' + risposta.operazione + '\t'
                 + std::to_string(risposta.quantinumeriusati) + '\n';
    }
    uscita << testo << "obiettivi raggiunti esattamente: " << esatti << " su "
           << obiettivoMassimo - obiettivoMinimo + 1 << '\n';
    return 0;
}

int MostraPassi(TPartita& partita, std::ostream& uscita, const TAmbiente& ambiente)
{
    CercaEMostra(partita, uscita, ambiente);
    for (const auto& passo : Passi(partita.valmigliore().operazione))
        uscita << passo.prima << ' ' << passo.operatore << ' ' << passo.numero << " = " << passo.dopo << '\n';
    return 0;
}

int MostraTutte(TPartita& partita, std::ostream& uscita, const TAmbiente& ambiente)
{
    std::ostringstream rapporto;  // the value is what counts here, not the report
    CercaEMostra(partita, rapporto, ambiente);
    const auto soluzioni = TutteLeSoluzioni(partita.numeriestratti(), partita.valmigliore().risultato);
    std::string testo;
    for (const auto& soluzione : soluzioni)
        testo += soluzione + '\n';
    uscita << testo << "espressioni distinte: " << soluzioni.size() << '\n';
    return 0;
}

int MostraStatistiche(std::span<const std::string_view> opzioni, std::ostream& uscita, std::ostream& errore,
                      const TAmbiente& ambiente)
{
    std::optional<std::string> csv;
    std::optional<std::string> grafico;
    for (std::size_t i = 0; i < opzioni.size(); i += 2) {
        auto* const file = opzioni[i] == "--csv" ? &csv : opzioni[i] == "--grafico" ? &grafico : nullptr;
        if (file == nullptr || *file || i + 1 == opzioni.size())
            return ErroreUso(errore);
        *file = std::string(opzioni[i + 1]);
    }

    // Every file is made before the long work, so that a wrong path is told at once.
    std::optional<TFileAtomico> fileCsv;
    std::optional<TFileAtomico> fileGrafico;
    if (csv)
        fileCsv.emplace(*csv);
    if (grafico)
        fileGrafico.emplace(*grafico);
    for (const auto* file : {&fileCsv, &fileGrafico}) {
        if (*file && !(*file)->Errore().empty()) {
            errore << (*file)->Errore() << '\n';
            return 2;
        }
    }

    TAvanzamento avanzamento;
    const auto inizio = std::chrono::steady_clock::now();
    if (ambiente.avanzamento) {
        avanzamento = [&](std::int64_t fatte, std::int64_t totale) {
            const std::chrono::duration<double> trascorsi = std::chrono::steady_clock::now() - inizio;
            errore << "\rCalcolo: " << 100 * fatte / totale << " % fatto";
            // The first moments say little about the rest.
            if (fatte > 0 && trascorsi.count() >= 0.5)
                errore << ", mancano circa "
                       << std::lround(trascorsi.count() * static_cast<double>(totale - fatte) / static_cast<double>(fatte))
                       << " s";
            errore << "      " << std::flush;
        };
    }
    const auto statistiche = CalcolaStatistiche(TRegole::sinistra, avanzamento);
    if (ambiente.avanzamento)
        errore << '\r' << std::string(50, ' ') << '\r' << std::flush;

    uscita << TestoStatistiche(statistiche, ambiente.separatori);
    int esito = 0;
    auto scrivi = [&](TFileAtomico& file, const std::string& contenuto) {
        if (!file.Conferma(contenuto)) {
            errore << file.Errore() << '\n';
            esito = 2;
        }
    };
    if (fileCsv)
        scrivi(*fileCsv, CsvStatistiche(statistiche));
    if (fileGrafico) {
        const auto png = ambiente.grafico ? ambiente.grafico(statistiche) : std::string();
        if (png.empty()) {
            errore << "Impossibile disegnare il grafico \"" << *grafico << "\"\n";
            esito = 2;
        } else {
            scrivi(*fileGrafico, png);
        }
    }
    return esito;
}

} // namespace

int Risolvi(TPartita& partita, std::span<const std::string_view> argomenti, std::ostream& uscita,
            std::ostream& errore, const TAmbiente& ambiente)
{
    const auto opzione = argomenti.empty() ? std::string_view() : argomenti[0];
    const auto resto = argomenti.empty() ? argomenti : argomenti.subspan(1);
    if (opzione == "--help" && resto.empty()) {
        uscita << uso;
        return 0;
    }
    if (opzione == "--statistiche")
        return MostraStatistiche(resto, uscita, errore, ambiente);
    if (opzione == "--mappa")
        return MostraMappa(partita, resto, uscita, errore);
    if (opzione == "--passi" || opzione == "--tutte") {
        if (resto.size() != 7)
            return ErroreUso(errore);
        if (!ImpostaGioco(partita, resto[0], resto.subspan(1), errore))
            return 2;
        return opzione == "--passi" ? MostraPassi(partita, uscita, ambiente)
                                      : MostraTutte(partita, uscita, ambiente);
    }

    if (argomenti.empty()) {
        partita.EstraiNumeri();
        uscita << "obiettivo: " << partita.obiettivo() << '\n' << "numeri:";
        for (const auto numero : partita.numeriestratti())
            uscita << ' ' << numero;
        uscita << '\n';
    } else if (argomenti.size() != 7) {
        return ErroreUso(errore);
    } else if (!ImpostaGioco(partita, argomenti[0], argomenti.subspan(1), errore)) {
        return 2;
    }
    CercaEMostra(partita, uscita, ambiente);
    return 0;
}
