#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Regole.h"

// numerello-risolvi's options: which there are, how a call is read into a request, and
// the usage that describes them. Nothing here solves or prints a game.

// The options, by what they do.
enum class TOpzioneTerminale {
    passi, tutte, mappa, statistiche, csv, grafico, verifica, grandi, giorno, regole, aiuto, versione
};
constexpr std::size_t quanteOpzioni = 12;
static_assert(static_cast<std::size_t>(TOpzioneTerminale::versione) + 1 == quanteOpzioni);

// What a call asks for: at most one of each option, the values in their order.
struct TRichiesta {
    // By option, each one given: its value, empty for an option that takes none.
    std::array<std::optional<std::string_view>, quanteOpzioni> date;
    std::vector<std::string_view> valori;
    // None: the report of one game. A form that adds to another (--passi to --giorno)
    // is given, beside the form it adds to.
    std::optional<TOpzioneTerminale> modo;
    TRegole regole = TRegole::sinistra;

    std::optional<std::string_view>& operator[](TOpzioneTerminale opzione)
    {
        return date[static_cast<std::size_t>(opzione)];
    }
    const std::optional<std::string_view>& operator[](TOpzioneTerminale opzione) const
    {
        return date[static_cast<std::size_t>(opzione)];
    }
};

// Reads the arguments (without the program name, options anywhere among them) into
// richiesta; empty, or the first thing wrong, in one line.
std::string LeggiArgomenti(std::span<const std::string_view> argomenti, TRichiesta& richiesta);

// The usage, as --help prints it.
std::string Uso();

// The line that follows what is wrong with a call: where to read the usage.
std::string RimandoAllUso();

// The option's name as typed ("--csv").
std::string NomeOpzione(TOpzioneTerminale opzione);

// An argument as it can be shown within one line of a message: control characters
// written as escapes ("\n", "\x1b").
std::string InUnaRiga(std::string_view testo);
