#include "Tessere.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The reader's bound on any value, so that a tile never holds what typing would refuse.
constexpr std::int64_t limite = 1'000'000'000'000'000'000;

// "2 - 75", as the reader names a step it refuses.
std::string TestoCalcolo(const TPasso& passo)
{
    return std::to_string(passo.prima) + " " + passo.operatore + " " + std::to_string(passo.numero);
}

// Works out passo.dopo under the rules, or says why the rules refuse the step, in the
// reader's words: tiles and typing refuse the same steps for the same reason.
std::string Calcola(TPasso& passo, TOperatore operatore, TRegole regole)
{
    const std::int64_t a = passo.prima;
    const std::int64_t b = passo.numero;
    switch (operatore) {
    case piu: passo.dopo = a + b; break;
    case meno: passo.dopo = a - b; break;
    case per:
        if (b != 0 && std::llabs(a) > limite / std::llabs(b))
            return TestoCalcolo(passo) + " dà un numero troppo grande";
        passo.dopo = a * b;
        break;
    case diviso:
        if (b == 0)
            return TestoCalcolo(passo) + " è una divisione per zero";
        if (a % b != 0)
            return TestoCalcolo(passo) + " non è una divisione esatta";
        passo.dopo = a / b;
        break;
    }
    if (std::llabs(passo.dopo) > limite)
        return TestoCalcolo(passo) + " dà un numero troppo grande";
    if (regole == TRegole::libere && passo.dopo <= 0)
        return TestoCalcolo(passo) + " dà un numero non positivo";
    // −1 is the search's mark of an invalid sequence, so the game's rules never hold it.
    if (regole == TRegole::sinistra && Applica(a, operatore, b) == -1)
        return TestoCalcolo(passo) + " dà -1, che le regole del gioco non ammettono";
    return {};
}

std::int32_t Precedenza(TOperatore operatore)
{
    return operatore == per || operatore == diviso ? 2 : 1;
}

std::string TraParentesi(const std::string& testo, bool parentesi)
{
    return parentesi ? "(" + testo + ")" : testo;
}

} // namespace

TTessere::TTessere(const std::array<std::int32_t, 6>& numeri, TRegole regole)
    : numeri_(numeri), regole_(regole)
{
    TStato inizio;
    for (std::size_t p = 0; p < numeri.size(); ++p) {
        TForma forma;
        forma.numeri = {numeri[p]};
        TTessera tessera;
        tessera.valore = numeri[p];
        tessera.testo = std::to_string(numeri[p]);
        tessera.usati = Usati(forma.numeri);
        tessera.quanti = 1;
        inizio.tavola[p] = std::move(tessera);
        inizio.forme[p] = std::move(forma);
    }
    storia_.push_back(std::move(inizio));
}

std::string TTessere::Combina(std::size_t prima, TOperatore operatore, std::size_t seconda)
{
    const TStato& ora = storia_.back();
    for (const std::size_t casella : {prima, seconda}) {
        if (casella >= ora.tavola.size() || !ora.tavola[casella])
            return "Quella tessera non c'è più";
    }
    if (prima == seconda)
        return "Servono due tessere diverse";
    if (regole_ == TRegole::sinistra && ora.corrente && prima != *ora.corrente)
        return "Con le regole del gioco si prosegue dal valore corrente";

    const TTessera& a = *ora.tavola[prima];
    const TTessera& b = *ora.tavola[seconda];
    const TForma& formaA = ora.forme[prima];
    const TForma& formaB = ora.forme[seconda];
    TPasso passo{a.valore, simboliOperatori[operatore], b.valore, 0};
    auto problema = Calcola(passo, operatore, regole_);
    if (!problema.empty())
        return problema;

    TForma forma;
    forma.precedenza = Precedenza(operatore);
    forma.numeri = formaA.numeri;
    forma.numeri.insert(forma.numeri.end(), formaB.numeri.begin(), formaB.numeri.end());
    TTessera nuova;
    nuova.valore = passo.dopo;
    nuova.passi = a.passi;
    if (regole_ == TRegole::sinistra) {
        // The running value is written as the search writes its answers.
        forma.operatori = formaA.operatori;
        forma.operatori.push_back(operatore);
        nuova.testo = TestoEspressione(forma.numeri, forma.operatori);
    } else {
        // A bracket wherever the reader would otherwise work out another step first: on
        // the left round a looser operator, on the right round one no tighter.
        const bool sinistraTraParentesi = formaA.precedenza > 0 && formaA.precedenza < forma.precedenza;
        const bool destraTraParentesi = formaB.precedenza > 0 && formaB.precedenza <= forma.precedenza;
        nuova.testo = TraParentesi(a.testo, sinistraTraParentesi) + " " + passo.operatore + " "
                      + TraParentesi(b.testo, destraTraParentesi);
        nuova.passi.insert(nuova.passi.end(), b.passi.begin(), b.passi.end());
    }
    nuova.passi.push_back(passo);
    nuova.usati = Usati(forma.numeri);
    nuova.quanti = static_cast<std::int32_t>(forma.numeri.size());

    TStato dopo = ora;
    dopo.tavola[prima] = std::move(nuova);
    dopo.forme[prima] = std::move(forma);
    dopo.tavola[seconda].reset();
    dopo.forme[seconda] = {};
    dopo.corrente = prima;
    storia_.push_back(std::move(dopo));
    return {};
}

