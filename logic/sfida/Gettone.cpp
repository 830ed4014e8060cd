/*
 * Draws room codes and player tokens from std::random_device, and compares a typed room code with
 * the real one, ignoring blanks at either end and letter case.
 */
#include "Gettone.h"

#include <random>

namespace {

// lunghezza characters of alfabeto, each drawn uniformly from the system's source of secrets.
std::string Estrai(std::string_view alfabeto, std::size_t lunghezza)
{
    std::random_device segreti;
    // Every index 0 … size − 1 is equally likely, so each of the 32 code characters has chance
    // 1/32 per draw.
    std::uniform_int_distribution<std::size_t> carattere(0, alfabeto.size() - 1);
    std::string testo;
    testo.reserve(lunghezza);
    for (std::size_t i = 0; i < lunghezza; ++i)
        testo += alfabeto[carattere(segreti)];
    return testo;
}

char Maiuscola(char c)
{
    // Only ASCII a–z are raised; every other byte compares unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view SenzaSpazi(std::string_view testo)
{
    while (!testo.empty() && testo.front() == ' ')
        testo.remove_prefix(1);
    while (!testo.empty() && testo.back() == ' ')
        testo.remove_suffix(1);
    return testo;
}

} // namespace

std::string NuovoCodiceStanza()
{
    return Estrai(alfabetoCodice, lunghezzaCodice);
}

std::string NuovoGettone()
{
    return Estrai("0123456789abcdef", lunghezzaGettone);
}

bool StessoCodice(std::string_view scritto, std::string_view codice)
{
    scritto = SenzaSpazi(scritto);
    // After trimming, " ab3k7q " is six bytes and can match "AB3K7Q"; the loop then compares them
    // byte by byte, upper-cased.
    if (scritto.size() != codice.size())
        return false;
    for (std::size_t i = 0; i < codice.size(); ++i) {
        if (Maiuscola(scritto[i]) != Maiuscola(codice[i]))
            return false;
    }
    return true;
}
