#include <iostream>
#include <string_view>
#include <vector>

#include <QLocale>

#include <unistd.h>

#include "Grafico.h"
#include "Partita.h"
#include "Risolvi.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
    const QLocale regione;
    const TAmbiente ambiente{{regione.decimalPoint().toStdString(), regione.groupSeparator().toStdString()},
                             ::isatty(STDERR_FILENO) == 1,
                             [argv](const TStatistiche& statistiche) { return GraficoPng(statistiche, argv[0]); }};
    TPartita partita;
    return Risolvi(partita, argomenti, std::cout, std::cerr, ambiente);
}
