#include "Allenamento.h"

#include <chrono>
#include <string>

#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "AnelloFuoco.h"
#include "BarraTempo.h"
#include "ComeSiGioca.h"
#include "DataCivile.h"
#include "DomandaAbbandono.h"
#include "EsitoAllenamento.h"
#include "FinestreAllenamento.h"
#include "Giorno.h"
#include "Impostazioni.h"
#include "Pannello.h"
#include "PianoAllenamento.h"
#include "Regione.h"
#include "Registro.h"
#include "ScelteAllenamento.h"
#include "Tabellone.h"
#include "TavolaTessere.h"

TAllenamento::TAllenamento(TRegistro& registro, TCasuale casuale, TOrologio orologio, QWidget* genitore)
    : QWidget(genitore, Qt::Window),
      registro_(registro),
      turno_(std::move(casuale), orologio ? std::move(orologio) : OrologioStabile(), SeparatoriDellaRegione())
{
    CreaControlli();
    turno_.Scegli(scelte_->scelte());
    // Offered in the status line, never opened by itself: nothing takes the focus from the
    // round. Once only, so only where the settings remember it.
    offriAiuto_ = !impostazioni_->aiutoOfferto() && impostazioni_->SegnaAiutoOfferto();
    MostraStato();
    // The record tries again by itself while rounds wait or it is busy.
    ascolto_ = registro_.QuandoCambia([this] { RegistroCambiato(); });
    Aggiorna();
    // Typing there changes nothing while no round is on, and the line below says how to
    // start one.
    ERisposta->setFocus();
}

TAllenamento::~TAllenamento()
{
    registro_.NonAvvisare(ascolto_);
}

