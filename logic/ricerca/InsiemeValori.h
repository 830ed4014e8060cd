#pragma once

#include <cstdint>
#include <vector>

// A set of positive values that only grows until it is emptied: open addressing in one
// flat array, so that the hundreds of thousands of candidate values of a draw are
// checked without a node per value. Emptying keeps the storage for the next use.
class TInsiemeValori {
public:
    // True when valore (≥ 1) was not yet in the set, which now holds it. Inline: the
    // search calls it for every candidate value.
    bool Inserisci(std::int64_t valore)
    {
        if (2 * (occupati.size() + 1) > posti.size())
            Cresci();
        const auto maschera = posti.size() - 1;
        // Multiplying by the golden ratio and folding the high bits down spreads the
        // many nearby values of a draw over the table.
        const auto h = static_cast<std::uint64_t>(valore) * 0x9E3779B97F4A7C15ull;
        for (auto i = static_cast<std::size_t>(h ^ (h >> 32)) & maschera;; i = (i + 1) & maschera) {
            if (posti[i] == valore)
                return false;
            if (posti[i] == 0) {
                posti[i] = valore;
                occupati.push_back(i);
                return true;
            }
        }
    }
    void Svuota();

private:
    void Cresci();

    std::vector<std::int64_t> posti = std::vector<std::int64_t>(4096);  // 0: free
    std::vector<std::size_t> occupati;  // emptying clears these, not the whole table
};
