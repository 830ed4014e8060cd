// numerello-risolvi's argument handling, in-process, against the model of the
// answer rules. The input is the argument list, each argument ended by a NUL byte
// (a last one may go without), so that every count and the empty argument occur.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Modello.h"
#include "Partita.h"
#include "Risolvi.h"

namespace {

[[noreturn]] void Divergenza(const std::vector<std::string_view>& argomenti, const char* cosa,
                             const std::string& uscita, const std::string& errore)
{
    std::fprintf(stderr, "%s; %zu argomenti:", cosa, argomenti.size());
    for (const auto a : argomenti)
        std::fprintf(stderr, " \"%.*s\"", static_cast<int>(std::min<std::size_t>(a.size(), 100)), a.data());
    std::fprintf(stderr, "\nuscita: %.2000s\nerrore: %.2000s\n", uscita.c_str(), errore.c_str());
    std::abort();
}

struct TEsito {
    int stato;
    std::string uscita;
    std::string errore;
};

// A source that cycles through 0, 1, 2 …, so that a draw never waits long for a
// card not yet taken.
TCasuale Ciclica()
{
    return [k = std::int32_t{0}](std::int32_t n) mutable { return k++ % n; };
}

TEsito Esegui(TPartita& partita, const std::vector<std::string_view>& argomenti)
{
    std::ostringstream uscita;
    std::ostringstream errore;
    TAmbiente ambiente;
    ambiente.separatori = {",", "."};
    const int stato = Risolvi(partita, argomenti, uscita, errore, ambiente);
    return {stato, uscita.str(), errore.str()};
}

// The usage text, as --help prints it; a wrong call prints it after one line.
const std::string& Uso()
{
    static const std::string uso = [] {
        TPartita partita(Ciclica());
        return Esegui(partita, {"--help"}).uscita;
    }();
    return uso;
}

// Every misuse ends by pointing to the help, and only --help prints the usage.
constexpr std::string_view rimando = "Per l'uso: numerello-risolvi --help\n";

// One line that says what is wrong, then the pointer to the help.
bool ErroreDiUso(std::string_view errore)
{
    const auto fine = errore.find('\n');
    return fine != std::string_view::npos && fine > 0 && errore.substr(fine + 1) == rimando;
}

// What the command takes for an option: "-" then anything but a number's start, so
// that "-5" and "-x64" stay values.
bool ComeOpzione(std::string_view argomento)
{
    return argomento.size() >= 2 && argomento[0] == '-' && std::string_view("0123456789$xX").find(argomento[1]) == std::string_view::npos;
}

// The four report lines: found or near, the expression ending in its value, the
// count of numbers, the time.
bool RapportoBenFatto(std::string_view rapporto, std::int32_t obiettivo)
{
    std::vector<std::string_view> righe;
    while (!rapporto.empty()) {
        const auto fine = rapporto.find('\n');
        if (fine == std::string_view::npos)
            return false;
        righe.push_back(rapporto.substr(0, fine));
        rapporto.remove_prefix(fine + 1);
    }
    if (righe.size() != 4 || !righe[1].starts_with("operazione: /") || !righe[2].starts_with("usando ")
        || !(righe[2].ends_with(" numeri") || righe[2] == "usando 1 numero") || !righe[3].starts_with("tempo impiegato: ")
        || !righe[3].ends_with(" secondi"))
        return false;
    const auto uguale = righe[1].rfind(" = ");
    if (uguale == std::string_view::npos)
        return false;
    const bool trovato = righe[1].substr(uguale + 3) == std::to_string(obiettivo);
    return righe[0] == (trovato ? "TROVATO!" : "HO TROVATO UN NUMERO VICINO");
}

// A whole search costs tens of milliseconds here. Of the games the model accepts,
// the draw (no arguments) and one in ogniQuanteRicerche of the others are searched, chosen by the input's hash so that an
// input found reproduces on its own, and at most ricercheMassime in one run, since
// the fuzzer soon learns to prefer the inputs that reach the search.
constexpr std::size_t ogniQuanteRicerche = 16;
constexpr unsigned ricercheMassime = 150;
unsigned partiteAccettate = 0;

// How many inputs led to a whole search, told at the end of the run.
struct TConteggio {
    unsigned ricerche = 0;
    ~TConteggio()
    {
        std::fprintf(stderr, "partite valide: %u, cercate per intero: %u\n", partiteAccettate, ricerche);
    }
} conteggio;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    std::string_view resto(reinterpret_cast<const char*>(dati), quanti);
    std::vector<std::string_view> argomenti;
    while (!resto.empty()) {
        const auto fine = std::min(resto.find('\0'), resto.size());
        argomenti.push_back(resto.substr(0, fine));
        resto.remove_prefix(std::min(fine + 1, resto.size()));
    }
    if (std::any_of(argomenti.begin(), argomenti.end(),
                    [](std::string_view a) { return a.size() > lunghezzaModello; }))
        return -1;
    // The analysis options, and the games the command makes itself, are tested on their
    // own; the table alone takes seconds.
    constexpr std::array<std::string_view, 7> analisi{"--passi",     "--tutte", "--mappa", "--statistiche",
                                                      "--verifica", "--grandi", "--giorno"};
    if (std::any_of(argomenti.begin(), argomenti.end(), [&](std::string_view a) {
            return std::find(analisi.begin(), analisi.end(), a) != analisi.end();
        }))
        return -1;

