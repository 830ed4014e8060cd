#include "Allenamento.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "Pannello.h"
#include "Registro.h"
#include "Risultati.h"
#include "Tabellone.h"

namespace {

// The clocks offered, in seconds; 0 = none.
constexpr std::array<std::int32_t, 5> tempi{30, 45, 60, 90, 0};
constexpr std::int32_t tempoPredefinito = 30;

const QString chiaveRegole = QStringLiteral("allenamento/regole");
const QString chiaveSecondi = QStringLiteral("allenamento/secondi");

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

TSeparatori SeparatoriDellaRegione()
{
    const QLocale regione;
    return {regione.decimalPoint().toStdString(), regione.groupSeparator().toStdString()};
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
    PNuova->setFocus();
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
    auto* etichettaRegole = new QLabel(QStringLiteral("R&egole:"), this);
    etichettaRegole->setBuddy(CRegole);
    auto* etichettaTempo = new QLabel(QStringLiteral("&Tempo:"), this);
    etichettaTempo->setBuddy(CTempo);

    const QSettings impostazioni;
    CRegole->setCurrentIndex(std::max(0, CRegole->findData(impostazioni.value(chiaveRegole, QStringLiteral("sinistra")))));
    CTempo->setCurrentIndex(CTempo->findData(SecondiImpostati(impostazioni)));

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
    ERisposta->setPlaceholderText(QStringLiteral("per esempio (100 + 2) x 8 - 3"));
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
    PRisultati = new QPushButton(QStringLiteral("R&isultati"), this);
    PRisultati->setObjectName(QStringLiteral("PRisultati"));
    PRisultati->setToolTip(QStringLiteral("Le partite giocate finora (Ctrl+R)"));
    for (auto* pulsante : {PNuova, PConsegna, PArrenditi, PRisultati})
        pulsante->setAutoDefault(true);  // Enter presses the focused button

    MEsito = new QPlainTextEdit(this);
    MEsito->setObjectName(QStringLiteral("MEsito"));
    MEsito->setReadOnly(true);
    MEsito->setTabChangesFocus(true);
    MEsito->setFont(Carattere(base, 11, false));
    MEsito->setAccessibleName(QStringLiteral("Esito della partita"));
    MEsito->setMinimumHeight(QFontMetrics(MEsito->font()).lineSpacing() * 10);

    LStato = new QLabel(this);
    LStato->setObjectName(QStringLiteral("LStato"));
    LStato->setWordWrap(true);
    LStato->setMinimumHeight(QFontMetrics(LStato->font()).lineSpacing() * 2);
    LStato->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Two rows, so that the window fits a small screen at twice the scale.
    auto* scelte = new QGridLayout;
    scelte->addWidget(PNuova, 0, 0);
    scelte->addWidget(CRaggiungibili, 0, 1, 1, 3);
    scelte->addWidget(etichettaRegole, 1, 0, Qt::AlignRight);
    scelte->addWidget(CRegole, 1, 1);
    scelte->addWidget(etichettaTempo, 1, 2, Qt::AlignRight);
    scelte->addWidget(CTempo, 1, 3);
    scelte->setColumnStretch(4, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(PConsegna);
    pulsanti->addWidget(PArrenditi);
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
    colonna->addWidget(LStato);

    setTabOrder(ERisposta, PConsegna);
    setTabOrder(PConsegna, PArrenditi);
    setTabOrder(PArrenditi, PNuova);
    setTabOrder(PNuova, CRaggiungibili);
    setTabOrder(CRaggiungibili, CRegole);
    setTabOrder(CRegole, CTempo);
    setTabOrder(CTempo, PRisultati);
    setTabOrder(PRisultati, MEsito);

    orologio_ = new QTimer(this);
    orologio_->setInterval(100);
    riprova_ = new QTimer(this);
    riprova_->setInterval(intervalloRiprova);

    connect(PNuova, &QPushButton::clicked, this, &TAllenamento::NuovaPartitaClick);
    connect(PConsegna, &QPushButton::clicked, this, &TAllenamento::ConsegnaClick);
    connect(PArrenditi, &QPushButton::clicked, this, &TAllenamento::ArrenditiClick);
    connect(PRisultati, &QPushButton::clicked, this, &TAllenamento::RisultatiClick);
    connect(ERisposta, &QLineEdit::textEdited, this, &TAllenamento::RispostaCambiata);
    connect(ERisposta, &QLineEdit::returnPressed, this, &TAllenamento::ConsegnaClick);
    connect(CRegole, &QComboBox::currentIndexChanged, this, &TAllenamento::ImpostazioniCambiate);
    connect(CTempo, &QComboBox::currentIndexChanged, this, &TAllenamento::ImpostazioniCambiate);
    connect(orologio_, &QTimer::timeout, this, &TAllenamento::Scandisci);
    connect(riprova_, &QTimer::timeout, this, &TAllenamento::RiprovaRegistro);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this), &QShortcut::activated, this,
            &TAllenamento::NuovaPartitaClick);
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
    else if (turno_.testo().empty())
        LLettura->setText(inCorso ? QStringLiteral("Scrivi la tua risposta e premi Invio.") : QString());
    else if (lettura.valida)
        LLettura->setText(QStringLiteral("= %1").arg(lettura.valore));
    else
        LLettura->setText(Testo(lettura.problema));

    QStringList esito;
    if (fase == TFase::finita) {
        for (const auto& riga : RigheEsito(turno_.esito(), turno_.regole()))
            esito << Testo(riga);
    }
    MEsito->setPlainText(esito.join(QLatin1Char('\n')));
}

void TAllenamento::Gioca(const TGioco& gioco)
{
    turno_.Inizia(gioco, regole(), secondi());
    ERisposta->clear();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::Scandisci()
{
    if (turno_.ControllaTempo())
        Registra(TEsitoPartita::scaduta);
    Aggiorna();
    if (turno_.fase() == TFase::finita && ERisposta->hasFocus())
        PNuova->setFocus();
}

void TAllenamento::NuovaPartitaClick()
{
    if (!turno_.NuovaPartita(regole(), secondi(), CRaggiungibili->isChecked())) {
        LStato->setText(QStringLiteral("Nessuna estrazione ha dato un obiettivo raggiungibile: riprova."));
        return;
    }
    ERisposta->clear();
    Aggiorna();
    ERisposta->setFocus();
}

void TAllenamento::ConsegnaClick()
{
    if (turno_.Consegna())
        Registra(TEsitoPartita::consegnata);
    Aggiorna();
    if (turno_.fase() == TFase::finita)
        PNuova->setFocus();
}

void TAllenamento::ArrenditiClick()
{
    if (turno_.fase() != TFase::inCorso)
        return;
    turno_.Arrenditi();
    Registra(TEsitoPartita::arresa);
    Aggiorna();
    PNuova->setFocus();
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
    impostazioni.sync();
    if (impostazioni.status() != QSettings::NoError && avvisoImpostazioni_.isEmpty()) {
        avvisoImpostazioni_ = QStringLiteral("Le scelte non si possono salvare in «%1»: "
                                             "valgono solo fino alla chiusura.")
                                  .arg(QDir::toNativeSeparators(impostazioni.fileName()));
        MostraStato();
    }
    Aggiorna();
}

void TAllenamento::Registra(TEsitoPartita fine)
{
    const TGioco& gioco = turno_.gioco();
    const TEsito& esito = turno_.esito();
    TPartitaGiocata partita;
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
    const TSalvataggio salvataggio = registro_.Salva(partita);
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
