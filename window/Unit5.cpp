/*
 * Builds the game's single window by hand at fixed pixel positions and wires the board's panels
 * and the two buttons to the game held in partita_. Each handler changes the game and then calls
 * Aggiorna, which reads the state back and sets what is enabled, shown, lit and described. During
 * a search the window is the game's view, receiving report lines and progress and running pending
 * events through ElaboraEventi. Because those events can arrive mid-search, the buttons, panel
 * edits, the context menu and closing all depend on the state.
 */
#include "Unit5.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "Carattere.h"
#include "Dialoghi.h"
#include "Pannello.h"
#include "Regione.h"
#include "Tabellone.h"

// The two dialog hooks start as the real dialogs and may be replaced afterwards; apriAllenamento
// stays empty until set, so no trainer menu appears.
TForm5::TForm5(TCasuale casuale, QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                            | Qt::WindowCloseButtonHint),
      chiediRisposta(ChiediRisposta),
      mostraValoreNonAmmesso(MostraValoreNonAmmesso)
{
    // Comes before CreaControlli, which asks for Tahoma fonts; FormCreate needs the controls,
    // since Aggiorna writes to them.
    RegistraTahoma();
    CreaControlli();
    FormCreate(std::move(casuale));
}

TForm5::~TForm5()
{
    // If the pointer was still on a panel, the leave path clears the flag and pops any override
    // cursor, so none outlives the window.
    if (mouseSuPannello_)
        PanelTargetMouseLeave();
}

