#include "Allenamento.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include "Accessibile.h"
#include "AnelloFuoco.h"
#include "BarraTempo.h"
#include "CartaGiorno.h"
#include "ComeSiGioca.h"
#include "DataCivile.h"
#include "DomandaAbbandono.h"
#include "EsitoAllenamento.h"
#include "FinestreAllenamento.h"
#include "GiornoAllenamento.h"
#include "Giorno.h"
#include "Impostazioni.h"
#include "MenuAllenamento.h"
#include "Movimento.h"
#include "Pannello.h"
#include "Regione.h"
#include "Registro.h"
#include "ScelteAllenamento.h"
#include "Segni.h"
#include "StatoAllenamento.h"
#include "Suoni.h"
#include "Tabellone.h"
#include "TavoloAllenamento.h"
#include "TavolaTessere.h"

namespace {

// A new tile's arrival, in milliseconds: seen, and over before the next key.
constexpr int durataArrivo = 200;

} // namespace

TAllenamento::TAllenamento(TRegistro& registro, TCasuale casuale, TOrologio orologio, QWidget* genitore)
    : QMainWindow(genitore),
      registro_(registro),
      turno_(std::move(casuale), orologio ? std::move(orologio) : OrologioStabile(), SeparatoriDellaRegione())
{
    CreaControlli();
    CreaMenu();
    ScelteCambiate();
    // Offered in the status line, never opened by itself: nothing takes the focus from the
    // round. Once only, so only where the settings remember it.
    offriAiuto_ = !impostazioni_->aiutoOfferto() && impostazioni_->SegnaAiutoOfferto();
    MostraStato();
    // The record tries again by itself while rounds wait or it is busy.
    ascolto_ = registro_.QuandoCambia([this] { RegistroCambiato(); });
    Aggiorna();
    // Typing there changes nothing while no round is on, and the line below says how to
    // start one.
    tavolo_->risposta().setFocus();
}

TAllenamento::~TAllenamento()
{
    registro_.NonAvvisare(ascolto_);
}

void TAllenamento::CreaControlli()
{
    setWindowTitle(QStringLiteral("Allenamento - Numerello"));
    setAccessibleName(QStringLiteral("Allenamento a tempo"));
    // The round's choices, in a dialog of their own.
    impostazioni_ = new TImpostazioni(this);
    scelte_ = new TScelteAllenamento(*impostazioni_, this);

    // The board: the whole window but its bars.
    tavolo_ = new TTavoloAllenamento(turno_, this);
    setCentralWidget(tavolo_);
    giornata_ = std::make_unique<TGiornoAllenamento>(registro_, turno_, tavolo_->giorno());
    movimentoRidotto_ = MovimentoRidotto();
    suoni_ = new TSuoni(this);

    LStato = new QLabel(this);
    LStato->setObjectName(QStringLiteral("LStato"));
    LStato->setAccessibleName(QStringLiteral("Stato"));
    statusBar()->addWidget(LStato, 1);

    orologio_ = new QTimer(this);
    orologio_->setInterval(100);
    finestre_ = new TFinestreAllenamento(registro_, *scelte_, *this);

    connect(scelte_, &TScelteAllenamento::cambiate, this, &TAllenamento::ScelteCambiate);
    connect(impostazioni_, &TImpostazioni::nonSalvate, this, &TAllenamento::MostraStato);
    const TCartaGiorno& giorno = tavolo_->giorno();
    connect(&giorno.copia(), &QPushButton::clicked, this, &TAllenamento::CopiaClick);
    connect(&giorno.inizia(), &QPushButton::clicked, this, &TAllenamento::GiocaDelGiorno);
    connect(&giorno.rigioca(), &QPushButton::clicked, this, &TAllenamento::GiocaDelGiorno);
    connect(&giorno.giocaData(), &QPushButton::clicked, this,
            [this] { GiocaGiornoPassato(tavolo_->giorno().dataScelta()); });
    connect(&tavolo_->nuova(), &QPushButton::clicked, this, &TAllenamento::NuovoTurno);
    connect(&tavolo_->passo(), &QPushButton::clicked, this, &TAllenamento::PassoClick);
    connect(&tavolo_->consegna(), &QPushButton::clicked, this, &TAllenamento::ConsegnaClick);
    connect(&tavolo_->arrenditi(), &QPushButton::clicked, this, &TAllenamento::ArrenditiClick);
    QLineEdit& risposta = tavolo_->risposta();
    connect(&risposta, &QLineEdit::textEdited, this, &TAllenamento::RispostaCambiata);
    connect(&risposta, &QLineEdit::returnPressed, this, &TAllenamento::ConsegnaClick);
    risposta.installEventFilter(this);
    TTavolaTessere& tavola = tavolo_->tavola();
    connect(&tavola, &TTavolaTessere::cambiate, this, &TAllenamento::TessereCambiate);
    connect(&tavola, &TTavolaTessere::suggerimentoChiesto, this,
            [this] { tavolo_->tavola().Suggerisci(turno_.Suggerimento()); });
    connect(&tavola, &TTavolaTessere::raggiunto, suoni_, [this] { suoni_->Suona(TSuoni::TSuono::bersaglio); });
    connect(orologio_, &QTimer::timeout, this, &TAllenamento::Scandisci);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &TAllenamento::PassoClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &QWidget::close);
    new TAnelloFuoco(*this);
}

