#pragma once

#include <string>

// The new files not yet put in place, where a handler of the signals that end the
// program can find them. Process-wide, as signals are.

// The place now holding percorso, or -1 when none is free (the file then stays behind
// if a signal ends the program).
int Segna(const std::string& percorso);

// Frees the place segno (nothing for -1).
void Dimentica(int segno);

// Removes every file still marked. Async-signal-safe.
void TogliSegnati() noexcept;
