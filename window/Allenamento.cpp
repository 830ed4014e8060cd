#include "Allenamento.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "Giorno.h"
#include "Pannello.h"
#include "Regione.h"
#include "Registro.h"
#include "Risultati.h"
#include "Tabellone.h"

namespace {

// The clocks offered, in seconds; 0 = none.
constexpr std::array<std::int32_t, 5> tempi{30, 45, 60, 90, 0};
constexpr std::int32_t tempoPredefinito = 30;

const QString chiaveRegole = QStringLiteral("allenamento/regole");
const QString chiaveSecondi = QStringLiteral("allenamento/secondi");
const QString chiaveGrandi = QStringLiteral("allenamento/grandi");
const QString chiavePassi = QStringLiteral("allenamento/passi");
// The large-number choice of the game's own draw, as the settings keep it.
const QString grandiACaso = QStringLiteral("caso");

// How often rounds waiting for a busy record are tried again, in milliseconds.
constexpr int intervalloRiprova = 2000;

// The clock kept in the settings, when it is one of those offered; the default for
// anything else, however written (a number too large for any integer included).
std::int32_t SecondiImpostati(const QSettings& impostazioni)
{
    bool numero = false;
    const qlonglong secondi = impostazioni.value(chiaveSecondi).toString().trimmed().toLongLong(&numero);
    const bool offerto = numero && std::find(tempi.begin(), tempi.end(), secondi) != tempi.end();
    return offerto ? static_cast<std::int32_t>(secondi) : tempoPredefinito;
}

QFont Carattere(const QFont& base, qreal punti, bool grassetto)
{
    QFont carattere = base;
    carattere.setPointSizeF(punti);
    carattere.setBold(grassetto);
    return carattere;
}

QString Testo(const std::string& testo)
{
    return QString::fromStdString(testo);
}

QString TestoRimasti(std::int64_t millisecondi)
{
    const auto secondi = (millisecondi + 999) / 1000;  // 0:01 until the very end
    return QStringLiteral("%1:%2").arg(secondi / 60).arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

TOrologio OrologioStabile()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

std::chrono::year_month_day Data(const QDate& data)
{
    return std::chrono::year_month_day{std::chrono::year{data.year()},
                                       std::chrono::month{static_cast<unsigned>(data.month())},
                                       std::chrono::day{static_cast<unsigned>(data.day())}};
}

QDate Data(std::chrono::year_month_day data)
{
    return QDate(static_cast<int>(data.year()), static_cast<int>(static_cast<unsigned>(data.month())),
                 static_cast<int>(static_cast<unsigned>(data.day())));
}

} // namespace

TAllenamento::TAllenamento(TRegistro& registro, TCasuale casuale, TOrologio orologio, QWidget* genitore)
    : QWidget(genitore, Qt::Window),
      registro_(registro),
      turno_(std::move(casuale), orologio ? std::move(orologio) : OrologioStabile(), SeparatoriDellaRegione())
{
    CreaControlli();
    LStato->setText(registro_.Avviso());
    if (registro_.InAttesa() > 0)
        MostraStato();
    RiprovaSeServe();
    Aggiorna();
    // Typing there changes nothing while no round is on, and the line below says how to
    // start one.
    ERisposta->setFocus();
}

TAllenamento::~TAllenamento() = default;

void TAllenamento::CreaControlli()
{
    setWindowTitle(QStringLiteral("Allenamento - Numerello"));
    setAccessibleName(QStringLiteral("Allenamento a tempo"));
    const QFont base = font();

    // The round's choices.
    PNuova = new QPushButton(QStringLiteral("&Nuova partita"), this);
    PNuova->setObjectName(QStringLiteral("PNuova"));
    PNuova->setToolTip(QStringLiteral("Sorteggia una nuova partita e fa partire il tempo (Ctrl+N)"));
    PGiorno = new QPushButton(QStringLiteral("Partita &del giorno"), this);
    PGiorno->setObjectName(QStringLiteral("PGiorno"));
    PGiorno->setToolTip(QStringLiteral("La partita di oggi, la stessa per tutti: "
                                       "la prima partita finita è il risultato del giorno"));
    CRaggiungibili = new QCheckBox(QStringLiteral("solo obiettivi ra&ggiungibili"), this);
    CRaggiungibili->setObjectName(QStringLiteral("CRaggiungibili"));
    CRaggiungibili->setToolTip(QStringLiteral("L'obiettivo sorteggiato si può raggiungere esattamente"));
    CRegole = new QComboBox(this);
    CRegole->setObjectName(QStringLiteral("CRegole"));
    CRegole->addItem(QStringLiteral("da sinistra a destra"), QStringLiteral("sinistra"));
    CRegole->addItem(QStringLiteral("libere"), QStringLiteral("libere"));
    CTempo = new QComboBox(this);
    CTempo->setObjectName(QStringLiteral("CTempo"));
    for (const auto secondi : tempi)
        CTempo->addItem(secondi == 0 ? QStringLiteral("nessuno") : QStringLiteral("%1 s").arg(secondi), secondi);
    CGrandi = new QComboBox(this);
    CGrandi->setObjectName(QStringLiteral("CGrandi"));
    CGrandi->setToolTip(QStringLiteral("Quanti numeri grandi (25, 50, 75, 100) nelle nuove partite"));
    CGrandi->addItem(QStringLiteral("a caso"), grandiACaso);
    for (std::int32_t n = 0; n <= grandiMassimi; ++n)
        CGrandi->addItem(QString::number(n), QString::number(n));
    CPassi = new QCheckBox(QStringLiteral("risposta migliore a pa&ssi"), this);
    CPassi->setObjectName(QStringLiteral("CPassi"));
    CPassi->setToolTip(QStringLiteral("A partita finita la risposta migliore si scopre un passaggio alla volta"));
    auto* etichettaRegole = new QLabel(QStringLiteral("R&egole:"), this);
    etichettaRegole->setBuddy(CRegole);
    auto* etichettaTempo = new QLabel(QStringLiteral("&Tempo:"), this);
    etichettaTempo->setBuddy(CTempo);
    auto* etichettaGrandi = new QLabel(QStringLiteral("Numeri g&randi:"), this);
    etichettaGrandi->setBuddy(CGrandi);

    const QSettings impostazioni;
    CRegole->setCurrentIndex(std::max(0, CRegole->findData(impostazioni.value(chiaveRegole, QStringLiteral("sinistra")))));
    CTempo->setCurrentIndex(CTempo->findData(SecondiImpostati(impostazioni)));
    CGrandi->setCurrentIndex(std::max(0, CGrandi->findData(impostazioni.value(chiaveGrandi, grandiACaso))));
    CPassi->setChecked(impostazioni.value(chiavePassi, false).toBool());

    // The game, as the main window shows it.
    tabellone_ = new TTabellone(1, QPoint(), this);

    LTempo = new QLabel(this);
    LTempo->setObjectName(QStringLiteral("LTempo"));
    LTempo->setFont(Carattere(base, 24, true));
    LTempo->setAlignment(Qt::AlignCenter);
    LTempo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LTempo->setAccessibleName(QStringLiteral("Tempo rimasto"));
    LTempo->setMinimumWidth(QFontMetrics(LTempo->font()).horizontalAdvance(QStringLiteral("00:00  ")));

    tabellone_->AccantoAllObiettivo(*LTempo);

    // The answer.
    ERisposta = new QLineEdit(this);
    ERisposta->setObjectName(QStringLiteral("ERisposta"));
    ERisposta->setFont(Carattere(base, 16, false));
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
    PConsegna->setToolTip(QStringLiteral("Consegna la risposta (Invio)"));
    PArrenditi = new QPushButton(QStringLiteral("Mi &arrendo"), this);
    PArrenditi->setObjectName(QStringLiteral("PArrenditi"));
    PArrenditi->setToolTip(QStringLiteral("Chiude la partita senza risposta (Esc)"));
    PPasso = new QPushButton(QStringLiteral("&Mostra un passaggio"), this);
    PPasso->setObjectName(QStringLiteral("PPasso"));
    PPasso->setToolTip(QStringLiteral("Scopre il prossimo passaggio della risposta migliore (Ctrl+P)"));
    PRisultati = new QPushButton(QStringLiteral("R&isultati"), this);
    PRisultati->setObjectName(QStringLiteral("PRisultati"));
    PRisultati->setToolTip(QStringLiteral("Le partite giocate finora (Ctrl+R)"));
    PCopia = new QPushButton(QStringLiteral("C&opia"), this);
    PCopia->setObjectName(QStringLiteral("PCopia"));
    PCopia->setToolTip(QStringLiteral("Copia negli appunti la riga da condividere: non svela nessuna risposta"));
    for (auto* pulsante : {PNuova, PGiorno, PConsegna, PArrenditi, PPasso, PRisultati, PCopia})
        pulsante->setAutoDefault(true);  // Enter presses the focused button

    MEsito = new QPlainTextEdit(this);
    MEsito->setObjectName(QStringLiteral("MEsito"));
    MEsito->setReadOnly(true);
    MEsito->setTabChangesFocus(true);
    MEsito->setFont(Carattere(base, 11, false));
    MEsito->setAccessibleName(QStringLiteral("Esito della partita"));
    // The longest result whole: a six-number answer's working wraps once or twice.
    MEsito->setMinimumHeight(QFontMetrics(MEsito->font()).lineSpacing() * 13);

    LGiorno = new QLabel(this);
    LGiorno->setObjectName(QStringLiteral("LGiorno"));
    LGiorno->setWordWrap(true);
    LGiorno->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LGiorno->setMinimumHeight(QFontMetrics(LGiorno->font()).lineSpacing() * 2);
    LGiorno->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LGiorno->setAccessibleName(QStringLiteral("Partita del giorno"));

    LStato = new QLabel(this);
    LStato->setObjectName(QStringLiteral("LStato"));
    LStato->setWordWrap(true);
    LStato->setMinimumHeight(QFontMetrics(LStato->font()).lineSpacing() * 2);
    LStato->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Two rows, so that the window fits a small screen at twice the scale.
    auto* scelte = new QGridLayout;
    scelte->addWidget(PNuova, 0, 0);
    scelte->addWidget(PGiorno, 0, 1);
    scelte->addWidget(CRaggiungibili, 0, 2, 1, 2);
    scelte->addWidget(CPassi, 0, 4, 1, 2);
    scelte->addWidget(etichettaRegole, 1, 0, Qt::AlignRight);
    scelte->addWidget(CRegole, 1, 1);
    scelte->addWidget(etichettaTempo, 1, 2, Qt::AlignRight);
    scelte->addWidget(CTempo, 1, 3);
    scelte->addWidget(etichettaGrandi, 1, 4, Qt::AlignRight);
    scelte->addWidget(CGrandi, 1, 5);
    scelte->setColumnStretch(6, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(PConsegna);
    pulsanti->addWidget(PArrenditi);
    pulsanti->addWidget(PPasso);
    pulsanti->addStretch();
    pulsanti->addWidget(PRisultati);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(scelte);
    colonna->addWidget(tabellone_);
    colonna->addSpacing(QFontMetrics(base).height() / 2);
    colonna->addWidget(etichettaRisposta);
    colonna->addWidget(ERisposta);
    colonna->addWidget(LLettura);
    colonna->addLayout(pulsanti);
    colonna->addWidget(MEsito, 1);
    auto* giorno = new QHBoxLayout;
    giorno->addWidget(LGiorno, 1);
    giorno->addWidget(PCopia, 0, Qt::AlignTop);
    colonna->addLayout(giorno);
    colonna->addWidget(LStato);

    setTabOrder(ERisposta, PConsegna);
    setTabOrder(PConsegna, PArrenditi);
    setTabOrder(PArrenditi, PPasso);
    setTabOrder(PPasso, PNuova);
    setTabOrder(PNuova, PGiorno);
    setTabOrder(PGiorno, CRaggiungibili);
    setTabOrder(CRaggiungibili, CPassi);
    setTabOrder(CPassi, CRegole);
    setTabOrder(CRegole, CTempo);
    setTabOrder(CTempo, CGrandi);
    setTabOrder(CGrandi, PRisultati);
    setTabOrder(PRisultati, MEsito);
    setTabOrder(MEsito, PCopia);

    orologio_ = new QTimer(this);
    orologio_->setInterval(100);
    riprova_ = new QTimer(this);
    riprova_->setInterval(intervalloRiprova);

    connect(PNuova, &QPushButton::clicked, this, &TAllenamento::NuovaPartita);
    connect(PGiorno, &QPushButton::clicked, this, &TAllenamento::GiocaDelGiorno);
    connect(PPasso, &QPushButton::clicked, this, &TAllenamento::PassoClick);
    connect(PCopia, &QPushButton::clicked, this, &TAllenamento::CopiaClick);
    connect(PConsegna, &QPushButton::clicked, this, &TAllenamento::ConsegnaClick);
    connect(PArrenditi, &QPushButton::clicked, this, &TAllenamento::ArrenditiClick);
    connect(PRisultati, &QPushButton::clicked, this, &TAllenamento::RisultatiClick);
    connect(ERisposta, &QLineEdit::textEdited, this, &TAllenamento::RispostaCambiata);
    connect(ERisposta, &QLineEdit::returnPressed, this, &TAllenamento::ConsegnaClick);
    connect(CRegole, &QComboBox::currentIndexChanged, this, &TAllenamento::ImpostazioniCambiate);
    connect(CTempo, &QComboBox::currentIndexChanged, this, &TAllenamento::ImpostazioniCambiate);
    connect(CGrandi, &QComboBox::currentIndexChanged, this, &TAllenamento::ImpostazioniCambiate);
    connect(CPassi, &QCheckBox::toggled, this, &TAllenamento::PassiCambiati);
    connect(orologio_, &QTimer::timeout, this, &TAllenamento::Scandisci);
    connect(riprova_, &QTimer::timeout, this, &TAllenamento::RiprovaRegistro);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this), &QShortcut::activated, this,
            &TAllenamento::NuovaPartita);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &TAllenamento::PassoClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
            &TAllenamento::RisultatiClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TAllenamento::ArrenditiClick);
}

