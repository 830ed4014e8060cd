#include "Accessibile.h"

#include <QString>
#include <QWidget>

void NomeAccessibile(QWidget& controllo, const QString& nome)
{
    if (controllo.accessibleName() != nome)
        controllo.setAccessibleName(nome);
}

void DescrizioneAccessibile(QWidget& controllo, const QString& descrizione)
{
    if (controllo.accessibleDescription() != descrizione)
        controllo.setAccessibleDescription(descrizione);
}