void TAllenamento::CreaControlli()
{
    setWindowTitle(QStringLiteral("Allenamento - Numerello"));
    setAccessibleName(QStringLiteral("Allenamento a tempo"));
    const QFont base = font();

    // The round's choices.
    impostazioni_ = new TImpostazioni(this);
    scelte_ = new TScelteAllenamento(*impostazioni_, this);

    // The game, as the main window shows it.
    tabellone_ = new TTabellone(1, QPoint(), this);

    // The clock: its figures beside the target, its bar under the board.
    tempo_ = new TBarraTempo(this);
    tabellone_->AccantoAllObiettivo(tempo_->cifre());

    // The numbers as tiles to combine, the other way to an answer.
    tavola_ = new TTavolaTessere(this, &turno_);
    tavola_->Ricorda(*impostazioni_);

    // The answer.
    ERisposta = new QLineEdit(this);
    ERisposta->setObjectName(QStringLiteral("ERisposta"));
    QFont grande = base;
    grande.setPointSize(16);
    ERisposta->setFont(grande);
    ERisposta->setAccessibleName(QStringLiteral("La tua risposta"));
    ERisposta->setPlaceholderText(QStringLiteral("per esempio (25 + 4) x 10 - 7"));
    auto* etichettaRisposta = new QLabel(QStringLiteral("La tua ris&posta:"), this);
    etichettaRisposta->setBuddy(ERisposta);
    LLettura = new QLabel(this);
    LLettura->setObjectName(QStringLiteral("LLettura"));
    LLettura->setWordWrap(true);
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
    PRisultati = new QPushButton(QStringLiteral("R&isultati"), this);
    PRisultati->setObjectName(QStringLiteral("PRisultati"));
    PRisultati->setAccessibleName(QStringLiteral("Risultati"));
    PRisultati->setToolTip(QStringLiteral("Le partite giocate finora (Ctrl+R)"));
    PSfida = new QPushButton(QStringLiteral("S&fida"), this);
    PSfida->setObjectName(QStringLiteral("PSfida"));
    PSfida->setAccessibleName(QStringLiteral("Sfida per una stanza"));
    PSfida->setToolTip(QStringLiteral("Una sfida per una stanza: chi gioca entra dal browser del telefono (Ctrl+M)"));
    PCopia = new QPushButton(QStringLiteral("C&opia"), this);
    PCopia->setObjectName(QStringLiteral("PCopia"));
    PCopia->setAccessibleName(QStringLiteral("Copia la riga da condividere"));
    PCopia->setToolTip(QStringLiteral("Copia negli appunti la riga da condividere: non svela nessuna risposta"));
    for (auto* pulsante : {PConsegna, PArrenditi, PPasso, PRisultati, PSfida, PCopia})
        pulsante->setAutoDefault(true);  // Enter presses the focused button

    esito_ = new TEsitoAllenamento(this);

    LGiorno = new QLabel(this);
    LGiorno->setObjectName(QStringLiteral("LGiorno"));
    LGiorno->setWordWrap(true);
    LGiorno->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LGiorno->setMinimumHeight(QFontMetrics(LGiorno->font()).lineSpacing() * 2);
    LGiorno->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LGiorno->setAccessibleName(QStringLiteral("Partita del giorno"));

    LStato = new QLabel(this);
    LStato->setObjectName(QStringLiteral("LStato"));
    LStato->setAccessibleName(QStringLiteral("Stato"));
    LStato->setWordWrap(true);
    LStato->setMinimumHeight(QFontMetrics(LStato->font()).lineSpacing() * 2);
    LStato->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(PConsegna);
    pulsanti->addWidget(PArrenditi);
    pulsanti->addWidget(PPasso);
    pulsanti->addStretch();
    pulsanti->addWidget(PSfida);
    pulsanti->addWidget(PRisultati);

    // The answer and what follows it: under the board, or beside it in a wide window.
    auto* resto = new QVBoxLayout;
    resto->addSpacing(QFontMetrics(base).height() / 2);
    resto->addWidget(etichettaRisposta);
    resto->addWidget(ERisposta);
    resto->addWidget(LLettura);
    resto->addLayout(pulsanti);
    resto->addWidget(esito_, 1);
    auto* giorno = new QHBoxLayout;
    giorno->addWidget(LGiorno, 1);
    giorno->addWidget(PCopia, 0, Qt::AlignTop);
    resto->addLayout(giorno);
    resto->addWidget(LStato);
    new TPianoAllenamento(*this, *scelte_, *tabellone_, *tempo_, *tavola_, *esito_, resto);

    setTabOrder(ERisposta, &tavola_->primo());
    setTabOrder(&tavola_->ultimo(), PConsegna);
    setTabOrder(PConsegna, PArrenditi);
    setTabOrder(PArrenditi, PPasso);
    setTabOrder(PPasso, &scelte_->nuova());
    setTabOrder(&scelte_->ultimo(), PSfida);
    setTabOrder(PSfida, PRisultati);
    setTabOrder(PRisultati, &esito_->testo());
    setTabOrder(&esito_->testo(), PCopia);

    orologio_ = new QTimer(this);
    orologio_->setInterval(100);
    finestre_ = new TFinestreAllenamento(registro_, *scelte_, *this);

    connect(&scelte_->nuova(), &QPushButton::clicked, this, &TAllenamento::NuovoTurno);
    connect(&scelte_->delGiorno(), &QPushButton::clicked, this, &TAllenamento::GiocaDelGiorno);
    connect(scelte_, &TScelteAllenamento::cambiate, this, &TAllenamento::ScelteCambiate);
    connect(impostazioni_, &TImpostazioni::nonSalvate, this, &TAllenamento::MostraStato);
    connect(PPasso, &QPushButton::clicked, this, &TAllenamento::PassoClick);
    connect(PCopia, &QPushButton::clicked, this, &TAllenamento::CopiaClick);
    connect(PConsegna, &QPushButton::clicked, this, &TAllenamento::ConsegnaClick);
    connect(PArrenditi, &QPushButton::clicked, this, &TAllenamento::ArrenditiClick);
    connect(PRisultati, &QPushButton::clicked, finestre_, &TFinestreAllenamento::Risultati);
    connect(PSfida, &QPushButton::clicked, finestre_, &TFinestreAllenamento::Sfida);
    connect(ERisposta, &QLineEdit::textEdited, this, &TAllenamento::RispostaCambiata);
    connect(tavola_, &TTavolaTessere::cambiate, this, &TAllenamento::TessereCambiate);
    connect(tavola_, &TTavolaTessere::suggerimentoChiesto, this, [this] { tavola_->Suggerisci(turno_.Suggerimento()); });
    ERisposta->installEventFilter(this);
    connect(ERisposta, &QLineEdit::returnPressed, this, &TAllenamento::ConsegnaClick);
    connect(orologio_, &QTimer::timeout, this, &TAllenamento::Scandisci);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this), &QShortcut::activated, this,
            &TAllenamento::NuovoTurno);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &TAllenamento::PassoClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, finestre_,
            &TFinestreAllenamento::Risultati);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this), &QShortcut::activated, finestre_,
            &TFinestreAllenamento::Sfida);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &TAllenamento::ComeSiGioca);
    new TAnelloFuoco(*this);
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
    tavola_->Mostra();
    PConsegna->setEnabled(inCorso);
    PArrenditi->setEnabled(inCorso);
    PPasso->setEnabled(turno_.PassiNascosti());
    PCopia->setEnabled(turno_.Condivisione().has_value());
    LGiorno->setText(TestoGiornata());
    ERisposta->setReadOnly(!inCorso);

    const bool giocata = fase != TFase::nessuna;
    tabellone_->MostraObiettivo(giocata ? std::optional(gioco.obiettivo) : std::nullopt);
    // Said with the figures they show, as the tiles are.
    const QString ancoraNessuno = QStringLiteral("ancora nessuno");
    tabellone_->obiettivo().setAccessibleName(
        QStringLiteral("Obiettivo: %1").arg(giocata ? QString::number(gioco.obiettivo) : ancoraNessuno));
    for (int p = 1; p <= 6; ++p) {
        // The numbers the typed answer takes, so far.
        const bool usato = giocata && turno_.lettura().usati[static_cast<std::size_t>(p - 1)];
        tabellone_->MostraNumero(p, giocata ? std::optional(gioco.numeri[static_cast<std::size_t>(p - 1)]) : std::nullopt,
                                 usato);
        tabellone_->numero(p).setAccessibleName(
            QStringLiteral("Numero %1: %2")
                .arg(p)
                .arg(giocata ? QString::number(gioco.numeri[static_cast<std::size_t>(p - 1)]) : ancoraNessuno));
        tabellone_->numero(p).setAccessibleDescription(usato ? QStringLiteral("usato nella risposta") : QString());
    }

    tempo_->Mostra(turno_, scelte_->ticchettio());
    const auto rimasti = turno_.Rimasti();
    if (inCorso && rimasti) {
        if (!orologio_->isActive())
            orologio_->start();
    } else {
        orologio_->stop();
    }

    const TLettura& lettura = turno_.lettura();
    if (fase == TFase::nessuna)
        LLettura->setText(QStringLiteral("Premi Ctrl+N per una nuova partita."));
    else if (finita)
        LLettura->setText(QStringLiteral("Partita finita: Ctrl+N o «Nuova partita» per la prossima."));
    else if (turno_.testo().empty())
        LLettura->setText(QStringLiteral("Scrivi la tua risposta e premi Invio."));
    else if (lettura.valida)
        LLettura->setText(QStringLiteral("= %1").arg(lettura.valore));
    else
        LLettura->setText(QString::fromStdString(lettura.problema));

    esito_->Mostra(turno_);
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

