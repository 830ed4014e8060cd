#pragma once

#include <string>

#include <QString>

// A text of the game's as the trainer's screen writes it: one sign for each operation,
// the tiles' own (+ − × ÷), whichever the text was written with (x * : / -). Only an
// operator between blanks changes, so dates, times and "Passaggio 1 di 3:" stay as they are.
QString ConSegni(const QString& testo);
QString ConSegni(const std::string& testo);
