#include "OpzioniNumerello.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "ImpostazioniSfida.h"
#include "LetturaGioco.h"

namespace {

constexpr std::string_view comando = "numerello";

// The options, by what they do.
enum class TOpzione { allenamento, grandi, giorno, sfida, turni, soloQuestoComputer, porta, aiuto, versione };
constexpr std::size_t quanteOpzioni = 9;
static_assert(static_cast<std::size_t>(TOpzione::versione) + 1 == quanteOpzioni);

// A value an option refuses, as it is told.
using TRifiuto = TAvvio::TFine (*)(std::string_view valore);

struct TRigaOpzione {
    TOpzione opzione;
    std::string_view nome;
    std::string_view ancheCome = {};  // another name it answers to, left out of the help
    std::string_view argomento = {};  // the number it takes, as the help names it; empty: none
    // For a number: how it is read (none: refused), and what is said when it is.
    std::optional<std::int32_t> (*leggi)(std::string_view) = nullptr;
    TRifiuto rifiuta = nullptr;
    // For an option that chooses what opens: the game it may take after it, as the usage
    // names it; empty: none.
    std::string_view partita = {};
    bool modo = false;
    // For an option of one form only: that form.
    std::optional<TOpzione> soloCon = std::nullopt;
    // With soloCon: it takes the place of the form's game, and of the form's other such
    // options.
    bool alternativa = false;
    // The help's lines after the option's name, separated by '\n'; an option of one form
    // only has "con --forma: " before them.
    std::string_view aiuto = {};
};

// testo as a whole number from minimo to massimo, digits only; none otherwise.
std::optional<std::int32_t> NumeroTra(std::string_view testo, std::int32_t minimo, std::int32_t massimo)
{
    if (testo.empty() || testo.size() > 6)
        return std::nullopt;
    std::int32_t numero = 0;
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return std::nullopt;
        numero = numero * 10 + (c - '0');
    }
    if (numero < minimo || numero > massimo)
        return std::nullopt;
    return numero;
}

TAvvio::TFine ErroreDiUso(const std::string& messaggio)
{
    return {2, std::string(comando) + ": " + messaggio + '\n' + UsoNumerello()};
}

// One line, whatever was typed.
TAvvio::TFine GrandiRifiutati(std::string_view valore)
{
    std::string riga(valore);
    for (char& c : riga) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = '?';
    }
    return {2, "I numeri grandi sono da 0 a " + std::to_string(grandiMassimi) + ", non \"" + riga + "\"\n"};
}

// In the order of the help.
constexpr std::array<TRigaOpzione, quanteOpzioni> opzioni{{
    {.opzione = TOpzione::allenamento, .nome = "--allenamento", .partita = "OBIETTIVO N1 N2 N3 N4 N5 N6", .modo = true,
     .aiuto = "apre l'allenamento a tempo al posto della finestra del gioco;\n"
              "con un obiettivo (100..999) e sei numeri (1..10, 25, 50, 75, 100)\n"
              "si gioca quella partita, e il tempo parte subito"},
    {.opzione = TOpzione::grandi, .nome = "--grandi", .argomento = "N", .leggi = LeggiGrandi,
     .rifiuta = GrandiRifiutati, .soloCon = TOpzione::allenamento, .alternativa = true,
     .aiuto = "sceglie N numeri grandi (da 0 a 4) e\n"
              "sorteggia subito una partita"},
    {.opzione = TOpzione::giorno, .nome = "--giorno", .soloCon = TOpzione::allenamento, .alternativa = true,
     .aiuto = "gioca subito la partita del giorno (di oggi)"},
    {.opzione = TOpzione::sfida, .nome = "--sfida", .modo = true,
     .aiuto = "apre una sfida per una stanza: chi gioca entra dal browser del\n"
              "telefono con l'indirizzo e il codice, scritti anche qui sotto"},
    {.opzione = TOpzione::turni, .nome = "--turni", .argomento = "N",
     .leggi = [](std::string_view testo) { return NumeroTra(testo, turniMinimi, turniMassimi); },
     .rifiuta = [](std::string_view) { return ErroreDiUso("i turni sono da 1 a 20"); },
     .soloCon = TOpzione::sfida,
     .aiuto = "quanti turni (da 1 a 20, 5 se non detto)"},
    {.opzione = TOpzione::soloQuestoComputer, .nome = "--solo-questo-computer", .soloCon = TOpzione::sfida,
     .aiuto = "si entra solo da questo computer (127.0.0.1)"},
    {.opzione = TOpzione::porta, .nome = "--porta", .argomento = "P",
     .leggi = [](std::string_view testo) { return NumeroTra(testo, 1, 65535); },
     .rifiuta = [](std::string_view) { return ErroreDiUso("la porta è da 1 a 65535"); },
     .soloCon = TOpzione::sfida,
     .aiuto = "la porta da aprire (8765 se non detta; se è\n"
              "occupata, una delle successive)"},
    {.opzione = TOpzione::aiuto, .nome = "--help", .ancheCome = "-h", .aiuto = "mostra questo aiuto ed esce"},
    {.opzione = TOpzione::versione, .nome = "--version", .aiuto = "mostra la versione ed esce"},
}};

