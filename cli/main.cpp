#include <array>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include <QDate>
#include <QLibrary>

#include <unistd.h>

#include "DataCivile.h"
#include "FileAtomico.h"
#include "Grafico.h"
#include "Partita.h"
#include "Regione.h"
#include "Risolvi.h"

namespace {

// The chart's module, beside the program in the build tree, or where it is installed
// relative to the program; never from the working directory or the environment.
std::string Grafico(const TStatistiche& statistiche, TRegole regole, const char* programma)
{
    std::error_code errore;
    const auto cartella = std::filesystem::read_symlink("/proc/self/exe", errore).parent_path();
    for (const auto& percorso : {cartella / "numerello-grafico.so",
                                 cartella / NUMERELLO_MODULI_RELATIVI / "numerello-grafico.so"}) {
        QLibrary modulo(QString::fromStdString(percorso.string()));
        if (auto* disegna = reinterpret_cast<decltype(&NumerelloGraficoPng)>(modulo.resolve("NumerelloGraficoPng"))) {
            std::string png;
            disegna(statistiche, regole, programma, png);
            return png;
        }
    }
    return {};
}

// An interrupted run leaves no new file behind, then ends by the signal as it would have.
void AllInterruzione(int segnale)
{
    TFileAtomico::TogliTemporanei();
    // SA_RESETHAND gave the signal back its default action; blocked until the handler returns.
    ::raise(segnale);
}

void TogliTemporaneiAllInterruzione()
{
    constexpr std::array<int, 3> interruzioni{SIGINT, SIGTERM, SIGHUP};
    struct sigaction azione {};
    azione.sa_handler = AllInterruzione;
    azione.sa_flags = SA_RESETHAND;
    ::sigemptyset(&azione.sa_mask);
    for (const int segnale : interruzioni)
        ::sigaddset(&azione.sa_mask, segnale);
    for (const int segnale : interruzioni) {
        // A signal ignored by whoever started the program (nohup, a background job) stays ignored.
        struct sigaction prima {};
        if (::sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler != SIG_IGN)
            ::sigaction(segnale, &azione, nullptr);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Past a file-size limit a write fails and is told, and its unfinished file goes,
    // rather than the process dying with the file half written beside the path.
    std::signal(SIGXFSZ, SIG_IGN);
    TogliTemporaneiAllInterruzione();
    const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
    const TAmbiente ambiente{SeparatoriDellaRegione(),
                             ::isatty(STDERR_FILENO) == 1,
                             [argv](const TStatistiche& statistiche, TRegole regole) { return Grafico(statistiche, regole, argv[0]); },
                             DataCivile(QDate::currentDate()),  // the date where the user is
                             CasualeDaOrologio()};
    TPartita partita;
    return Risolvi(partita, argomenti, std::cout, std::cerr, ambiente);
}