void TForm5::CreaControlli()
{
    setWindowTitle(QStringLiteral("Numerello!"));
    setFixedSize(522, 468);
    setFont(Tahoma(11));
    setAccessibleName(QStringLiteral("Numerello!"));

    // The board covers the window from its corner, so that its controls' places are
    // their places in the window.
    tabellone_ = new TTabellone(1, QPoint(12, 8), this);
    tabellone_->move(0, 0);
    connect(&tabellone_->obiettivo(), &TPannello::Click, this, &TForm5::PanelTargetClick);
    // Panels 1 to 6 share one handler; each lambda captures its own panel pointer, so the handler
    // knows which number was clicked.
    for (int p = 1; p <= 6; ++p) {
        auto* pannello = &tabellone_->numero(p);
        connect(pannello, &TPannello::Click, this, [this, pannello] { LNum1Click(*pannello); });
    }
    // p == 0 stands for the target panel, so all seven panels drive the same hover flag.
    for (int p = 0; p <= 6; ++p) {
        auto* pannello = p == 0 ? &tabellone_->obiettivo() : &tabellone_->numero(p);
        connect(pannello, &TPannello::MouseEnter, this, &TForm5::PanelTargetMouseEnter);
        connect(pannello, &TPannello::MouseLeave, this, &TForm5::PanelTargetMouseLeave);
    }

    PSorteggia = new QPushButton(QStringLiteral("(&1) Sorteggia numeri"), this);
    PSorteggia->setObjectName(QStringLiteral("PSorteggia"));
    PSorteggia->setGeometry(12, 200, 213, 45);
    PSorteggia->setAutoDefault(true);  // Enter presses the focused button
    PSorteggia->setAccessibleName(QStringLiteral("Sorteggia numeri"));
    PSorteggia->setAccessibleDescription(QStringLiteral("Sorteggia un nuovo obiettivo e sei nuovi numeri"));
    connect(PSorteggia, &QPushButton::clicked, this, &TForm5::PSorteggiaClick);

    Label3 = new QLabel(QStringLiteral("(una volta effettuato il sorteggio, si potrà cambiare ciascuno "
                                       "dei numeri - sia l'obiettivo che i sei da usare per il calcolo, "
                                       "cliccando su ciascuno di questi)"),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(232, 204, 273, 41);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(12, 252, 497, 137);
    Memo2->setFont(Tahoma(19));
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setTabChangesFocus(true);
    Memo2->setAccessibleName(QStringLiteral("Rapporto"));
    Memo2->setAccessibleDescription(QStringLiteral("Il risultato della ricerca e il tempo impiegato"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(12, 392, 497, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    ProgressBar1->setAccessibleName(QStringLiteral("Avanzamento della ricerca"));

    PRisolvi = new QPushButton(QStringLiteral("(&2) Cerca soluzione"), this);
    PRisolvi->setObjectName(QStringLiteral("PRisolvi"));
    PRisolvi->setGeometry(12, 420, 497, 41);
    PRisolvi->setDefault(true);
    PRisolvi->setAccessibleName(QStringLiteral("Cerca soluzione"));
    PRisolvi->setAccessibleDescription(
        QStringLiteral("Cerca l'espressione che più si avvicina all'obiettivo"));
    connect(PRisolvi, &QPushButton::clicked, this, &TForm5::PRisolviClick);

    for (auto* pulsante : {PSorteggia, PRisolvi})
        pulsante->setFocusPolicy(Qt::StrongFocus);
    // Runs after every geometry is set, because the fitting measures each control's current size.
    AdattaCaratteri();
    // Tab then goes solve button, report, draw button; the progress bar takes no focus.
    setTabOrder(PRisolvi, Memo2);
    setTabOrder(Memo2, PSorteggia);
}

void TForm5::AdattaCaratteri()
{
    // Only a face other than Tahoma changes here: every text must still fit its box.
    auto adatta = [](QWidget& controllo, const QString& testo, int allineamento, QSize margini = {}) {
        // margini shrinks the box for a button's frame: PSorteggia's 213 by 45 leaves 201 by 37
        // for its text, and PRisolvi's 497 by 41 leaves 485 by 33.
        controllo.setFont(CarattereCheSta(controllo.font(), testo, controllo.size() - margini, allineamento));
    };
    adatta(*Label3, Label3->text(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    for (auto* pulsante : {PSorteggia, PRisolvi})
        adatta(*pulsante, pulsante->text(), Qt::AlignCenter | Qt::TextShowMnemonic, QSize(12, 8));
}

void TForm5::FormCreate(TCasuale casuale)
{
    partita_ = std::make_unique<TPartita>(std::move(casuale));
    PulisciRapporto();
    Aggiorna();
    // The first focus goes to the solve button when it can take it, otherwise to the
    // next control in keyboard order.
    (PRisolvi->isEnabled() ? static_cast<QWidget*>(PRisolvi) : Memo2)->setFocus();
}

void TForm5::Aggiorna()
{
    const TStato stato = partita_->stato();
    // Drawing is allowed before the first draw and after a solution, solving only once numbers are
    // drawn; any other state, such as a running search, disables both, so clicks delivered by
    // ElaboraEventi cannot start a second operation.
    PSorteggia->setEnabled(stato == TStato::nonestratto || stato == TStato::risolto);
    PRisolvi->setEnabled(stato == TStato::estratto);

    TPannello& obiettivo = tabellone_->obiettivo();
    if (stato == TStato::nonestratto) {
        tabellone_->MostraObiettivo(std::nullopt);
        obiettivo.setAccessibleDescription(QStringLiteral("Non ancora sorteggiato"));
        for (int p = 1; p <= 6; ++p) {
            tabellone_->MostraNumero(p, std::nullopt, false);
            tabellone_->numero(p).setAccessibleDescription(QStringLiteral("Non ancora sorteggiato"));
        }
    } else {
        tabellone_->MostraObiettivo(partita_->obiettivo());
        obiettivo.setAccessibleDescription(QStringLiteral("Valore %1; clic per cambiarlo").arg(partita_->obiettivo()));
        const auto operazione = QString::fromStdString(partita_->valmigliore().operazione);
        for (int p = 1; p <= 6; ++p) {
            // Panel p shows entry p - 1 of the zero-based list of drawn numbers.
            const auto valore = partita_->numeriestratti()[static_cast<std::size_t>(p - 1)];
            // Every panel holding a value of the best expression lights, "/" on both
            // sides so that 10 does not light 100.
            const bool usato = stato == TStato::risolto
                               && operazione.contains(QLatin1Char('/') + QString::number(valore) + QLatin1Char('/'));
            tabellone_->MostraNumero(p, valore, usato);
            tabellone_->numero(p).setAccessibleDescription(
                usato ? QStringLiteral("Valore %1; usato nella soluzione").arg(valore)
                      : QStringLiteral("Valore %1").arg(valore));
        }
    }
    // A state change can make the panels editable or not while the pointer rests on one, so the
    // cursor is refreshed here and not only on hover.
    AggiornaCursore();
}

void TForm5::PulisciRapporto()
{
    Memo2->clear();
}

void TForm5::AggiungiRigaRapporto(const std::string& riga)
{
    Memo2->appendPlainText(QString::fromStdString(riga));
}

void TForm5::ImpostaMassimoProgresso(std::int32_t massimo)
{
    ProgressBar1->setRange(0, massimo);
}

void TForm5::ImpostaPosizioneProgresso(std::int32_t posizione)
{
    ProgressBar1->setValue(posizione);
}

void TForm5::ElaboraEventi()
{
    // Lets a long search repaint the window and handle input; what that input may do is limited by
    // the state checks in the handlers.
    QCoreApplication::processEvents();
}

void TForm5::closeEvent(QCloseEvent* evento)
{
    // A close can arrive mid-search through ElaboraEventi; it is ignored until the search ends.
    if (FormCloseQuery())
        evento->accept();
    else
        evento->ignore();
}

// A right click anywhere but the report, which keeps its own text menu, offers the
// trainer; not during a search.
void TForm5::contextMenuEvent(QContextMenuEvent* evento)
{
    // An empty apriAllenamento means no trainer at all, so no menu.
    if (!apriAllenamento || partita_->stato() == TStato::calcoloincorso
        || Memo2->geometry().contains(evento->pos())) {
        evento->ignore();
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuAllenamento"));
    // Each right click builds a fresh menu; deleting it once closed keeps menus from piling up
    // under the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (partita_->stato() != TStato::nonestratto) {
        // Only after a draw is there a game to train on; the lambda keeps its own copy, so later
        // edits to the panels do not change the game offered.
        const TGioco gioco{partita_->obiettivo(), partita_->numeriestratti()};
        menu->addAction(QStringLiteral("Allenati su questa partita"), this, [this, gioco] { apriAllenamento(gioco); });
    }
    menu->addAction(QStringLiteral("Allenamento a tempo"), this, [this] { apriAllenamento(std::nullopt); });
    menu->popup(evento->globalPos());
    evento->accept();
}

bool TForm5::FormCloseQuery() const
{
    return partita_->stato() != TStato::calcoloincorso;
}

void TForm5::PSorteggiaClick()
{
    // Aggiorna afterwards shows the new values and sets the buttons for the drawn state.
    partita_->EstraiNumeri();
    Aggiorna();
}

void TForm5::PRisolviClick()
{
    // The window is passed as the search's view, so the search reaches the report, progress bar
    // and event loop through the overrides above.
    partita_->CercaSoluzione(*this, SeparatoriDellaRegione());
}

void TForm5::PanelTargetClick()
{
    // Before a draw there is no value to change, and during a search edits are refused.
    if (!Modificabile())
        return;
    const QString risposta = chiediRisposta(this, QStringLiteral("Inserisci un numero obiettivo (tra 100 e 999)"));
    // The game decides whether the typed text is acceptable; only an accepted value is redrawn,
    // otherwise the refusal dialog shows.
    if (partita_->ImpostaObiettivo(risposta.toStdString()))
        Aggiorna();
    else
        mostraValoreNonAmmesso(this);
}

void TForm5::LNum1Click(const TPannello& pannello)
{
    if (!Modificabile())
        return;
    const QString risposta = chiediRisposta(this, QStringLiteral("Inserisci un numero (1..10,25,50,75,100)"));
    // The panel's tag tells the game which of the six numbers to replace.
    if (partita_->ImpostaNumero(pannello.tag(), risposta.toStdString()))
        Aggiorna();
    else
        mostraValoreNonAmmesso(this);
}

void TForm5::PanelTargetMouseEnter()
{
    mouseSuPannello_ = true;
    AggiornaCursore();
}

void TForm5::PanelTargetMouseLeave()
{
    mouseSuPannello_ = false;
    AggiornaCursore();
}

bool TForm5::Modificabile() const
{
    return partita_->stato() == TStato::estratto || partita_->stato() == TStato::risolto;
}

// The hand over the panels exactly while a click on them opens a dialog. One override
// cursor at most, changed in place, so that none is left behind whatever the order of
// enter and leave events.
void TForm5::AggiornaCursore()
{
    if (mouseSuPannello_ && Modificabile()) {
        // changeOverrideCursor replaces the top cursor instead of pushing another, so repeated
        // enters without leaves keep the stack at one entry.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(Qt::PointingHandCursor);
        else
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    } else {
        // Pops until the stack is empty, so an extra push from anywhere is cleared as well.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}
