/*
 * Builds the trainer's board and hands it over, without filling anything in. The constructor
 * creates every control as a child of the board: the target board alone, the clock, the tiles
 * bound to the round, the answer field with its reading label, and the four round buttons. It also
 * makes the verdict card holding the result and the day's card. The answer column and the card go
 * to TPianoAllenamento, along with each text control registered through ScalaAnche. The tab order
 * is set last, once every control exists.
 */
#include "TavoloAllenamento.h"

#include <initializer_list>

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BarraTempo.h"
#include "CartaGiorno.h"
#include "DataCivile.h"
#include "EsitoAllenamento.h"
#include "Giorno.h"
#include "PianoAllenamento.h"
#include "Tabellone.h"
#include "TavolaTessere.h"

TTavoloAllenamento::TTavoloAllenamento(TTurno& turno, QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("Tavolo"));
    // Every font on the board starts from the one it has now: the answer's 16-point font, the
    // reading at 1.2 times the size (10 pt gives 12 pt), and the half-line gap over the answer.
    const QFont base = font();

    // The target alone: the six numbers are the tiles.
    tabellone_ = new TTabellone(1, QPoint(), this);
    tabellone_->SoloObiettivo();

    // The clock: its figures beside the target, its bar under it.
    tempo_ = new TBarraTempo(this);
    // The clock's figures go into the target's row through the target board, not into a layout of
    // this board.
    tabellone_->AccantoAllObiettivo(tempo_->cifre());

    // The numbers as tiles to combine, the other way to an answer.
    tavola_ = new TTavolaTessere(this, &turno);

    // The answer.
    ERisposta = new QLineEdit(this);
    ERisposta->setObjectName(QStringLiteral("ERisposta"));
    QFont grande = base;
    grande.setPointSize(16);
    ERisposta->setFont(grande);
    ERisposta->setAccessibleName(QStringLiteral("La tua risposta"));
    ERisposta->setPlaceholderText(QStringLiteral("per esempio (25 + 4) × 10 − 7"));
    auto* etichettaRisposta = new QLabel(QStringLiteral("La tua ris&posta:"), this);
    // The "&p" in the label gives Alt+P, and the buddy sends that focus to the answer field.
    etichettaRisposta->setBuddy(ERisposta);
    LLettura = new QLabel(this);
    LLettura->setObjectName(QStringLiteral("LLettura"));
    LLettura->setWordWrap(true);
    QFont lettura = base;
    lettura.setPointSizeF(base.pointSizeF() * 1.2);
    LLettura->setFont(lettura);
    // Room for two lines: a top-level layout does not grow for a label that wraps later.
    LLettura->setMinimumHeight(QFontMetrics(LLettura->font()).lineSpacing() * 2);
    LLettura->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LLettura->setAccessibleName(QStringLiteral("Valore della risposta"));

    PConsegna = new QPushButton(QStringLiteral("&Consegna"), this);
    PConsegna->setObjectName(QStringLiteral("PConsegna"));
    PConsegna->setAccessibleName(QStringLiteral("Consegna la risposta"));
    PConsegna->setToolTip(QStringLiteral("Consegna la risposta (Invio)"));
    PArrenditi = new QPushButton(QStringLiteral("Mi &arrendo"), this);
    PArrenditi->setObjectName(QStringLiteral("PArrenditi"));
    PArrenditi->setAccessibleName(QStringLiteral("Mi arrendo"));
    PArrenditi->setToolTip(QStringLiteral("Chiude la partita senza risposta (Esc)"));
    PPasso = new QPushButton(QStringLiteral("&Mostra un passaggio"), this);
    PPasso->setObjectName(QStringLiteral("PPasso"));
    PPasso->setAccessibleName(QStringLiteral("Mostra un passaggio della risposta migliore"));
    PPasso->setToolTip(QStringLiteral("Scopre il prossimo passaggio della risposta migliore (Ctrl+P)"));
    PNuova = new QPushButton(QStringLiteral("&Nuova partita"), this);
    PNuova->setObjectName(QStringLiteral("PNuova"));
    PNuova->setAccessibleName(QStringLiteral("Nuova partita"));
    PNuova->setToolTip(QStringLiteral("Sorteggia una nuova partita e fa partire il tempo (Ctrl+N)"));

    // The verdict card: it stays on the board, empty until a round is over.
    auto* carta = new QFrame(this);
    carta->setObjectName(QStringLiteral("CartaEsito"));
    carta->setFrameShape(QFrame::StyledPanel);
    esito_ = new TEsitoAllenamento(carta);
    giorno_ = new TCartaGiorno(carta);
    // The day's card can reach dates from primoGiorno up to yesterday, counted from the clock when
    // the board is built.
    giorno_->Calendario(DataQt(primoGiorno), QDate::currentDate().addDays(-1));
    for (auto* pulsante : {PConsegna, PArrenditi, PPasso, PNuova})
        pulsante->setAutoDefault(true);  // Enter presses the focused button

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(PConsegna);
    pulsanti->addWidget(PArrenditi);
    pulsanti->addWidget(PPasso);
    pulsanti->addStretch();
    pulsanti->addWidget(PNuova);

    // The answer, in the game's column under the tiles.
    auto* risposta = new QVBoxLayout;
    // Half a line of the base font separates the tiles above from the answer's label.
    risposta->addSpacing(QFontMetrics(base).height() / 2);
    risposta->addWidget(etichettaRisposta);
    risposta->addWidget(ERisposta);
    risposta->addWidget(LLettura);
    risposta->addLayout(pulsanti);

    auto* interno = new QVBoxLayout(carta);
    interno->addWidget(esito_, 1);
    interno->addWidget(giorno_);
    // The target, clock, tiles, answer column, verdict and card all go to the plan here; the
    // answer column is not attached to any widget before this.
    auto* piano = new TPianoAllenamento(*this, *tabellone_, *tempo_, *tavola_, risposta, *esito_, *carta);
    // The answer's controls are registered one by one, since the plan receives only the other
    // widgets themselves.
    for (QWidget* testo : std::initializer_list<QWidget*>{ERisposta, LLettura, etichettaRisposta, PConsegna, PArrenditi,
                                                          PPasso, PNuova})
        piano->ScalaAnche(*testo);

    // Tab moves from the answer through the tiles' own order, then across the buttons left to
    // right, and on into the verdict's text and the day card's start button.
    setTabOrder(ERisposta, &tavola_->primo());
    setTabOrder(&tavola_->ultimo(), PConsegna);
    setTabOrder(PConsegna, PArrenditi);
    setTabOrder(PArrenditi, PPasso);
    setTabOrder(PPasso, PNuova);
    setTabOrder(PNuova, &esito_->testo());
    setTabOrder(&esito_->testo(), &giorno_->inizia());
}
