#include "Risolvi.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Espressione.h"
#include "FileAtomico.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Orologio.h"
#include "Partita.h"
#include "Rapporto.h"
#include "RapportoStatistiche.h"
#include "Soluzioni.h"
#include "Gioco.h"
#include "Statistiche.h"
#include "VistaTerminale.h"

#ifndef NUMERELLO_VERSIONE
#error "NUMERELLO_VERSIONE: the project's version, from CMake"
#endif

namespace {

// The options, by what they do.
enum class TOpzioneTerminale {
    passi, tutte, mappa, statistiche, csv, grafico, verifica, grandi, giorno, regole, aiuto, versione
};

// The values a form of the command takes besides its options.
enum class TValori {
    giocoONessuno,  // the target and the six numbers, or none for a drawn game
    gioco,          // the target and the six numbers
    numeri,         // the six numbers
    nessuno,
    dataONessuna,   // a date, or none for today
    soloLOpzione,   // nothing else at all, options included
};

struct TRigaOpzione {
    TOpzioneTerminale opzione;
    std::string_view nome;
    std::string_view breve = {};      // another name, or empty
    std::string_view argomento = {};  // the value it takes, as the usage names it; empty: none
    // For an option that chooses what the command does: the values that form takes.
    std::optional<TValori> modo = std::nullopt;
    // For an option of one form only: that form.
    std::optional<TOpzioneTerminale> soloCon = std::nullopt;
    // The value as the synopsis names it, where it says more than argomento.
    std::string_view argomentoNellaSintesi = {};
    // The help's lines after the option's name, separated by '\n'.
    std::string_view aiuto = {};
};

// In the order of the help; the forms are also tried in this order when two are given.
constexpr std::array<TRigaOpzione, 12> opzioni{{
    {.opzione = TOpzioneTerminale::passi, .nome = "--passi", .modo = TValori::gioco,
     .aiuto = "dopo il rapporto, i passaggi del calcolo, uno per riga\n"
              "(\"102 x 8 = 816\")"},
    {.opzione = TOpzioneTerminale::tutte, .nome = "--tutte", .modo = TValori::gioco,
     .aiuto = "tutte le espressioni distinte che danno il risultato trovato,\n"
              "prima quelle con meno numeri, poi nell'ordine della ricerca"},
    {.opzione = TOpzioneTerminale::mappa, .nome = "--mappa", .modo = TValori::numeri,
     .aiuto = "la risposta della ricerca per ogni obiettivo da 100 a 999:\n"
              "obiettivo, operazione e numeri usati, separati da tabulazioni"},
    {.opzione = TOpzioneTerminale::statistiche, .nome = "--statistiche", .modo = TValori::nessuno,
     .aiuto = "ogni estrazione distinta contro ogni obiettivo: quante partite\n"
              "si risolvono esattamente, anche pesate per la probabilità\n"
              "del sorteggio"},
    {.opzione = TOpzioneTerminale::csv, .nome = "--csv", .argomento = "FILE",
     .soloCon = TOpzioneTerminale::statistiche,
     .aiuto = "con --statistiche: una riga per obiettivo nel file CSV FILE"},
    {.opzione = TOpzioneTerminale::grafico, .nome = "--grafico", .argomento = "FILE",
     .soloCon = TOpzioneTerminale::statistiche, .argomentoNellaSintesi = "FILE.png",
     .aiuto = "con --statistiche: il grafico della quota pesata per\n"
              "obiettivo nel file PNG FILE"},
    {.opzione = TOpzioneTerminale::verifica, .nome = "--verifica", .argomento = "RISPOSTA", .modo = TValori::gioco,
     .aiuto = "la risposta di un giocatore, come \"(100 + 2) x 8 - 3\":\n"
              "il suo valore, la distanza dall'obiettivo, i punti,\n"
              "poi la risposta migliore con le stesse regole"},
    {.opzione = TOpzioneTerminale::grandi, .nome = "--grandi", .argomento = "N", .modo = TValori::nessuno,
     .aiuto = "sorteggia una partita con N numeri grandi (da 0 a 4) tra\n"
              "25, 50, 75, 100 e gli altri tra i piccoli, poi il rapporto"},
    {.opzione = TOpzioneTerminale::giorno, .nome = "--giorno", .modo = TValori::dataONessuna,
     .aiuto = "la partita del giorno della data AAAA-MM-GG (oggi, senza\n"
              "data), la stessa per tutti, poi il rapporto"},
    {.opzione = TOpzioneTerminale::regole, .nome = "--regole", .argomento = "REGOLE",
     .aiuto = "sinistra (predefinite): le regole del gioco, due o più numeri\n"
              "da sinistra a destra; libere: le regole consuete, anche un\n"
              "numero solo, le parentesi ovunque, ogni passaggio un intero\n"
              "positivo"},
    {.opzione = TOpzioneTerminale::aiuto, .nome = "--help", .breve = "-h", .modo = TValori::soloLOpzione,
     .aiuto = "mostra questo aiuto ed esce"},
    {.opzione = TOpzioneTerminale::versione, .nome = "--version", .modo = TValori::soloLOpzione,
     .aiuto = "mostra la versione ed esce"},
}};

// Each option has one row.
static_assert([] {
    std::array<int, opzioni.size()> righe{};
    for (const auto& riga : opzioni)
        ++righe.at(static_cast<std::size_t>(riga.opzione));
    for (const auto quante : righe) {
        if (quante != 1)
            return false;
    }
    return true;
}());

// Without an option that chooses: the report of one game.
constexpr TValori valoriSenzaModo = TValori::giocoONessuno;

const TRigaOpzione& Riga(TOpzioneTerminale opzione)
{
    for (const auto& riga : opzioni) {
        if (riga.opzione == opzione)
            return riga;
    }
    std::abort();  // every option has a row, as checked above
}

std::string Nome(TOpzioneTerminale opzione)
{
    return std::string(Riga(opzione).nome);
}

// The values of a form as the synopsis writes them.
std::string_view SintesiValori(TValori valori)
{
    switch (valori) {
    case TValori::giocoONessuno:
        return "[OBIETTIVO N1 N2 N3 N4 N5 N6]";
    case TValori::gioco:
        return "OBIETTIVO N1 N2 N3 N4 N5 N6";
    case TValori::numeri:
        return "N1 N2 N3 N4 N5 N6";
    case TValori::dataONessuna:
        return "[AAAA-MM-GG]";
    case TValori::nessuno:
    case TValori::soloLOpzione:
        break;
    }
    return {};
}

// The usage: a line for each form that takes values, the rules of the values, then
// the options as the table describes them.
std::string Uso()
{
    constexpr std::string_view comando = "numerello-risolvi";
    std::string uso = "Uso: " + std::string(comando) + ' ' + std::string(SintesiValori(valoriSenzaModo)) + '\n';
    for (const auto& modo : opzioni) {
        if (!modo.modo || *modo.modo == TValori::soloLOpzione)
            continue;
        std::string forma = "  o: " + std::string(comando) + ' ' + std::string(modo.nome);
        if (!modo.argomento.empty())
            forma += ' ' + std::string(modo.argomento);
        for (const auto& sua : opzioni) {
            if (sua.soloCon == modo.opzione)
                forma += " [" + std::string(sua.nome) + ' '
                         + std::string(sua.argomentoNellaSintesi.empty() ? sua.argomento : sua.argomentoNellaSintesi)
                         + ']';
        }
        if (const auto valori = SintesiValori(*modo.modo); !valori.empty())
            forma += ' ' + std::string(valori);
        uso += forma + '\n';
    }
    uso += "Cerca l'espressione che più si avvicina all'obiettivo (tra 100 e 999) combinando\n"
           "i sei numeri (1..10,25,50,75,100) con le quattro operazioni: da sinistra a\n"
           "destra, come nel gioco, o con --regole libere in qualunque ordine e con le\n"
           "parentesi dove servono. Ogni forma accetta --regole; le opzioni possono stare\n"
           "in qualunque posizione.\n"
           "Senza argomenti sorteggia obiettivo e numeri.\n"
           "I valori si scrivono in decimale o in esadecimale ($, x, 0x): 0x3E7 vale 999.\n"
           "\n"
           "Opzioni:\n";
    // The descriptions start in one column, unless a long name pushes its own further.
    constexpr std::size_t rientro = 2;
    constexpr std::size_t colonna = rientro + 17;
    for (const auto& riga : opzioni) {
        std::string testa(rientro, ' ');
        if (!riga.breve.empty())
            testa += std::string(riga.breve) + ", ";
        testa += riga.nome;
        if (!riga.argomento.empty())
            testa += ' ' + std::string(riga.argomento);
        testa.resize(std::max(colonna, testa.size() + 2), ' ');
        std::string_view resto = riga.aiuto;
        for (bool prima = true; prima || !resto.empty(); prima = false) {
            const auto fine = std::min(resto.find('\n'), resto.size());
            uso += (prima ? testa : std::string(testa.size(), ' ')) + std::string(resto.substr(0, fine)) + '\n';
            resto.remove_prefix(std::min(fine + 1, resto.size()));
        }
    }
    return uso;
}

const TRigaOpzione* Opzione(std::string_view argomento)
{
    for (const auto& riga : opzioni) {
        if (argomento == riga.nome || (!riga.breve.empty() && argomento == riga.breve))
            return &riga;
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
    constexpr std::string_view esadecimali = "0123456789abcdef";
    std::string riga;
    for (const char c : testo) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            riga += "\\n";
        else if (c == '\t')
            riga += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            riga += {'\\', 'x', esadecimali[byte >> 4], esadecimali[byte & 0xf]};
        else
            riga += c;
    }
    return riga;
}

// What a call asks for: at most one of each option, the values in their order.
struct TRichiesta {
    // By option, each one given: its value, empty for an option that takes none.
    std::array<std::optional<std::string_view>, opzioni.size()> date;
    std::vector<std::string_view> valori;
    std::optional<TOpzioneTerminale> modo;  // none: the report of one game
    TRegole regole = TRegole::sinistra;

