#include "Risolvi.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "Espressione.h"
#include "FileAtomico.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Partita.h"
#include "Passi.h"
#include "RapportoStatistiche.h"
#include "Soluzioni.h"
#include "Statistiche.h"
#include "VistaTerminale.h"

#ifndef NUMERELLO_VERSIONE
#error "NUMERELLO_VERSIONE: the project's version, from CMake"
#endif

namespace {

constexpr std::string_view uso =
    "Uso: numerello-risolvi [OBIETTIVO N1 N2 N3 N4 N5 N6]\n"
    "  o: numerello-risolvi --passi OBIETTIVO N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --tutte OBIETTIVO N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --mappa N1 N2 N3 N4 N5 N6\n"
    "  o: numerello-risolvi --statistiche [--csv FILE] [--grafico FILE.png]\n"
    "  o: numerello-risolvi --verifica RISPOSTA OBIETTIVO N1 N2 N3 N4 N5 N6\n"
    "Cerca l'espressione che più si avvicina all'obiettivo (tra 100 e 999) combinando\n"
    "i sei numeri (1..10,25,50,75,100) con le quattro operazioni: da sinistra a\n"
    "destra, come nel gioco, o con --regole libere in qualunque ordine e con le\n"
    "parentesi dove servono. Ogni forma accetta --regole; le opzioni possono stare\n"
    "in qualunque posizione.\n"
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
    "  --verifica RISPOSTA  la risposta di un giocatore, come \"(100 + 2) x 8 - 3\":\n"
    "                       il suo valore, la distanza dall'obiettivo, i punti,\n"
    "                       poi la risposta migliore con le stesse regole\n"
    "  --regole REGOLE  sinistra (predefinite): le regole del gioco, due o più numeri\n"
    "                   da sinistra a destra; libere: le regole consuete, anche un\n"
    "                   numero solo, le parentesi ovunque, ogni passaggio un intero\n"
    "                   positivo\n"
    "  -h, --help       mostra questo aiuto ed esce\n"
    "  --version        mostra la versione ed esce\n";

enum class TVoce { passi, tutte, mappa, statistiche, verifica, aiuto, versione, regole, csv, grafico };
constexpr std::size_t quanteVoci = 10;

struct TOpzione {
    TVoce voce;
    std::string_view nome;
    std::string_view breve;  // another name, or empty
    bool valore;             // takes the argument after it
};

constexpr std::array<TOpzione, quanteVoci> opzioni{{
    {TVoce::passi, "--passi", {}, false},
    {TVoce::tutte, "--tutte", {}, false},
    {TVoce::mappa, "--mappa", {}, false},
    {TVoce::statistiche, "--statistiche", {}, false},
    {TVoce::verifica, "--verifica", {}, true},
    {TVoce::aiuto, "--help", "-h", false},
    {TVoce::versione, "--version", {}, false},
    {TVoce::regole, "--regole", {}, true},
    {TVoce::csv, "--csv", {}, true},
    {TVoce::grafico, "--grafico", {}, true},
}};

// The table is indexed by TVoce.
static_assert([] {
    for (std::size_t i = 0; i < opzioni.size(); ++i) {
        if (static_cast<std::size_t>(opzioni[i].voce) != i)
            return false;
    }
    return true;
}());

// The options that choose what the command does; the first seven of the table.
constexpr std::size_t quantiModi = 7;

const TOpzione* Opzione(std::string_view argomento)
{
    for (const auto& opzione : opzioni) {
        if (argomento == opzione.nome || (!opzione.breve.empty() && argomento == opzione.breve))
            return &opzione;
    }
    return nullptr;
}

// An argument is an option when it starts with "-" and is not a number: "-5" and
// "-x64" are values, so that the value reader refuses them with its own message.
bool ComeOpzione(std::string_view argomento)
{
    if (argomento.size() < 2 || argomento[0] != '-')
        return false;
    const char dopo = argomento[1];
    return !(dopo >= '0' && dopo <= '9') && dopo != '$' && dopo != 'x' && dopo != 'X';
}

// An argument as it can be shown within one line of a message: control characters
// written as escapes ("\n", "\x1b").
std::string InUnaRiga(std::string_view testo)
{
    constexpr std::string_view cifre = "0123456789abcdef";
    std::string riga;
    for (const char c : testo) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            riga += "\\n";
        else if (c == '\t')
            riga += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            riga += {'\\', 'x', cifre[byte >> 4], cifre[byte & 0xf]};
        else
            riga += c;
    }
    return riga;
}

