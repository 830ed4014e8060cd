// The player's answer reader against a second evaluator written here another way
// (tokens first, then recursive descent or a plain left-to-right fold, in 128-bit
// arithmetic), under both rule sets and on four draws: the report's game, one made
// of repeated numbers, one of numbers far beyond the game's, whose products reach the
// reader's size limit, and the numbers the text itself writes. Every accepted answer
// is also replayed from its steps.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Espressione.h"

namespace {

__extension__ typedef __int128 TGrande;

// The reader refuses any value beyond this in size, and so does the model.
constexpr TGrande limite = 1'000'000'000'000'000'000;

using TNumeri = std::array<std::int32_t, 6>;

constexpr TNumeri estrazioni[] = {
    {75, 2, 6, 3, 8, 100},
    {1, 1, 2, 2, 10, 10},
    {2147483647, 2147483647, 2147483647, 65536, 65536, 3},
};

[[noreturn]] void Divergenza(std::string_view testo, TRegole regole, const TNumeri& numeri, const char* cosa,
                             const TLettura& lettura)
{
    std::fprintf(stderr, "%s; regole %s, numeri %d %d %d %d %d %d, testo \"%.*s\" (%zu byte)\n", cosa,
                 NomeRegole(regole).data(), numeri[0], numeri[1], numeri[2], numeri[3], numeri[4], numeri[5],
                 static_cast<int>(std::min<std::size_t>(testo.size(), 300)), testo.data(), testo.size());
    std::fprintf(stderr, "lettore: %s, valore %lld, problema \"%s\"\n", lettura.valida ? "valida" : "rifiutata",
                 static_cast<long long>(lettura.valore), lettura.problema.c_str());
    std::abort();
}

struct TGettone {
    char tipo;          // 'n' a number, '(' ')' '=', or one of + - x :
    TGrande valore = 0; // for a number; limite + 1 for any larger one
};

// The text as tokens; nullopt for any character outside the answer's alphabet.
std::optional<std::vector<TGettone>> Gettoni(std::string_view testo)
{
    static const std::pair<std::string_view, char> operatori[] = {
        {"+", '+'}, {"-", '-'}, {"\u2212", '-'}, {"x", 'x'}, {"X", 'x'},
        {"*", 'x'}, {"\u00D7", 'x'}, {":", ':'}, {"/", ':'}, {"\u00F7", ':'},
    };
    std::vector<TGettone> gettoni;
    std::size_t i = 0;
    while (i < testo.size()) {
        const char c = testo[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c >= '0' && c <= '9') {
            TGettone numero{'n'};
            for (; i < testo.size() && testo[i] >= '0' && testo[i] <= '9'; ++i)
                numero.valore = std::min(numero.valore * 10 + (testo[i] - '0'), limite + 1);
            gettoni.push_back(numero);
        } else if (c == '(' || c == ')' || c == '=') {
            gettoni.push_back({c});
            ++i;
        } else {
            const auto trovato = std::find_if(std::begin(operatori), std::end(operatori),
                                              [&](const auto& o) { return testo.substr(i).starts_with(o.first); });
            if (trovato == std::end(operatori))
                return std::nullopt;
            gettoni.push_back({trovato->second});
            i += trovato->first.size();
        }
    }
    return gettoni;
}

// One step under the rules, or nullopt where the rules refuse it.
std::optional<TGrande> Passo(TGrande a, char operatore, TGrande b, TRegole regole)
{
    TGrande r = 0;
    switch (operatore) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case 'x': r = a * b; break;
    default:
        if (b == 0 || a % b != 0)
            return std::nullopt;
        r = a / b;
    }
    if (r > limite || r < -limite)
        return std::nullopt;
    if (regole == TRegole::libere ? r <= 0 : r == -1)
        return std::nullopt;
    return r;
}

class TDiscesa {
public:
    TDiscesa(const std::vector<TGettone>& gettoni) : gettoni(gettoni) {}