void TAllenamento::CreaMenu()
{
    menu_ = new TMenuAllenamento(*this);
    connect(&menu_->nuova(), &QAction::triggered, this, &TAllenamento::NuovoTurno);
    connect(&menu_->delGiorno(), &QAction::triggered, this, &TAllenamento::MostraGiorno);
    connect(&menu_->sfida(), &QAction::triggered, finestre_, &TFinestreAllenamento::Sfida);
    connect(&menu_->risultati(), &QAction::triggered, finestre_, &TFinestreAllenamento::Risultati);
    connect(&menu_->impostazioni(), &QAction::triggered, scelte_, &TScelteAllenamento::Mostra);
    connect(&menu_->suoni(), &QAction::toggled, this, [this](bool acceso) {
        scelte_->ScegliSuoni(acceso);
        statusBar()->showMessage(acceso ? QStringLiteral("Suoni accesi.") : QStringLiteral("Suoni spenti."), 3000);
    });
    connect(&menu_->comeSiGioca(), &QAction::triggered, this, &TAllenamento::ComeSiGioca);
    connect(&menu_->tasti(), &QAction::triggered, this, [this] {
        ComeSiGioca();
        aiuto_->MostraTasti();
    });
}

void TAllenamento::ComeSiGioca()
{
    if (aiuto_ == nullptr) {
        aiuto_ = new TComeSiGioca(this);
        // Closed, it gives the keys back to the round, where they were.
        connect(aiuto_, &QDialog::finished, this, [this] { activateWindow(); });
    }
    if (offriAiuto_) {
        offriAiuto_ = false;
        MostraStato();
    }
    aiuto_->show();
    aiuto_->raise();
    aiuto_->activateWindow();
}

void TAllenamento::Aggiorna()
{
    const TFase fase = turno_.fase();
    const bool inCorso = fase == TFase::inCorso;
    const bool finita = fase == TFase::finita;
    const TGioco& gioco = turno_.gioco();

    scelte_->Blocca(inCorso);
    tavolo_->tavola().Mostra();
    tavolo_->consegna().setEnabled(inCorso);
    tavolo_->arrenditi().setEnabled(inCorso);
    tavolo_->passo().setEnabled(turno_.PassiNascosti());
    tavolo_->nuova().setEnabled(!inCorso);
    const bool pronta = tavolo_->giorno().pronta();
    // The verdict's room goes to the ready card, and to a result card read from the record.
    tavolo_->esito().setVisible(!pronta && !risultatoRegistrato_);
    tavolo_->tavola().Copri(pronta);
    tavolo_->risposta().setReadOnly(!inCorso);

    const bool giocata = fase != TFase::nessuna;
    tavolo_->tabellone().MostraObiettivo(giocata && !pronta ? std::optional(gioco.obiettivo) : std::nullopt);
    // Said with the figures it shows, as the tiles are.
    NomeAccessibile(
        tavolo_->tabellone().obiettivo(),
        QStringLiteral("Obiettivo: %1")
            .arg(giocata && !pronta ? QString::number(gioco.obiettivo) : QStringLiteral("ancora nessuno")));
    // The numbers the typed answer takes, so far, on the six tiles.
    tavolo_->tavola().SegnaUsati(inCorso ? std::optional(turno_.lettura().usati) : std::nullopt);

    tavolo_->tempo().Mostra(turno_, scelte_->ticchettio());
    const auto rimasti = turno_.Rimasti();
    if (inCorso && rimasti) {
        if (!orologio_->isActive())
            orologio_->start();
    } else {
        orologio_->stop();
    }

    const TLettura& lettura = turno_.lettura();
    if (pronta)
        tavolo_->lettura().setText(QStringLiteral("Premi Invio o «Inizia» per la partita del giorno."));
    else if (fase == TFase::nessuna)
        tavolo_->lettura().setText(QStringLiteral("Premi Ctrl+N per una nuova partita."));
    else if (finita)
        tavolo_->lettura().setText(QStringLiteral("Partita finita: Ctrl+N o «Nuova partita» per la prossima."));
    else if (turno_.testo().empty())
        tavolo_->lettura().setText(QStringLiteral("Scrivi la tua risposta e premi Invio."));
    else if (lettura.valida)
        tavolo_->lettura().setText(QStringLiteral("= %1").arg(lettura.valore));
    else
        tavolo_->lettura().setText(ConSegni(lettura.problema));

    tavolo_->esito().Mostra(turno_);
}