// What a call asks for: at most one of each option, the values in their order.
struct TRichiesta {
    // By TVoce, each option given: its value, empty for an option that takes none.
    std::array<std::optional<std::string_view>, quanteVoci> date;
    std::vector<std::string_view> valori;
    std::optional<TVoce> modo;  // none: the report of one game
    TRegole regole = TRegole::sinistra;

    const std::optional<std::string_view>& operator[](TVoce voce) const
    {
        return date[static_cast<std::size_t>(voce)];
    }
};

std::string Nome(TVoce voce)
{
    return std::string(opzioni[static_cast<std::size_t>(voce)].nome);
}

// Reads the arguments into richiesta; empty, or the first thing wrong, in one line.
std::string LeggiArgomenti(std::span<const std::string_view> argomenti, TRichiesta& richiesta)
{
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const auto argomento = argomenti[i];
        if (!ComeOpzione(argomento)) {
            richiesta.valori.push_back(argomento);
            continue;
        }
        const auto* const opzione = Opzione(argomento);
        if (opzione == nullptr)
            return "Opzione sconosciuta: " + InUnaRiga(argomento);
        auto& data = richiesta.date[static_cast<std::size_t>(opzione->voce)];
        if (data)
            return "L'opzione " + std::string(argomento) + " è data due volte";
        data = std::string_view();
        if (opzione->valore) {
            if (i + 1 == argomenti.size() || Opzione(argomenti[i + 1]) != nullptr)
                return "Manca il valore di " + std::string(argomento);
            data = argomenti[++i];
        }
    }

    for (std::size_t i = 0; i < quantiModi; ++i) {
        if (!richiesta.date[i])
            continue;
        const auto voce = opzioni[i].voce;
        if (richiesta.modo)
            return "Le opzioni " + Nome(*richiesta.modo) + " e " + Nome(voce) + " non si usano insieme";
        richiesta.modo = voce;
    }
    if ((richiesta.modo == TVoce::aiuto || richiesta.modo == TVoce::versione) && argomenti.size() > 1)
        return "L'opzione " + Nome(*richiesta.modo) + " va data da sola";
    if (const auto& nome = richiesta[TVoce::regole]) {
        const auto regole = LeggiRegole(*nome);
        if (!regole)
            return "Regole sconosciute: \"" + InUnaRiga(*nome) + "\" (si scrivono sinistra o libere)";
        richiesta.regole = *regole;
    }
    for (const auto voce : {TVoce::csv, TVoce::grafico}) {
        if (richiesta[voce] && richiesta.modo != TVoce::statistiche)
            return "L'opzione " + Nome(voce) + " si usa solo con " + Nome(TVoce::statistiche);
    }

    const auto quanti = richiesta.valori.size();
    const auto dati = " (valori dati: " + std::to_string(quanti) + ")";
    if (!richiesta.modo) {
        if (quanti != 0 && quanti != 7)
            return "Servono l'obiettivo e i sei numeri, o nessun valore per sorteggiarli" + dati;
    } else if (richiesta.modo == TVoce::mappa) {
        if (quanti != 6)
            return Nome(TVoce::mappa) + " vuole i sei numeri" + dati;
    } else if (richiesta.modo == TVoce::aiuto || richiesta.modo == TVoce::versione) {
        // alone, as seen above
    } else if (richiesta.modo == TVoce::statistiche) {
        if (quanti != 0)
            return Nome(TVoce::statistiche) + " non vuole valori" + dati;
    } else if (quanti != 7) {
        return Nome(*richiesta.modo) + " vuole l'obiettivo e i sei numeri" + dati;
    }
    return {};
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

// The best answer under regole, with its report written to uscita. The game's rules
// go through the solve run itself, so that its report stays the window's.
TValMigliore Rapporto(TPartita& partita, TRegole regole, std::ostream& uscita, const TAmbiente& ambiente)
{
    if (regole == TRegole::sinistra) {
        TVistaTerminale vista(uscita);
        partita.CercaSoluzione(vista, ambiente.separatori);
        return partita.valmigliore();
    }
    const auto inizio = std::chrono::steady_clock::now();
    auto migliore = MiglioreRisposta(partita.numeriestratti(), partita.obiettivo(), regole);
    const auto millisecondi =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio).count();
    for (const auto& riga : RigheRapporto(migliore, partita.obiettivo(), millisecondi, ambiente.separatori))
        uscita << riga << '\n';
    return migliore;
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

