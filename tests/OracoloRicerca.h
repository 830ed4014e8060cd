#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Combinazione.h"

// A plain transcription of the search rules, slow and obvious, against which the
// game's search is checked.
namespace oracolo {

struct TValutazione {
    std::int64_t valore;
    std::string testo;
};

// One operator sequence, left to right; nothing when it is invalid.
// numeri and operatori have n and n − 1 entries.
std::optional<std::int64_t> Valore(const std::int64_t* numeri, const char* operatori, int n);
std::string Testo(const std::int64_t* numeri, const char* operatori, int n);
std::optional<TValutazione> Valuta(const std::int64_t* numeri, const char* operatori, int n);

// Steps operatori (n − 1 of "+-x:") like an odometer; false once all are ":".
bool Avanza(std::string& operatori);

// Every sequence of the search, valid or not, in its order: subsets in table order,
// orders in Permuta order, operators as an odometer. sottoinsieme is "/2/3/8/100/ > ".
using TVisita = std::function<void(int n, const std::string& sottoinsieme, const std::int64_t* numeri,
                                   const char* operatori)>;
void Percorri(const std::array<std::int32_t, 6>& numeri, const TVisita& visita);

// The whole search over the 57 subsets; sequenze counts the sequences evaluated.
TValMigliore Cerca(std::int32_t obiettivo, const std::array<std::int32_t, 6>& numeri,
                   std::int64_t* sequenze = nullptr);

} // namespace oracolo
