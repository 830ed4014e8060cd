/*
 * Two modal dialogs built as objects, so their title, texts and buttons can be set, then sized and
 * centred on the screen before exec.
 */
#include "Dialoghi.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

namespace {

// adjustSize runs first so that rect() is the final size. The dialog is centred on the parent's
// screen if it has a parent, otherwise on the primary screen, and is not moved when there is no
// screen.
void CentraSulloSchermo(QDialog& dialogo)
{
    dialogo.adjustSize();
    const QScreen* schermo = dialogo.parentWidget() ? dialogo.parentWidget()->screen()
                                                    : QGuiApplication::primaryScreen();
    if (schermo)
        dialogo.move(schermo->availableGeometry().center() - dialogo.rect().center());
}

} // namespace

QString ChiediRisposta(QWidget* genitore, const QString& richiesta)
{
    QInputDialog dialogo(genitore);
    dialogo.setWindowTitle(QStringLiteral("Numerello!"));
    dialogo.setLabelText(richiesta);
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.setTextValue(QString());
    dialogo.setOkButtonText(QStringLiteral("OK"));
    dialogo.setCancelButtonText(QStringLiteral("Cancel"));
    // The field is limited to 255 characters only when the dialog's line edit is found.
    if (auto* campo = dialogo.findChild<QLineEdit*>())
        campo->setMaxLength(255);
    CentraSulloSchermo(dialogo);
    // Cancel, closing the window and OK on an empty field all give an empty string, so the caller
    // cannot tell them apart.
    return dialogo.exec() == QDialog::Accepted ? dialogo.textValue() : QString();
}

void MostraValoreNonAmmesso(QWidget* genitore)
{
    QMessageBox messaggio(QMessageBox::Critical, QStringLiteral("Error"),
                          QStringLiteral("Valore non ammesso"), QMessageBox::Ok, genitore);
    messaggio.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    CentraSulloSchermo(messaggio);
    messaggio.exec();
}
