#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Gioco.h"

// numerello's options: which there are, how a call is read into what to open, and the
// usage that describes them, all from one table. Qt's own options are recognised and
// left in place for QApplication. Nothing here opens a window.

// What a call asks the program to open.
struct TAvvio {
    // A call that ends before anything opens: --help, --version, or a mistake.
    struct TFine {
        int stato = 0;      // the exit status
        std::string testo;  // for standard output with status 0, for standard error otherwise
    };

    bool allenamento = false;
    std::optional<TGioco> gioco;
    std::optional<std::int32_t> grandi;  // --grandi N
    bool giorno = false;                 // --giorno
    bool sfida = false;                  // --sfida
    std::optional<std::int32_t> turni;   // --turni N
    bool soloQuestoComputer = false;     // --solo-questo-computer
    std::optional<std::uint16_t> porta;  // --porta P
    bool piattaformaScelta = false;      // Qt's -platform given
    std::string schermo;                 // Qt's -display given
    std::optional<TFine> fine;           // set: nothing opens
};

// Reads the arguments (without the program name), in order; the first mistake ends the
// reading.
TAvvio LeggiAvvio(std::span<const std::string_view> argomenti);

// The usage, as --help prints it.
std::string UsoNumerello();
