#include "Passi.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "Espressione.h"
#include "Sequenza.h"

namespace {

std::optional<std::int64_t> Valore(std::string_view testo)
{
    std::int64_t valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc{} || fine != testo.data() + testo.size())
        return std::nullopt;
    return valore;
}

// A number of the game: within 1 … 100, so that six of them stay far from overflow.
std::optional<std::int64_t> Numero(std::string_view testo)
{
    const auto valore = Valore(testo);
    if (!valore || *valore < 1 || *valore > 100)
        return std::nullopt;
    return valore;
}

std::optional<TOperatore> Operatore(std::string_view testo)
{
    for (std::size_t i = 0; i < simboliOperatori.size(); ++i) {
        if (testo.size() == 1 && testo[0] == simboliOperatori[i])
            return static_cast<TOperatore>(i);
    }
    return std::nullopt;
}

// Under the standard rules: "/n/…/n/ > EXPR = V" read by the player's reader with the
// numbers between the slashes, each of which the expression must use.
std::vector<TPasso> PassiLiberi(std::string_view operazione)
{
    const auto inizio = operazione.find(" > ");
    if (!operazione.starts_with('/') || inizio == std::string_view::npos || inizio < 2
        || operazione[inizio - 1] != '/' || operazione.find(" = ", inizio) == std::string_view::npos)
        return {};
    // No typed number is negative, so −1 fills the places no number takes.
    std::array<std::int32_t, 6> numeri;
    numeri.fill(-1);
    std::size_t quanti = 0;
    for (std::string_view elenco = operazione.substr(1, inizio - 1); !elenco.empty(); ++quanti) {
        const auto barra = elenco.find('/');
        const auto numero = Numero(elenco.substr(0, barra));
        if (!numero || quanti == numeri.size())
            return {};
        numeri[quanti] = static_cast<std::int32_t>(*numero);
        elenco.remove_prefix(barra + 1);
    }
    const auto lettura = LeggiEspressione(operazione.substr(inizio + 3), numeri, TRegole::libere);
    if (!lettura.valida || static_cast<std::size_t>(lettura.quanti) != quanti)
        return {};
    return lettura.passi;
}

} // namespace

std::string TestoPasso(const TPasso& passo)
{
    return std::to_string(passo.prima) + ' ' + passo.operatore + ' ' + std::to_string(passo.numero) + " = "
           + std::to_string(passo.dopo);
}

std::vector<TPasso> Passi(std::string_view operazione, TRegole regole)
{
    if (regole == TRegole::libere)
        return PassiLiberi(operazione);
    const auto inizio = operazione.find(" > ");
    const auto uguale = operazione.rfind(" = ");
    if (inizio == std::string_view::npos || uguale == std::string_view::npos || uguale < inizio)
        return {};
    // Left to right the brackets say nothing: drop them, then read "a o b o c …".
    std::string espressione;
    for (const char c : operazione.substr(inizio + 3, uguale - inizio - 3)) {
        if (c != '(' && c != ')')
            espressione += c;
    }
    std::vector<std::string_view> parole;
    for (std::string_view resto = espressione; !resto.empty();) {
        const auto spazio = std::min(resto.find(' '), resto.size());
        parole.push_back(resto.substr(0, spazio));
        resto.remove_prefix(std::min(spazio + 1, resto.size()));
    }
    if (parole.size() < 3 || parole.size() > 11 || parole.size() % 2 == 0)
        return {};

    const auto primo = Numero(parole[0]);
    if (!primo)
        return {};
    std::vector<TPasso> passi;
    std::int64_t valore = *primo;
    for (std::size_t i = 1; i + 1 < parole.size(); i += 2) {
        const auto operatore = Operatore(parole[i]);
        const auto numero = Numero(parole[i + 1]);
        if (!operatore || !numero)
            return {};
        const std::int64_t dopo = Applica(valore, *operatore, *numero);
        if (dopo == -1)  // an inexact division: no expression of the search
            return {};
        passi.push_back({valore, simboliOperatori[*operatore], *numero, dopo});
        valore = dopo;
    }
    if (Valore(operazione.substr(uguale + 3)) != valore)
        return {};
    return passi;
}
