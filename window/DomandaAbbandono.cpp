#include "DomandaAbbandono.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

bool ChiediAbbandono(QWidget& finestra)
{
    QMessageBox domanda(QMessageBox::Question, finestra.windowTitle(),
                        QStringLiteral("Abbandonare la partita in corso?"), QMessageBox::NoButton, &finestra);
    domanda.setObjectName(QStringLiteral("DomandaAbbandono"));
    domanda.setInformativeText(QStringLiteral("Sarà registrata come abbandonata, senza punti."));
    domanda.addButton(QStringLiteral("&Abbandona"), QMessageBox::AcceptRole);
    auto* continua = domanda.addButton(QStringLiteral("&Continua a giocare"), QMessageBox::RejectRole);
    domanda.setDefaultButton(continua);
    domanda.setEscapeButton(continua);
    domanda.exec();
    return domanda.clickedButton() != continua;
}