void TAllenamento::Aggiorna()
{
    const TFase fase = turno_.fase();
    const bool inCorso = fase == TFase::inCorso;
    const TGioco& gioco = turno_.gioco();

    PConsegna->setEnabled(inCorso);
    PArrenditi->setEnabled(inCorso);
    const bool finita = fase == TFase::finita;
    PPasso->setEnabled(finita && passiMostrati_ < turno_.esito().migliore.passi.size());
    PCopia->setEnabled(finita && turno_.giorno().has_value());
    LGiorno->setText(TestoGiornata());
    ERisposta->setReadOnly(!inCorso);

    const bool giocata = fase != TFase::nessuna;
    tabellone_->MostraObiettivo(giocata ? std::optional(gioco.obiettivo) : std::nullopt);
    for (int p = 1; p <= 6; ++p) {
        // The numbers the typed answer takes, so far.
        const bool usato = giocata && turno_.lettura().usati[static_cast<std::size_t>(p - 1)];
        tabellone_->MostraNumero(p, giocata ? std::optional(gioco.numeri[static_cast<std::size_t>(p - 1)]) : std::nullopt,
                                 usato);
        tabellone_->numero(p).setAccessibleDescription(usato ? QStringLiteral("usato nella risposta") : QString());
    }

    const auto rimasti = turno_.Rimasti();
    if (inCorso)
        LTempo->setText(rimasti ? TestoRimasti(*rimasti) : QStringLiteral("—"));
    else if (fase == TFase::finita)
        LTempo->setText(turno_.esito().scaduto ? TestoRimasti(0) : QStringLiteral("fine"));
    else
        LTempo->setText(secondi() == 0 ? QStringLiteral("—") : TestoRimasti(secondi() * 1000));
    LTempo->setAccessibleDescription(rimasti ? QStringLiteral("%1 secondi").arg((*rimasti + 999) / 1000)
                                             : QString());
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
        LLettura->setText(inCorso ? QStringLiteral("Scrivi la tua risposta e premi Invio.") : QString());
    else if (lettura.valida)
        LLettura->setText(QStringLiteral("= %1").arg(lettura.valore));
    else
        LLettura->setText(Testo(lettura.problema));

    QStringList esito;
    if (fase == TFase::finita) {
        for (const auto& riga : RigheEsito(turno_.esito(), turno_.regole(), passiMostrati_))
            esito << Testo(riga);
    }
    MEsito->setPlainText(esito.join(QLatin1Char('\n')));
}

