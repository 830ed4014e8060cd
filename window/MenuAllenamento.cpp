/*
 * Builds the trainer's three menus on the main window's bar and keeps pointers to the actions they
 * hold. The trainer connects them all except Esci, which is wired here to close every window. Voce
 * gives each action its text, object name, key and hint. The object names let a test or script
 * driving the window find each entry without relying on its visible, translatable text.
 */
#include "MenuAllenamento.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu creates and owns the action. The same hint serves as the status bar tip and the
// tooltip, so both always agree.
QAction* Voce(QMenu& menu, const QString& testo, const char* nome, const QKeySequence& tasto, const QString& suggerimento)
{
    QAction* azione = menu.addAction(testo);
    azione->setObjectName(QString::fromLatin1(nome));
    azione->setShortcut(tasto);
    azione->setStatusTip(suggerimento);
    azione->setToolTip(suggerimento);
    return azione;
}

} // namespace

TMenuAllenamento::TMenuAllenamento(QMainWindow& finestra) : QObject(&finestra)
{
    // menuBar() creates the window's bar if it has none yet, so the dereference needs no check.
    QMenuBar& barra = *finestra.menuBar();
    QMenu& partita = *barra.addMenu(QStringLiteral("&Partita"));
    partita.setObjectName(QStringLiteral("MenuPartita"));
    nuova_ = Voce(partita, QStringLiteral("&Nuova partita"), "ANuova", QKeySequence(Qt::CTRL | Qt::Key_N),
                  QStringLiteral("Sorteggia una nuova partita e fa partire il tempo"));
    delGiorno_ = Voce(partita, QStringLiteral("Partita del &giorno"), "AGiorno", QKeySequence(Qt::CTRL | Qt::Key_D),
                      QStringLiteral("La partita di oggi, la stessa per tutti: "
                                     "la prima partita iniziata è il risultato del giorno"));
    partita.addSeparator();
    sfida_ = Voce(partita, QStringLiteral("&Sfida per una stanza…"), "ASfida", QKeySequence(Qt::CTRL | Qt::Key_M),
                  QStringLiteral("Una sfida per una stanza: chi gioca entra dal browser del telefono"));
    risultati_ = Voce(partita, QStringLiteral("&Risultati"), "ARisultati", QKeySequence(Qt::CTRL | Qt::Key_R),
                      QStringLiteral("Le partite giocate finora"));
    partita.addSeparator();
    // As Ctrl+Q from any of the program's windows: every window is asked to close. The key
    // is the application's own (TEsci), so the entry only shows it.
    QAction* esci = Voce(partita, QStringLiteral("&Esci"), "AEsci", QKeySequence(Qt::CTRL | Qt::Key_Q),
                         QStringLiteral("Chiude Numerello"));
    // With a widget context the key fires only while the action's own widget has focus, so a
    // Ctrl+Q elsewhere reaches only the application's own shortcut and never closes the windows
    // twice.
    esci->setShortcutContext(Qt::WidgetShortcut);
    // The roles let the platform move Esci and Impostazioni to its usual places, such as the
    // application menu on macOS.
    esci->setMenuRole(QAction::QuitRole);
    // Queued, so closeAllWindows runs once the menu has finished handling the click rather than
    // from inside it.
    connect(esci, &QAction::triggered, qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);

    QMenu& scelte = *barra.addMenu(QStringLiteral("&Impostazioni"));
    scelte.setObjectName(QStringLiteral("MenuImpostazioni"));
    impostazioni_ = Voce(scelte, QStringLiteral("&Impostazioni…"), "AImpostazioni", QKeySequence(Qt::CTRL | Qt::Key_Comma),
                         QStringLiteral("Regole, tempo, numeri grandi, suoni e animazioni"));
    impostazioni_->setMenuRole(QAction::PreferencesRole);
    suoni_ = Voce(scelte, QStringLiteral("&Suoni"), "ASuoni", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                  QStringLiteral("Accende o spegne i suoni della partita"));
    // The checkmark is not bound to any setting here; whoever connects it keeps it in step with
    // the sounds.
    suoni_->setCheckable(true);

    QMenu& aiuto = *barra.addMenu(QStringLiteral("&Aiuto"));
    aiuto.setObjectName(QStringLiteral("MenuAiuto"));
    comeSiGioca_ = Voce(aiuto, QStringLiteral("&Come si gioca"), "AComeSiGioca", QKeySequence::HelpContents,
                        QStringLiteral("Le regole, i punti, la partita del giorno e i tasti"));
    // An empty sequence: this entry has no key.
    tasti_ = Voce(aiuto, QStringLiteral("&Tasti"), "ATasti", QKeySequence(),
                  QStringLiteral("I tasti della partita"));
}