    std::optional<std::string_view>& operator[](TOpzioneTerminale opzione)
    {
        return date[static_cast<std::size_t>(opzione)];
    }
    const std::optional<std::string_view>& operator[](TOpzioneTerminale opzione) const
    {
        return date[static_cast<std::size_t>(opzione)];
    }
};

// Whether quanti values are what valori asks for; otherwise what is wrong, for the form
// named nome.
std::optional<std::string> ValoriSbagliati(TValori valori, std::size_t quanti, const std::string& nome)
{
    switch (valori) {
    case TValori::giocoONessuno:
        if (quanti != 0 && quanti != 7)
            return "Servono l'obiettivo e i sei numeri, o nessun valore per sorteggiarli";
        break;
    case TValori::gioco:
        if (quanti != 7)
            return nome + " vuole l'obiettivo e i sei numeri";
        break;
    case TValori::numeri:
        if (quanti != 6)
            return nome + " vuole i sei numeri";
        break;
    case TValori::nessuno:
        if (quanti != 0)
            return nome + " non vuole valori";
        break;
    case TValori::dataONessuna:
        if (quanti > 1)
            return nome + " vuole una data, o niente per oggi";
        break;
    case TValori::soloLOpzione:
        break;  // told apart, as nothing else may come with it
    }
    return std::nullopt;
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
        const auto* const riga = Opzione(argomento);
        if (riga == nullptr)
            return "Opzione sconosciuta: " + InUnaRiga(argomento);
        auto& data = richiesta[riga->opzione];
        if (data)
            return "L'opzione " + std::string(argomento) + " è data due volte";
        data = std::string_view();
        if (!riga->argomento.empty()) {
            if (i + 1 == argomenti.size() || Opzione(argomenti[i + 1]) != nullptr)
                return "Manca il valore di " + std::string(argomento);
            data = argomenti[++i];
        }
    }

