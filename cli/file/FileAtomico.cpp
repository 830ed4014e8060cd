#include "FileAtomico.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Percorsi.h"
#include "Segni.h"
#include "SenzaSigpipe.h"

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
    case EPIPE: return "chi leggeva ha smesso di leggere";
    default: return std::strerror(numeroErrore);
    }
}

} // namespace

TFileAtomico::TFileAtomico(std::string percorso) : percorso_(std::move(percorso))
{
    if (percorso_.empty()) {
        Fallisce("nome vuoto");
        return;
    }
    if (const auto numero = DescrittoreNominato(percorso_)) {
        ApriDescrittore(*numero);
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

void TFileAtomico::ApriDescrittore(int numero)
{
    const auto descrittore = "il descrittore " + std::to_string(numero);
    const int modo = ::fcntl(numero, F_GETFL);
    if (modo == -1) {
        Fallisce(descrittore + " non è aperto");
        return;
    }
    if ((modo & O_ACCMODE) == O_RDONLY || (modo & O_PATH) != 0) {
        Fallisce(descrittore + " è aperto solo in lettura");
        return;
    }
    // A copy, so that closing it leaves the caller's open; the same open file, so
    // that the content follows what was written there before.
    destinazione_ = percorso_;
    descrittore_ = ::fcntl(numero, F_DUPFD_CLOEXEC, 0);
    struct stat stato {};
    if (descrittore_ == -1 || ::fstat(descrittore_, &stato) != 0) {
        Fallisce(errno);
        return;
    }
    dispositivo_ = stato.st_dev;
    inode_ = stato.st_ino;
}

void TFileAtomico::ApriEsistente(const struct stat& stato)
{
    dispositivo_ = stato.st_dev;
    inode_ = stato.st_ino;
    if (S_ISDIR(stato.st_mode)) {
        Fallisce(EISDIR);
    } else if (S_ISREG(stato.st_mode)) {
        // Through every link, so that the link stays and its target gets the content.
        auto vero = Reale(percorso_);
        if (!vero) {
            Fallisce(errno);
            return;
        }
        destinazione_ = std::move(*vero);
        // The rename needs only the folder: a file its owner protects is refused as
        // cp refuses it (root may write anything).
        if (::faccessat(AT_FDCWD, destinazione_.c_str(), W_OK, AT_EACCESS) != 0) {
            Fallisce(errno);
            return;
        }
        if (const int numeroErrore = CreaTemporaneo(CartellaDi(destinazione_),
                                                    std::filesystem::path(destinazione_).filename().string(), &stato))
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
    const auto cartella = CartellaDi(destinazione_);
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
    const int numeroErrore = CreaTemporaneo(cartella, nome_, nullptr);
    // The folder is there, yet nothing can be made in it (/proc says so with ENOENT).
    if (numeroErrore == ENOENT)
        Fallisce("nella cartella \"" + cartella + "\" non si possono creare file");
    else if (numeroErrore != 0)
        Fallisce(numeroErrore);
}

int TFileAtomico::CreaTemporaneo(const std::string& cartella, const std::string& nome, const struct stat* vecchio)
{
    // Hidden, beside the file, so that the rename stays within one file system; the
    // process number keeps two runs apart, O_EXCL everything else. A long name is
    // shortened, so that the new file's name is not longer than a name may be.
    const auto processo = std::to_string(::getpid());
    constexpr std::size_t cifreDelTentativo = 3;
    const std::size_t resto = NAME_MAX - (3 + processo.size() + cifreDelTentativo);
    std::string nascosto(1, '.');
    nascosto += Accorciato(nome, resto);
    nascosto += '.';
    nascosto += processo;
    const auto base = (std::filesystem::path(cartella) / nascosto).string();
    for (int tentativo = 0; descrittore_ == -1; ++tentativo) {
        temporaneo_ = base + "." + std::to_string(tentativo);
        // Known before it exists, so that no moment leaves it where a signal would miss it.
        segno_ = Segna(temporaneo_);
        descrittore_ = ::open(temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descrittore_ == -1) {
            const int numeroErrore = errno;
            Dimentica(std::exchange(segno_, -1));
            temporaneo_.clear();
            if (numeroErrore != EEXIST || tentativo >= 100)
                return numeroErrore;
        }
    }
    if (vecchio != nullptr) {
        // A file replaced keeps its owner when root replaces it, as writing into it would
        // have; then its permissions, which a change of owner may have cut.
        if (::geteuid() == 0 && ::fchown(descrittore_, vecchio->st_uid, vecchio->st_gid) != 0)
            return errno;
        if (::fchmod(descrittore_, vecchio->st_mode & 07777) != 0)
            return errno;
    }
    return 0;
}

void TFileAtomico::TogliTemporaneo()
{
    if (temporaneo_.empty())
        return;
    ::unlink(temporaneo_.c_str());
    Dimentica(std::exchange(segno_, -1));
    temporaneo_.clear();
}

TFileAtomico::~TFileAtomico()
{
    if (descrittore_ != -1)
        ::close(descrittore_);
    TogliTemporaneo();
}

void TFileAtomico::TogliTemporanei() noexcept
{
    TogliSegnati();
}

bool TFileAtomico::StessoFile(const TFileAtomico& altro) const
{
    return dispositivo_ == altro.dispositivo_ && inode_ == altro.inode_ && nome_ == altro.nome_;
}

bool TFileAtomico::Scrivi(std::string_view contenuto)
{
    const TSenzaSigpipe senzaSigpipe;
    while (!contenuto.empty()) {
        const auto scritti = ::write(descrittore_, contenuto.data(), contenuto.size());
        if (scritti < 0 && errno == EINTR)
            continue;
        // A descriptor shared with another program may have been left not blocking:
        // wait until it takes more.
        if (scritti < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd attesa{descrittore_, POLLOUT, 0};
            if (::poll(&attesa, 1, -1) < 0 && errno != EINTR) {
                Fallisce(errno);
                return false;
            }
            continue;
        }
        if (scritti <= 0) {
            Fallisce(scritti < 0 ? errno : ENOSPC);
            return false;
        }
        contenuto.remove_prefix(static_cast<std::size_t>(scritti));
    }
    return true;
}

bool TFileAtomico::Prepara(std::string_view contenuto)
{
    if (descrittore_ == -1 || !errore_.empty())
        return false;
    if (temporaneo_.empty()) {
        preparato_.emplace(contenuto);
        return true;
    }
    // On disk before it takes the file's name, so that a crash leaves the old file or the whole new one.
    if (!Scrivi(contenuto))
        return false;
    if (::fsync(descrittore_) != 0 || ::close(std::exchange(descrittore_, -1)) != 0) {
        Fallisce(errno);
        return false;
    }
    return true;
}

bool TFileAtomico::Conferma()
{
    if (!errore_.empty())
        return false;
    if (temporaneo_.empty()) {
        if (descrittore_ == -1 || !preparato_ || !Scrivi(*preparato_))
            return false;
        preparato_.reset();
        if (::close(std::exchange(descrittore_, -1)) != 0) {
            Fallisce(errno);
            return false;
        }
        return true;
    }
    if (descrittore_ != -1)
        return false;  // not prepared
    if (std::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) {
        Fallisce(errno);
        return false;
    }
    Dimentica(std::exchange(segno_, -1));
    temporaneo_.clear();
    // The rename itself on disk; a folder that cannot be synced loses nothing written.
    const int cartella = ::open(CartellaDi(destinazione_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella != -1) {
        ::fsync(cartella);
        ::close(cartella);
    }
    return true;
}

TFileAtomico* TFileAtomico::ConfermaInsieme(std::span<const std::pair<TFileAtomico*, std::string_view>> file)
{
    for (const auto& [uno, contenuto] : file) {
        if (!uno->Prepara(contenuto))
            return uno;
    }
    for (const bool diretto : {true, false}) {
        for (const auto& [uno, contenuto] : file) {
            if (uno->temporaneo_.empty() == diretto && !uno->Conferma())
                return uno;
        }
    }
    return nullptr;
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
