#include "Espressione.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "CodicePunto.h"
#include "Sequenza.h"

namespace {

// Values beyond this are refused, so that a sum, a difference or a checked product of
// two values never leaves int64. Six numbers of the game stay far below it.
constexpr std::int64_t limite = 1'000'000'000'000'000'000;

enum class TTipo { numero, operatore, aperta, chiusa, uguale, fine, ignoto };

struct TSimbolo {
    TTipo tipo = TTipo::fine;
    char operatore = 0;       // + - x : for an operatore
    std::string_view testo;   // as typed
};

struct TGrafia {
    std::string_view testo;
    char operatore;
};

// Every way of writing an operator; the UTF-8 of − × ÷ spelled out in bytes.
constexpr TGrafia grafie[] = {
    {"+", '+'}, {"-", '-'}, {"\xE2\x88\x92", '-'}, {"x", 'x'}, {"X", 'x'},
    {"*", 'x'}, {"\xC3\x97", 'x'}, {":", ':'}, {"/", ':'}, {"\xC3\xB7", ':'},
};

// Reads the symbol after any blanks at the start of resto and removes both.
TSimbolo Prossimo(std::string_view& resto)
{
    while (!resto.empty() && (resto[0] == ' ' || resto[0] == '\t'))
        resto.remove_prefix(1);
    TSimbolo simbolo;
    std::size_t lunghezza = 0;
    if (resto.empty()) {
        simbolo.tipo = TTipo::fine;
    } else if (resto[0] >= '0' && resto[0] <= '9') {
        simbolo.tipo = TTipo::numero;
        while (lunghezza < resto.size() && resto[lunghezza] >= '0' && resto[lunghezza] <= '9')
            ++lunghezza;
    } else if (resto[0] == '(' || resto[0] == ')' || resto[0] == '=') {
        simbolo.tipo = resto[0] == '(' ? TTipo::aperta : resto[0] == ')' ? TTipo::chiusa : TTipo::uguale;
        lunghezza = 1;
    } else {
        simbolo.tipo = TTipo::ignoto;
        for (const auto& grafia : grafie) {
            if (resto.starts_with(grafia.testo)) {
                simbolo.tipo = TTipo::operatore;
                simbolo.operatore = grafia.operatore;
                lunghezza = grafia.testo.size();
                break;
            }
        }
        if (simbolo.tipo == TTipo::ignoto)
            lunghezza = CodicePunto(resto).second;
    }
    simbolo.testo = resto.substr(0, lunghezza);
    resto.remove_prefix(lunghezza);
    return simbolo;
}

// A number's digits as the player typed them, shortened when very long.
std::string CifreAbbreviate(std::string_view cifre)
{
    return cifre.size() <= 12 ? std::string(cifre) : std::string(cifre.substr(0, 12)) + "…";
}

// The value of a run of digits; −1 beyond limite.
std::int64_t ValoreCifre(std::string_view cifre)
{
    std::int64_t valore = 0;
    for (const char c : cifre) {
        if (valore > limite / 10)
            return -1;
        valore = valore * 10 + (c - '0');
    }
    if (valore > limite)
        return -1;
    return valore;
}

std::string Citazione(std::string_view testo)
{
    return "«" + std::string(testo) + "»";
}

// "U+00A0": how a character that cannot be shown is named.
std::string NomeCodice(std::int32_t codice)
{
    constexpr char esadecimali[] = "0123456789ABCDEF";
    std::string cifre;
    for (std::int32_t resto = codice; resto > 0 || cifre.size() < 4; resto >>= 4)
        cifre.insert(cifre.begin(), esadecimali[resto & 0xF]);
    return "U+" + cifre;
}

// Spaces other than the plain one, and marks that show nothing: quoting them would
// show the player an empty pair of quotes.
bool Invisibile(std::int32_t codice)
{
    return codice == 0xA0 || codice == 0xAD || codice == 0x1680 || codice == 0x180E
           || (codice >= 0x2000 && codice <= 0x200F) || (codice >= 0x2028 && codice <= 0x202F)
           || (codice >= 0x205F && codice <= 0x206F) || codice == 0x3000 || codice == 0xFEFF;
}

std::string ProblemaCarattere(std::string_view testo)
{
    const auto codice = CodicePunto(testo).first;
    if (codice < 0)
        return "Il testo contiene un carattere non valido";
    if (codice < 0x20 || (codice >= 0x7F && codice <= 0x9F))
        return "Il carattere di controllo " + NomeCodice(codice) + " non è ammesso";
    if (Invisibile(codice))
        return "Il carattere invisibile " + NomeCodice(codice) + " non è ammesso";
    return "Il carattere " + Citazione(testo) + " non è ammesso";
}

// "2 - 75": a step refused, without its value.
std::string TestoCalcolo(std::int64_t prima, char operatore, std::int64_t numero)
{
    return std::to_string(prima) + " " + operatore + " " + std::to_string(numero);
}

// One step under the rules: dopo, or the problem that refuses it. The game's rules
// take the search's arithmetic as it is; the standard rules want a positive whole
// number every time.
std::string Calcola(const TPasso& passo, TRegole regole, std::int64_t& dopo)
{
    const std::int64_t a = passo.prima;
    const std::int64_t b = passo.numero;
    const char operatore = passo.operatore;
    switch (operatore) {
    case '+': dopo = a + b; break;
    case '-': dopo = a - b; break;
    case 'x':
        if (b != 0 && std::llabs(a) > limite / std::llabs(b))
            return TestoCalcolo(a, operatore, b) + " dà un numero troppo grande";
        dopo = a * b;
        break;
    default:
        if (b == 0)
            return TestoCalcolo(a, operatore, b) + " è una divisione per zero";
        if (a % b != 0)
            return TestoCalcolo(a, operatore, b) + " non è una divisione esatta";
        dopo = a / b;
        break;
    }
    if (std::llabs(dopo) > limite)
        return TestoCalcolo(a, operatore, b) + " dà un numero troppo grande";
    if (regole == TRegole::libere && dopo <= 0)
        return TestoCalcolo(a, operatore, b) + " dà un numero non positivo";
    if (regole == TRegole::sinistra) {
        constexpr TOperatore operatori[] = {piu, meno, per, diviso};
        std::size_t i = 0;
        while (simboliOperatori[i] != operatore)
            ++i;
        // −1 is the search's mark of an invalid sequence, so it cannot be a value.
        if (Applica(a, operatori[i], b) == -1)
            return TestoCalcolo(a, operatore, b) + " dà -1, che le regole del gioco non ammettono";
    }
    return {};
}

std::int32_t Precedenza(char operatore, TRegole regole)
{
    return regole == TRegole::libere && (operatore == 'x' || operatore == ':') ? 2 : 1;
}

// The reading itself: operands and pending operators on two stacks, each operator
// applied once the next one binds no tighter. Under the game's rules every operator
// binds alike, so the text is worked out strictly left to right.
class TLettore {
public:
    // qualunqueValore: the final value may be of any sign.
    TLettore(const std::array<std::int32_t, 6>& numeri, TRegole regole, bool qualunqueValore)
        : numeri(numeri), regole(regole), qualunqueValore(qualunqueValore)
    {
    }