// Each option has one row. (That a number has its reader and its refusal is for the
// tests of each option's mistakes: function pointers are no constant expressions under
// the sanitizers.)
static_assert([] {
    std::array<int, opzioni.size()> righe{};
    for (const auto& riga : opzioni)
        ++righe.at(static_cast<std::size_t>(riga.opzione));
    return std::ranges::all_of(righe, [](int quante) { return quante == 1; });
}());

// Qt's own options, read by QApplication with one dash or two; those of the first list
// take a value, in the next argument or after "=".
constexpr std::array<std::string_view, 17> opzioniQtConValore{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "style", "stylesheet", "session", "display",
    "name", "fontengine", "qmljsdebugger"};
constexpr std::array<std::string_view, 5> opzioniQtSenzaValore{"reverse", "widgetcount", "nograb", "dograb", "sync"};

const TRigaOpzione& Riga(TOpzione opzione)
{
    for (const auto& riga : opzioni) {
        if (riga.opzione == opzione)
            return riga;
    }
    std::abort();  // every option has a row, as checked above
}

const TRigaOpzione* Opzione(std::string_view argomento)
{
    for (const auto& riga : opzioni) {
        if (argomento == riga.nome || (!riga.ancheCome.empty() && argomento == riga.ancheCome))
            return &riga;
    }
    return nullptr;
}

// An option: a dash, then a letter or a second dash. "-5" and "-x64" are values, as
// they are to numerello-risolvi.
bool ComeOpzione(std::string_view argomento)
{
    return argomento.size() >= 2 && argomento[0] == '-' && !NumeroConSegno(argomento)
           && (argomento[1] == '-' || (argomento[1] >= 'a' && argomento[1] <= 'z')
               || (argomento[1] >= 'A' && argomento[1] <= 'Z'));
}

// The options of one form, in the order of the help; with alternative, only those that
// take the place of its game, or only the others.
std::vector<const TRigaOpzione*> DellaForma(TOpzione modo, std::optional<bool> alternativa = std::nullopt)
{
    std::vector<const TRigaOpzione*> righe;
    for (const auto& riga : opzioni) {
        if (riga.soloCon == modo && (!alternativa || riga.alternativa == *alternativa))
            righe.push_back(&riga);
    }
    return righe;
}

// Names as a sentence lists them: "a", "a e b", "a, b e c"; after the first, each
// name follows tra ("né con " for "a né con b").
std::string Elenco(const std::vector<const TRigaOpzione*>& righe, std::string_view tra = " e ")
{
    std::string elenco;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i > 0)
            elenco += i + 1 < righe.size() && tra == " e " ? ", " : std::string(tra);
        elenco += righe[i]->nome;
    }
    return elenco;
}

// An option as the usage writes it, with its number: "--grandi N".
std::string ConArgomento(const TRigaOpzione& riga)
{
    std::string testo(riga.nome);
    if (!riga.argomento.empty()) {
        testo += ' ';
        testo += riga.argomento;
    }
    return testo;
}

