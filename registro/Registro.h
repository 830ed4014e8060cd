#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "AtteseRegistro.h"
#include "DatabaseRegistro.h"
#include "DatiRegistro.h"
#include "TestiRegistro.h"
#include "ElencoRegistro.h"
#include "Regole.h"
#include "RisultatoTurno.h"
#include "SfideRegistro.h"

class QTimer;
struct TRisultatoSfida;

// The player's record: risultati.sqlite in a folder, table partite, and the matches
// for a room hosted in tables of their own. Opens or creates
// the database; one that cannot be read, or that is some other program's database, is
// set aside under a new name, never modified. Each round carries a codice and is stored
// once, however often it is handed over; rounds waiting go in many to a transaction.
// No call waits on a locked database for more than about 80 ms: a round that cannot be
// stored now waits, in memory and in a file beside the database (in-attesa-ID.json, one
// per running record, held by a lock file while it runs; in the folder of reserve where
// that folder cannot be written), and is stored by the next Salva or Riprova, or by the
// next record opened on the folder, which checks every round of such a file.
// While anyone listens (QuandoCambia), while rounds wait or the record is busy, it tries again by
// itself every 2 s on the event loop of its thread (none without one). Several records,
// in one process or in several, may share the file; each is used on the thread that
// made it, as Qt SQL requires.
class TRegistro {
public:
    // solaLettura: opens the database as a file without write permission would be.
    enum class TModo { scrittura, solaLettura };
    // subito: the rounds earlier records left waiting are stored before the constructor
    // returns. inSottofondo: on a thread of their own, with a connection of its own, so
    // that opening does not wait on them; QuandoCambia is told on this thread when done.
    enum class TAvvio { subito, inSottofondo };

    explicit TRegistro(const QString& cartella, TModo modo = TModo::scrittura);
    // riserva: a folder where rounds wait when cartella cannot be written (the user's
    // state folder); empty for none. Its waiting files are taken over too.
    TRegistro(const QString& cartella, TModo modo, const QString& riserva, TAvvio avvio = TAvvio::subito);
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
    // Files of rounds waiting that could not be trusted, set aside beside the record
    // (Avviso names each), and the rounds of those read that were not stored.
    const std::vector<TAtteseDaParte>& AtteseDaParte() const;
    std::size_t PartiteDaParte() const;
    // Rounds waiting that no file holds, in the record's folder or the folder of
    // reserve: lost if the program ends now.
    std::size_t NonSalvate() const;
    // While the rounds earlier records left are being stored in the background: from
    // a constructor given inSottofondo until the end is told, on this thread's event loop.
    bool InSottofondo() const;

    // Stores the round after those waiting, committed before it returns; when it
    // cannot, the round waits (in memory only, where the folder cannot be written).
    // The row is the finished round as played now.
    TSalvataggio Salva(const TRisultatoTurno& risultato);
    // The same for a row already made; one without codice is given a new one, one without quando is given the time of saving.
    TSalvataggio Salva(const TTurnoRegistrato& partita);
    // A round of a game of the day starts. abbandono: that round abandoned at once, as
    // TTurno::Abbandono gives it. It is written beside the record, before the round's
    // numbers show, and not stored: the round's end, saved under the codice returned,
    // takes its place. Should this record end first (the program killed), the next record
    // opened on the folder stores it as it is, its date's result if it came first. The
    // codice is abbandono's when it has one, else a new one. The file holds no answer:
    // the best is worked out again should the start be stored. The round claims its date
    // (Reclama): Giornata tells from now on whether it is the date's result.
    QString Iniziato(const TRisultatoTurno& abbandono);
    // A round of the game of the day of giorno starts under codice (a round's, or a
    // match's own): the first round of a date started is its result, whatever order
    // rounds end or are stored in, in every record on the file. True when it is, false
    // when a round of that date started before; none when the record cannot tell now (busy,
    // read-only): it claims as soon as it can, before it stores any round, in the order
    // the claims were made, and no later round of that date is this record's result.
    std::optional<bool> Reclama(const QDate& giorno, const QString& codice);
    // What Reclama, or storing the round, told of the round of codice; none while unknown.
    std::optional<bool> Giornata(const QString& codice) const;
    // Starts written by Iniziato whose round is not kept yet.
    std::size_t Iniziate() const;