    TLettura Leggi(std::string_view testo)
    {
        Scorri(testo);
        return std::move(lettura);
    }

private:
    // Reads testo to its end or to the first problem; false at a problem.
    bool Scorri(std::string_view testo)
    {
        bool attesanumero = true;
        std::string_view ultimo;
        for (;;) {
            const TSimbolo simbolo = Prossimo(testo);
            if (simbolo.tipo == TTipo::ignoto)
                return Rifiuta(ProblemaCarattere(simbolo.testo));
            if (simbolo.tipo == TTipo::aperta && regole == TRegole::sinistra && lettura.quanti > 0)
                return Rifiuta("Con le regole del gioco una parentesi si apre solo prima del primo numero");
            if (attesanumero) {
                switch (simbolo.tipo) {
                case TTipo::numero:
                    if (!Prendi(simbolo.testo))
                        return false;
                    attesanumero = false;
                    break;
                case TTipo::aperta: operatori.push_back('('); break;
                case TTipo::fine:
                    return Rifiuta(ultimo.empty() ? "Il testo è vuoto" : "Manca un numero dopo " + Citazione(ultimo));
                default: return Rifiuta("Manca un numero prima di " + Citazione(simbolo.testo));
                }
            } else {
                switch (simbolo.tipo) {
                case TTipo::operatore:
                    while (!operatori.empty() && operatori.back() != '('
                           && Precedenza(operatori.back(), regole) >= Precedenza(simbolo.operatore, regole)) {
                        if (!Riduci())
                            return false;
                    }
                    operatori.push_back(simbolo.operatore);
                    attesanumero = true;
                    break;
                case TTipo::chiusa:
                    while (!operatori.empty() && operatori.back() != '(') {
                        if (!Riduci())
                            return false;
                    }
                    if (operatori.empty())
                        return Rifiuta("Una parentesi chiusa non ha la sua parentesi aperta");
                    operatori.pop_back();
                    break;
                case TTipo::numero:
                case TTipo::aperta:
                    return Rifiuta("Manca un operatore prima di " + Citazione(CifreAbbreviate(simbolo.testo)));
                default: return Concludi(simbolo.tipo == TTipo::uguale, testo);
                }
            }
            ultimo = simbolo.testo;
        }
    }

