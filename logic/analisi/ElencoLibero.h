#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ScritturaLibera.h"

// Every distinct solution of a value under the standard rules, built as solutions are
// told apart: a sum with its brackets removed by the rules of signs is a set of terms
// added and a set subtracted, a product a set of factors multiplied and a set divided,
// each term or factor a number or a chain of the other family. Each such form is built
// once per way of placing the positions, top down from the value, and only through
// values that the sets of reachable values say can lead to it.
// Numbers 1 … 1000, so that no value of the draw leaves 64 bits.
class TElencoLibero {
public:
    explicit TElencoLibero(const std::array<std::int32_t, 6>& numeri);

    // As SoluzioniLibere in Libere.h.
    std::vector<std::string> Soluzioni(std::int64_t valore);

private:
    using TParti = std::vector<std::vector<TTermine>>;
    using TSemi = std::array<std::vector<std::int64_t>, 64>;

    const std::vector<std::string>& Forme(unsigned maschera, int famiglia, std::int64_t valore);
    const TParti& Parti(int famiglia, unsigned maschera, std::int64_t valore, bool almenoDue);
    std::vector<std::string> Blocchi(int famiglia, unsigned maschera, std::int64_t valore);

    std::array<std::int32_t, 6> numeri;
    // Per subset of the positions (bit p − 1 is position p), sorted; family 0 is the sum,
    // 1 the product. blocchi: the values a term (0) or a factor (1) can take: a number
    // alone or a chain of the other family. catene: the values of chains of one or more
    // blocks of the family that use the whole subset.
    std::array<TSemi, 2> blocchi;
    std::array<TSemi, 2> catene;
    std::map<std::tuple<unsigned, int, std::int64_t>, std::vector<std::string>> forme;
    std::map<std::tuple<unsigned, int, std::int64_t, bool>, TParti> parti;
};