    // The whole of gettoni as one expression under the usual precedence.
    std::optional<TGrande> Tutto()
    {
        const auto valore = Somma();
        return i == gettoni.size() ? valore : std::nullopt;
    }

private:
    std::optional<TGrande> Somma()
    {
        auto valore = Prodotto();
        while (valore && i < gettoni.size() && (gettoni[i].tipo == '+' || gettoni[i].tipo == '-')) {
            const char operatore = gettoni[i++].tipo;
            const auto destra = Prodotto();
            valore = destra ? Passo(*valore, operatore, *destra, TRegole::libere) : std::nullopt;
        }
        return valore;
    }

    std::optional<TGrande> Prodotto()
    {
        auto valore = Fattore();
        while (valore && i < gettoni.size() && (gettoni[i].tipo == 'x' || gettoni[i].tipo == ':')) {
            const char operatore = gettoni[i++].tipo;
            const auto destra = Fattore();
            valore = destra ? Passo(*valore, operatore, *destra, TRegole::libere) : std::nullopt;
        }
        return valore;
    }

    std::optional<TGrande> Fattore()
    {
        if (i < gettoni.size() && gettoni[i].tipo == 'n')
            return gettoni[i++].valore;
        if (i >= gettoni.size() || gettoni[i].tipo != '(')
            return std::nullopt;
        ++i;
        const auto valore = Somma();
        if (!valore || i >= gettoni.size() || gettoni[i].tipo != ')')
            return std::nullopt;
        ++i;
        return valore;
    }

    const std::vector<TGettone>& gettoni;
    std::size_t i = 0;
};

// Under the game's rules: "(" only before the first number, each ")" after a
// number closing an open one, all closed at the end; then a plain fold.
std::optional<TGrande> DaSinistra(const std::vector<TGettone>& gettoni)
{
    std::size_t i = 0;
    std::int64_t aperte = 0;
    for (; i < gettoni.size() && gettoni[i].tipo == '('; ++i)
        ++aperte;
    if (i == gettoni.size() || gettoni[i].tipo != 'n')
        return std::nullopt;
    TGrande valore = gettoni[i++].valore;
    std::int32_t quanti = 1;
    while (i < gettoni.size()) {
        if (gettoni[i].tipo == ')') {
            if (--aperte < 0)
                return std::nullopt;
            ++i;
            continue;
        }
        if (i + 1 >= gettoni.size() || gettoni[i + 1].tipo != 'n' || gettoni[i].tipo == 'n' || gettoni[i].tipo == '(')
            return std::nullopt;
        const auto dopo = Passo(valore, gettoni[i].tipo, gettoni[i + 1].valore, TRegole::sinistra);
        if (!dopo)
            return std::nullopt;
        valore = *dopo;
        ++quanti;
        i += 2;
    }
    if (aperte != 0 || quanti < 2)
        return std::nullopt;
    return valore;
}

// The model's verdict: the answer's value, or nullopt for a refused answer.
std::optional<TGrande> Modello(std::string_view testo, const TNumeri& numeri, TRegole regole)
{
    auto gettoni = Gettoni(testo);
    if (!gettoni)
        return std::nullopt;
    // An optional "= N" closes the text, and nothing else may contain "=".
    std::optional<TGrande> dichiarato;
    const auto uguale = std::find_if(gettoni->begin(), gettoni->end(), [](const TGettone& g) { return g.tipo == '='; });
    if (uguale != gettoni->end()) {
        if (gettoni->end() - uguale != 2 || uguale[1].tipo != 'n')
            return std::nullopt;
        dichiarato = uguale[1].valore;
        gettoni->erase(uguale, gettoni->end());
    }
    // Each number crosses one equal card off what is left of the draw.
    std::vector<TGrande> rimasti(numeri.begin(), numeri.end());
    for (const auto& gettone : *gettoni) {
        if (gettone.tipo != 'n')
            continue;
        const auto carta = std::find(rimasti.begin(), rimasti.end(), gettone.valore);
        if (carta == rimasti.end())
            return std::nullopt;
        rimasti.erase(carta);
    }
    const auto valore = regole == TRegole::libere ? TDiscesa(*gettoni).Tutto() : DaSinistra(*gettoni);
    if (!valore || *valore <= 0 || (dichiarato && *dichiarato != *valore))
        return std::nullopt;
    return valore;
}

