/*
 * Path helpers that follow symbolic links one hop at a time, each relative target read from its
 * link's own folder, and stop at a name that does not exist yet or at a folder of open
 * descriptors. FinoAlNuovo and DescrittoreNominato both give up after 40 hops.
 */
#include "Percorsi.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

std::string CartellaDi(const std::string& percorso)
{
    const auto cartella = std::filesystem::path(percorso).parent_path();
    // A bare "f" has an empty parent, so it becomes "."; "a/b" gives "a".
    return cartella.empty() ? std::string(".") : cartella.string();
}

std::optional<std::string> Collegato(const std::string& percorso)
{
    std::array<char, PATH_MAX> destinazione{};
    // readlink writes no terminating NUL, so the returned length bounds the string.
    const auto lunghezza = ::readlink(percorso.c_str(), destinazione.data(), destinazione.size());
    if (lunghezza < 0)
        return std::nullopt;
    const std::filesystem::path dove(std::string(destinazione.data(), static_cast<std::size_t>(lunghezza)));
    // A relative target "../x" of the link "d/l" becomes "d/../x".
    return dove.is_absolute() ? dove.string() : (std::filesystem::path(CartellaDi(percorso)) / dove).string();
}

std::string FinoAlNuovo(std::string percorso)
{
    // As many links as the kernel follows itself.
    for (int passo = 0; passo < 40; ++passo) {
        struct stat stato {};
        if (::lstat(percorso.c_str(), &stato) != 0)
            return errno == ENOENT ? percorso : std::string();
        if (!S_ISLNK(stato.st_mode))
            return percorso;
        auto dove = Collegato(percorso);
        if (!dove)
            return {};
        percorso = std::move(*dove);
    }
    errno = ELOOP;
    return {};
}

std::optional<std::string> Reale(const std::string& percorso)
{
    const std::unique_ptr<char, decltype(&std::free)> vero(::realpath(percorso.c_str(), nullptr), &std::free);
    if (!vero)
        return std::nullopt;
    return std::string(vero.get());
}

std::optional<int> DescrittoreNominato(const std::string& percorso)
{
    if (percorso == "-")
        return STDOUT_FILENO;
    // Both folders are resolved once; a missing one stays nullopt, which no resolved folder
    // equals.
    std::array<std::optional<std::string>, 2> cartelle{Reale("/proc/self/fd"), Reale("/proc/thread-self/fd")};
    std::string passo = percorso;
    for (int collegamenti = 0; collegamenti < 40; ++collegamenti) {
        // Only the folder is resolved, because the entry in the descriptor folder is itself a link
        // to the open file and resolving it would lead out of the folder.
        const auto cartella = Reale(CartellaDi(passo));
        if (!cartella)
            return std::nullopt;
        if (std::find(cartelle.begin(), cartelle.end(), cartella) != cartelle.end()) {
            const auto nome = std::filesystem::path(passo).filename().string();
            int numero = -1;
            // "/dev/fd/3" has a folder resolving to /proc/self/fd and the name "3", giving 3; "3x"
            // or an empty name is refused.
            const auto [fine, errore] = std::from_chars(nome.data(), nome.data() + nome.size(), numero);
            if (errore != std::errc() || fine != nome.data() + nome.size() || nome.empty())
                return std::nullopt;
            return numero;
        }
        struct stat stato {};
        // A name outside the descriptor folders that is not a link names no descriptor.
        if (::lstat(passo.c_str(), &stato) != 0 || !S_ISLNK(stato.st_mode))
            return std::nullopt;
        auto dove = Collegato(passo);
        if (!dove)
            return std::nullopt;
        passo = std::move(*dove);
    }
    return std::nullopt;
}

std::string Accorciato(const std::string& nome, std::size_t massimo)
{
    if (nome.size() <= massimo)
        return nome;
    std::size_t fine = massimo;
    // UTF-8 continuation bytes look like 10xxxxxx, so the cut moves back to a character start:
    // with "é" (0xC3 0xA9) and massimo 1, nome[1] is a continuation byte, fine drops to 0, and the
    // result is empty.
    while (fine > 0 && (static_cast<unsigned char>(nome[fine]) & 0xc0) == 0x80)
        --fine;
    return nome.substr(0, fine);
}
