/*
 * Hosts a networked match. The constructor builds the controls, then either opens the room at once
 * through Ascolta or creates a host that is not yet listening and waits for «Apri la stanza». All
 * match state is read from the host (TOspiteSfida) through sfida(). Aggiorna is where the match's
 * phase (attesa, turno, risultati, finita) decides which page, board, buttons and status line
 * show; it runs after each button action and on the host's signals. A 100 ms timer redraws the
 * clock during a timed round. Closing asks for confirmation while a match is under way, then
 * replaces the host.
 */
#include "FinestraSfida.h"

#include <string>
#include <utility>

#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "BarraTempo.h"
#include "CodiceQR.h"
#include "DomandaAbbandono.h"
#include "EsitoSfida.h"
#include "OspiteSfida.h"
#include "PianoAllenamento.h"
#include "Regione.h"
#include "ScelteSfida.h"
#include "ServerSfida.h"
#include "Sfida.h"
#include "Tabellone.h"
#include "TavolaTessere.h"

namespace {

// The pages under the board, one for each moment of the match.
enum TPagina { porta = 0, turno = 1, risultati = 2 };

// No label wraps: a height that follows the width would have the layout squeeze the
// board to give it room.
QLabel* Etichetta(const QString& nome, QWidget* genitore)
{
    // Labels can be selected with the mouse, so the room's code and addresses can be copied.
    auto* etichetta = new QLabel(genitore);
    etichetta->setObjectName(nome);
    // Names and codes read as typed, never as markup.
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return etichetta;
}

// Scales the point size and makes the font bold. The font is taken by value, so the caller's copy
// is untouched.
QFont Grande(QFont carattere, qreal volte)
{
    carattere.setPointSizeF(carattere.pointSizeF() * volte);
    carattere.setBold(true);
    return carattere;
}

} // namespace

// An empty orologio is replaced by OrologioStabile().
TFinestraSfida::TFinestraSfida(TRegistro& registro, const TImpostazioniSfida& impostazioni, bool soloQuestoComputer,
                               quint16 porta, TCasuale casuale, TOrologio orologio, QWidget* genitore,
                               TApertura apertura)
    : QWidget(genitore, Qt::Window),
      registro_(registro),
      casuale_(std::move(casuale)),
      orologio_(orologio ? std::move(orologio) : OrologioStabile()),
      solo_(soloQuestoComputer),
      porta_(porta)
{
    // The controls exist before the host, and Aggiorna reads both.
    CreaControlli(impostazioni);
    // Ascolta calls Aggiorna itself. The other path leaves aperta_ false, so Aggiorna shows the
    // prompt to open the room, and the focus goes to PApri.
    if (apertura == TApertura::subito) {
        Ascolta(impostazioni);
    } else {
        NuovoOspite(impostazioni);
        Aggiorna();
        PApri->setFocus();
    }
}

TFinestraSfida::~TFinestraSfida() = default;

