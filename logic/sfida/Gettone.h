#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The characters of a room code: letters and digits, none that reads as another (no 0,
// O, 1, I), 32 of them so that each is one draw of five bits.
inline constexpr std::string_view alfabetoCodice = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t lunghezzaCodice = 6;
// A player's token in hexadecimal digits: 128 bits.
inline constexpr std::size_t lunghezzaGettone = 32;

// A room code, lunghezzaCodice characters of alfabetoCodice, from the system's source
// of secrets.
std::string NuovoCodiceStanza();

// A player's token, lunghezzaGettone lowercase hexadecimal digits, from the system's
// source of secrets: what lets a browser come back as its player, so it is never guessed.
std::string NuovoGettone();

// Whether scritto is the room code codice as a player types it: letter case and blanks
// at either end do not count.
bool StessoCodice(std::string_view scritto, std::string_view codice);