void TAllenamento::GiocaDelGiorno()
{
    if (!LasciaTurno())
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
    giornataInAttesa_.reset();
    codiceGiorno_.clear();
    ERisposta->clear();
    tavola_->Prepara();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    scelte_->ScegliGrandi(grandi);
}

void TAllenamento::Scandisci()
{
    if (turno_.ControllaTempo())
        Finito();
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
    // A round played: the offer of help has had its moment, and F1 still opens it.
    offriAiuto_ = false;
    MostraStato();
    // Unchanged figures need no second wait on a busy record.
    if (salvataggio.salvata)
        finestre_->AggiornaRisultati();
    // Not "Nuova partita", where a space would wipe the result: the result itself, which
    // a key can scroll but not change. Disabling the focused "Consegna" would move the
    // focus on to "Nuova partita".
    esito_->testo().setFocus();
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
    Aggiorna();
}

void TAllenamento::PassoClick()
{
    if (turno_.MostraPasso())
        Aggiorna();
}

void TAllenamento::CopiaClick()
{
    if (const auto riga = turno_.Condivisione())
        QGuiApplication::clipboard()->setText(QString::fromStdString(*riga));
}

QString TAllenamento::TestoGiornata() const
{
    const auto giorno = turno_.giorno();
    if (!giorno)
        return {};
    const QString data = QString::fromStdString(TestoDataItaliana(*giorno));
    const auto riga = turno_.Condivisione();
    if (!riga) {
        // Told from the start: a second trainer learns the day's game is under way already.
        switch (turno_.giornata()) {
        case TGiornata::risultato:
            return QStringLiteral("Partita del giorno, %1: è il tuo risultato del giorno.").arg(data);
        case TGiornata::allenamento:
            return QStringLiteral("Partita del giorno, %1: allenamento, la partita del giorno è già iniziata "
                                  "(il risultato del giorno è la prima partita iniziata).")
                .arg(data);
        case TGiornata::inAttesa:
        case TGiornata::nessuna:
            break;
        }
        return QStringLiteral("Partita del giorno, %1.").arg(data);
    }
    QString come;
    switch (turno_.giornata()) {
    case TGiornata::risultato:
        come = QStringLiteral("Partita del giorno, %1: è il tuo risultato del giorno.");
        break;
    case TGiornata::allenamento:
        come = QStringLiteral("Partita del giorno, %1: allenamento, il risultato del giorno è la prima partita iniziata.");
        break;
    case TGiornata::inAttesa:
    case TGiornata::nessuna:
        come = QStringLiteral("Partita del giorno, %1: se è il risultato del giorno si saprà quando sarà registrata.");
        break;
    }
    return come.arg(data) + QLatin1Char('\n') + QString::fromStdString(*riga);
}

