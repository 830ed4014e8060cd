/*
 * Checks an analysis line "/n/…/ > expression = value" and returns the reader's steps only when
 * the numbers, the expression and the stated value agree.
 */
#include "Passi.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "Espressione.h"

namespace {

std::optional<std::int64_t> Valore(std::string_view testo)
{
    std::int64_t valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // The whole text must be the number; a sign-only or trailing-character text is rejected.
    if (errore != std::errc{} || fine != testo.data() + testo.size())
        return std::nullopt;
    return valore;
}

} // namespace

std::vector<TPasso> Passi(std::string_view operazione, TRegole regole)
{
    const auto inizio = operazione.find(" > ");
    const auto uguale = operazione.rfind(" = ");
    // The slash required just before " > " makes every field of the list end in a slash.
    if (!operazione.starts_with('/') || inizio == std::string_view::npos || inizio < 2
        || operazione[inizio - 1] != '/' || uguale == std::string_view::npos || uguale < inizio)
        return {};
    // A number of the game is within 1 … 100, so that six of them stay far from
    // overflow; no number is negative, so −1 fills the places no number takes.
    std::array<std::int32_t, 6> numeri;
    numeri.fill(-1);
    std::size_t quanti = 0;
    // Because each field ends in a slash, barra is always found; a seventh field, an empty one or
    // one outside 1 … 100 rejects the line.
    for (std::string_view elenco = operazione.substr(1, inizio - 1); !elenco.empty(); ++quanti) {
        const auto barra = elenco.find('/');
        const auto numero = Valore(elenco.substr(0, barra));
        if (!numero || *numero < 1 || *numero > 100 || quanti == numeri.size())
            return {};
        numeri[quanti] = static_cast<std::int32_t>(*numero);
        elenco.remove_prefix(barra + 1);
    }
    const auto lettura = LeggiCalcolo(operazione.substr(inizio + 3, uguale - inizio - 3), numeri, regole);
    // The reader must use as many numbers as were listed; a nullopt value never equals
    // lettura.valore.
    if (!lettura.valida || static_cast<std::size_t>(lettura.quanti) != quanti
        || Valore(operazione.substr(uguale + 3)) != lettura.valore)
        return {};
    return lettura.passi;
}
