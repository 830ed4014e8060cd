#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Regole.h"

// One distinct draw: six card values, ascending, and how many of the C(24, 6) =
// 134,596 equally likely hands of six cards deal it.
struct TEstrazione {
    std::array<std::int32_t, 6> numeri{};
    std::int32_t mani = 0;
    std::int32_t grandi = 0;  // how many of 25, 50, 75, 100
};

// Every distinct draw of the 24-card deck, by value: 13,243 of them.
std::vector<TEstrazione> TutteLeEstrazioni();

// Games (a draw against a target) of a group of draws, and how many are solved exactly;
// once each distinct draw, and weighted by the hands that deal it.
struct TConteggio {
    std::int64_t estrazioni = 0;
    std::int64_t mani = 0;
    std::int64_t esatte = 0;        // of estrazioni × 900 games
    std::int64_t esattePesate = 0;  // of mani × 900 games
};

struct TRigaObiettivo {
    std::int32_t obiettivo = 0;
    std::int64_t estrazioniEsatte = 0;  // of the 13,243 draws, those that reach it exactly
    std::int64_t maniEsatte = 0;        // of the 134,596 hands
};

struct TStatistiche {
    TConteggio tutte;
    std::array<TConteggio, 5> perGrandi;    // by how many large cards, 0 … 4
    std::vector<TRigaObiettivo> obiettivi;  // 100 … 999 in order
    std::int64_t estrazioniComplete = 0;    // draws that reach all 900 targets
    std::int64_t maniComplete = 0;
    // Games missed, and the sum of their distances from the nearest value reached.
    std::int64_t mancate = 0;
    std::int64_t sommaDistanze = 0;
    std::int64_t mancatePesate = 0;
    std::int64_t sommaDistanzePesate = 0;
};

// fatte of totale steps done; called on the calling thread, a few times a second.
using TAvanzamento = std::function<void(std::int64_t fatte, std::int64_t totale)>;
// Each draw with its verdicts: entry obiettivo − 100 is how far the nearest value it
// reaches lies from that target, 0 when it reaches it exactly. Called from several
// threads at once.
using TPerEstrazione = std::function<void(const TEstrazione&, std::span<const std::int32_t> distanze)>;

// Every distinct draw against every target 100 … 999, on every core, under regole:
// sinistra as the solve run plays them (two or more numbers, each at most once, left to
// right, exact division, the running value never −1, a final value above 0); libere with
// one or more numbers, any brackets, every step a positive whole number.
TStatistiche CalcolaStatistiche(TRegole regole, const TAvanzamento& avanzamento = {},
                                const TPerEstrazione& perEstrazione = {});
