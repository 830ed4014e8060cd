#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "DatiRegistro.h"

class QLockFile;

// The rounds waiting to be stored, in the order played: in memory, and in a file
// beside the record (in-attesa-ID.json, one per running record), held by a lock
// file while the record runs; where the record's folder cannot be written, in the same
// file in a folder of reserve. A file whose lock nobody holds was left by a record that
// has ended, and is taken over. Beside them, the same way, the starts of rounds of a game of
// the day not over yet (iniziate-ID.json), each as the round abandoned at once but for its
// best answer (none is written while the round runs): never stored by their own record,
// taken over like the rounds waiting once it has ended, their best worked out again.
class TAtteseRegistro {
public:
    TAtteseRegistro();
    ~TAtteseRegistro();
    TAtteseRegistro(const TAtteseRegistro&) = delete;
    TAtteseRegistro& operator=(const TAtteseRegistro&) = delete;

    // From now on the rounds are written in cartella, under codice (the ID), or in
    // riserva (none when empty) where cartella cannot be written; until then, and
    // without it, they wait in memory only.
    void Apri(const QString& cartella, const QString& codice, const QString& riserva = {});
    bool HaFile() const;

    const std::vector<TTurnoRegistrato>& Partite() const;
    std::size_t Quante() const;
    bool Vuote() const;
    void Aggiungi(TTurnoRegistrato partita);
    // After a store: the first fatte went in, but for rifiutate, which go on waiting
    // before the rest.
    void Restano(std::size_t fatte, std::vector<TTurnoRegistrato> rifiutate);

    // Takes over the rounds that other records, closed, left in the folder, in the
    // order played. A file over a megabyte, or not a list of rounds, or holding a round
    // that is not Plausibile, is set aside as found, after its good rounds are taken.
    // The files it set aside. Both folders are searched.
    std::vector<TAtteseDaParte> Adotta();
    // Writes the rounds waiting to this record's file; true when it holds them all.
    // False without a file, or when neither folder can be written.
    bool Scrivi();
    // The rounds that the last Scrivi could keep in no file.
    std::size_t NonScritte() const;

    // A round of a game of the day starts, as abandoned at once: written at once to this
    // record's file of starts (true when a file holds it), never stored by this record.
    bool Inizia(TTurnoRegistrato abbandono);
    // The round of codice has been kept otherwise (stored, or in the file of rounds
    // waiting): its start goes.
    void Finito(const QString& codice);
    // Starts not over, oldest first.
    const std::vector<TTurnoRegistrato>& Iniziate() const;

private:
    // One of this record's two files, and its lock, held while the file exists.
    struct TFile {
        QString percorso;   // empty: none
        std::unique_ptr<QLockFile> blocco;
    };
    // righe to file, else to riserva; no file when there are none. True when one holds them.
    static bool ScriviLista(TFile& file, TFile& riserva, const std::vector<TTurnoRegistrato>& righe);
    static bool ScriviIn(TFile& file, const std::vector<TTurnoRegistrato>& righe);
    static void Rilascia(TFile& file);
    std::vector<TAtteseDaParte> AdottaDa(const QString& cartella);

    std::vector<TTurnoRegistrato> partite_;
    TFile proprio_;    // in the record's folder
    TFile riserva_;    // in the folder of reserve
    std::vector<TTurnoRegistrato> iniziate_;
    TFile inizi_;          // the starts, in the record's folder
    TFile iniziRiserva_;   // in the folder of reserve
    bool scritte_ = true;
};
