#pragma once

#include <chrono>

#include <QDate>

// A date between the game's calendar (the standard library's) and Qt's.
QDate DataQt(std::chrono::year_month_day data);
std::chrono::year_month_day DataCivile(const QDate& data);