void TFinestraSfida::CreaControlli(const TImpostazioniSfida& impostazioni)
{
    setWindowTitle(QStringLiteral("Sfida - Numerello"));
    setAccessibleName(QStringLiteral("Sfida"));
    const QFont base = font();

    // Always in sight: where and how to join, and which round it is.
    auto* sopra = new QWidget(this);
    LCodice = Etichetta(QStringLiteral("LCodice"), sopra);
    LCodice->setFont(Grande(base, 1.6));
    LCodice->setAccessibleName(QStringLiteral("Codice della stanza"));
    LIndirizzi = Etichetta(QStringLiteral("LIndirizzi"), sopra);
    LTurno = Etichetta(QStringLiteral("LTurno"), sopra);
    LTurno->setFont(Grande(base, 1.6));
    auto* riga = new QHBoxLayout(sopra);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(LCodice);
    riga->addWidget(LIndirizzi, 1);
    riga->addWidget(LTurno);

    // The trainer's board, for the room to read; nobody plays on it.
    // The six numbers once, on the tiles; the clock's figures as large as the tiles'.
    tabellone_ = new TTabellone(1, QPoint(), this);
    tabellone_->SoloObiettivo();
    tempo_ = new TBarraTempo(this);
    tempo_->Ingrandisci(1.5);
    // The clock's figures sit beside the target on the board.
    tabellone_->AccantoAllObiettivo(tempo_->cifre());
    tavola_ = new TTavolaTessere(this);
    tavola_->SoloTessere();

    // Before the first round: the room's door.
    auto* ingresso = new QWidget(this);
    qr_ = new TCodiceQR(ingresso);
    LIndirizziGrandi = Etichetta(QStringLiteral("LIndirizziGrandi"), ingresso);
    LIndirizziGrandi->setFont(Grande(base, 1.4));
    LCodiceGrande = Etichetta(QStringLiteral("LCodiceGrande"), ingresso);
    LCodiceGrande->setFont(Grande(base, 4));
    LCodiceGrande->setAccessibleName(QStringLiteral("Codice della stanza"));
    scelte_ = new TScelteSfida(impostazioni, solo_, ingresso);
    auto* dettagli = new QVBoxLayout;
    dettagli->addWidget(new QLabel(QStringLiteral("Aprite nel browser del telefono:"), ingresso));
    dettagli->addWidget(LIndirizziGrandi);
    dettagli->addWidget(new QLabel(QStringLiteral("Codice della stanza:"), ingresso));
    dettagli->addWidget(LCodiceGrande);
    dettagli->addStretch();
    dettagli->addWidget(scelte_);
    auto* porta = new QHBoxLayout(ingresso);
    porta->addWidget(qr_, 1);
    porta->addLayout(dettagli, 1);
    // pagine_ is indexed by TPagina, and the pages enter the layout in that order.
    pagine_[TPagina::porta] = ingresso;

    // During a round: how many handed in, and nothing of what.
    LConsegnate = Etichetta(QStringLiteral("LConsegnate"), this);
    LConsegnate->setFont(Grande(base, 2));
    LConsegnate->setAlignment(Qt::AlignCenter);
    pagine_[TPagina::turno] = LConsegnate;

    // After a round: its scoreboard and the standing.
    esito_ = new TEsitoSfida(this);
    pagine_[TPagina::risultati] = esito_;

    LGiocatori = new QListWidget(this);
    LGiocatori->setObjectName(QStringLiteral("LGiocatori"));
    LGiocatori->setAccessibleName(QStringLiteral("Giocatori"));
    LGiocatori->setToolTip(QStringLiteral("Un clic su un giocatore per toglierlo dalla sfida"));
    // The list is at most 24 widths of 'M' wide.
    LGiocatori->setMaximumWidth(QFontMetrics(base).horizontalAdvance(QLatin1Char('M')) * 24);

    LStato = Etichetta(QStringLiteral("LStato"), this);

    PApri = new QPushButton(QStringLiteral("&Apri la stanza"), this);
    PApri->setObjectName(QStringLiteral("PApri"));
    PApri->setToolTip(QStringLiteral("La stanza si apre sulla rete scelta: da allora chi gioca può entrare"));
    PApri->setDefault(true);
    PInizia = new QPushButton(QStringLiteral("&Inizia"), this);
    PInizia->setObjectName(QStringLiteral("PInizia"));
    PInizia->setToolTip(QStringLiteral("Il prossimo turno, per tutti (Ctrl+Invio)"));
    PChiudi = new QPushButton(QStringLiteral("C&hiudi il turno"), this);
    PChiudi->setObjectName(QStringLiteral("PChiudi"));
    PChiudi->setToolTip(QStringLiteral("Il turno finisce ora: chi non ha consegnato è giudicato su quel che ha"));
    PCopia = new QPushButton(QStringLiteral("C&opia classifica"), this);
    PCopia->setObjectName(QStringLiteral("PCopia"));
    PCopia->setToolTip(QStringLiteral("Copia negli appunti la classifica finale"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(LStato, 1);
    pulsanti->addWidget(PChiudi);
    pulsanti->addWidget(PCopia);
    pulsanti->addWidget(PApri);
    pulsanti->addWidget(PInizia);

    // Not a stack: a stack asks every page for room, and the door's would keep the board
    // small during a round. A hidden page asks for none.
    auto* pagine = new QVBoxLayout;
    for (QWidget* pagina : pagine_)
        pagine->addWidget(pagina);
    auto* centro = new QHBoxLayout;
    centro->addLayout(pagine, 1);
    centro->addWidget(LGiocatori);
    auto* resto = new QVBoxLayout;
    resto->addLayout(centro, 1);
    resto->addLayout(pulsanti);
    // The planner receives the top strip, board, clock, tiles and the remaining layout. Aggiorna
    // asks it to Adatta whenever the board shows or hides.
    piano_ = new TPianoAllenamento(*this, *sopra, *tabellone_, *tempo_, *tavola_, resto);

    orologioFinestra_ = new QTimer(this);
    orologioFinestra_->setInterval(100);

    connect(PApri, &QPushButton::clicked, this, &TFinestraSfida::ApriStanza);
    connect(PInizia, &QPushButton::clicked, this, &TFinestraSfida::Inizia);
    connect(PChiudi, &QPushButton::clicked, this, &TFinestraSfida::ChiudiTurno);
    connect(PCopia, &QPushButton::clicked, this, &TFinestraSfida::CopiaClassifica);
    connect(LGiocatori, &QListWidget::itemClicked, this, &TFinestraSfida::GiocatoreCliccato);
    connect(scelte_, &TScelteSfida::cambiate, this, &TFinestraSfida::ScelteCambiate);
    connect(scelte_, &TScelteSfida::soloCambiato, this, &TFinestraSfida::SoloQuestoComputer);
    // The clock's figures alone while the round is on; the server tells when it ends.
    connect(orologioFinestra_, &QTimer::timeout, this, [this] {
        // During a round only the clock redraws. In any other phase a full Aggiorna runs, and that
        // stops this timer unless a timed round is on.
        if (sfida().fase() == TFaseSfida::turno)
            tempo_->Mostra(sfida().impostazioni().secondi, sfida().Rimasti(), false);
        else
            Aggiorna();
    });
    // Ctrl with either Return or the keypad's Enter starts the next round.
    for (const auto tasto : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(Qt::CTRL | tasto), this), &QShortcut::activated, this,
                &TFinestraSfida::Inizia);
    // Ctrl+W goes through closeEvent, so the same confirmation applies.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this, &QWidget::close);
}

void TFinestraSfida::NuovoOspite(const TImpostazioniSfida& impostazioni)
{
    // A new room: whoever was in the old one joins again with the new code.
    ospite_.reset();
    // Resetting first destroys the old host before the new one is made. The new one shares the
    // registry, the random and clock sources, and the region's separators.
    ospite_ = std::make_unique<TOspiteSfida>(&registro_, impostazioni, casuale_, orologio_, SeparatoriDellaRegione());
    connect(ospite_.get(), &TOspiteSfida::Cambiata, this, &TFinestraSfida::Aggiorna);
    connect(ospite_.get(), &TOspiteSfida::TurnoFinito, this, &TFinestraSfida::Aggiorna);
    // Every host signal leads to Aggiorna; the end of the match also emits finita.
    connect(ospite_.get(), &TOspiteSfida::SfidaFinita, this, &TFinestraSfida::SfidaFinita);
    connect(ospite_.get(), &TOspiteSfida::SalvataggioCambiato, this, &TFinestraSfida::Aggiorna);
}

void TFinestraSfida::Ascolta(const TImpostazioniSfida& impostazioni)
{
    aperta_ = true;
    NuovoOspite(impostazioni);
    // The host returns the port it took, or 0 when listening fails. A port that was taken is kept,
    // so a reopen from SoloQuestoComputer asks for it again.
    const quint16 presa = ospite_->Ascolta(solo_, porta_);
    if (presa != 0)
        porta_ = presa;
    // Forgets the tiles drawn for the previous host, so the new host's first round redraws them.
    turnoMostrato_ = -1;
    // The QR shows the first address, or an empty string when there is none.
    qr_->Mostra(indirizzi().value(0));
    Aggiorna();
    if (presa != 0)
        emit ascolta();
}

// ospite_ is set whenever these accessors run: both constructor paths create a host, and
// closeEvent makes a new one right after dropping the old.
const TSfida& TFinestraSfida::sfida() const
{
    return ospite_->sfida();
}

bool TFinestraSfida::inAscolto() const
{
    return ospite_->inAscolto();
}

QStringList TFinestraSfida::indirizzi() const
{
    return ospite_->indirizzi();
}

QString TFinestraSfida::erroreAscolto() const
{
    return ospite_->erroreAscolto();
}

QString TFinestraSfida::codice() const
{
    return QString::fromStdString(sfida().codice());
}

// The match counts as under way in a round, between rounds, or while waiting with at least one
// player joined; closeEvent asks before closing in these cases.
bool TFinestraSfida::InCorso() const
{
    const TFaseSfida fase = sfida().fase();
    return fase == TFaseSfida::turno || fase == TFaseSfida::risultati
           || (fase == TFaseSfida::attesa && !sfida().giocatori().empty());
}

void TFinestraSfida::Aggiorna()
{
    const TSfida& partita = sfida();
    const TFaseSfida fase = partita.fase();
    const bool attesa = fase == TFaseSfida::attesa;
    const bool inTurno = fase == TFaseSfida::turno;
    // Until the room opens, the address list is replaced by a prompt.
    const QStringList dove = aperta_ ? indirizzi()
                                     : QStringList{QStringLiteral("La stanza non è ancora aperta: «Apri la stanza».")};

    LCodice->setText(QStringLiteral("Codice: %1").arg(codice()));
    LIndirizzi->setText(dove.join(QStringLiteral(", ")));
    LIndirizziGrandi->setText(dove.join(QLatin1Char('\n')));
    // The code comes with the room: the one before it opens would not be the room's.
    LCodiceGrande->setText(aperta_ ? codice() : QStringLiteral("—"));
    // While waiting, the door page shows the code and addresses large, so the top row hides them.
    LCodice->setVisible(!attesa);
    LIndirizzi->setVisible(!attesa);
    switch (fase) {
    case TFaseSfida::attesa:
        LTurno->setText(QStringLiteral("In attesa dei giocatori"));
        break;
    case TFaseSfida::turno:
        LTurno->setText(QStringLiteral("Turno %1 di %2").arg(partita.numeroTurno()).arg(partita.turniTotali()));
        break;
    case TFaseSfida::risultati:
        LTurno->setText(QStringLiteral("Turno %1 di %2: risultati").arg(partita.numeroTurno()).arg(partita.turniTotali()));
        break;
    case TFaseSfida::finita:
        LTurno->setText(QStringLiteral("Sfida finita: classifica finale"));
        break;
    }

    // The board while a round is on; before, the room's door in its place, after it the
    // scoreboard with the best answer.
    const bool bordo = inTurno;
    tabellone_->setVisible(bordo);
    tavola_->setVisible(bordo);
    if (!bordo)
        tempo_->hide();
    // The last round is read only in the results and final phases; otherwise the match's current
    // game is shown.
    const TTurnoSfida* ultimo = !attesa && !inTurno && !partita.turni().empty() ? &partita.turni().back() : nullptr;
    const TGioco& gioco = ultimo != nullptr ? ultimo->gioco : partita.gioco();
    if (bordo) {
        tabellone_->MostraObiettivo(gioco.obiettivo);
        // Tiles 1 to 6 take numeri[0] to numeri[5].
        for (int p = 1; p <= 6; ++p)
            tabellone_->MostraNumero(p, gioco.numeri[static_cast<std::size_t>(p - 1)], false);
        const std::int32_t secondi = partita.impostazioni().secondi;
        tempo_->Mostra(secondi, inTurno ? partita.Rimasti() : std::nullopt, !inTurno);
    }
    // The tiles change only when a round starts or ends, not at every step of a player.
    const std::int32_t mostrare = inTurno ? partita.numeroTurno() : -partita.numeroTurno();
    if (!attesa && mostrare != turnoMostrato_) {
        turnoMostrato_ = mostrare;
        const TRegole regole = partita.impostazioni().regole;
        // After a round, the tiles replay every step of the best answer; during one, they show
        // bare numbers.
        if (ultimo != nullptr)
            tavola_->Rivedi(gioco, regole, ultimo->migliore, ultimo->migliore.passi.size());
        else
            tavola_->Rivedi(gioco, regole, TValMigliore{}, 0);
    }
    // No remaining time means an untimed round, which needs no clock timer.
    if (inTurno && partita.Rimasti()) {
        if (!orologioFinestra_->isActive())
            orologioFinestra_->start();
    } else {
        orologioFinestra_->stop();
    }

    const int pagina = attesa ? TPagina::porta : inTurno ? TPagina::turno : TPagina::risultati;
    for (int i = 0; i < static_cast<int>(pagine_.size()); ++i)
        pagine_[static_cast<std::size_t>(i)]->setVisible(i == pagina);
    LConsegnate->setText(QStringLiteral("Consegnate: %1 su %2").arg(partita.Consegnate()).arg(partita.InGioco()));
    // The choices lock once the first round starts.
    scelte_->Blocca(!attesa);
    MostraGiocatori();
    // Only its page shows the scoreboard: a round's steps need not redraw it.
    if (!attesa && !inTurno)
        esito_->Mostra(partita);
    // The planner is asked to Adatta only when the board's visibility changes.
    if (bordo != bordoMostrato_) {
        bordoMostrato_ = bordo;
        // Once the parts just shown or hidden have had their show and layout events.
        QTimer::singleShot(0, piano_, &TPianoAllenamento::Adatta);
    }

    PInizia->setText(attesa ? QStringLiteral("&Inizia") : QStringLiteral("&Turno successivo"));
    PApri->setVisible(!aperta_);
    // «Inizia» shows once the room is open, while waiting or in results. It is enabled only while
    // listening and, when waiting, with at least one player.
    PInizia->setVisible(aperta_ && (attesa || fase == TFaseSfida::risultati));
    PInizia->setEnabled(inAscolto() && !(attesa && partita.giocatori().empty()));
    PChiudi->setVisible(inTurno);
    PCopia->setVisible(fase == TFaseSfida::finita);
    // The first case that holds wins, in this order: not open, listening failed, save warning, no
    // players yet, waiting, untimed round.
    if (!aperta_)
        LStato->setText(QStringLiteral("Scegliete le impostazioni e la rete, poi «Apri la stanza»: "
                                       "fino ad allora nessuno può entrare."));
    else if (!inAscolto())
        LStato->setText(QStringLiteral("La stanza non si può aprire: %1").arg(erroreAscolto()));
    else if (!ospite_->avvisoSalvataggio().isEmpty())
        // Said until a save succeeds, whatever the match is at.
        LStato->setText(ospite_->avvisoSalvataggio());
    else if (attesa && partita.giocatori().empty())
        LStato->setText(QStringLiteral("Si aspetta il primo giocatore."));
    else if (attesa)
        LStato->setText(QStringLiteral("Quando ci sono tutti: «Inizia» (Ctrl+Invio)."));
    else if (inTurno && !partita.Rimasti())
        LStato->setText(QStringLiteral("Nessun tempo: il turno finisce quando tutti consegnano o con «Chiudi il turno»."));
    else
        LStato->clear();
}

void TFinestraSfida::MostraGiocatori()
{
    const TSfida& partita = sfida();
    const bool inTurno = partita.fase() == TFaseSfida::turno;
    // The list is rebuilt on every Aggiorna.
    LGiocatori->clear();
    for (const TGiocatore& giocatore : partita.giocatori()) {
        const QString nome = QString::fromStdString(giocatore.nome);
        QString riga = nome;
        // A tick marks a player who has handed in during the round.
        if (inTurno && partita.HaConsegnato(giocatore.gettone))
            riga += QStringLiteral("  \u2713");
        if (!ospite_->server().Collegato(nome))
            riga += QStringLiteral("  (scollegato)");
        // The item's text is plain text: a name with markup shows its characters.
        auto* elemento = new QListWidgetItem(riga, LGiocatori);
        // The bare name is kept apart from the shown text, which may carry marks.
        elemento->setData(Qt::UserRole, nome);
        elemento->setToolTip(QStringLiteral("Un clic per togliere questo giocatore dalla sfida"));
    }
}

void TFinestraSfida::Inizia()
{
    const TFaseSfida fase = sfida().fase();
    // Ignored in other phases, for example when the shortcut is pressed during a round or after
    // the end.
    if (fase != TFaseSfida::attesa && fase != TFaseSfida::risultati)
        return;
    // The chosen settings reach the host only before the first round.
    if (fase == TFaseSfida::attesa)
        ospite_->Imposta(scelte_->impostazioni());
    ospite_->IniziaTurno();
    Aggiorna();
}

void TFinestraSfida::ChiudiTurno()
{
    ospite_->ChiudiTurno();
    Aggiorna();
}

bool TFinestraSfida::Rimuovi(const QString& nome)
{
    const bool tolto = ospite_->Rimuovi(nome);
    Aggiorna();
    return tolto;
}

void TFinestraSfida::GiocatoreCliccato(QListWidgetItem* elemento)
{
    // The item goes with the next refresh: its name first.
    const QString nome = elemento->data(Qt::UserRole).toString();
    // The player is removed only after ChiediRimozione confirms.
    if (ChiediRimozione(*this, nome))
        Rimuovi(nome);
}

void TFinestraSfida::CopiaClassifica()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(sfida().TestoClassifica()));
}

