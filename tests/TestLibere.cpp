#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Libere.h"

namespace {

using TNumeri = std::array<std::int32_t, 6>;

// ---- An independent reading of the standard rules, slow and plain ----

// A form with its brackets removed by the rules of signs and its terms sorted: two
// expressions are the same solution exactly when their forms are equal.
struct TForma {
    std::int64_t valore = 0;
    char famiglia = 0;              // 0: a number alone, '+' or 'x'
    std::vector<std::string> su;    // terms added, factors multiplied (their keys)
    std::vector<std::string> giu;   // terms subtracted, divisors
    std::string chiave;
};

std::string Chiave(const TForma& forma)
{
    auto su = forma.su;
    auto giu = forma.giu;
    std::sort(su.begin(), su.end());
    std::sort(giu.begin(), giu.end());
    std::string chiave = std::string(1, forma.famiglia) + "[";
    for (const auto& s : su)
        chiave += s + ",";
    chiave += "|";
    for (const auto& g : giu)
        chiave += g + ",";
    return chiave + "]";
}

TForma Numero(std::int64_t n)
{
    return {n, 0, {}, {}, std::to_string(n)};
}

// a op b when every rule holds: a positive whole result.
std::optional<TForma> Combina(const TForma& a, char op, const TForma& b)
{
    std::int64_t valore = 0;
    switch (op) {
    case '+': valore = a.valore + b.valore; break;
    case '-': valore = a.valore - b.valore; break;
    case 'x': valore = a.valore * b.valore; break;
    case ':': valore = b.valore != 0 && a.valore % b.valore == 0 ? a.valore / b.valore : 0; break;
    }
    if (valore < 1)
        return std::nullopt;
    TForma forma;
    forma.valore = valore;
    forma.famiglia = op == '+' || op == '-' ? '+' : 'x';
    const bool inverso = op == '-' || op == ':';
    for (const auto* lato : {&a, &b}) {
        const bool capovolto = lato == &b && inverso;
        if (lato->famiglia == forma.famiglia) {
            auto& su = capovolto ? forma.giu : forma.su;
            auto& giu = capovolto ? forma.su : forma.giu;
            su.insert(su.end(), lato->su.begin(), lato->su.end());
            giu.insert(giu.end(), lato->giu.begin(), lato->giu.end());
        } else {
            (capovolto ? forma.giu : forma.su).push_back(lato->chiave);
        }
    }
    forma.chiave = Chiave(forma);
    return forma;
}

// Reads "/n/n/ > EXPR = V" with the usual precedence, checking every step.
struct TRiga {
    std::vector<std::int64_t> elencati;  // between the slashes
    std::vector<std::int64_t> usati;     // the numbers in EXPR
    TForma forma;
    std::int64_t dichiarato = 0;         // after "="
};

class TLettore {
public:
    explicit TLettore(std::string testo) : t(std::move(testo)) {}

