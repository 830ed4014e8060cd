// numerello-confronto CARTELLA: the table under the standard rules beside the game's own,
// for the published pages: writes into CARTELLA statistiche-libere.txt (with the user's
// separators), statistiche-libere.csv, statistiche-libere.png and confronto.png, the
// chart of both rule sets' weighted share per target. Built, not installed.

#include <filesystem>
#include <iostream>
#include <string>

#include <QLibrary>
#include <QLocale>

#include "FileAtomico.h"
#include "Grafico.h"
#include "RapportoStatistiche.h"
#include "Statistiche.h"

namespace {

// The chart's module, beside the program only.
class TModuloGrafico {
public:
    TModuloGrafico()
    {
        std::error_code errore;
        const auto cartella = std::filesystem::read_symlink("/proc/self/exe", errore).parent_path();
        modulo_.setFileName(QString::fromStdString((cartella / "numerello-grafico.so").string()));
    }

    template <class TFunzione>
    TFunzione* Funzione(const char* nome)
    {
        return reinterpret_cast<TFunzione*>(modulo_.resolve(nome));
    }

private:
    QLibrary modulo_;
};

bool Scrivi(const std::filesystem::path& percorso, const std::string& contenuto)
{
    TFileAtomico file(percorso.string());
    if (contenuto.empty() || !file.Errore().empty() || !file.Conferma(contenuto)) {
        std::cerr << (file.Errore().empty() ? "Impossibile scrivere \"" + percorso.string() + "\"" : file.Errore())
                  << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "uso: numerello-confronto CARTELLA\n";
        return 2;
    }
    const std::filesystem::path cartella(argv[1]);
    const QLocale regione;
    const TSeparatori separatori{regione.decimalPoint().toStdString(), regione.groupSeparator().toStdString()};

    const auto sinistra = CalcolaStatistiche(TRegole::sinistra);
    const auto libere = CalcolaStatistiche(TRegole::libere);

    TModuloGrafico modulo;
    auto* const grafico = modulo.Funzione<decltype(NumerelloGraficoPng)>("NumerelloGraficoPng");
    auto* const confronto = modulo.Funzione<decltype(NumerelloConfrontoPng)>("NumerelloConfrontoPng");
    if (grafico == nullptr || confronto == nullptr) {
        std::cerr << "Impossibile caricare il modulo del grafico numerello-grafico.so\n";
        return 2;
    }
    std::string pngLibere;
    grafico(libere, argv[0], pngLibere);
    std::string pngConfronto;
    confronto(sinistra, libere, argv[0], pngConfronto);

    bool riuscito = Scrivi(cartella / "statistiche-libere.txt", TestoStatistiche(libere, separatori, TRegole::libere));
    riuscito = Scrivi(cartella / "statistiche-libere.csv", CsvStatistiche(libere)) && riuscito;
    riuscito = Scrivi(cartella / "statistiche-libere.png", pngLibere) && riuscito;
    riuscito = Scrivi(cartella / "confronto.png", pngConfronto) && riuscito;
    return riuscito ? 0 : 2;
}
