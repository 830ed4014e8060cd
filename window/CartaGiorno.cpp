/*
 * The day's game card, switched between three looks by Nascondi, Pronta, InCorso and Risultato,
 * each of which sets the texts and then shows or hides the parts that look needs. The card only
 * sets text, visibility, enabled state and focus; what its buttons do is left to whoever holds
 * them through the accessors. A one-second timer runs only on the result card, where it keeps the
 * countdown to local midnight current; Nascondi, Pronta and InCorso stop it. After each change of
 * text, and on every resize, Misura gives the wrapping label the height its width needs.
 */
#include "CartaGiorno.h"

#include <algorithm>
#include <initializer_list>

#include <QDateEdit>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "GraficoGiorni.h"

// Builds every part once; the states after this only show, hide and fill them, so each part stays
// a child of the card for the card's whole life.
TCartaGiorno::TCartaGiorno(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("CartaGiorno"));
    setAccessibleName(QStringLiteral("Partita del giorno"));
    // Inside the verdict card, set apart from the verdict by a line.
    setFrameShape(QFrame::NoFrame);

    LTitolo = new QLabel(this);
    LTitolo->setObjectName(QStringLiteral("LTitoloGiorno"));
    QFont titolo = font();
    titolo.setPointSizeF(titolo.pointSizeF() * 1.3);
    titolo.setBold(true);
    LTitolo->setFont(titolo);
    LTitolo->setWordWrap(true);
    LGiorno = new QLabel(this);
    LGiorno->setObjectName(QStringLiteral("LGiorno"));
    LGiorno->setWordWrap(true);
    LGiorno->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LGiorno->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LGiorno->setAccessibleName(QStringLiteral("Partita del giorno"));
    QFont testo = font();
    testo.setPointSizeF(testo.pointSizeF() * 1.15);
    LGiorno->setFont(testo);
    grafico_ = new TGraficoGiorni(this);
    LAttesa = new QLabel(this);
    LAttesa->setObjectName(QStringLiteral("LAttesa"));
    LAttesa->setAccessibleName(QStringLiteral("Prossima partita del giorno"));

    // Inizia takes the title's larger bold font, so the one button of the ready card stands out.
    PInizia = new QPushButton(QStringLiteral("&Inizia (Invio)"), this);
    PInizia->setObjectName(QStringLiteral("PInizia"));
    PInizia->setAccessibleName(QStringLiteral("Inizia la partita del giorno"));
    PInizia->setToolTip(QStringLiteral("Mostra i numeri e fa partire il tempo: la partita conta da qui"));
    PInizia->setFont(titolo);
    PCopia = new QPushButton(QStringLiteral("C&opia"), this);
    PCopia->setObjectName(QStringLiteral("PCopia"));
    PCopia->setAccessibleName(QStringLiteral("Copia la riga da condividere"));
    PCopia->setToolTip(QStringLiteral("Copia negli appunti la riga da condividere: non svela nessuna risposta"));
    PRigioca = new QPushButton(QStringLiteral("Rigioca come a&llenamento"), this);
    PRigioca->setObjectName(QStringLiteral("PRigioca"));
    PRigioca->setAccessibleName(QStringLiteral("Rigioca come allenamento"));
    PRigioca->setToolTip(QStringLiteral("La partita di oggi di nuovo: non cambia il risultato del giorno"));
    EData = new QDateEdit(this);
    EData->setObjectName(QStringLiteral("EData"));
    EData->setAccessibleName(QStringLiteral("Giorno passato da giocare come allenamento"));
    EData->setCalendarPopup(true);
    EData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    PGiocaData = new QPushButton(QStringLiteral("&Gioca"), this);
    PGiocaData->setObjectName(QStringLiteral("PGiocaData"));
    PGiocaData->setAccessibleName(QStringLiteral("Gioca il giorno scelto come allenamento"));
    PGiocaData->setToolTip(QStringLiteral("La partita del giorno scelto, come allenamento: non è mai un risultato del giorno"));
    for (auto* pulsante : {PInizia, PCopia, PRigioca, PGiocaData})
        pulsante->setAutoDefault(true);  // Enter presses the focused button

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(PCopia);
    pulsanti->addWidget(PRigioca);
    pulsanti->addStretch();
    // The calendar's label, date box and Gioca share one child widget, so a single hide or show in
    // the state methods covers the whole row.
    passati_ = new QWidget(this);
    auto* passati = new QHBoxLayout(passati_);
    passati->setContentsMargins(0, 0, 0, 0);
    auto* etichetta = new QLabel(QStringLiteral("Un giorno &passato:"), passati_);
    etichetta->setBuddy(EData);
    passati->addWidget(etichetta);
    passati->addWidget(EData);
    passati->addWidget(PGiocaData);
    passati->addStretch();

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(LTitolo);
    colonna->addWidget(LGiorno);
    colonna->addWidget(PInizia, 0, Qt::AlignLeft);
    colonna->addWidget(grafico_);
    colonna->addWidget(LAttesa);
    colonna->addLayout(pulsanti);
    colonna->addWidget(passati_);
    colonna->addStretch();

    // Tab runs from Inizia through Copia, Rigioca and the date to Gioca, in the order the card
    // lays them out.
    setTabOrder(PInizia, PCopia);
    setTabOrder(PCopia, PRigioca);
    setTabOrder(PRigioca, EData);
    setTabOrder(EData, PGiocaData);

    // Conta only runs while Risultato has started this timer.
    conto_ = new QTimer(this);
    conto_->setInterval(1000);
    connect(conto_, &QTimer::timeout, this, &TCartaGiorno::Conta);
    // The card starts hidden, with its timer stopped and Copia disabled.
    Nascondi();
}

