#include "Modello.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <regex>
#include <string>

std::int32_t ModelloLettura(std::string_view testo)
{
    // Blanks, sign, then either a hexadecimal prefix with hexadecimal digits or
    // decimal digits, and nothing else. The matcher recurses once a character, so
    // callers keep texts short (a few thousand characters).
    static const std::regex forma(" *([-+]?)((\\$|0x|0X|x|X)([0-9A-Fa-f]+)|([0-9]+))",
                                  std::regex::extended);
    std::match_results<std::string_view::const_iterator> parti;
    if (!std::regex_match(testo.begin(), testo.end(), parti, forma))
        return 0;
    const bool negativo = parti[1].str() == "-";
    const bool esadecimale = parti[4].matched;
    const std::string cifre = esadecimale ? parti[4].str() : parti[5].str();

    std::uint64_t grandezza = 0;
    const auto [fine, errore] =
        std::from_chars(cifre.data(), cifre.data() + cifre.size(), grandezza, esadecimale ? 16 : 10);
    if (errore != std::errc{} || fine != cifre.data() + cifre.size())
        return 0;  // wider than 64 bits: out of range either way

    constexpr std::int64_t dueAlla31 = std::int64_t{1} << 31;
    constexpr std::int64_t dueAlla32 = std::int64_t{1} << 32;
    std::int64_t valore = 0;
    if (negativo) {
        // A minus sign never gives a positive value: the magnitude stops at 2^31.
        if (grandezza > static_cast<std::uint64_t>(dueAlla31))
            return 0;
        valore = -static_cast<std::int64_t>(grandezza);
    } else if (esadecimale) {
        if (grandezza >= static_cast<std::uint64_t>(dueAlla32))
            return 0;
        // The 32-bit pattern, read as signed.
        valore = static_cast<std::int64_t>(grandezza);
        if (valore >= dueAlla31)
            valore -= dueAlla32;
    } else {
        if (grandezza >= static_cast<std::uint64_t>(dueAlla31))
            return 0;
        valore = static_cast<std::int64_t>(grandezza);
    }
    return static_cast<std::int32_t>(valore);
}

bool ModelloObiettivo(std::int32_t valore)
{
    return 100 <= valore && valore <= 999;
}

bool ModelloNumero(std::int32_t valore)
{
    constexpr std::array<std::int32_t, 14> carte{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    return std::find(carte.begin(), carte.end(), valore) != carte.end();
}