    // Opens the record again if it was busy, read-only or full, and stores the rounds
    // waiting. True when none waits.
    bool Riprova();
    // While anyone listens the record tries again by itself when needed; avviso runs
    // after such a try that changed InAttesa or Problema, from the event loop, never
    // inside a call to the record, and must not destroy it. Returns the key that
    // NonAvvisare takes to stop listening.
    int QuandoCambia(std::function<void()> avviso);
    void NonAvvisare(int chiave);

    // Whether partita, a round of a game of the day stored earlier (as Salva was given
    // it, quando included), is its date's result; none while it is not stored or
    // cannot be read. For a round that waited: its standing is decided when stored.
    std::optional<bool> DelGiorno(const TTurnoRegistrato& partita) const;

    TRiepilogo Riepilogo(TRegole regole, QDate oggi = QDate::currentDate()) const;
    // Whether a round of giorno's game of the day was started already, here or by another
    // window on the same record; none when the record cannot tell.
    std::optional<bool> GiornoIniziato(const QDate& giorno) const;
    // The rounds stored as their date's result, the oldest date first; none when the
    // record cannot be read.
    std::vector<TTurnoRegistrato> Risultati() const;
    // Points of the last quanti rounds of any rules, oldest first.
    std::vector<std::int32_t> UltimiPunti(std::int32_t quanti = 50) const;
    // Points of the last quanti rounds played under regole, oldest first.
    std::vector<std::int32_t> UltimiPunti(std::int32_t quanti, TRegole regole) const;
    // Both summaries, the days over both, and the last quanti points (of any rules and
    // of each) in one read.
    TQuadro Quadro(std::int32_t quanti, QDate oggi = QDate::currentDate()) const;
    // The last quanti rounds stored, newest first, each with its standing for the day.
    TElencoTurni Elenco(std::int32_t quanti) const;

    // Stores a match for a room, its rounds and its standing, in one transaction, in
    // place of what was stored for the same match: the same codice and inizio, or
    // without inizio the match last stored under that codice. Nothing waits: false
    // when it could not, and Avviso says why until a match is stored.
    bool SalvaSfida(const TRisultatoSfida& sfida);
    // The last quante matches stored, newest first.
    TElencoSfide Sfide(std::int32_t quante) const;

private:
    void Inizia(const QString& cartella, bool adotta);
    void Adotta();
    // Tells every listener.
    void Avvisa();
    void FineSottofondo();
    void Riapri();
    std::optional<bool> Svuota();
    // The claims that waited, in the order made; false when the record stopped them.
    bool ReclamaInAttesa();
    void RiprovaDaSolo();
    void RiprovaSeServe();
    // avvisoIntero_ from the opening's warning and the last match's.
    void ComponiAvviso();

    TDatabaseRegistro database_;
    TProblema problema_ = TProblema::nessuno;
    QString avviso_;       // of the opening
    QString avvisoSfida_;  // why the last match could not be stored
    QString avvisoIntero_;
    TAtteseRegistro attese_;
    std::map<int, std::function<void()>> ascolti_;  // by key, in the order they began listening
    int prossimoAscolto_ = 0;
    std::unique_ptr<QTimer> riprova_;   // runs only while rounds wait or the record is busy
    QString riserva_;
    std::vector<TAtteseDaParte> daParte_;
    // The days' claims as this record knows them: each date's holder (confirmed, or one
    // of reclami_), the claims not made yet in the order started, each round's standing.
    std::map<QDate, QString> padroni_;
    std::vector<std::pair<QDate, QString>> reclami_;
    std::map<QString, bool> giornate_;
    // The background store: a record of its own on its thread, and what it set aside.
    bool sottofondo_ = false;
    std::vector<TAtteseDaParte> daParteSottofondo_;
    std::thread lavoro_;
};

