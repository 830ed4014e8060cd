#include "FileAtomico.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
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
    case EPIPE: return "chi leggeva ha smesso di leggere";
    default: return std::strerror(numeroErrore);
    }
}

std::string Cartella(const std::string& percorso)
{
    const auto cartella = std::filesystem::path(percorso).parent_path();
    return cartella.empty() ? std::string(".") : cartella.string();
}

// Where the symbolic link percorso points, taken from the link's own folder; none,
// with errno, when it cannot be read.
std::optional<std::string> Collegato(const std::string& percorso)
{
    std::array<char, PATH_MAX> destinazione{};
    const auto lunghezza = ::readlink(percorso.c_str(), destinazione.data(), destinazione.size());
    if (lunghezza < 0)
        return std::nullopt;
    const std::filesystem::path dove(std::string(destinazione.data(), static_cast<std::size_t>(lunghezza)));
    return dove.is_absolute() ? dove.string() : (std::filesystem::path(Cartella(percorso)) / dove).string();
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

// The descriptor of this process that percorso names, "-" being standard output; none
// for any other name. A name in /proc/self/fd, reached however (/dev/stdout, /dev/fd/N,
// a link to them), stands for a file already open, which a rename would not write but
// throw away.
std::optional<int> DescrittoreNominato(const std::string& percorso)
{
    if (percorso == "-")
        return STDOUT_FILENO;
    std::array<std::optional<std::string>, 2> cartelle{Reale("/proc/self/fd"), Reale("/proc/thread-self/fd")};
    std::string passo = percorso;
    for (int collegamenti = 0; collegamenti < 40; ++collegamenti) {
        const auto cartella = Reale(Cartella(passo));
        if (!cartella)
            return std::nullopt;
        if (std::find(cartelle.begin(), cartelle.end(), cartella) != cartelle.end()) {
            const auto nome = std::filesystem::path(passo).filename().string();
            int numero = -1;
            const auto [fine, errore] = std::from_chars(nome.data(), nome.data() + nome.size(), numero);
            if (errore != std::errc() || fine != nome.data() + nome.size() || nome.empty())
                return std::nullopt;
            return numero;
        }
        struct stat stato {};
        if (::lstat(passo.c_str(), &stato) != 0 || !S_ISLNK(stato.st_mode))
            return std::nullopt;
        auto dove = Collegato(passo);
        if (!dove)
            return std::nullopt;
        passo = std::move(*dove);
    }
    return std::nullopt;
}

// nome cut to at most massimo bytes, never within a character of UTF-8.
std::string Accorciato(const std::string& nome, std::size_t massimo)
{
    if (nome.size() <= massimo)
        return nome;
    std::size_t fine = massimo;
    while (fine > 0 && (static_cast<unsigned char>(nome[fine]) & 0xc0) == 0x80)
        --fine;
    return nome.substr(0, fine);
}

// The new files not yet put in place, where a handler of the signals that end the
// program can find them: it may neither allocate nor lock, so the places exist before
// any signal and each says through an atomic whether it holds a path to remove.
// Process-wide, as signals are.
enum TStatoSegno : int { libero, occupato, segnato };
struct TSegno {
    std::atomic<int> stato{libero};
    std::array<char, PATH_MAX> percorso{};
};
static_assert(std::atomic<int>::is_always_lock_free);
std::array<TSegno, 8> segni;

// The place now holding percorso, or -1 when none is free (the file then stays behind
// if a signal ends the program).
int Segna(const std::string& percorso)
{
    if (percorso.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < segni.size(); ++i) {
        int atteso = libero;
        if (segni[i].stato.compare_exchange_strong(atteso, occupato)) {
            percorso.copy(segni[i].percorso.data(), percorso.size());
            segni[i].percorso[percorso.size()] = '\0';
            segni[i].stato.store(segnato);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Dimentica(int segno)
{
    if (segno >= 0)
        segni[static_cast<std::size_t>(segno)].stato.store(libero);
}

// While it lives, a reader gone makes a write fail with EPIPE, told like any other
// failure, instead of ending the whole command by SIGPIPE; how the program handles the
// signal otherwise is left as it was.
class TSenzaSigpipe {
public:
    TSenzaSigpipe()
    {
        ::sigemptyset(&sigpipe_);
        ::sigaddset(&sigpipe_, SIGPIPE);
        sigset_t pendenti;
        ::sigpending(&pendenti);
        giaPendente_ = ::sigismember(&pendenti, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &sigpipe_, &prima_);
    }
    ~TSenzaSigpipe()
    {
        // A SIGPIPE raised here is taken now, before the mask lets it through.
        if (!giaPendente_) {
            const int numeroErrore = errno;
            const timespec subito{};
            while (::sigtimedwait(&sigpipe_, nullptr, &subito) == -1 && errno == EINTR) {
            }
            errno = numeroErrore;
        }
        ::pthread_sigmask(SIG_SETMASK, &prima_, nullptr);
    }
    TSenzaSigpipe(const TSenzaSigpipe&) = delete;
    TSenzaSigpipe& operator=(const TSenzaSigpipe&) = delete;

private:
    sigset_t sigpipe_;
    sigset_t prima_;
    bool giaPendente_ = false;
};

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
        if (const int numeroErrore = CreaTemporaneo(Cartella(destinazione_),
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
    for (auto& segno : segni) {
        if (segno.stato.load() == segnato)
            ::unlink(segno.percorso.data());
    }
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
    const int cartella = ::open(Cartella(destinazione_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
