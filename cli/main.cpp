#include <iostream>
#include <string_view>
#include <vector>

#include <QLocale>

#include "Partita.h"
#include "Risolvi.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
    const QLocale regione;
    const TSeparatori separatori{regione.decimalPoint().toStdString(),
                                 regione.groupSeparator().toStdString()};
    TPartita partita;
    return Risolvi(partita, argomenti, std::cout, std::cerr, separatori);
}
