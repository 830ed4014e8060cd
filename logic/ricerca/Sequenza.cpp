/*
 * Builds the texts and the reported answer of one search sequence. TestoOperazione joins the
 * subset text, the expression text and " = value". RispostaDi wraps that text with the value, the
 * count of numbers and the positions of the sequence's subset. It then fills the working by
 * replaying each step through Applica.
 */
#include "Sequenza.h"

std::string TestoEspressione(std::span<const std::int64_t> numeri, std::span<const TOperatore> operatori)
{
    std::string testo = std::to_string(numeri[0]);
    for (std::size_t t = 0; t < operatori.size(); ++t) {
        const TOperatore operatore = operatori[t];
        // At t = 0 the text is one number, so no brackets; for 100, 2, 8 with "+" then "x", t = 1
        // gives "(100 + 2) x 8".
        if (t > 0 && (operatore == per || operatore == diviso))
            testo = "(" + testo + ")";
        testo += ' ';
        testo += simboliOperatori[operatore];
        testo += ' ';
        testo += std::to_string(numeri[t + 1]);
    }
    return testo;
}

std::string TestoSottoinsieme(std::span<const std::int32_t> numeri)
{
    std::string testo = "/";
    for (const auto numero : numeri)
        testo += std::to_string(numero) + "/";
    return testo + " > ";
}

std::string TestoOperazione(const TSequenza& sequenza)
{
    const auto quanti = static_cast<std::size_t>(sequenza.quanti);
    // TestoEspressione takes 64-bit numbers, so the quanti slot values are widened here; unused
    // slots stay 0 and are cut off by first(quanti).
    std::array<std::int64_t, 6> numeri{};
    for (std::size_t i = 0; i < quanti; ++i)
        numeri[i] = sequenza.numeri[i];
    return TestoSottoinsieme(std::span(sequenza.insieme).first(quanti))
           + TestoEspressione(std::span(numeri).first(quanti), std::span(sequenza.operatori).first(quanti - 1))
           + " = " + std::to_string(sequenza.valore);
}

TValMigliore RispostaDi(const TSequenza& sequenza)
{
    // passi starts empty ({}) and is filled by the loop below.
    TValMigliore risposta{static_cast<std::int32_t>(sequenza.valore), TestoOperazione(sequenza), sequenza.quanti,
                          PosizioniDi(sottoinsiemi[static_cast<std::size_t>(sequenza.sottoinsieme)]), {}};
    std::int64_t valore = sequenza.numeri[0];
    // A sequence of quanti numbers has quanti − 1 steps, one per operator.
    for (std::size_t t = 0; t + 1 < static_cast<std::size_t>(sequenza.quanti); ++t) {
        const std::int64_t numero = sequenza.numeri[t + 1];
        const std::int64_t dopo = Applica(valore, sequenza.operatori[t], numero);
        risposta.passi.push_back({valore, simboliOperatori[sequenza.operatori[t]], numero, dopo});
        valore = dopo;
    }
    return risposta;
}
