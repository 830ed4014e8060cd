#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

// A file named on the command line, written so that nothing but it is touched.
// A name that leads to a descriptor already open (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N), and "-" for standard output, is written through that descriptor,
// after what it already took. Otherwise a symbolic link is followed to its target. A
// regular file, or a new one, appears at its path whole or not at all: written into a
// new file beside it, then renamed over it, keeping the old one's permissions and, for
// root, its owner; a file the caller may not write is refused, as cp would. A character
// device or a FIFO is written directly, never replaced; anything else is refused. The
// file is opened at once, so that a path that cannot be written is told before any
// long work; a new file goes away unless Conferma succeeds.
class TFileAtomico {
public:
    explicit TFileAtomico(std::string percorso);
    ~TFileAtomico();
    TFileAtomico(const TFileAtomico&) = delete;
    TFileAtomico& operator=(const TFileAtomico&) = delete;

    // Empty while all is well; otherwise why the file cannot be written, in Italian.
    const std::string& Errore() const { return errore_; }
    const std::string& Percorso() const { return percorso_; }

    // True when both name one file, however written ("F", "./F", a link to it, a
    // descriptor open on it), be it there already or still to be made. Only for two
    // files without Errore.
    bool StessoFile(const TFileAtomico& altro) const;

    // Makes contenuto ready to be put in place: a file to be replaced gets it in its new
    // file, on disk; a file written directly keeps it for Conferma. False, with Errore,
    // when it could not.
    bool Prepara(std::string_view contenuto);
    // Puts the prepared content in place: written directly, or renamed over the old file.
    bool Conferma();
    bool Conferma(std::string_view contenuto) { return Prepara(contenuto) && Conferma(); }

    // Every file with its content, all or none: each prepared first, then those written
    // directly (which cannot be taken back), then those replaced. The first that fails
    // is returned, and none after it is put in place; nullptr when all went.
    static TFileAtomico* ConfermaInsieme(std::span<const std::pair<TFileAtomico*, std::string_view>> file);

    // Removes every new file not yet put in place, in any TFileAtomico alive.
    // Async-signal-safe: for a handler of the signals that end the program.
    static void TogliTemporanei() noexcept;

private:
    void ApriDescrittore(int numero);
    void ApriEsistente(const struct stat& stato);
    void ApriNuovo();
    // The new file nome beside the file, in cartella, like the file replaced when
    // vecchio is given, or as a new file gets; 0, or why it could not be made.
    int CreaTemporaneo(const std::string& cartella, const std::string& nome, const struct stat* vecchio);
    void TogliTemporaneo();
    bool Scrivi(std::string_view contenuto);
    void Fallisce(int numeroErrore);
    void Fallisce(std::string_view motivo);

    std::string percorso_;      // as given, for the messages
    std::string destinazione_;  // the file written or renamed over: percorso_ with its links followed
    std::string temporaneo_;    // the new file beside destinazione_; empty when written directly
    int segno_ = -1;            // where temporaneo_ is kept for TogliTemporanei; -1 for none
    int descrittore_ = -1;
    std::optional<std::string> preparato_;  // what a file written directly takes at Conferma
    bool pronto_ = false;                   // the new file holds its content, on disk
    std::string errore_;
    // Which file: a file already there (or behind a descriptor) by its device and inode;
    // a new one by its folder's and its name.
    dev_t dispositivo_ = 0;
    ino_t inode_ = 0;
    std::string nome_;
};
