#include "FileAtomico.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Motivo(int numeroErrore)
{
    switch (numeroErrore) {
    case ENOENT: return "la cartella non esiste";
    case ENOTDIR: return "una parte del percorso non è una cartella";
    case EISDIR: return "è una cartella";
    case EACCES:
    case EPERM: return "permesso negato";
    case EROFS: return "il file system è in sola lettura";
    case ENOSPC: return "spazio esaurito";
    case EDQUOT: return "quota del disco esaurita";
    case EFBIG: return "il file supera la dimensione massima consentita";
    case ENAMETOOLONG: return "nome troppo lungo";
    case ELOOP: return "troppi collegamenti simbolici (forse un ciclo)";
    case EIO: return "errore di ingresso/uscita del dispositivo";
    case ETXTBSY: return "il file è un programma in esecuzione";
    default: return std::strerror(numeroErrore);
    }
}

std::string Cartella(const std::string& percorso)
{
    const auto cartella = std::filesystem::path(percorso).parent_path();
    return cartella.empty() ? std::string(".") : cartella.string();
}

// percorso, followed along symbolic links to a name that is not there yet; empty, with
// errno, when the way is broken.
std::string FinoAlNuovo(std::string percorso)
{
    // As many links as the kernel follows itself.
    for (int passo = 0; passo < 40; ++passo) {
        struct stat stato {};
        if (::lstat(percorso.c_str(), &stato) != 0)
            return errno == ENOENT ? percorso : std::string();
        if (!S_ISLNK(stato.st_mode))
            return percorso;
        std::array<char, PATH_MAX> destinazione{};
        const auto lunghezza = ::readlink(percorso.c_str(), destinazione.data(), destinazione.size());
        if (lunghezza < 0)
            return {};
        const std::filesystem::path dove(std::string(destinazione.data(), static_cast<std::size_t>(lunghezza)));
        percorso = dove.is_absolute() ? dove.string() : (std::filesystem::path(Cartella(percorso)) / dove).string();
    }
    errno = ELOOP;
    return {};
}

} // namespace

TFileAtomico::TFileAtomico(std::string percorso) : percorso_(std::move(percorso))
{
    if (percorso_.empty()) {
        Fallisce("nome vuoto");
        return;
    }
    struct stat stato {};
    if (::stat(percorso_.c_str(), &stato) == 0)
        ApriEsistente(stato);
    else if (errno == ENOENT)
        ApriNuovo();
    else
        Fallisce(errno);
}

void TFileAtomico::ApriEsistente(const struct stat& stato)
{
    dispositivo_ = stato.st_dev;
    inode_ = stato.st_ino;
    if (S_ISDIR(stato.st_mode)) {
        Fallisce(EISDIR);
    } else if (S_ISREG(stato.st_mode)) {
        // Through every link, so that the link stays and its target gets the content.
        const std::unique_ptr<char, decltype(&std::free)> vero(::realpath(percorso_.c_str(), nullptr), &std::free);
        if (!vero) {
            Fallisce(errno);
            return;
        }
        destinazione_ = vero.get();
        if (const int numeroErrore = CreaTemporaneo(Cartella(destinazione_),
                                                    std::filesystem::path(destinazione_).filename().string(),
                                                    stato.st_mode & 07777))
            Fallisce(numeroErrore);
    } else if (S_ISCHR(stato.st_mode) || S_ISFIFO(stato.st_mode)) {
        // Never replaced, only written. Not blocking: a FIFO that nobody reads would
        // otherwise hold the command forever, before any work.
        destinazione_ = percorso_;
        descrittore_ = ::open(percorso_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descrittore_ == -1) {
            if (errno == ENXIO && S_ISFIFO(stato.st_mode))
                Fallisce("è una FIFO che nessuno sta leggendo");
            else
                Fallisce(errno);
            return;
        }
        // From here on a write waits for the reader, as any other program's would.
        const int modo = ::fcntl(descrittore_, F_GETFL);
        if (modo == -1 || ::fcntl(descrittore_, F_SETFL, modo & ~O_NONBLOCK) == -1)
            Fallisce(errno);
    } else if (S_ISBLK(stato.st_mode)) {
        Fallisce("è un dispositivo a blocchi: non lo sovrascrivo");
    } else if (S_ISSOCK(stato.st_mode)) {
        Fallisce("è un socket, non un file");
    } else {
        Fallisce("non è un file normale");
    }
}