    for (const auto& riga : opzioni) {
        if (!riga.modo || !richiesta[riga.opzione])
            continue;
        if (richiesta.modo)
            return "Le opzioni " + Nome(*richiesta.modo) + " e " + Nome(riga.opzione) + " non si usano insieme";
        richiesta.modo = riga.opzione;
    }
    const auto valori = richiesta.modo ? *Riga(*richiesta.modo).modo : valoriSenzaModo;
    if (valori == TValori::soloLOpzione && argomenti.size() > 1)
        return "L'opzione " + Nome(*richiesta.modo) + " va data da sola";
    if (const auto& nome = richiesta[TOpzioneTerminale::regole]) {
        const auto regole = LeggiRegole(*nome);
        if (!regole)
            return "Regole sconosciute: \"" + InUnaRiga(*nome) + "\" (si scrivono sinistra o libere)";
        richiesta.regole = *regole;
    }
    for (const auto& riga : opzioni) {
        if (riga.soloCon && richiesta[riga.opzione] && richiesta.modo != riga.soloCon)
            return "L'opzione " + std::string(riga.nome) + " si usa solo con " + Nome(*riga.soloCon);
    }

    const auto quanti = richiesta.valori.size();
    if (const auto sbaglio = ValoriSbagliati(valori, quanti, richiesta.modo ? Nome(*richiesta.modo) : std::string()))
        return *sbaglio + " (valori dati: " + std::to_string(quanti) + ")";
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

void MostraPassi(TPartita& partita, TRegole regole, std::ostream& uscita, const TAmbiente& ambiente)
{
    const auto migliore = Rapporto(partita, regole, uscita, ambiente);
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
    } else if (!ImpostaGioco(partita, valori[0], valori.subspan(1), errore)) {
        return 2;
    }
    Rapporto(partita, regole, uscita, ambiente);
    return 0;
}

