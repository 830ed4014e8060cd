#include "Opzioni.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "LetturaGioco.h"

namespace {

constexpr std::string_view comando = "numerello-risolvi";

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
    // For an option that chooses a form: the forms it may also come with, adding to what
    // they print and taking their values.
    std::array<std::optional<TOpzioneTerminale>, 2> ancheCon = {};
    // The value as the synopsis names it, where it says more than argomento.
    std::string_view argomentoNellaSintesi = {};
    // The help's lines after the option's name, separated by '\n'.
    std::string_view aiuto = {};
};

// In the order of the help; the forms are also tried in this order when two are given.
constexpr std::array<TRigaOpzione, quanteOpzioni> opzioni{{
    {.opzione = TOpzioneTerminale::passi, .nome = "--passi", .modo = TValori::gioco,
     .ancheCon = {TOpzioneTerminale::grandi, TOpzioneTerminale::giorno},
     .aiuto = "dopo il rapporto, i passaggi del calcolo, uno per riga\n"
              "(\"102 x 8 = 816\"); anche con --grandi e --giorno"},
    {.opzione = TOpzioneTerminale::tutte, .nome = "--tutte", .modo = TValori::gioco,
     .aiuto = "ogni espressione che dà il risultato trovato, prima quelle\n"
              "con meno numeri, poi nell'ordine della ricerca; l'ultima riga\n"
              "dice quante sono e quante sono le soluzioni distinte"},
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

// Whether the form aggiunta may come with the form modo, adding to it.
constexpr bool SiAggiunge(const TRigaOpzione& aggiunta, TOpzioneTerminale modo)
{
    return std::ranges::find(aggiunta.ancheCon, modo) != aggiunta.ancheCon.end();
}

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
    return argomento.size() >= 2 && argomento[0] == '-' && !NumeroConSegno(argomento);
}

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

} // namespace

std::string RimandoAllUso()
{
    return "Per l'uso: " + std::string(comando) + ' ' + NomeOpzione(TOpzioneTerminale::aiuto);
}

std::string NomeOpzione(TOpzioneTerminale opzione)
{
    return std::string(Riga(opzione).nome);
}

// The usage: a line for each form that takes values, the rules of the values, then
// the options as the table describes them.
std::string Uso()
{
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
            else if (SiAggiunge(sua, modo.opzione))
                forma += " [" + std::string(sua.nome) + ']';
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
        // One adds to the other, which says what the values are.
        if (richiesta.modo && SiAggiunge(riga, *richiesta.modo))
            continue;
        if (richiesta.modo && !SiAggiunge(Riga(*richiesta.modo), riga.opzione))
            return "Le opzioni " + NomeOpzione(*richiesta.modo) + " e " + NomeOpzione(riga.opzione) + " non si usano insieme";
        richiesta.modo = riga.opzione;
    }
    const auto valori = richiesta.modo ? *Riga(*richiesta.modo).modo : valoriSenzaModo;
    if (valori == TValori::soloLOpzione && argomenti.size() > 1)
        return "L'opzione " + NomeOpzione(*richiesta.modo) + " va data da sola";
    if (const auto& nome = richiesta[TOpzioneTerminale::regole]) {
        const auto regole = LeggiRegole(*nome);
        if (!regole)
            return "Regole sconosciute: \"" + InUnaRiga(*nome) + "\" (si scrivono sinistra o libere)";
        richiesta.regole = *regole;
    }
    for (const auto& riga : opzioni) {
        if (riga.soloCon && richiesta[riga.opzione] && richiesta.modo != riga.soloCon)
            return "L'opzione " + std::string(riga.nome) + " si usa solo con " + NomeOpzione(*riga.soloCon);
    }

    const auto quanti = richiesta.valori.size();
    if (const auto sbaglio = ValoriSbagliati(valori, quanti, richiesta.modo ? NomeOpzione(*richiesta.modo) : std::string()))
        return *sbaglio + " (valori dati: " + std::to_string(quanti) + ")";
    return {};
}