// A form as the synopsis writes it: the option, then its game and the options that take
// its place as alternatives, then the options that go with it.
std::string Forma(const TRigaOpzione& modo)
{
    std::string forma(modo.nome);
    std::vector<std::string> alternative;
    if (!modo.partita.empty())
        alternative.emplace_back(modo.partita);
    for (const auto* riga : DellaForma(modo.opzione, true))
        alternative.push_back(ConArgomento(*riga));
    for (std::size_t i = 0; i < alternative.size(); ++i)
        forma += (i == 0 ? " [" : " | ") + alternative[i] + (i + 1 == alternative.size() ? "]" : "");
    for (const auto* riga : DellaForma(modo.opzione, false))
        forma += " [" + ConArgomento(*riga) + ']';
    return forma;
}

// A line of the synopsis: riga, then each group after a blank; past this width a group
// goes to a line of its own, under the line's first option.
std::string RigaSintesi(std::string riga, std::initializer_list<std::string_view> gruppi)
{
    constexpr std::size_t larghezza = 90;
    const std::size_t rientro = riga.find("--");
    std::size_t inizio = 0;
    for (const auto gruppo : gruppi) {
        if (riga.size() - inizio + 1 + gruppo.size() > larghezza) {
            inizio = riga.size() + 1;
            riga += '\n' + std::string(rientro, ' ');
        } else {
            riga += ' ';
        }
        riga += gruppo;
    }
    return riga + '\n';
}

// What is wrong with the forms and options given together, or nothing. The later form
// is looked at first, and the messages name every option of a form.
std::optional<std::string> CombinazioneSbagliata(const std::array<bool, quanteOpzioni>& date, bool partita)
{
    const auto Data = [&date](TOpzione opzione) { return date[static_cast<std::size_t>(opzione)]; };
    for (auto modo = opzioni.rbegin(); modo != opzioni.rend(); ++modo) {
        if (!modo->modo)
            continue;
        const auto sue = DellaForma(modo->opzione);
        if (!Data(modo->opzione) && std::ranges::any_of(sue, [&](const auto* riga) { return Data(riga->opzione); }))
            return Elenco(sue) + (sue.size() == 1 ? " vale" : " valgono") + " solo con " + std::string(modo->nome);
        for (auto altro = std::next(modo); altro != opzioni.rend(); ++altro) {
            if (altro->modo && Data(modo->opzione) && Data(altro->opzione))
                return std::string(modo->nome) + " e " + std::string(altro->nome) + " non vanno insieme";
        }
    }
    for (const auto& modo : opzioni) {
        const auto alternative = DellaForma(modo.opzione, true);
        if (std::ranges::count_if(alternative, [&](const auto* riga) { return Data(riga->opzione); }) > 1)
            return Elenco(alternative) + " non vanno insieme";
        if (partita && Data(modo.opzione) && std::ranges::any_of(alternative, [&](const auto* riga) { return Data(riga->opzione); }))
            return "una partita data non va con " + Elenco(alternative, " né con ");
    }
    return std::nullopt;
}

} // namespace

// The usage: a line for each form, then the options as the table describes them.
std::string UsoNumerello()
{
    // Without a form the game's window opens: the first form's line is that one's too.
    std::string uso;
    bool prima = true;
    for (const auto& modo : opzioni) {
        if (!modo.modo)
            continue;
        const std::string forma = prima ? '[' + Forma(modo) + ']' : Forma(modo);
        uso += RigaSintesi((prima ? "Uso: " : "     ") + std::string(comando) + ' ' + forma, {"[opzioni di Qt]"});
        prima = false;
    }
    uso += "Il gioco dei numeri: sei numeri, quattro operazioni, un obiettivo.\n"
           "\n";
    // The descriptions start in one column; a longer name has a line of its own.
    constexpr std::size_t rientro = 2;
    constexpr std::size_t colonna = rientro + 16;
    for (const auto& riga : opzioni) {
        std::string testa = std::string(rientro, ' ') + ConArgomento(riga);
        if (testa.size() + 2 > colonna) {
            uso += testa + '\n';
            testa.clear();
        }
        testa.resize(colonna, ' ');
        std::string aiuto = riga.soloCon ? "con " + std::string(Riga(*riga.soloCon).nome) + ": " : std::string();
        aiuto += riga.aiuto;
        std::string_view resto = aiuto;
        for (bool primaRiga = true; primaRiga || !resto.empty(); primaRiga = false) {
            const auto fine = std::min(resto.find('\n'), resto.size());
            uso += (primaRiga ? testa : std::string(colonna, ' ')) + std::string(resto.substr(0, fine)) + '\n';
            resto.remove_prefix(std::min(fine + 1, resto.size()));
        }
    }
    uso += "\n"
           "Accetta anche le opzioni comuni ai programmi Qt, come -platform, -style, -reverse.\n";
    return uso;
}