// The report of a game the command made: drawn with a chosen count of large cards, or
// the game of a day.
void MostraGiocoFatto(TPartita& partita, const TGioco& gioco, TRegole regole, std::ostream& uscita,
                      const TAmbiente& ambiente)
{
    // Through the window's own edits, so that the solve run sees the game as typed in.
    partita.ImpostaObiettivo(std::to_string(gioco.obiettivo));
    for (std::size_t p = 0; p < gioco.numeri.size(); ++p)
        partita.ImpostaNumero(static_cast<std::int32_t>(p + 1), std::to_string(gioco.numeri[p]));
    MostraGiocoScelto(partita, uscita);
    Rapporto(partita, regole, uscita, ambiente);
}

int MostraConGrandi(TPartita& partita, std::string_view grandi, TRegole regole, std::ostream& uscita,
                    std::ostream& errore, const TAmbiente& ambiente)
{
    if (grandi.size() != 1 || grandi[0] < '0' || grandi[0] > '0' + grandiMassimi) {
        errore << "I numeri grandi sono da 0 a " << grandiMassimi << ", non \"" << InUnaRiga(grandi) << "\"\n";
        return 2;
    }
    const auto casuale = ambiente.casuale ? ambiente.casuale : CasualeDaOrologio();
    MostraGiocoFatto(partita, EstraiConGrandi(casuale, grandi[0] - '0'), regole, uscita, ambiente);
    return 0;
}

int MostraGiorno(TPartita& partita, std::span<const std::string_view> valori, TRegole regole,
                 std::ostream& uscita, std::ostream& errore, const TAmbiente& ambiente)
{
    const auto data = valori.empty() ? std::optional(ambiente.oggi) : LeggiData(valori[0]);
    if (!data || !data->ok()) {
        errore << "Data non valida: \"" << InUnaRiga(valori.empty() ? std::string_view() : valori[0])
               << "\" (si scrive AAAA-MM-GG, come 2026-12-24)\n";
        return 2;
    }
    MostraGiocoFatto(partita, PartitaDelGiorno(*data), regole, uscita, ambiente);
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
        errore << "Lo stesso file è dato a " << Nome(TOpzioneTerminale::csv) << " (\"" << fileCsv->Percorso() << "\") e a "
               << Nome(TOpzioneTerminale::grafico) << " (\"" << fileGrafico->Percorso() << "\")\n";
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
        errore << sbaglio << '\n' << Uso();
        return 2;
    }
    const auto valori = std::span<const std::string_view>(richiesta.valori);
    const auto regole = richiesta.regole;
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
        return MostraConGrandi(partita, *richiesta[TOpzioneTerminale::grandi], regole, uscita, errore, ambiente);
    case TOpzioneTerminale::giorno:
        return MostraGiorno(partita, valori, regole, uscita, errore, ambiente);
    case TOpzioneTerminale::mappa:
        if (!ImpostaGioco(partita, std::nullopt, valori, errore))
            return 2;
        MostraMappa(partita, regole, uscita);
        return 0;
    case TOpzioneTerminale::passi:
    case TOpzioneTerminale::tutte:
    case TOpzioneTerminale::verifica:
        if (!ImpostaGioco(partita, valori[0], valori.subspan(1), errore))
            return 2;
        if (richiesta.modo == TOpzioneTerminale::verifica)
            return Verifica(partita, *richiesta[TOpzioneTerminale::verifica], regole, uscita, errore, ambiente);
        if (richiesta.modo == TOpzioneTerminale::passi)
            MostraPassi(partita, regole, uscita, ambiente);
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
