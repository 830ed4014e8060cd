/*
 * One helper builds every yes-or-no question; the four public functions give it the icon, object
 * name, question, explanation, button texts and the role of the yes button. The box takes the
 * window's title. The no button is both the default and the Esc button, so only a click on the yes
 * button answers yes.
 */
#include "DomandaAbbandono.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace {

// Asks domanda over finestra with two buttons; true for si. Enter and Esc answer no,
// the safe answer.
bool Chiedi(QWidget& finestra, QMessageBox::Icon icona, const QString& nome, const QString& domanda,
            const QString& perche, const QString& si, QMessageBox::ButtonRole ruoloSi, const QString& no)
{
    // NoButton leaves the box with only the two buttons added below.
    QMessageBox scatola(icona, finestra.windowTitle(), domanda, QMessageBox::NoButton, &finestra);
    // Each question has its own object name, so each box can be found by name.
    scatola.setObjectName(nome);
    // A player's name may hold markup: it reads as typed.
    scatola.setTextFormat(Qt::PlainText);
    scatola.setInformativeText(perche);
    scatola.addButton(si, ruoloSi);
    // The RejectRole marks this button as the no answer.
    auto* pulsanteNo = scatola.addButton(no, QMessageBox::RejectRole);
    scatola.setDefaultButton(pulsanteNo);
    scatola.setEscapeButton(pulsanteNo);
    scatola.exec();
    // Esc counts as a click on the escape button, which is the no button, so Esc returns false
    // just as clicking "no" does.
    return scatola.clickedButton() != pulsanteNo;
}

} // namespace

bool ChiediAbbandono(QWidget& finestra)
{
    return Chiedi(finestra, QMessageBox::Question, QStringLiteral("DomandaAbbandono"),
                  QStringLiteral("Abbandonare la partita in corso?"),
                  QStringLiteral("Sarà registrata come abbandonata, senza punti."), QStringLiteral("&Abbandona"),
                  QMessageBox::AcceptRole, QStringLiteral("&Continua a giocare"));
}

bool UscireSenzaSalvare(QWidget& finestra, std::size_t quante)
{
    // With nothing at stake no box is shown.
    if (quante == 0)
        return true;
    // One round takes the singular wording; any other count is written into the plural, so 3 reads
    // "3 partite non salvate: uscire comunque?".
    return Chiedi(finestra, QMessageBox::Warning, QStringLiteral("DomandaNonSalvate"),
                  quante == 1 ? QStringLiteral("1 partita non salvata: uscire comunque?")
                              : QStringLiteral("%1 partite non salvate: uscire comunque?").arg(quante),
                  QStringLiteral("Né la cartella del registro né quella di riserva si possono scrivere: "
                                 "uscendo, queste partite andranno perse."),
                  QStringLiteral("&Esci comunque"), QMessageBox::DestructiveRole, QStringLiteral("&Resta"));
}

bool ChiediChiusuraSfida(QWidget& finestra)
{
    return Chiedi(finestra, QMessageBox::Question, QStringLiteral("DomandaChiusuraSfida"),
                  QStringLiteral("Chiudere la sfida in corso?"),
                  QStringLiteral("I giocatori saranno scollegati e la sfida finirà qui."), QStringLiteral("C&hiudi la sfida"),
                  QMessageBox::DestructiveRole, QStringLiteral("&Continua"));
}

bool ChiediRimozione(QWidget& finestra, const QString& nome)
{
    // The name goes into the question unchanged; Chiedi's plain-text format shows any markup in it
    // literally.
    return Chiedi(finestra, QMessageBox::Question, QStringLiteral("DomandaRimozione"),
                  QStringLiteral("Togliere %1 dalla sfida?").arg(nome),
                  QStringLiteral("Non potrà più rientrare in questa sfida, né con lo stesso nome."),
                  QStringLiteral("&Togli"), QMessageBox::DestructiveRole, QStringLiteral("&Lascia"));
}