void TAllenamento::Gioca(const TGioco& gioco)
{
    turno_.Inizia(gioco);
    Iniziato();
}

void TAllenamento::NuovoTurno()
{
    if (!LasciaTurno())
        return;
    if (!turno_.NuovoTurno()) {
        LStato->setText(QStringLiteral("Nessuna estrazione ha dato un obiettivo raggiungibile: riprova."));
        return;
    }
    Iniziato();
}

void TAllenamento::MostraGiorno()
{
    if (!LasciaTurno())
        return;
    switch (giornata_->Scegli(QDate::currentDate(), scelte_->scelte())) {
    case TGiornoAllenamento::TScheda::finita:
        risultatoRegistrato_ = false;
        Aggiorna();
        tavolo_->giorno().copia().setFocus();
        break;
    case TGiornoAllenamento::TScheda::registrata:
        // The verdict's room goes to the card: no round of today's is on this board.
        risultatoRegistrato_ = true;
        Aggiorna();
        tavolo_->giorno().rigioca().setFocus();
        break;
    case TGiornoAllenamento::TScheda::pronta:
        risultatoRegistrato_ = false;
        Aggiorna();
        tavolo_->giorno().inizia().setFocus();
        break;
    }
}

void TAllenamento::GiocaGiornoPassato(const QDate& giorno)
{
    if (giorno < DataQt(primoGiorno) || giorno >= QDate::currentDate() || !LasciaTurno())
        return;
    // An ordinary round on that date's numbers: the record never takes it as a date's result.
    turno_.Inizia(GiocoDelGiorno(DataCivile(giorno)));
    Iniziato();
    passato_ = giorno;
    giornata_->InCorso(passato_);
}

void TAllenamento::GiocaDelGiorno()
{
    // "Inizia" is the choice: only a round on asks first.
    if (turno_.fase() == TFase::inCorso && !LasciaTurno())
        return;
    turno_.IniziaDelGiorno(DataCivile(QDate::currentDate()));
    // The round counts from the moment its numbers show, whatever ends it, and the record
    // tells at once whether it is the date's result.
    const QString codice = registro_.Iniziato(turno_.Abbandono());
    turno_.Identifica(codice.toStdString());
    turno_.Registrato(registro_.Giornata(codice));
    Iniziato();
    codiceGiorno_ = codice;
}

void TAllenamento::Iniziato()
{
    ultimiSuonati_ = false;
    risultatoRegistrato_ = false;
    giornataInAttesa_.reset();
    codiceGiorno_.clear();
    passato_.reset();
    tavolo_->giorno().Nascondi();
    // A day's round says from its start whether it is the day's result.
    giornata_->InCorso(passato_);
    tavolo_->risposta().clear();
    tavolo_->tavola().Prepara();
    Aggiorna();
    tavolo_->risposta().setFocus();
}

void TAllenamento::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    scelte_->ScegliGrandi(grandi);
}

void TAllenamento::Scandisci()
{
    const auto rimasti = turno_.Rimasti();
    if (turno_.fase() == TFase::inCorso && rimasti && *rimasti > 0 && *rimasti <= 10'000 && !ultimiSuonati_) {
        ultimiSuonati_ = true;
        suoni_->Suona(TSuoni::TSuono::ultimiSecondi);
    }
    if (turno_.ControllaTempo()) {
        suoni_->Suona(TSuoni::TSuono::scaduto);
        Finito();
    }
    Aggiorna();
}

void TAllenamento::ConsegnaClick()
{
    if (turno_.Consegna())
        Finito();
    Aggiorna();
}

void TAllenamento::ArrenditiClick()
{
    if (!turno_.Arrenditi())
        return;
    Finito();
    Aggiorna();
}

bool TAllenamento::Abbandona()
{
    if (turno_.fase() != TFase::inCorso)
        return true;
    // The clock keeps running meanwhile: the time may run out before the answer.
    if (!ChiediAbbandono(*this))
        return false;
    ArrenditiClick();
    return true;
}

bool TAllenamento::LasciaTurno()
{
    const bool delGiorno = turno_.fase() == TFase::inCorso && turno_.giorno();
    // A round of the game of the day given up shows its verdict and its line to share
    // before any other round starts.
    return Abbandona() && !delGiorno;
}

void TAllenamento::closeEvent(QCloseEvent* evento)
{
    // The match's window goes with the trainer: it asks first when a match is on.
    if (!finestre_->ChiudiSfida()) {
        evento->ignore();
        return;
    }
    if (Abbandona() && UscireSenzaSalvare(*this, registro_.NonSalvate()))
        evento->accept();
    else
        evento->ignore();
}