    if (std::any_of(argomenti.begin(), argomenti.end(), ComeOpzione)) {
        // Options: --help, -h, --version, --regole, the files, and anything unknown.
        // What they do is checked by the tests; here, that every call ends in one of
        // the command's answers. A game may be searched, so these run while searches
        // are left.
        if (conteggio.ricerche >= ricercheMassime)
            return -1;
        TPartita partita(Ciclica());
        const auto esito = Esegui(partita, argomenti);
        const bool rifiuto = std::any_of(argomenti.begin(), argomenti.end(), [&](std::string_view a) {
            return esito.errore == "Valore non ammesso: " + std::string(a) + "\n" + std::string(rimando);
        });
        if (esito.stato == 2) {
            if (!esito.uscita.empty() || !(rifiuto || ErroreDiUso(esito.errore)))
                Divergenza(argomenti, "errore senza la sua forma", esito.uscita, esito.errore);
        } else if (esito.stato != 0 || !esito.errore.empty()) {
            Divergenza(argomenti, "stato o errore inattesi", esito.uscita, esito.errore);
        } else if (esito.uscita != Uso() && !esito.uscita.starts_with("numerello-risolvi ")) {
            ++conteggio.ricerche;
            std::string_view rapporto = esito.uscita;
            if (rapporto.starts_with("obiettivo: "))
                rapporto.remove_prefix(std::min(rapporto.size(), rapporto.find("\nnumeri:") + 1));
            if (rapporto.starts_with("numeri:"))
                rapporto.remove_prefix(std::min(rapporto.size(), rapporto.find('\n') + 1));
            if (!RapportoBenFatto(rapporto, partita.obiettivo()))
                Divergenza(argomenti, "rapporto mal fatto", esito.uscita, esito.errore);
        }
        return 0;
    }

    // No options: what the model expects: a wrong count, a rejected value, or a game to search.
    bool conteggioSbagliato = false;
    std::string erroreAtteso;
    if (!argomenti.empty() && argomenti.size() != 7) {
        conteggioSbagliato = true;
    } else if (argomenti.size() == 7) {
        for (std::size_t i = 0; i < 7 && erroreAtteso.empty(); ++i) {
            const auto valore = ModelloLettura(argomenti[i]);
            if (!(i == 0 ? ModelloObiettivo(valore) : ModelloNumero(valore)))
                erroreAtteso = "Valore non ammesso: " + std::string(argomenti[i]) + "\n" + std::string(rimando);
        }
    }
    const bool ricerca = !conteggioSbagliato && erroreAtteso.empty();
    if (ricerca) {
        ++partiteAccettate;
        const std::string_view tutto(reinterpret_cast<const char*>(dati), quanti);
        if ((!argomenti.empty() && std::hash<std::string_view>{}(tutto) % ogniQuanteRicerche != 0)
            || conteggio.ricerche >= ricercheMassime)
            return 0;
    }

    conteggio.ricerche += ricerca;
    TPartita partita(Ciclica());
    const auto esito = Esegui(partita, argomenti);
    if (conteggioSbagliato) {
        if (esito.stato != 2 || !esito.uscita.empty() || !ErroreDiUso(esito.errore))
            Divergenza(argomenti, "conteggio sbagliato non detto", esito.uscita, esito.errore);
    } else if (!erroreAtteso.empty()) {
        if (esito.stato != 2 || !esito.uscita.empty() || esito.errore != erroreAtteso)
            Divergenza(argomenti, "errore atteso non dato", esito.uscita, esito.errore);
    } else {
        std::string_view rapporto = esito.uscita;
        if (argomenti.empty()) {
            std::string partitaMostrata = "obiettivo: " + std::to_string(partita.obiettivo()) + "\nnumeri:";
            for (const auto numero : partita.numeriestratti())
                partitaMostrata += " " + std::to_string(numero);
            partitaMostrata += "\n";
            if (!rapporto.starts_with(partitaMostrata))
                Divergenza(argomenti, "la partita sorteggiata non è mostrata", esito.uscita, esito.errore);
            rapporto.remove_prefix(partitaMostrata.size());
        } else {
            bool impostata = partita.obiettivo() == ModelloLettura(argomenti[0]);
            for (std::size_t p = 1; p <= 6; ++p)
                impostata = impostata && partita.numeriestratti()[p - 1] == ModelloLettura(argomenti[p]);
            if (!impostata)
                Divergenza(argomenti, "la partita non è quella degli argomenti", esito.uscita, esito.errore);
        }
        if (esito.stato != 0 || !esito.errore.empty() || partita.stato() != TStato::risolto
            || !RapportoBenFatto(rapporto, partita.obiettivo()))
            Divergenza(argomenti, "partita valida non risolta", esito.uscita, esito.errore);
    }
    return 0;
}