bool TTessere::Annulla()
{
    if (storia_.size() == 1)
        return false;
    storia_.pop_back();
    return true;
}

void TTessere::Azzera()
{
    storia_.resize(1);
}

bool TTessere::Rifai(const TPasso& passo)
{
    const auto& ora = tavola();
    // Tiles of one value serve alike, so the first found never blocks a later step.
    const auto cerca = [&ora](std::int64_t valore, std::optional<std::size_t> tranne) -> std::optional<std::size_t> {
        for (std::size_t casella = 0; casella < ora.size(); ++casella) {
            if (casella != tranne && ora[casella] && ora[casella]->valore == valore)
                return casella;
        }
        return std::nullopt;
    };
    // Under the game's rules nothing but the running value may go on.
    const auto prima = corrente() && ora[*corrente()]->valore == passo.prima ? corrente() : cerca(passo.prima, std::nullopt);
    const auto seconda = prima ? cerca(passo.numero, prima) : std::nullopt;
    const auto simbolo = std::find(simboliOperatori.begin(), simboliOperatori.end(), passo.operatore);
    if (!seconda || simbolo == simboliOperatori.end())
        return false;
    const auto operatore = static_cast<TOperatore>(simbolo - simboliOperatori.begin());
    return Combina(*prima, operatore, *seconda).empty();
}

std::size_t TTessere::Rifai(const std::vector<TPasso>& passi, std::size_t quanti)
{
    std::size_t fatti = 0;
    while (fatti < std::min(quanti, passi.size()) && Rifai(passi[fatti]))
        ++fatti;
    return fatti;
}

std::string TTessere::Testo() const
{
    const auto casella = corrente();
    return casella ? tavola()[*casella]->testo : std::string();
}

std::optional<std::size_t> TTessere::Esatta(std::int32_t obiettivo) const
{
    const auto esatta = [&](std::size_t casella) {
        return tavola()[casella] && tavola()[casella]->valore == obiettivo;
    };
    if (corrente() && esatta(*corrente()))
        return corrente();
    if (regole_ == TRegole::sinistra)
        return std::nullopt;
    for (std::size_t casella = 0; casella < tavola().size(); ++casella) {
        if (esatta(casella))
            return casella;
    }
    return std::nullopt;
}

// The reader gives a repeated number the first free position holding it, so whatever
// the order, a number used k times takes the first k positions holding it.
std::array<bool, 6> TTessere::Usati(const std::vector<std::int64_t>& numeri) const
{
    std::array<bool, 6> usati{};
    for (const std::int64_t numero : numeri) {
        for (std::size_t p = 0; p < numeri_.size(); ++p) {
            if (numeri_[p] == numero && !usati[p]) {
                usati[p] = true;
                break;
            }
        }
    }
    return usati;
}