void MostraPassi(TPartita& partita, TRegole regole, std::ostream& uscita, const TAmbiente& ambiente)
{
    const auto migliore = Rapporto(partita, regole, uscita, ambiente);
    for (const auto& passo : Passi(migliore.operazione, regole))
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
    uscita << testo << "espressioni distinte: " << soluzioni.size() << '\n';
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
    const std::int64_t obiettivo = partita.obiettivo();
    std::ostringstream rapporto;
    const auto migliore = Rapporto(partita, regole, rapporto, ambiente);
    const auto distanza = std::llabs(lettura.valore - obiettivo);
    const auto distanzaMigliore = std::llabs(migliore.risultato - obiettivo);
    uscita << "valore: " << lettura.valore << '\n'
           << "distanza: " << distanza << '\n'
           << "punti: " << Punti(partita.obiettivo(), lettura.valore) << '\n'
           << "migliore: " << migliore.operazione << '\n'
           << "distanza della migliore: " << distanzaMigliore << '\n';
    if (distanza <= distanzaMigliore)
        uscita << "la risposta è vicina quanto la migliore\n";
    else
        uscita << "la migliore è più vicina di " << distanza - distanzaMigliore << '\n';
    return 0;
}

// The report of one game given as its seven values, or of a drawn one, shown first.
int MostraRapporto(TPartita& partita, std::span<const std::string_view> valori, TRegole regole,
                   std::ostream& uscita, std::ostream& errore, const TAmbiente& ambiente)
{
    if (valori.empty()) {
        partita.EstraiNumeri();
        uscita << "obiettivo: " << partita.obiettivo() << '\n' << "numeri:";
        for (const auto numero : partita.numeriestratti())
            uscita << ' ' << numero;
        uscita << '\n';
    } else if (!ImpostaGioco(partita, valori[0], valori.subspan(1), errore)) {
        return 2;
    }
    Rapporto(partita, regole, uscita, ambiente);
    return 0;
}

int MostraStatistiche(const TRichiesta& richiesta, std::ostream& uscita, std::ostream& errore,
                      const TAmbiente& ambiente)
{
    // Every file is opened before the long work, so that a wrong path is told at once.
    std::optional<TFileAtomico> fileCsv;
    std::optional<TFileAtomico> fileGrafico;
    if (const auto& csv = richiesta[TVoce::csv])
        fileCsv.emplace(std::string(*csv));
    if (const auto& grafico = richiesta[TVoce::grafico])
        fileGrafico.emplace(std::string(*grafico));
    for (const auto* file : {&fileCsv, &fileGrafico}) {
        if (*file && !(*file)->Errore().empty()) {
            errore << (*file)->Errore() << '\n';
            return 2;
        }
    }
    // One file would hold only what was written last.
    if (fileCsv && fileGrafico && fileCsv->StessoFile(*fileGrafico)) {
        errore << "Lo stesso file è dato a " << Nome(TVoce::csv) << " (\"" << fileCsv->Percorso() << "\") e a "
               << Nome(TVoce::grafico) << " (\"" << fileGrafico->Percorso() << "\")\n";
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
    if (const auto sbaglio = LeggiArgomenti(argomenti, richiesta); !sbaglio.empty()) {
        errore << sbaglio << '\n' << uso;
        return 2;
    }
    const auto valori = std::span<const std::string_view>(richiesta.valori);
    const auto regole = richiesta.regole;
    if (!richiesta.modo)
        return MostraRapporto(partita, valori, regole, uscita, errore, ambiente);
    switch (*richiesta.modo) {
    case TVoce::aiuto:
        uscita << uso;
        return 0;
    case TVoce::versione:
        uscita << "numerello-risolvi " << NUMERELLO_VERSIONE << '\n';
        return 0;
    case TVoce::statistiche:
        return MostraStatistiche(richiesta, uscita, errore, ambiente);
    case TVoce::mappa:
        if (!ImpostaGioco(partita, std::nullopt, valori, errore))
            return 2;
        MostraMappa(partita, regole, uscita);
        return 0;
    case TVoce::passi:
    case TVoce::tutte:
    case TVoce::verifica:
        if (!ImpostaGioco(partita, valori[0], valori.subspan(1), errore))
            return 2;
        if (richiesta.modo == TVoce::verifica)
            return Verifica(partita, *richiesta[TVoce::verifica], regole, uscita, errore, ambiente);
        if (richiesta.modo == TVoce::passi)
            MostraPassi(partita, regole, uscita, ambiente);
        else
            MostraTutte(partita, regole, uscita, ambiente);
        return 0;
    case TVoce::regole:
    case TVoce::csv:
    case TVoce::grafico:
        break;  // options of a mode, never one
    }
    return 2;
}
