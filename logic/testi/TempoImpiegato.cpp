#include "TempoImpiegato.h"

#include <algorithm>

std::string TestoTempo(std::int64_t millisecondi, const TSeparatori& separatori)
{
    // In whole hundredths: rounding the seconds as a double would print 1.005 as 1.00.
    return TestoCentesimi((millisecondi + 5) / 10, separatori);
}

std::string TestoDurata(std::int64_t millisecondi, const TSeparatori& separatori)
{
    return TestoDecimi(std::max<std::int64_t>(millisecondi, 0) / 100, separatori) + " s";
}
