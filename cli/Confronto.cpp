// numerello-confronto FILE.png: the chart of both rule sets' weighted share per target on
// the same axes, for the published pages. Built, not installed.

#include <filesystem>
#include <iostream>
#include <string>

#include <QLibrary>
#include <QString>

#include "FileAtomico.h"
#include "Grafico.h"
#include "Statistiche.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "uso: numerello-confronto FILE.png\n";
        return 2;
    }
    TFileAtomico file(argv[1]);
    if (!file.Errore().empty()) {
        std::cerr << file.Errore() << '\n';
        return 2;
    }
    // The chart's module, beside the program only.
    std::error_code errore;
    const auto cartella = std::filesystem::read_symlink("/proc/self/exe", errore).parent_path();
    QLibrary modulo(QString::fromStdString((cartella / "numerello-grafico.so").string()));
    auto* const confronto = reinterpret_cast<decltype(&NumerelloConfrontoPng)>(modulo.resolve("NumerelloConfrontoPng"));
    if (confronto == nullptr) {
        std::cerr << "Impossibile caricare il modulo del grafico numerello-grafico.so\n";
        return 2;
    }
    std::string png;
    confronto(CalcolaStatistiche(TRegole::sinistra), CalcolaStatistiche(TRegole::libere), argv[0], png);
    if (png.empty() || !file.Conferma(png)) {
        std::cerr << (file.Errore().empty() ? "Impossibile disegnare il grafico \"" + std::string(argv[1]) + "\""
                                            : file.Errore())
                  << '\n';
        return 2;
    }
    return 0;
}
