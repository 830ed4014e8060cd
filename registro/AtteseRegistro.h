#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QString>

#include "DatiRegistro.h"

class QLockFile;

// The rounds waiting to be stored, in the order played: in memory, and in a file
// beside the record (in-attesa-ID.json, one per running record), held by a lock
// file while the record runs. A file whose lock nobody holds was left by a record that
// has ended, and is taken over.
class TAtteseRegistro {
public:
    TAtteseRegistro();
    ~TAtteseRegistro();
    TAtteseRegistro(const TAtteseRegistro&) = delete;
    TAtteseRegistro& operator=(const TAtteseRegistro&) = delete;

    // From now on the rounds are written in cartella, under codice (the ID); until then, and
    // without it, they wait in memory only.
    void Apri(const QString& cartella, const QString& codice);
    bool HaFile() const;

    const std::vector<TTurnoRegistrato>& Partite() const;
    std::size_t Quante() const;
    bool Vuote() const;
    void Aggiungi(TTurnoRegistrato partita);
    // After a store: the first fatte went in, but for rifiutate, which go on waiting
    // before the rest.
    void Restano(std::size_t fatte, std::vector<TTurnoRegistrato> rifiutate);

    // Takes over the rounds that other records, closed, left in the folder.
    void Adotta();
    // Writes the rounds waiting to this record's file; true when it holds them all.
    // False without a file, or when it cannot be written.
    bool Scrivi();

private:
    std::vector<TTurnoRegistrato> partite_;
    QString cartella_;
    QString file_;                       // this record's own; empty without a folder
    std::unique_ptr<QLockFile> blocco_;  // held while the file exists
};
