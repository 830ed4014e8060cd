#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What each address did in a match, across all its connections: wrong room codes (or
// tokens) drawn from a budget that refills slowly, players it brought in, and when its
// refusals were last logged. Times are milliseconds of a steady clock.
class TIndirizziSfida {
public:
    // Wrong codes an address may send at once, and one more back every ricarica ms:
    // 10 a minute, so a one-hour match's code (six of 32 characters) is guessed with a
    // chance of (10 + 600) / 32^6, about 6e-7.
    static constexpr int tentativiMassimi = 10;
    static constexpr std::int64_t ricarica = 6000;
    static constexpr int giocatoriMassimi = 4;
    // Refusals of one address are logged at most once within this.
    static constexpr std::int64_t pausaAnnotazioni = 1000;

    // 0 when the address may try a code now, else the milliseconds until it may.
    std::int64_t AttesaTentativo(const QString& indirizzo, std::int64_t adesso);
    void Sbagliato(const QString& indirizzo, std::int64_t adesso);

    bool PuoEntrare(const QString& indirizzo) const;
    void Entrato(const QString& indirizzo);

    // A refusal of the address: how many to log now (this one and those held back since
    // the last line), or none while its last line is under a second old.
    std::optional<int> Annota(const QString& indirizzo, std::int64_t adesso);

private:
    struct TSecchio {
        double tentativi = tentativiMassimi;
        std::int64_t quando = 0;
    };
    struct TAnnotazioni {
        std::int64_t ultima = 0;
        int taciute = 0;
        bool mai = true;
    };
    TSecchio& Secchio(const QString& indirizzo, std::int64_t adesso);

    std::map<QString, TSecchio> secchi_;
    std::map<QString, int> giocatori_;
    std::map<QString, TAnnotazioni> annotazioni_;
};