void TFileAtomico::ApriNuovo()
{
    destinazione_ = FinoAlNuovo(percorso_);
    if (destinazione_.empty()) {
        Fallisce(errno);
        return;
    }
    const std::filesystem::path nuovo(destinazione_);
    if (!nuovo.has_filename()) {
        Fallisce("il nome finisce con \"/\", come quello di una cartella");
        return;
    }
    const auto cartella = Cartella(destinazione_);
    struct stat stato {};
    if (::stat(cartella.c_str(), &stato) != 0) {
        Fallisce(errno);
        return;
    }
    if (!S_ISDIR(stato.st_mode)) {
        Fallisce(ENOTDIR);
        return;
    }
    dispositivo_ = stato.st_dev;
    inode_ = stato.st_ino;
    nome_ = nuovo.filename().string();
    const int numeroErrore = CreaTemporaneo(cartella, nome_, std::nullopt);
    // The folder is there, yet nothing can be made in it (/proc says so with ENOENT).
    if (numeroErrore == ENOENT)
        Fallisce("nella cartella \"" + cartella + "\" non si possono creare file");
    else if (numeroErrore != 0)
        Fallisce(numeroErrore);
}

int TFileAtomico::CreaTemporaneo(const std::string& cartella, const std::string& nome, std::optional<mode_t> permessi)
{
    // Hidden, beside the file, so that the rename stays within one file system; the
    // process number keeps two runs apart, O_EXCL everything else. A long name is
    // shortened, so that the new file's name is not longer than the folder allows.
    std::string nascosto(1, '.');
    nascosto += nome.substr(0, 200);
    nascosto += '.';
    nascosto += std::to_string(::getpid());
    const auto base = (std::filesystem::path(cartella) / nascosto).string();
    for (int tentativo = 0; descrittore_ == -1; ++tentativo) {
        temporaneo_ = base;
        temporaneo_ += '.';
        temporaneo_ += std::to_string(tentativo);
        descrittore_ = ::open(temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descrittore_ == -1 && (errno != EEXIST || tentativo >= 100)) {
            temporaneo_.clear();
            return errno;
        }
    }
    // A file replaced keeps its permissions.
    if (permessi && ::fchmod(descrittore_, *permessi) != 0)
        return errno;
    return 0;
}

TFileAtomico::~TFileAtomico()
{
    if (descrittore_ != -1)
        ::close(descrittore_);
    if (!temporaneo_.empty())
        ::unlink(temporaneo_.c_str());
}

bool TFileAtomico::StessoFile(const TFileAtomico& altro) const
{
    return dispositivo_ == altro.dispositivo_ && inode_ == altro.inode_ && nome_ == altro.nome_;
}

bool TFileAtomico::Conferma(std::string_view contenuto)
{
    if (descrittore_ == -1 || !errore_.empty())
        return false;
    while (!contenuto.empty()) {
        const auto scritti = ::write(descrittore_, contenuto.data(), contenuto.size());
        if (scritti < 0 && errno == EINTR)
            continue;
        if (scritti <= 0) {
            Fallisce(scritti < 0 ? errno : ENOSPC);
            return false;
        }
        contenuto.remove_prefix(static_cast<std::size_t>(scritti));
    }
    if (temporaneo_.empty()) {
        if (::close(std::exchange(descrittore_, -1)) != 0) {
            Fallisce(errno);
            return false;
        }
        return true;
    }
    // On disk before it takes the file's name, so that a crash leaves the old file or the whole new one.
    if (::fsync(descrittore_) != 0 || ::close(std::exchange(descrittore_, -1)) != 0) {
        Fallisce(errno);
        return false;
    }
    if (std::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) {
        Fallisce(errno);
        return false;
    }
    temporaneo_.clear();
    // The rename itself on disk; a folder that cannot be synced loses nothing written.
    const int cartella = ::open(Cartella(destinazione_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella != -1) {
        ::fsync(cartella);
        ::close(cartella);
    }
    return true;
}

void TFileAtomico::Fallisce(int numeroErrore)
{
    Fallisce(Motivo(numeroErrore));
}

void TFileAtomico::Fallisce(std::string_view motivo)
{
    errore_ = "Impossibile scrivere il file \"" + percorso_ + "\": ";
    errore_ += motivo;
}