bool Utf8(std::string_view testo)
{
    for (std::size_t i = 0; i < testo.size();) {
        const auto c = static_cast<unsigned char>(testo[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > testo.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(testo[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}

// The steps of an accepted answer replayed: each one's arithmetic, the running value
// carried from step to step under the game's rules, the last step giving the value.
bool PassiTornano(const TLettura& lettura, TRegole regole)
{
    const auto& passi = lettura.passi;
    if (passi.size() + 1 != static_cast<std::size_t>(lettura.quanti))
        return false;
    for (std::size_t k = 0; k < passi.size(); ++k) {
        const auto dopo = Passo(passi[k].prima, passi[k].operatore, passi[k].numero, regole);
        if (!dopo || *dopo != passi[k].dopo)
            return false;
        if (regole == TRegole::sinistra && k > 0 && passi[k].prima != passi[k - 1].dopo)
            return false;
    }
    return passi.empty() || passi.back().dopo == lettura.valore;
}

// How many readings were accepted, told at the end of the run: a run that seldom
// reaches a valid answer checks the arithmetic little.
struct TConteggio {
    std::array<unsigned long, 2> valide{};  // sinistra, libere
    ~TConteggio() { std::fprintf(stderr, "risposte valide: sinistra %lu, libere %lu\n", valide[0], valide[1]); }
};

TConteggio& Conteggio()
{
    static TConteggio conteggio;
    return conteggio;
}

void Prova(std::string_view testo, const TNumeri& numeri, TRegole regole)
{
    const auto lettura = LeggiEspressione(testo, numeri, regole);
    const auto atteso = Modello(testo, numeri, regole);
    if (lettura.valida != atteso.has_value())
        Divergenza(testo, regole, numeri, "Il lettore e il modello non concordano", lettura);
    if (!lettura.valida) {
        if (lettura.problema.empty() || !Utf8(lettura.problema) || lettura.problema.find('\n') != std::string::npos)
            Divergenza(testo, regole, numeri, "Rifiuto senza un problema leggibile", lettura);
        return;
    }
    ++Conteggio().valide[regole == TRegole::libere ? 1 : 0];
    if (lettura.valore != *atteso)
        Divergenza(testo, regole, numeri, "Valore diverso dal modello", lettura);
    if (std::count(lettura.usati.begin(), lettura.usati.end(), true) != lettura.quanti)
        Divergenza(testo, regole, numeri, "Posizioni usate e numeri contati non concordano", lettura);
    if (!PassiTornano(lettura, regole))
        Divergenza(testo, regole, numeri, "I passi non tornano", lettura);
}

// A draw of the first six numbers the text writes (1 for any missing), so that
// most texts pass the numbers' check and reach the arithmetic.
TNumeri NumeriDelTesto(std::string_view testo)
{
    TNumeri numeri{1, 1, 1, 1, 1, 1};
    std::size_t quanti = 0;
    for (std::size_t i = 0; i < testo.size() && quanti < numeri.size();) {
        if (testo[i] < '0' || testo[i] > '9') {
            ++i;
            continue;
        }
        std::int64_t valore = 0;
        for (; i < testo.size() && testo[i] >= '0' && testo[i] <= '9'; ++i)
            valore = std::min<std::int64_t>(valore * 10 + (testo[i] - '0'), INT32_MAX + 1LL);
        if (valore <= INT32_MAX)
            numeri[quanti++] = static_cast<std::int32_t>(valore);
    }
    return numeri;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti)
{
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    for (const auto& numeri : estrazioni) {
        Prova(testo, numeri, TRegole::sinistra);
        Prova(testo, numeri, TRegole::libere);
    }
    const TNumeri propri = NumeriDelTesto(testo);
    Prova(testo, propri, TRegole::sinistra);
    Prova(testo, propri, TRegole::libere);
    return 0;
}