void TCartaGiorno::Nascondi()
{
    conto_->stop();
    hide();
    LGiorno->clear();
    // Copia is disabled even though the card is hidden, so an earlier result's enabled button
    // never carries over into the next state.
    PCopia->setEnabled(false);
}

void TCartaGiorno::Pronta(const QString& titolo, const QString& testo)
{
    conto_->stop();
    LTitolo->setText(titolo);
    LTitolo->show();
    LGiorno->setText(testo);
    PInizia->show();
    // Only the title, the text and Inizia remain in the ready card.
    for (QWidget* parte : std::initializer_list<QWidget*>{grafico_, LAttesa, PCopia, PRigioca, passati_})
        parte->hide();
    PCopia->setEnabled(false);
    show();
    // Misura runs after the new text is set, because the height it measures depends on that text.
    Misura();
    // Inizia becomes the default and takes the focus, so Enter starts the round, as its label
    // "(Invio)" says.
    PInizia->setDefault(true);
    PInizia->setFocus();
}

void TCartaGiorno::InCorso(const QString& testo)
{
    // The round in progress keeps just the one line of text: the title and every other part are
    // hidden.
    conto_->stop();
    LTitolo->hide();
    LGiorno->setText(testo);
    for (QWidget* parte : std::initializer_list<QWidget*>{PInizia, grafico_, LAttesa, PCopia, PRigioca, passati_})
        parte->hide();
    PCopia->setEnabled(false);
    show();
    Misura();
}

void TCartaGiorno::Risultato(const QString& titolo, const QString& testo,
                             std::vector<std::optional<std::int32_t>> punti, bool copia)
{
    LTitolo->setText(titolo);
    LTitolo->show();
    LGiorno->setText(testo);
    PInizia->hide();
    // The points are moved into the chart, the oldest day first, as the header asks.
    grafico_->ImpostaPunti(std::move(punti));
    for (QWidget* parte : std::initializer_list<QWidget*>{grafico_, LAttesa, PCopia, PRigioca, passati_})
        parte->show();
    PCopia->setEnabled(copia);
    // Conta runs once before the timer starts, so the countdown is right at once rather than after
    // its first second; start also restarts a timer that is already running.
    Conta();
    conto_->start();
    show();
    Misura();
}

// The date box opens on the latest day offered. When the range is empty, for example primo the day
// after ultimo, Gioca is disabled.
void TCartaGiorno::Calendario(const QDate& primo, const QDate& ultimo)
{
    EData->setDateRange(primo, ultimo);
    EData->setDate(ultimo);
    PGiocaData->setEnabled(primo <= ultimo);
}

void TCartaGiorno::resizeEvent(QResizeEvent* evento)
{
    QFrame::resizeEvent(evento);
    Misura();
}

// Sets the label's minimum height to the height it needs at its current width. The height can go
// down as well as up when the text gets shorter.
void TCartaGiorno::Misura()
{
    // A label that wraps later gets no more height from a layout that measured it before.
    const int alto = LGiorno->heightForWidth(std::max(1, LGiorno->width()));
    // A height of zero or less is not used, and an unchanged height is not set again.
    if (alto > 0 && alto != LGiorno->minimumHeight())
        LGiorno->setMinimumHeight(alto);
}

QDate TCartaGiorno::dataScelta() const
{
    return EData->date();
}

bool TCartaGiorno::pronta() const
{
    // The card counts as ready only when it is shown within its parent and Inizia is visible. Only
    // Pronta shows Inizia; InCorso and Risultato hide it, and Nascondi hides the whole card.
    return isVisibleTo(parentWidget()) && !PInizia->isHidden();
}

QString TCartaGiorno::attesa() const
{
    return LAttesa->text();
}

void TCartaGiorno::Conta()
{
    // To the next local midnight, when the next date's game is there.
    const QDateTime adesso = QDateTime::currentDateTime();
    // Midnight at the start of tomorrow's local date.
    const QDateTime domani(adesso.date().addDays(1), QTime(0, 0));
    // The max with 0 keeps the figures from ever going negative.
    const qint64 secondi = std::max<qint64>(0, adesso.secsTo(domani));
    // Hours, minutes and seconds, each two digits with leading zeros. At 23:58:30 there are 90
    // seconds left: 90/3600 is 0, 90/60%60 is 1 and 90%60 is 30, so the text reads "00:01:30".
    LAttesa->setText(QStringLiteral("Prossima partita del giorno tra %1:%2:%3")
                         .arg(secondi / 3600, 2, 10, QLatin1Char('0'))
                         .arg(secondi / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(secondi % 60, 2, 10, QLatin1Char('0')));
}