void TAllenamento::Gioca(const TGioco& gioco)
{
    turno_.Inizia(gioco, regole(), secondi());
    giornata_ = TGiornata::nessuna;
    ERisposta->clear();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::GiocaDelGiorno()
{
    turno_.IniziaDelGiorno(Data(QDate::currentDate()), regole(), secondi());
    giornata_ = TGiornata::nessuna;
    ERisposta->clear();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    CGrandi->setCurrentIndex(
        std::max(0, CGrandi->findData(grandi ? QString::number(*grandi) : grandiACaso)));
}

void TAllenamento::Scandisci()
{
    if (turno_.ControllaTempo()) {
        Registra(TFine::scaduta);
        Finita();
    }
    Aggiorna();
}

void TAllenamento::NuovaPartita()
{
    if (!turno_.NuovaPartita(regole(), secondi(), CRaggiungibili->isChecked(), grandi())) {
        LStato->setText(QStringLiteral("Nessuna estrazione ha dato un obiettivo raggiungibile: riprova."));
        return;
    }
    giornata_ = TGiornata::nessuna;
    ERisposta->clear();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::ConsegnaClick()
{
    if (turno_.Consegna()) {
        Registra(TFine::consegnata);
        Finita();
    }
    Aggiorna();
}

void TAllenamento::ArrenditiClick()
{
    if (turno_.fase() != TFase::inCorso)
        return;
    turno_.Arrenditi();
    Registra(TFine::arresa);
    Finita();
    Aggiorna();
}

void TAllenamento::Finita()
{
    passiMostrati_ = CPassi->isChecked() ? 0 : turno_.esito().migliore.passi.size();
    // Not "Nuova partita", where a space would wipe the result: the result itself, which
    // a key can scroll but not change. Disabling the focused "Consegna" would move the
    // focus on to "Nuova partita".
    MEsito->setFocus();
}

void TAllenamento::PassoClick()
{
    if (turno_.fase() != TFase::finita || passiMostrati_ >= turno_.esito().migliore.passi.size())
        return;
    ++passiMostrati_;
    Aggiorna();
}

void TAllenamento::PassiCambiati()
{
    QSettings impostazioni;
    impostazioni.setValue(chiavePassi, CPassi->isChecked());
    // Unticked on a finished round: the rest of the answer at once.
    if (!CPassi->isChecked() && turno_.fase() == TFase::finita)
        passiMostrati_ = turno_.esito().migliore.passi.size();
    Aggiorna();
}

void TAllenamento::CopiaClick()
{
    const auto giorno = turno_.giorno();
    if (turno_.fase() != TFase::finita || !giorno)
        return;
    QGuiApplication::clipboard()->setText(
        Testo(RigaDaCondividere(*giorno, turno_.gioco().obiettivo, turno_.esito(), turno_.regole())));
}

QString TAllenamento::TestoGiornata() const
{
    const auto giorno = turno_.giorno();
    if (!giorno)
        return {};
    const QString data = Testo(TestoDataItaliana(*giorno));
    if (turno_.fase() != TFase::finita)
        return QStringLiteral("Partita del giorno, %1.").arg(data);
    QString come;
    switch (giornata_) {
    case TGiornata::risultato:
        come = QStringLiteral("Partita del giorno, %1: è il tuo risultato del giorno.");
        break;
    case TGiornata::allenamento:
        come = QStringLiteral("Partita del giorno, %1: allenamento, il risultato del giorno è la prima partita finita.");
        break;
    case TGiornata::inAttesa:
    case TGiornata::nessuna:
        come = QStringLiteral("Partita del giorno, %1: se è il risultato del giorno si saprà quando sarà registrata.");
        break;
    }
    return come.arg(data) + QLatin1Char('\n')
        + Testo(RigaDaCondividere(*giorno, turno_.gioco().obiettivo, turno_.esito(), turno_.regole()));
}

void TAllenamento::ControllaGiornata()
{
    if (giornata_ != TGiornata::inAttesa || !giornataInAttesa_)
        return;
    if (const auto delGiorno = registro_.DelGiorno(*giornataInAttesa_)) {
        giornata_ = *delGiorno ? TGiornata::risultato : TGiornata::allenamento;
        giornataInAttesa_.reset();
        Aggiorna();
    }
}

void TAllenamento::RisultatiClick()
{
    if (risultati_ == nullptr) {
        risultati_ = new TRisultati(registro_);
        risultati_->setParent(this, risultati_->windowFlags() | Qt::Window);
    }
    risultati_->Aggiorna();
    risultati_->show();
    risultati_->raise();
    risultati_->activateWindow();
}

void TAllenamento::RispostaCambiata()
{
    turno_.Scrivi(ERisposta->text().toStdString());
    Aggiorna();
}

void TAllenamento::ImpostazioniCambiate()
{
    QSettings impostazioni;
    impostazioni.setValue(chiaveRegole, CRegole->currentData());
    impostazioni.setValue(chiaveSecondi, CTempo->currentData());
    impostazioni.setValue(chiaveGrandi, CGrandi->currentData());
    impostazioni.sync();
    if (impostazioni.status() != QSettings::NoError && avvisoImpostazioni_.isEmpty()) {
        avvisoImpostazioni_ = QStringLiteral("Le scelte non si possono salvare in «%1»: "
                                             "valgono solo fino alla chiusura.")
                                  .arg(QDir::toNativeSeparators(impostazioni.fileName()));
        MostraStato();
    }
    Aggiorna();
}

void TAllenamento::Registra(TFine fine)
{
    const TGioco& gioco = turno_.gioco();
    const TEsito& esito = turno_.esito();
    TTurnoRegistrato partita;
    partita.quando = QDateTime::currentDateTimeUtc();
    partita.regole = turno_.regole();
    partita.secondi = turno_.secondi();
    partita.obiettivo = gioco.obiettivo;
    partita.numeri = gioco.numeri;
    partita.risposta = Testo(esito.risposta);
    partita.valore = esito.valore;
    partita.punti = esito.punti;
    partita.distanzaMigliore = static_cast<std::int32_t>(esito.distanzaMigliore);
    partita.migliore = Testo(esito.migliore.operazione);
    partita.millisecondi = esito.millisecondi;
    partita.esito = fine;
    partita.grandi = turno_.grandi();
    if (const auto giorno = turno_.giorno())
        partita.giorno = Data(*giorno);
    const TSalvataggio salvataggio = registro_.Salva(partita);
    if (partita.giorno) {
        // The record decides, when it stores the round, whether it is the date's first.
        giornata_ = salvataggio.salvata ? (salvataggio.delGiorno ? TGiornata::risultato : TGiornata::allenamento)
                                        : TGiornata::inAttesa;
        giornataInAttesa_.reset();
        if (giornata_ == TGiornata::inAttesa)
            giornataInAttesa_ = partita;
    }
    MostraStato();
    RiprovaSeServe();
    // Unchanged figures need no second wait on a busy record.
    if (salvataggio.salvata && risultati_ != nullptr)
        risultati_->Aggiorna();
}

void TAllenamento::RiprovaRegistro()
{
    const std::size_t prima = registro_.InAttesa();
    const bool occupato = registro_.Problema() == TProblema::occupato;
    registro_.Riprova();
    if (prima > 0)
        MostraStato();
    RiprovaSeServe();
    const bool cambiato = registro_.InAttesa() < prima
        || (occupato && registro_.Problema() == TProblema::nessuno);
    if (cambiato && risultati_ != nullptr)
        risultati_->Aggiorna();
    if (registro_.InAttesa() < prima)
        ControllaGiornata();
}

void TAllenamento::RiprovaSeServe()
{
    // A record busy at opening is tried again too, so that the figures can be read.
    if (registro_.InAttesa() > 0 || registro_.Problema() == TProblema::occupato) {
        if (!riprova_->isActive())
            riprova_->start();
    } else {
        riprova_->stop();
    }
}

void TAllenamento::MostraStato()
{
    QStringList righe;
    if (const std::size_t attese = registro_.InAttesa(); attese > 0) {
        const QString quante = attese == 1
            ? QStringLiteral("1 partita in attesa di essere registrata")
            : QStringLiteral("%1 partite in attesa di essere registrate").arg(attese);
        const QString perche = TestoProblema(registro_.Problema());
        righe << (perche.isEmpty() ? quante + QLatin1Char('.')
                                   : QStringLiteral("%1: %2.").arg(quante, perche));
    }
    if (!avvisoImpostazioni_.isEmpty())
        righe << avvisoImpostazioni_;
    LStato->setText(righe.join(QLatin1Char('\n')));
}

TRegole TAllenamento::regole() const
{
    return LeggiRegole(CRegole->currentData().toString().toStdString()).value_or(TRegole::sinistra);
}

std::int32_t TAllenamento::secondi() const
{
    return CTempo->currentData().toInt();
}

std::optional<std::int32_t> TAllenamento::grandi() const
{
    bool numero = false;
    const int grandi = CGrandi->currentData().toString().toInt(&numero);
    return numero ? std::optional<std::int32_t>(grandi) : std::nullopt;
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