void TFinestraSfida::ScelteCambiate()
{
    // Changes after the first round are not passed to the host, but the view still refreshes.
    if (sfida().fase() == TFaseSfida::attesa)
        ospite_->Imposta(scelte_->impostazioni());
    Aggiorna();
}

void TFinestraSfida::SoloQuestoComputer(bool solo)
{
    // Ignored when unchanged or once play has started.
    if (solo == solo_ || sfida().fase() != TFaseSfida::attesa)
        return;
    solo_ = solo;
    // An open room is reopened through Ascolta with a new host, and so a new code, on the
    // remembered port.
    if (aperta_)
        Ascolta(scelte_->impostazioni());
}

void TFinestraSfida::ApriStanza()
{
    // The room opens only once.
    if (aperta_)
        return;
    solo_ = scelte_->soloQuestoComputer();
    Ascolta(scelte_->impostazioni());
    PInizia->setFocus();
}

void TFinestraSfida::SfidaFinita()
{
    Aggiorna();
    emit finita();
}

void TFinestraSfida::closeEvent(QCloseEvent* evento)
{
    // Confirmation is asked only for a match under way and not finished; a refusal keeps the
    // window open.
    if (sfida().fase() != TFaseSfida::finita && InCorso() && !ChiediChiusuraSfida(*this)) {
        evento->ignore();
        return;
    }
    // The players are told and the port is free again.
    orologioFinestra_->stop();
    ospite_.reset();
    // The replacement host has no registry and default settings and is never told to listen, so
    // sfida() still has a host to read.
    ospite_ = std::make_unique<TOspiteSfida>(nullptr, TImpostazioniSfida{}, casuale_, orologio_, SeparatoriDellaRegione());
    evento->accept();
}