void TAllenamento::RispostaCambiata()
{
    turno_.Scrivi(ERisposta->text().toStdString());
    Aggiorna();
}

void TAllenamento::TessereCambiate()
{
    // The round wrote the tiles' expression as the answer, and decides what an exact tile does.
    const bool finita = tavola_->consegnaSubito() && turno_.ConsegnaEsatta();
    ERisposta->setText(QString::fromStdString(turno_.testo()));
    if (finita)
        Finito();
    Aggiorna();
}

bool TAllenamento::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == ERisposta && evento->type() == QEvent::ShortcutOverride) {
        const auto* tessere = turno_.tessere();
        const bool delleTessere = tessere != nullptr && tessere->passiFatti() > 0
                                  && ERisposta->text() == QString::fromStdString(tessere->Testo());
        // Not taken by the field, the key reaches the tiles' shortcut.
        if (delleTessere && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Undo))
            return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TAllenamento::ScelteCambiate()
{
    turno_.Scegli(scelte_->scelte());
    Aggiorna();
}

void TAllenamento::MostraStato()
{
    // What the record said at opening, and what it set aside once its waiting rounds were read.
    avvisoMostrato_ = registro_.Avviso();
    QStringList righe = avvisoMostrato_.isEmpty() ? QStringList() : QStringList{avvisoMostrato_};
    const std::size_t attese = registro_.InAttesa();
    attesaMostrata_ = attese > 0;
    if (attese > 0) {
        const QString quante = attese == 1
            ? QStringLiteral("1 partita in attesa di essere registrata")
            : QStringLiteral("%1 partite in attesa di essere registrate").arg(attese);
        const QString perche = TestoProblema(registro_.Problema());
        righe << (perche.isEmpty() ? quante + QLatin1Char('.')
                                   : QStringLiteral("%1: %2.").arg(quante, perche));
    }
    if (!impostazioni_->avviso().isEmpty())
        righe << impostazioni_->avviso();
    if (offriAiuto_)
        righe << QStringLiteral("Premi F1 per sapere come si gioca.");
    LStato->setText(righe.join(QLatin1Char('\n')));
}

std::unique_ptr<TAllenamento> ApriAllenamento(TRegistro& registro, const std::optional<TGioco>& gioco)
{
    auto allenamento = std::make_unique<TAllenamento>(registro);
    allenamento->adjustSize();
    if (const QScreen* schermo = allenamento->screen())
        allenamento->move(schermo->availableGeometry().center() - allenamento->rect().center());
    allenamento->show();
    if (gioco)
        allenamento->Gioca(*gioco);
    return allenamento;
}