TAvvio LeggiAvvio(std::span<const std::string_view> argomenti)
{
    TAvvio avvio;
    std::array<bool, quanteOpzioni> date{};
    std::array<std::optional<std::int32_t>, quanteOpzioni> numeri{};
    const auto Fine = [&avvio](TAvvio::TFine fine) {
        avvio.fine = std::move(fine);
        return avvio;
    };
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string_view argomento = argomenti[i];
        if (const auto* riga = Opzione(argomento)) {
            if (riga->opzione == TOpzione::aiuto)
                return Fine({0, UsoNumerello()});
            if (riga->opzione == TOpzione::versione)
                return Fine({0, std::string(comando) + ' ' + NUMERELLO_VERSIONE + '\n'});
            date[static_cast<std::size_t>(riga->opzione)] = true;
            if (!riga->partita.empty()) {
                std::vector<std::string_view> valori;
                while (i + 1 < argomenti.size() && !ComeOpzione(argomenti[i + 1]))
                    valori.push_back(argomenti[++i]);
                if (valori.empty())
                    continue;
                if (valori.size() != 7)
                    return Fine(ErroreDiUso(std::string(riga->nome) + " vuole l'obiettivo e sei numeri, oppure niente"));
                const auto letto = LeggiGioco(valori);
                if (!letto.gioco)
                    return Fine({2, "Valore non ammesso: " + std::string(letto.rifiutato) + '\n'});
                avvio.gioco = letto.gioco;
            }
            if (riga->leggi != nullptr) {
                if (i + 1 >= argomenti.size())
                    return Fine(ErroreDiUso("a " + std::string(riga->nome) + " manca il numero"));
                const std::string_view valore = argomenti[++i];
                auto& numero = numeri[static_cast<std::size_t>(riga->opzione)];
                numero = riga->leggi(valore);
                if (!numero)
                    return Fine(riga->rifiuta(valore));
            }
            continue;
        }
        if (ComeOpzione(argomento)) {
            std::string_view nome = argomento.substr(argomento[1] == '-' ? 2 : 1);
            const auto uguale = nome.find('=');
            const bool conUguale = uguale != std::string_view::npos;
            std::string_view valore = conUguale ? nome.substr(uguale + 1) : std::string_view{};
            nome = nome.substr(0, uguale);
            if (std::ranges::find(opzioniQtConValore, nome) != opzioniQtConValore.end()) {
                if (!conUguale) {
                    if (i + 1 >= argomenti.size())
                        return Fine(ErroreDiUso("all'opzione " + std::string(argomento) + " manca il valore"));
                    valore = argomenti[++i];
                }
                avvio.piattaformaScelta = avvio.piattaformaScelta || nome == "platform";
                if (nome == "display")
                    avvio.schermo = std::string(valore);
                continue;
            }
            if (!conUguale && std::ranges::find(opzioniQtSenzaValore, nome) != opzioniQtSenzaValore.end())
                continue;
        }
        return Fine(ErroreDiUso("argomento sconosciuto: " + std::string(argomento)));
    }
    if (const auto sbaglio = CombinazioneSbagliata(date, avvio.gioco.has_value()))
        return Fine(ErroreDiUso(*sbaglio));

    const auto Data = [&date](TOpzione opzione) { return date[static_cast<std::size_t>(opzione)]; };
    const auto Numero = [&numeri](TOpzione opzione) { return numeri[static_cast<std::size_t>(opzione)]; };
    avvio.allenamento = Data(TOpzione::allenamento);
    avvio.grandi = Numero(TOpzione::grandi);
    avvio.giorno = Data(TOpzione::giorno);
    avvio.sfida = Data(TOpzione::sfida);
    avvio.turni = Numero(TOpzione::turni);
    avvio.soloQuestoComputer = Data(TOpzione::soloQuestoComputer);
    if (const auto porta = Numero(TOpzione::porta))
        avvio.porta = static_cast<std::uint16_t>(*porta);
    return avvio;
}
