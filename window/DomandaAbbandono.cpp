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

bool UscireSenzaSalvare(QWidget& finestra, std::size_t quante)
{
    if (quante == 0)
        return true;
    const QString testo = quante == 1 ? QStringLiteral("1 partita non salvata: uscire comunque?")
                                      : QStringLiteral("%1 partite non salvate: uscire comunque?").arg(quante);
    QMessageBox domanda(QMessageBox::Warning, finestra.windowTitle(), testo, QMessageBox::NoButton, &finestra);
    domanda.setObjectName(QStringLiteral("DomandaNonSalvate"));
    domanda.setInformativeText(QStringLiteral("Né la cartella del registro né quella di riserva si possono scrivere: "
                                              "uscendo, queste partite andranno perse."));
    domanda.addButton(QStringLiteral("&Esci comunque"), QMessageBox::DestructiveRole);
    auto* resta = domanda.addButton(QStringLiteral("&Resta"), QMessageBox::RejectRole);
    domanda.setDefaultButton(resta);
    domanda.setEscapeButton(resta);
    domanda.exec();
    return domanda.clickedButton() != resta;
}
