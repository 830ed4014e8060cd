/*
 * Converts a date both ways between std::chrono::year_month_day and QDate, field by field, with no
 * check that the date exists.
 */
#include "DataCivile.h"

QDate DataQt(std::chrono::year_month_day data)
{
    // Month and day pass through unsigned first, the only conversion chrono's month and day offer.
    return QDate(static_cast<int>(data.year()), static_cast<int>(static_cast<unsigned>(data.month())),
                 static_cast<int>(static_cast<unsigned>(data.day())));
}

std::chrono::year_month_day DataCivile(const QDate& data)
{
    return std::chrono::year_month_day{std::chrono::year{data.year()},
                                       std::chrono::month{static_cast<unsigned>(data.month())},
                                       std::chrono::day{static_cast<unsigned>(data.day())}};
}
