#include "FileAtomico.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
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
    case ENAMETOOLONG: return "nome troppo lungo";
    default: return std::strerror(numeroErrore);
    }
}

} // namespace

TFileAtomico::TFileAtomico(std::string percorso) : percorso_(std::move(percorso))
{
    const std::filesystem::path destinazione(percorso_);
    std::error_code errore;
    if (percorso_.empty() || !destinazione.has_filename() || std::filesystem::is_directory(destinazione, errore)) {
        Fallisce(EISDIR);
        return;
    }
    // Hidden, beside the path, so that the rename stays within one file system; the
    // process number keeps two runs apart, O_EXCL everything else.
    std::string nascosto(1, '.');
    nascosto += destinazione.filename().string();
    nascosto += '.';
    nascosto += std::to_string(::getpid());
    const auto base = (destinazione.parent_path() / nascosto).string();
    for (int tentativo = 0; descrittore_ == -1; ++tentativo) {
        temporaneo_ = base;
        temporaneo_ += '.';
        temporaneo_ += std::to_string(tentativo);
        descrittore_ = ::open(temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descrittore_ == -1 && (errno != EEXIST || tentativo >= 100)) {
            temporaneo_.clear();
            Fallisce(errno);
            return;
        }
    }
}

TFileAtomico::~TFileAtomico()
{
    if (descrittore_ != -1)
        ::close(descrittore_);
    if (!temporaneo_.empty())
        ::unlink(temporaneo_.c_str());
}

bool TFileAtomico::Conferma(std::string_view contenuto)
{
    if (descrittore_ == -1)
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
    // On disk before it takes the path's name, so that a crash leaves the old file or the whole new one.
    if (::fsync(descrittore_) != 0 || ::close(std::exchange(descrittore_, -1)) != 0) {
        Fallisce(errno);
        return false;
    }
    if (std::rename(temporaneo_.c_str(), percorso_.c_str()) != 0) {
        Fallisce(errno);
        return false;
    }
    temporaneo_.clear();
    return true;
}

void TFileAtomico::Fallisce(int numeroErrore)
{
    errore_ = "Impossibile scrivere il file \"" + percorso_ + "\": " + Motivo(numeroErrore);
}
