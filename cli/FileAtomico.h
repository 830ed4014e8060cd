#pragma once

#include <string>
#include <string_view>

// A file that appears at its path whole or not at all: written into a new file beside
// it, then renamed over the path. The new file is made at once, so that a path that
// cannot be written is told before any long work; it goes away unless Conferma succeeds.
class TFileAtomico {
public:
    explicit TFileAtomico(std::string percorso);
    ~TFileAtomico();
    TFileAtomico(const TFileAtomico&) = delete;
    TFileAtomico& operator=(const TFileAtomico&) = delete;

    // Empty while all is well; otherwise why the file cannot be written, in Italian.
    const std::string& Errore() const { return errore_; }
    const std::string& Percorso() const { return percorso_; }

    // Writes contenuto and puts the file in place; false, with Errore, when it could not.
    bool Conferma(std::string_view contenuto);

private:
    void Fallisce(int numeroErrore);

    std::string percorso_;
    std::string temporaneo_;
    int descrittore_ = -1;
    std::string errore_;
};