    bool Rifiuta(std::string problema)
    {
        lettura.valida = false;
        lettura.problema = std::move(problema);
        return false;
    }

    // Takes the number typed as cifre from the first free position holding it.
    bool Prendi(std::string_view cifre)
    {
        const std::int64_t valore = ValoreCifre(cifre);
        bool presente = false;
        for (std::size_t p = 0; p < numeri.size() && valore >= 0; ++p) {
            if (numeri[p] != valore)
                continue;
            presente = true;
            if (!lettura.usati[p]) {
                lettura.usati[p] = true;
                ++lettura.quanti;
                valori.push_back(valore);
                return true;
            }
        }
        const auto numero = "Il numero " + CifreAbbreviate(cifre);
        return Rifiuta(presente ? numero + " è usato più volte di quante compare tra i sei" : numero + " non è tra i sei");
    }

    // Applies the last pending operator to the last two operands.
    bool Riduci()
    {
        TPasso passo;
        passo.numero = valori.back();
        valori.pop_back();
        passo.prima = valori.back();
        passo.operatore = operatori.back();
        operatori.pop_back();
        auto problema = Calcola(passo, regole, passo.dopo);
        if (!problema.empty())
            return Rifiuta(std::move(problema));
        valori.back() = passo.dopo;
        lettura.passi.push_back(passo);
        return true;
    }

    // The expression has ended, at "=" (uguale) or at the end of the text; resto
    // follows it.
    bool Concludi(bool uguale, std::string_view resto)
    {
        while (!operatori.empty()) {
            if (operatori.back() == '(')
                return Rifiuta("Una parentesi aperta non è chiusa");
            if (!Riduci())
                return false;
        }
        if (regole == TRegole::sinistra && lettura.quanti < 2)
            return Rifiuta("Con le regole del gioco servono almeno due numeri");
        const std::int64_t valore = valori.back();
        if (valore <= 0 && !qualunqueValore)
            return Rifiuta("Il risultato finale, " + std::to_string(valore) + ", non è positivo");
        if (uguale) {
            const TSimbolo atteso = Prossimo(resto);
            if (atteso.tipo == TTipo::ignoto)
                return Rifiuta(ProblemaCarattere(atteso.testo));
            if (atteso.tipo != TTipo::numero)
                return Rifiuta("Manca il valore dopo «=»");
            const TSimbolo dopo = Prossimo(resto);
            if (dopo.tipo == TTipo::ignoto)
                return Rifiuta(ProblemaCarattere(dopo.testo));
            if (dopo.tipo != TTipo::fine)
                return Rifiuta("Dopo il valore finale non può seguire altro");
            if (ValoreCifre(atteso.testo) != valore)
                return Rifiuta("L'espressione vale " + std::to_string(valore) + ", non "
                               + CifreAbbreviate(atteso.testo));
        }
        lettura.valida = true;
        lettura.valore = valore;
        return true;
    }

    const std::array<std::int32_t, 6>& numeri;
    const TRegole regole;
    const bool qualunqueValore;
    TLettura lettura;
    std::vector<std::int64_t> valori;
    std::vector<char> operatori;  // + - x : and ( for an open bracket
};

} // namespace

TLettura LeggiEspressione(std::string_view testo, const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    return TLettore(numeri, regole, false).Leggi(testo);
}

TLettura LeggiCalcolo(std::string_view testo, const std::array<std::int32_t, 6>& numeri, TRegole regole)
{
    return TLettore(numeri, regole, true).Leggi(testo);
}
