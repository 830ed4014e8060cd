#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// A file named on the command line, written so that nothing but it is touched.
// A symbolic link is followed to its target. A regular file, or a new one, appears at
// its path whole or not at all: written into a new file beside it, then renamed over
// it. A character device or a FIFO is written directly, never replaced; anything else
// is refused. The file is opened at once, so that a path that cannot be written is
// told before any long work; a new file goes away unless Conferma succeeds.
class TFileAtomico {
public:
    explicit TFileAtomico(std::string percorso);
    ~TFileAtomico();
    TFileAtomico(const TFileAtomico&) = delete;
    TFileAtomico& operator=(const TFileAtomico&) = delete;

    // Empty while all is well; otherwise why the file cannot be written, in Italian.
    const std::string& Errore() const { return errore_; }
    const std::string& Percorso() const { return percorso_; }

    // True when both name one file, however written ("F", "./F", a link to it), be it
    // there already or still to be made. Only for two files without Errore.
    bool StessoFile(const TFileAtomico& altro) const;

    // Writes contenuto and puts the file in place; false, with Errore, when it could not.
    bool Conferma(std::string_view contenuto);

private:
    void ApriEsistente(const struct stat& stato);
    void ApriNuovo();
    // The new file nome beside the file, in cartella, with the permissions given, or
    // those a new file gets; 0, or why it could not be made.
    int CreaTemporaneo(const std::string& cartella, const std::string& nome, std::optional<mode_t> permessi);
    void Fallisce(int numeroErrore);
    void Fallisce(std::string_view motivo);

    std::string percorso_;      // as given, for the messages
    std::string destinazione_;  // the file written or renamed over: percorso_ with its links followed
    std::string temporaneo_;    // the new file beside destinazione_; empty when written directly
    int descrittore_ = -1;
    std::string errore_;
    // Which file: a file already there by its device and inode; a new one by its
    // folder's and its name.
    dev_t dispositivo_ = 0;
    ino_t inode_ = 0;
    std::string nome_;
};