void TAllenamento::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        Abbandona();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TAllenamento::Finito()
{
    const TSalvataggio salvataggio = registro_.Salva(turno_.risultato());
    // The record decides, when it stores the round, whether it is its date's first.
    turno_.Registrato(salvataggio.salvata ? std::optional(salvataggio.delGiorno) : std::nullopt);
    giornataInAttesa_.reset();
    if (turno_.giornata() == TGiornata::inAttesa)
        giornataInAttesa_ = salvataggio.riga;
    giornata_->Finito();
    // A round played: the offer of help has had its moment, and F1 still opens it.
    offriAiuto_ = false;
    MostraStato();
    // Unchanged figures need no second wait on a busy record.
    if (salvataggio.salvata)
        finestre_->AggiornaRisultati();
    // Not "Nuova partita", where a space would wipe the result: the result itself, which
    // a key can scroll but not change. Disabling the focused "Consegna" would move the
    // focus on to "Nuova partita".
    tavolo_->esito().testo().setFocus();
}

void TAllenamento::RegistroCambiato()
{
    if (attesaMostrata_ || registro_.InAttesa() > 0 || registro_.Avviso() != avvisoMostrato_)
        MostraStato();
    if (registro_.Problema() == TProblema::nessuno)
        finestre_->AggiornaRisultati();
    if (giornataInAttesa_) {
        if (const auto delGiorno = registro_.DelGiorno(*giornataInAttesa_)) {
            turno_.Registrato(*delGiorno);
            giornataInAttesa_.reset();
        }
    }
    // A day's round started while the record could not tell: it learns once the record claims.
    if (turno_.giornata() == TGiornata::inAttesa && !codiceGiorno_.isEmpty())
        turno_.Registrato(registro_.Giornata(codiceGiorno_));
    if (turno_.fase() == TFase::inCorso)
        giornata_->InCorso(passato_);
    giornata_->Finito();
    Aggiorna();
}

void TAllenamento::PassoClick()
{
    if (turno_.MostraPasso())
        Aggiorna();
}

void TAllenamento::CopiaClick()
{
    if (!giornata_->condivisione().isEmpty())
        QGuiApplication::clipboard()->setText(giornata_->condivisione());
}

void TAllenamento::RispostaCambiata()
{
    turno_.Scrivi(tavolo_->risposta().text().toStdString());
    Aggiorna();
}

void TAllenamento::TessereCambiate()
{
    // The round wrote the tiles' expression as the answer, and decides what an exact tile does.
    const bool finita = scelte_->consegnaSubito() && turno_.ConsegnaEsatta();
    tavolo_->risposta().setText(ConSegni(turno_.testo()));
    if (finita)
        Finito();
    Aggiorna();
}

bool TAllenamento::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == &tavolo_->risposta() && evento->type() == QEvent::ShortcutOverride) {
        const auto* tessere = turno_.tessere();
        const bool delleTessere = tessere != nullptr && tessere->passiFatti() > 0
                                  && tavolo_->risposta().text() == ConSegni(tessere->Testo());
        // Not taken by the field, the key reaches the tiles' shortcut.
        if (delleTessere && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Undo))
            return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TAllenamento::ScelteCambiate()
{
    turno_.Scegli(scelte_->scelte());
    suoni_->Accendi(scelte_->suoni());
    menu_->suoni().setChecked(scelte_->suoni());
    tavolo_->tavola().ScegliArrivo(scelte_->animazioni() && !movimentoRidotto_ ? durataArrivo : 0);
    Aggiorna();
}

void TAllenamento::MostraStato()
{
    // What the status line shows, so that the record's changes redraw it only when they must.
    avvisoMostrato_ = registro_.Avviso();
    attesaMostrata_ = registro_.InAttesa() > 0;
    LStato->setText(TestoStato(registro_, impostazioni_->avviso(), offriAiuto_));
}

std::unique_ptr<TAllenamento> ApriAllenamento(TRegistro& registro, const std::optional<TGioco>& gioco)
{
    auto allenamento = std::make_unique<TAllenamento>(registro);
    allenamento->adjustSize();
    if (const QScreen* schermo = allenamento->screen()) {
        // A game screen: most of the screen, the board scaled to it, never less than its least size.
        const QRect libero = schermo->availableGeometry();
        const QSize preferita = (libero.size() * 4 / 5).expandedTo(allenamento->minimumSizeHint());
        allenamento->resize(preferita.expandedTo(allenamento->size()));
        allenamento->move(libero.center() - allenamento->rect().center());
    }
    allenamento->show();
    if (gioco)
        allenamento->Gioca(*gioco);
    return allenamento;
}