    std::optional<TRiga> Riga()
    {
        TRiga riga;
        if (!Salta('/'))
            return std::nullopt;
        while (i < t.size() && t[i] != ' ') {
            riga.elencati.push_back(Intero());
            if (!Salta('/'))
                return std::nullopt;
        }
        if (t.compare(i, 3, " > ") != 0)
            return std::nullopt;
        i += 3;
        usati = &riga.usati;
        auto forma = Somma();
        if (!forma || t.compare(i, 3, " = ") != 0)
            return std::nullopt;
        i += 3;
        riga.dichiarato = Intero();
        if (i != t.size())
            return std::nullopt;
        riga.forma = *forma;
        return riga;
    }

private:
    bool Salta(char c)
    {
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::int64_t Intero()
    {
        std::int64_t n = -1;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            n = (n < 0 ? 0 : n * 10) + (t[i++] - '0');
        return n;
    }
    // " op " between operands, one of ops.
    std::optional<char> Operatore(const std::string& ops)
    {
        if (i + 3 <= t.size() && t[i] == ' ' && t[i + 2] == ' ' && ops.find(t[i + 1]) != std::string::npos) {
            const char op = t[i + 1];
            i += 3;
            return op;
        }
        return std::nullopt;
    }
    template <typename TParte>
    std::optional<TForma> Catena(const std::string& ops, TParte parte)
    {
        auto forma = parte();
        while (forma) {
            const auto inizio = i;
            const auto op = Operatore(ops);
            if (!op) {
                i = inizio;
                return forma;
            }
            const auto destra = parte();
            if (!destra)
                return std::nullopt;
            forma = Combina(*forma, *op, *destra);
        }
        return std::nullopt;
    }
    std::optional<TForma> Somma()
    {
        return Catena("+-", [this] { return Prodotto(); });
    }
    std::optional<TForma> Prodotto()
    {
        return Catena("x:", [this] { return Fattore(); });
    }
    std::optional<TForma> Fattore()
    {
        if (Salta('(')) {
            auto forma = Somma();
            return forma && Salta(')') ? forma : std::nullopt;
        }
        const auto n = Intero();
        if (n < 1)
            return std::nullopt;
        usati->push_back(n);
        return Numero(n);
    }

    std::string t;
    std::size_t i = 0;
    std::vector<std::int64_t>* usati = nullptr;
};

std::optional<TRiga> Leggi(const std::string& operazione)
{
    return TLettore(operazione).Riga();
}

// Every value each subset reaches: all splits in both orders, all four operations.
std::array<std::vector<std::int64_t>, 64> ValoriOracolo(const TNumeri& numeri)
{
    std::array<std::vector<std::int64_t>, 64> valori;
    for (unsigned m = 1; m < 64; ++m) {
        auto& v = valori[m];
        for (unsigned p = 0; p < 6; ++p) {
            if (m == (1u << p))
                v.push_back(numeri[p]);
        }
        for (unsigned a = (m - 1) & m; a != 0; a = (a - 1) & m) {
            for (const auto x : valori[a]) {
                for (const auto y : valori[m ^ a]) {
                    v.push_back(x + y);
                    v.push_back(x * y);
                    if (x > y)
                        v.push_back(x - y);
                    if (x % y == 0)
                        v.push_back(x / y);
                }
            }
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    return valori;
}

// Nearest, then fewest numbers, then the lower value.
struct TVerdetto {
    std::int64_t distanza;
    std::int32_t quanti;
    std::int64_t valore;
    auto operator<=>(const TVerdetto&) const = default;
};

TVerdetto VerdettoOracolo(const std::array<std::vector<std::int64_t>, 64>& valori, std::int64_t obiettivo)
{
    TVerdetto migliore{1'000'000'000, 7, 0};
    for (unsigned m = 1; m < 64; ++m) {
        for (const auto v : valori[m])
            migliore = std::min(migliore, TVerdetto{std::abs(v - obiettivo), std::popcount(m), v});
    }
    return migliore;
}

// The numbers listed come from increasing positions of the draw, and they are exactly
// the numbers the expression takes.
bool NumeriCoerenti(const TRiga& riga, const TNumeri& numeri)
{
    std::size_t p = 0;
    for (const auto n : riga.elencati) {
        while (p < 6 && numeri[p] != n)
            ++p;
        if (p++ == 6)
            return false;
    }
    auto elencati = riga.elencati;
    auto usati = riga.usati;
    std::sort(elencati.begin(), elencati.end());
    std::sort(usati.begin(), usati.end());
    return elencati == usati;
}

// Every bracket pair is needed: without it the text reads as another solution, or as
// no valid expression.
void BracketsAllNeeded(const std::string& operazione, const TForma& forma)
{
    for (std::size_t aperta = 0; aperta < operazione.size(); ++aperta) {
        if (operazione[aperta] != '(')
            continue;
        std::size_t chiusa = aperta;
        for (int livello = 0;; ++chiusa) {
            livello += operazione[chiusa] == '(' ? 1 : operazione[chiusa] == ')' ? -1 : 0;
            if (livello == 0)
                break;
        }
        auto senza = operazione;
        senza.erase(chiusa, 1);
        senza.erase(aperta, 1);
        const auto riga = Leggi(senza);
        EXPECT_TRUE(!riga || riga->forma.chiave != forma.chiave) << operazione;
    }
}

// A valid answer line: its value as stated, its numbers from the draw.
TRiga LeggiValida(const std::string& operazione, const TNumeri& numeri)
{
    const auto riga = Leggi(operazione);
    EXPECT_TRUE(riga.has_value()) << operazione;
    if (!riga)
        return {};
    EXPECT_EQ(riga->forma.valore, riga->dichiarato) << operazione;
    EXPECT_TRUE(NumeriCoerenti(*riga, numeri)) << operazione;
    BracketsAllNeeded(operazione, riga->forma);
    return *riga;
}

// ---- The best answer ----

// Nearest value, fewest numbers, lower value as the plain enumeration finds them, on draws of the
// game's cards and targets drawn with a fixed seed; each expression read back.
TEST(CercaLibera, AgreesWithThePlainEnumeration)
{
    std::mt19937 caso(20240612);
    std::vector<std::int32_t> carte{25, 50, 75, 100};
    for (std::int32_t n = 1; n <= 10; ++n)
        carte.insert(carte.end(), {n, n});
    for (int estrazione = 0; estrazione < 12; ++estrazione) {
        std::shuffle(carte.begin(), carte.end(), caso);
        TNumeri numeri{};
        std::copy_n(carte.begin(), 6, numeri.begin());
        const auto valori = ValoriOracolo(numeri);
        for (int k = 0; k < 20; ++k) {
            const auto obiettivo = std::uniform_int_distribution<std::int32_t>(100, 999)(caso);
            const auto migliore = CercaLibera(numeri, obiettivo);
            const auto riga = LeggiValida(migliore.operazione, numeri);
            EXPECT_EQ(riga.forma.valore, migliore.risultato);
            EXPECT_EQ(std::ssize(riga.usati), migliore.quantinumeriusati);
            EXPECT_EQ((TVerdetto{std::abs(migliore.risultato - obiettivo), migliore.quantinumeriusati,
                                 migliore.risultato}),
                      VerdettoOracolo(valori, obiettivo))
                << migliore.operazione << " for " << obiettivo;
        }
    }
}

struct TCaso {
    std::int32_t obiettivo;
    TNumeri numeri;
    std::int32_t distanza;
    std::int32_t quanti;
    const char* operazione;  // nullptr: any valid text
};

// Cases known to be hard, and some that pin the text: a single number, an answer above
// 999, the earliest positions of a repeated number.
TEST(CercaLibera, KnownCases)
{
    const TCaso casi[] = {
        {952, {25, 50, 75, 100, 3, 6}, 0, 6, nullptr},
        {875, {25, 50, 1, 1, 2, 2}, 25, 6, nullptr},
        {100, {3, 100, 7, 8, 9, 10}, 0, 1, "/100/ > 100 = 100"},
        {999, {1, 2, 3, 4, 5, 7}, 9, 6, "/1/2/3/4/5/7/ > 7 x (5 + 1) x 4 x 3 x 2 = 1008"},
        {813, {75, 2, 6, 3, 8, 100}, 0, 4, "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813"},
        {100, {2, 50, 2, 1, 3, 4}, 0, 2, "/2/50/ > 50 x 2 = 100"},
    };
    for (const auto& caso : casi) {
        const auto migliore = CercaLibera(caso.numeri, caso.obiettivo);
        LeggiValida(migliore.operazione, caso.numeri);
        EXPECT_EQ(std::abs(migliore.risultato - caso.obiettivo), caso.distanza) << migliore.operazione;
        EXPECT_EQ(migliore.quantinumeriusati, caso.quanti) << migliore.operazione;
        if (caso.operazione != nullptr) {
            EXPECT_EQ(migliore.operazione, caso.operazione);
        }
    }
}

// ---- The map ----

// Each row is the single answer for its target, texts and ties included; the draw whose
// best for 999 lies above it, a draw that reaches no target, one with repeated numbers.
TEST(MappaLibera, EqualsTheSingleAnswerForEveryTarget)
{
    for (const TNumeri numeri :
         {TNumeri{1, 2, 3, 4, 5, 7}, TNumeri{1, 1, 2, 2, 3, 3}, TNumeri{25, 5, 100, 5, 100, 7}}) {
        const auto mappa = MappaLibera(numeri);
        ASSERT_EQ(mappa.size(), 900u);
        for (std::int32_t obiettivo = 100; obiettivo <= 999; ++obiettivo) {
            const auto atteso = CercaLibera(numeri, obiettivo);
            const auto& riga = mappa[static_cast<std::size_t>(obiettivo - 100)];
            ASSERT_EQ(riga.operazione, atteso.operazione) << obiettivo;
            ASSERT_EQ(riga.risultato, atteso.risultato) << obiettivo;
            ASSERT_EQ(riga.quantinumeriusati, atteso.quantinumeriusati) << obiettivo;
        }
    }
    EXPECT_EQ(MappaLibera({1, 2, 3, 4, 5, 7}).back().risultato, 1008);
    for (const auto& riga : MappaLibera({1, 1, 2, 2, 3, 3}))
        EXPECT_LT(riga.risultato, 100) << riga.operazione;
}

// ---- Every solution ----

// Every distinct solution of valore as the plain enumeration tells them apart: all
// binary expressions of each subset, in both orders, keyed by their form and numbers.
std::set<std::string> SoluzioniOracolo(const TNumeri& numeri, std::int64_t valore)
{
    const auto valori = ValoriOracolo(numeri);
    std::map<std::pair<unsigned, std::int64_t>, std::map<std::string, TForma>> memo;
    std::function<const std::map<std::string, TForma>&(unsigned, std::int64_t)> forme =
        [&](unsigned m, std::int64_t v) -> const std::map<std::string, TForma>& {
        const auto chiave = std::make_pair(m, v);
        if (const auto trovate = memo.find(chiave); trovate != memo.end())
            return trovate->second;
        std::map<std::string, TForma> risultato;
        if (std::has_single_bit(m)) {
            if (numeri[static_cast<std::size_t>(std::countr_zero(m))] == v)
                risultato.emplace(std::to_string(v), Numero(v));
        }
        for (unsigned a = (m - 1) & m; a != 0; a = (a - 1) & m) {
            for (const auto x : valori[a]) {
                for (const char op : {'+', '-', 'x', ':'}) {
                    std::int64_t y = 0;
                    switch (op) {
                    case '+': y = v - x; break;
                    case '-': y = x - v; break;
                    case 'x': y = v % x == 0 ? v / x : 0; break;
                    case ':': y = x % v == 0 ? x / v : 0; break;
                    }
                    if (y < 1 || !std::binary_search(valori[m ^ a].begin(), valori[m ^ a].end(), y))
                        continue;
                    for (const auto& [_, s] : forme(a, x)) {
                        for (const auto& [__, d] : forme(m ^ a, y)) {
                            if (const auto forma = Combina(s, op, d); forma && forma->valore == v)
                                risultato.emplace(forma->chiave, *forma);
                        }
                    }
                }
            }
        }
        return memo.emplace(chiave, std::move(risultato)).first->second;
    };
    std::set<std::string> soluzioni;
    for (unsigned m = 1; m < 64; ++m) {
        for (const auto& [chiave, _] : forme(m, valore))
            soluzioni.insert(chiave);
    }
    return soluzioni;
}

// Each line valid, fewest numbers first, no two the same solution, none missing, also
// where every number repeats; the number repeated on both sides of another (2 50 2)
// gives 2 x 50 once; an exact best answer is among them. Where given, the first lines
// as listed: the same positions, then the text in byte order.
TEST(SoluzioniLibere, ListsEverySolutionOnce)
{
    const struct {
        std::int64_t valore;
        TNumeri numeri;
        std::vector<std::string> prime{};
    } casi[] = {
        {100, {2, 50, 2, 1, 3, 4}},
        {24, {1, 2, 3, 4, 5, 6}},
        {813, {75, 2, 6, 3, 8, 100}},
        {952, {25, 50, 75, 100, 3, 6}},
        {12, {1, 1, 2, 2, 3, 3}},
        {664, {8, 75, 8, 25, 6, 3},
         {"/8/75/8/ > (75 + 8) x 8 = 664", "/8/8/25/3/ > (25 x 3 + 8) x 8 = 664",
          "/8/75/8/25/6/ > (25 x 6 + 8 - 75) x 8 = 664", "/8/75/8/25/6/ > (75 + 25) x 6 + 8 x 8 = 664"}},
    };
    for (const auto& caso : casi) {
        const auto soluzioni = SoluzioniLibere(caso.numeri, caso.valore);
        ASSERT_GE(soluzioni.size(), caso.prime.size());
        EXPECT_EQ(std::vector(soluzioni.begin(), soluzioni.begin() + static_cast<std::ptrdiff_t>(caso.prime.size())),
                  caso.prime);
        std::set<std::string> forme;
        std::size_t quanti = 0;
        for (const auto& soluzione : soluzioni) {
            const auto riga = LeggiValida(soluzione, caso.numeri);
            EXPECT_EQ(riga.forma.valore, caso.valore) << soluzione;
            EXPECT_GE(riga.usati.size(), quanti) << soluzione;
            quanti = riga.usati.size();
            EXPECT_TRUE(forme.insert(riga.forma.chiave).second) << "twice: " << soluzione;
        }
        EXPECT_EQ(forme, SoluzioniOracolo(caso.numeri, caso.valore)) << caso.valore;
        if (caso.valore >= 100) {
            const auto migliore = CercaLibera(caso.numeri, static_cast<std::int32_t>(caso.valore));
            EXPECT_NE(std::find(soluzioni.begin(), soluzioni.end(), migliore.operazione), soluzioni.end())
                << migliore.operazione;
        }
    }
    const auto cento = SoluzioniLibere({2, 50, 2, 1, 3, 4}, 100);
    EXPECT_EQ(std::count_if(cento.begin(), cento.end(),
                            [](const std::string& s) { return s.ends_with(" > 50 x 2 = 100"); }),
              1);
}

} // namespace
