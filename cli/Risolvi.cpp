#include "Risolvi.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Distinte.h"
#include "Espressione.h"
#include "FileAtomico.h"
#include "Gioco.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "LetturaGioco.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Opzioni.h"
#include "Orologio.h"
#include "Partita.h"
#include "Rapporto.h"
#include "RapportoStatistiche.h"
#include "Soluzioni.h"
#include "Statistiche.h"
#include "VistaTerminale.h"

#ifndef NUMERELLO_VERSIONE
#error "NUMERELLO_VERSIONE: the project's version, from CMake"
#endif

namespace {

// A wrong call: what is wrong, in one line, then where to read the usage.
int Sbaglio(std::ostream& errore, std::string_view cosa)
{
    errore << cosa << '\n' << RimandoAllUso() << '\n';
    return 2;
}

// Sets the game read from valori (the target and the six numbers, or the numbers alone
// for what asks no target); false after telling the first value refused.
bool ImpostaGioco(TPartita& partita, std::span<const std::string_view> valori, std::ostream& errore)
{
    const auto letto = LeggiGioco(valori);
    if (!letto.gioco) {
        Sbaglio(errore, "Valore non ammesso: " + std::string(letto.rifiutato));
        return false;
    }
    partita.ImpostaGioco(*letto.gioco);
    return true;
}

// The best answer under regole, with its report written to uscita. The game's rules
// go through the solve run itself, so that its report stays the window's.
TValMigliore Rapporto(TPartita& partita, TRegole regole, std::ostream& uscita, const TAmbiente& ambiente)
{
    if (regole == TRegole::sinistra) {
        TVistaTerminale vista(uscita);
        partita.CercaSoluzione(vista, ambiente.separatori);
        return partita.valmigliore();
    }
    auto ricerca = RicercaCronometrata(
        [&] { return MiglioreRisposta(partita.numeriestratti(), partita.obiettivo(), regole); }, partita.obiettivo(),
        ambiente.separatori, OrologioStabile());
    for (const auto& riga : ricerca.righe)
        uscita << riga << '\n';
    return std::move(ricerca.migliore);
}

void MostraMappa(const TPartita& partita, TRegole regole, std::ostream& uscita)
{
    const auto mappa = MappaObiettivi(partita.numeriestratti(), regole);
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
}

// The report, then, with passi, the working of the best answer, one step a line.
void MostraRapportoEPassi(TPartita& partita, TRegole regole, bool passi, std::ostream& uscita,
                          const TAmbiente& ambiente)
{
    const auto migliore = Rapporto(partita, regole, uscita, ambiente);
    if (!passi)
        return;
    for (const auto& passo : migliore.passi)
        uscita << TestoPasso(passo) << '\n';
}

void MostraTutte(TPartita& partita, TRegole regole, std::ostream& uscita, const TAmbiente& ambiente)
{
    std::ostringstream rapporto;  // the value is what counts here, not the report
    const auto migliore = Rapporto(partita, regole, rapporto, ambiente);
    const auto soluzioni = TutteLeSoluzioni(partita.numeriestratti(), migliore.risultato, regole);
    std::string testo;
    for (const auto& soluzione : soluzioni)
        testo += soluzione + '\n';
    // Left to right, one solution has as many texts as orders of its terms and factors;
    // the trainer counts solutions.
    uscita << testo << "espressioni elencate: " << soluzioni.size() << "; soluzioni distinte: "
           << QuanteSoluzioniDistinte(partita.numeriestratti(), migliore.risultato, regole) << '\n';
}

// A player's answer: 1 when it is refused, with the reason on errore.
int Verifica(TPartita& partita, std::string_view risposta, TRegole regole, std::ostream& uscita,
             std::ostream& errore, const TAmbiente& ambiente)
{
    const auto lettura = LeggiEspressione(risposta, partita.numeriestratti(), regole);
    if (!lettura.valida) {
        errore << "Risposta non valida: " << lettura.problema << '\n';
        return 1;
    }
    std::ostringstream rapporto;
    const auto migliore = Rapporto(partita, regole, rapporto, ambiente);
    const auto giudizio = Giudica(partita.obiettivo(), lettura.valore, migliore);
    const auto distanza = giudizio.distanza.value_or(0);  // a valid answer has one
    uscita << "valore: " << lettura.valore << '\n'
           << "distanza: " << distanza << '\n'
           << "punti: " << giudizio.punti << '\n'
           << "migliore: " << migliore.operazione << '\n'
           << "distanza della migliore: " << giudizio.distanzaMigliore << '\n';
    if (giudizio.comeMigliore)
        uscita << "la risposta è vicina quanto la migliore\n";
    else
        uscita << "la migliore è più vicina di " << distanza - giudizio.distanzaMigliore << '\n';
    return 0;
}

// A game the command chose itself, shown before its report.
void MostraGiocoScelto(const TPartita& partita, std::ostream& uscita)
{
    uscita << "obiettivo: " << partita.obiettivo() << '\n' << "numeri:";
    for (const auto numero : partita.numeriestratti())
        uscita << ' ' << numero;
    uscita << '\n';
}

// The report of one game given as its seven values, or of a drawn one, shown first.
int MostraRapporto(TPartita& partita, std::span<const std::string_view> valori, TRegole regole,
                   std::ostream& uscita, std::ostream& errore, const TAmbiente& ambiente)
{
    if (valori.empty()) {
        partita.EstraiNumeri();
        MostraGiocoScelto(partita, uscita);
    } else if (!ImpostaGioco(partita, valori, errore)) {
        return 2;
    }
    Rapporto(partita, regole, uscita, ambiente);
    return 0;
}

// The report of a game the command made: drawn with a chosen count of large cards, or
// the game of a day; with passi, the working after it.
void MostraGiocoFatto(TPartita& partita, const TGioco& gioco, TRegole regole, bool passi, std::ostream& uscita,
                      const TAmbiente& ambiente)
{
    partita.ImpostaGioco(gioco);
    MostraGiocoScelto(partita, uscita);
    MostraRapportoEPassi(partita, regole, passi, uscita, ambiente);
}

int MostraConGrandi(TPartita& partita, std::string_view grandi, TRegole regole, bool passi, std::ostream& uscita,
                    std::ostream& errore, const TAmbiente& ambiente)
{
    const auto quanti = LeggiGrandi(grandi);
    if (!quanti)
        return Sbaglio(errore, "I numeri grandi sono da 0 a " + std::to_string(grandiMassimi) + ", non \""
                                   + InUnaRiga(grandi) + "\"");
    const auto casuale = ambiente.casuale ? ambiente.casuale : CasualeDaOrologio();
    MostraGiocoFatto(partita, EstraiConGrandi(casuale, *quanti), regole, passi, uscita, ambiente);
    return 0;
}

int MostraGiorno(TPartita& partita, std::span<const std::string_view> valori, TRegole regole, bool passi,
                 std::ostream& uscita, std::ostream& errore, const TAmbiente& ambiente)
{
    const auto data = valori.empty() ? std::optional(ambiente.oggi) : LeggiData(valori[0]);
    if (!data || !data->ok())
        return Sbaglio(errore, "Data non valida: \"" + InUnaRiga(valori.empty() ? std::string_view() : valori[0])
                                   + "\" (si scrive AAAA-MM-GG, come 2026-12-24)");
    MostraGiocoFatto(partita, GiocoDelGiorno(*data), regole, passi, uscita, ambiente);
    return 0;
}

int MostraStatistiche(const TRichiesta& richiesta, std::ostream& uscita, std::ostream& errore,
                      const TAmbiente& ambiente)
{
    // Every file is opened before the long work, so that a wrong path is told at once.
    std::optional<TFileAtomico> fileCsv;
    std::optional<TFileAtomico> fileGrafico;
    if (const auto& csv = richiesta[TOpzioneTerminale::csv])
        fileCsv.emplace(std::string(*csv));
    if (const auto& grafico = richiesta[TOpzioneTerminale::grafico])
        fileGrafico.emplace(std::string(*grafico));
    for (const auto* file : {&fileCsv, &fileGrafico}) {
        if (*file && !(*file)->Errore().empty()) {
            errore << (*file)->Errore() << '\n';
            return 2;
        }
    }
    // One file would hold only what was written last.
    if (fileCsv && fileGrafico && fileCsv->StessoFile(*fileGrafico)) {
        errore << "Lo stesso file è dato a " << NomeOpzione(TOpzioneTerminale::csv) << " (\"" << fileCsv->Percorso() << "\") e a "
               << NomeOpzione(TOpzioneTerminale::grafico) << " (\"" << fileGrafico->Percorso() << "\")\n";
        return 2;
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
    const auto statistiche = CalcolaStatistiche(richiesta.regole, avanzamento);
    if (ambiente.avanzamento)
        errore << '\r' << std::string(50, ' ') << '\r' << std::flush;

    uscita << TestoStatistiche(statistiche, ambiente.separatori, richiesta.regole);
    // The table whole before any file, which may be this same output.
    uscita.flush();
    std::string csv;
    std::string png;
    std::vector<std::pair<TFileAtomico*, std::string_view>> daScrivere;
    if (fileCsv) {
        csv = CsvStatistiche(statistiche);
        daScrivere.emplace_back(&*fileCsv, csv);
    }
    if (fileGrafico) {
        png = ambiente.grafico ? ambiente.grafico(statistiche, richiesta.regole) : std::string();
        if (png.empty()) {
            errore << "Impossibile disegnare il grafico \"" << fileGrafico->Percorso() << "\"\n";
            return 2;
        }
        daScrivere.emplace_back(&*fileGrafico, png);
    }
    // Both files or neither: a half-done pair would pass for a whole one.
    if (const auto* fallito = TFileAtomico::ConfermaInsieme(daScrivere)) {
        errore << fallito->Errore() << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int Risolvi(TPartita& partita, std::span<const std::string_view> argomenti, std::ostream& uscita,
            std::ostream& errore, const TAmbiente& ambiente)
{
    TRichiesta richiesta;
    if (const auto sbaglio = LeggiArgomenti(argomenti, richiesta); !sbaglio.empty())
        return Sbaglio(errore, sbaglio);
    const auto valori = std::span<const std::string_view>(richiesta.valori);
    const auto regole = richiesta.regole;
    const bool passi = richiesta[TOpzioneTerminale::passi].has_value();
    if (!richiesta.modo)
        return MostraRapporto(partita, valori, regole, uscita, errore, ambiente);
    switch (*richiesta.modo) {
    case TOpzioneTerminale::aiuto:
        uscita << Uso();
        return 0;
    case TOpzioneTerminale::versione:
        uscita << "numerello-risolvi " << NUMERELLO_VERSIONE << '\n';
        return 0;
    case TOpzioneTerminale::statistiche:
        return MostraStatistiche(richiesta, uscita, errore, ambiente);
    case TOpzioneTerminale::grandi:
        return MostraConGrandi(partita, *richiesta[TOpzioneTerminale::grandi], regole, passi, uscita, errore, ambiente);
    case TOpzioneTerminale::giorno:
        return MostraGiorno(partita, valori, regole, passi, uscita, errore, ambiente);
    case TOpzioneTerminale::mappa:
        if (!ImpostaGioco(partita, valori, errore))
            return 2;
        MostraMappa(partita, regole, uscita);
        return 0;
    case TOpzioneTerminale::passi:
    case TOpzioneTerminale::tutte:
    case TOpzioneTerminale::verifica:
        if (!ImpostaGioco(partita, valori, errore))
            return 2;
        if (richiesta.modo == TOpzioneTerminale::verifica)
            return Verifica(partita, *richiesta[TOpzioneTerminale::verifica], regole, uscita, errore, ambiente);
        if (richiesta.modo == TOpzioneTerminale::passi)
            MostraRapportoEPassi(partita, regole, true, uscita, ambiente);
        else
            MostraTutte(partita, regole, uscita, ambiente);
        return 0;
    case TOpzioneTerminale::regole:
    case TOpzioneTerminale::csv:
    case TOpzioneTerminale::grafico:
        break;  // options of a mode, never one
    }
    return 2;
}
