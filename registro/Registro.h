#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "Regole.h"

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
};

// The player's record: risultati.sqlite in a folder, table partite. Opens or creates
// the database; one that cannot be read is set aside under a new name, never
// overwritten. Each round is written in a transaction of its own. Several records,
// in one process or in several, may share the file; each is used on the thread that
// made it, as Qt SQL requires.
class TRegistro {
public:
    explicit TRegistro(const QString& cartella);
    ~TRegistro();
    TRegistro(const TRegistro&) = delete;
    TRegistro& operator=(const TRegistro&) = delete;

    // Whether rounds are being kept.
    bool Attivo() const;
    // For the player, in Italian, when something went wrong at opening (a file set
    // aside, and where; results that will not be kept); empty otherwise.
    const QString& Avviso() const;

    // Stores the round, committed before it returns; false when it could not.
    bool Salva(const TPartitaGiocata& partita);

    TRiepilogo Riepilogo(TRegole regole) const;
    // Points of the last quanti rounds of any rules, oldest first.
    std::vector<std::int32_t> UltimiPunti(std::int32_t quanti = 50) const;

private:
    enum class TApertura { buona, illeggibile, recente, inaccessibile };

    TApertura Apri();
    void Chiudi();
    QString MettiDaParte() const;

    QString percorso_;
    QString connessione_;   // this record's own Qt SQL connection name
    bool attivo_ = false;
    QString avviso_;
};
