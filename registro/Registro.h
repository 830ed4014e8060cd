#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "Regole.h"

class QLockFile;

// How a round ended.
enum class TEsitoPartita { consegnata, scaduta, arresa };

// One round played in the trainer, as the record keeps it.
struct TPartitaGiocata {
    QDateTime quando;                     // stored in UTC; the time of saving when invalid
    TRegole regole = TRegole::sinistra;
    std::int32_t secondi = 0;             // the clock; 0 = none
    std::int32_t obiettivo = 0;
    std::array<std::int32_t, 6> numeri{};
    QString risposta;                     // exactly what was submitted; empty for none
    std::optional<std::int64_t> valore;   // none for no answer
    std::int32_t punti = 0;
    std::int32_t distanzaMigliore = 0;    // how far the best answer lies from the target
    QString migliore;                     // the best answer's operazione text
    std::optional<std::int64_t> millisecondi;  // the player's time, start to end of the round
    std::optional<TEsitoPartita> esito;
    std::optional<std::int32_t> grandi;   // 0 … 4 large numbers chosen; none for a random draw
    std::optional<QDate> giorno;          // the date of a game of the day; none otherwise
};

// What Salva did with a round. True when the round is kept: stored, or waiting in
// the file beside the record.
struct TSalvataggio {
    bool salvata = false;    // committed before Salva returned
    bool delGiorno = false;  // stored as its date's result: the first of that date
    bool inAttesa = false;   // not stored yet, but written where the next try finds it
    explicit operator bool() const { return salvata || inAttesa; }
};

// Why rounds cannot be stored or figures read right now.
enum class TProblema {
    nessuno,
    occupato,       // another program holds the database
    solaLettura,    // the file or its folder cannot be written
    pieno,          // the disk is full
    rifiutata,      // the table refused the round
    illeggibile,    // not a database, damaged, or not a record of this program
    recente,        // written by a newer version
    inaccessibile,  // cannot be opened or created
};

// What the record says of one rule set.
struct TRiepilogo {
    std::int64_t partite = 0;
    std::int64_t puntiTotali = 0;
    double puntiMedi = 0;        // 0 with no rounds
    double quotaEsatte = 0;      // 0 … 1
    std::int64_t comeMigliore = 0;  // rounds answered as close as the best answer
    std::int64_t serieAttuale = 0;  // exact answers in a row, up to the last round
    std::int64_t serieMassima = 0;
    std::optional<double> millisecondiMediEsatte;  // none without a timed exact answer
    // Dates whose result (the first round of that date's game) was played under these rules.
    std::int64_t giorni = 0;
    std::int64_t giorniDiFila = 0;         // the run of dates that reaches today or yesterday
    std::int64_t giorniDiFilaMassimo = 0;
};

// Everything the results view shows, read at one moment.
struct TQuadro {
    TProblema problema = TProblema::nessuno;  // anything else: nothing could be read
    TRiepilogo sinistra;
    TRiepilogo libere;
    std::vector<std::int32_t> ultimiPunti;   // any rules, oldest first
    std::vector<std::int32_t> ultimiSinistra;   // each rule set's own, oldest first
    std::vector<std::int32_t> ultimiLibere;
    // The days' results over both rule sets: a date counts once, whatever its rules.
    std::int64_t giorni = 0;
    std::int64_t giorniDiFila = 0;         // the run of dates that reaches today or yesterday
    std::int64_t giorniDiFilaMassimo = 0;
};

// The player's record: risultati.sqlite in a folder, table partite. Opens or creates
// the database; one that cannot be read, or that is some other program's database, is
// set aside under a new name, never modified. Each round is written in a transaction of
// its own. No call waits on a locked database for more than about 80 ms: a round that
// cannot be stored now waits, in memory and in a file beside the database
// (in-attesa-ID.json, one per running record, held by a lock file while it runs), and is
// stored by the next Salva or Riprova, or by the next record opened on the folder.
// Several records, in one process or in several, may share the file; each is used on
// the thread that made it, as Qt SQL requires.
class TRegistro {
public:
    // solaLettura: opens the database as a file without write permission would be.
    enum class TModo { scrittura, solaLettura };

    explicit TRegistro(const QString& cartella, TModo modo = TModo::scrittura);
    ~TRegistro();
    TRegistro(const TRegistro&) = delete;
    TRegistro& operator=(const TRegistro&) = delete;

    // Whether rounds can be stored now.
    bool Attivo() const;
    // For the player, in Italian, when something went wrong at opening (a file set
    // aside, and where; results that cannot be kept); empty otherwise.
    const QString& Avviso() const;
    // Why the last round or reading did not reach the record; nessuno when it did.
    TProblema Problema() const;
    // Rounds not stored yet.
    std::size_t InAttesa() const;

    // Stores the round after those waiting, committed before it returns; when it
    // cannot, the round waits (in memory only, where the folder cannot be written).
    TSalvataggio Salva(const TPartitaGiocata& partita);
    // Opens the record again if it was busy, read-only or full, and stores the rounds
    // waiting. True when none waits.
    bool Riprova();

    // Whether partita, a round of a game of the day stored earlier (as Salva was given
    // it, quando included), is its date's result; none while it is not stored or
    // cannot be read. For a round that waited: its standing is decided when stored.
    std::optional<bool> DelGiorno(const TPartitaGiocata& partita) const;

    TRiepilogo Riepilogo(TRegole regole, QDate oggi = QDate::currentDate()) const;
    // Points of the last quanti rounds of any rules, oldest first.
    std::vector<std::int32_t> UltimiPunti(std::int32_t quanti = 50) const;
    // Points of the last quanti rounds played under regole, oldest first.
    std::vector<std::int32_t> UltimiPunti(std::int32_t quanti, TRegole regole) const;
    // Both summaries, the days over both, and the last quanti points (of any rules and
    // of each) in one read.
    TQuadro Quadro(std::int32_t quanti, QDate oggi = QDate::currentDate()) const;

private:
    TProblema Apri();
    TProblema Esamina();
    TProblema Prepara();
    void Riapri();
    void Chiudi();
    QString MettiDaParte() const;
    std::optional<bool> Svuota();
    void AdottaAttese();
    bool ScriviAttese();
    std::optional<TRiepilogo> LeggiRiepilogo(TRegole regole, QDate oggi) const;
    std::optional<std::vector<std::int32_t>> LeggiUltimi(std::int32_t quanti,
                                                         std::optional<TRegole> regole) const;
    std::optional<std::vector<QDate>> LeggiGiorni() const;

    QString cartella_;
    QString percorso_;
    QString connessione_;   // this record's own Qt SQL connection name
    TModo modo_;
    bool leggibile_ = false;   // checked as this program's record, at the current version
    bool attivo_ = false;      // and proved writable
    TProblema problema_ = TProblema::nessuno;
    bool estraneo_ = false;    // a database, but not this program's record
    mutable TProblema problemaLettura_ = TProblema::nessuno;   // of the last failed read
    QString avviso_;
    std::vector<TPartitaGiocata> attese_;   // in the order played
    QString fileAttese_;                    // this record's own; empty without a folder
    std::unique_ptr<QLockFile> bloccoAttese_;
};

// The player's words for a problem; empty for nessuno.
QString TestoProblema(TProblema problema);
