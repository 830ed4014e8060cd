/*
 * The player's tile board: six checkable tiles, four operators, undo, restart and hint buttons,
 * and a message line, each button with a window-wide Ctrl shortcut. Input follows a small state
 * machine. A first tile (prima_) comes first, then an operator (operatore_), then a second tile,
 * and the second tile asks TTurno::Combina to make the step. The step's result becomes the new
 * first tile. Tiles come from the round's turno_ when there is one, otherwise from stanza_,
 * rebuilt to review the best answer. Every change ends in Disegna, which repaints all buttons,
 * accessible texts and the message line from this state.
 */
#include "TavolaTessere.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QShortcut>
#include <QVBoxLayout>

#include "Accessibile.h"
#include "Pannello.h"
#include "PulsanteTasto.h"
#include "Segni.h"
#include "Turno.h"

namespace {

// One button per entry. The order of tastiOperatori must match POperatori, because Disegna checks
// button i against tastiOperatori[i].
struct TTastoOperatore {
    TOperatore operatore;
    const char* simbolo;  // as the board shows it
    const char* nome;
    Qt::Key tasto;
    const char* scritto;  // the key, as the tooltip writes it
};

constexpr TTastoOperatore tastiOperatori[] = {
    {piu, "+", "Addizione", Qt::Key_Plus, "Ctrl++"},
    {meno, "\u2212", "Sottrazione", Qt::Key_Minus, "Ctrl+-"},
    {per, "\u00d7", "Moltiplicazione", Qt::Key_Asterisk, "Ctrl+*"},
    {diviso, "\u00f7", "Divisione", Qt::Key_Slash, "Ctrl+/"},
};

// WindowShortcut: the key works anywhere in the window, not only while the board has focus.
QShortcut* Tasto(QKeySequence tasto, QWidget* genitore)
{
    auto* scorciatoia = new QShortcut(tasto, genitore);
    scorciatoia->setContext(Qt::WindowShortcut);
    return scorciatoia;
}

} // namespace

TTavolaTessere::TTavolaTessere(QWidget* genitore, TTurno* turno) : QWidget(genitore), turno_(turno)
{
    griglia_ = new QGridLayout;
    auto* tessere = griglia_;
    for (std::size_t casella = 0; casella < PTessere.size(); ++casella) {
        const int n = static_cast<int>(casella) + 1;
        auto* pulsante = new TPulsanteTasto(QStringLiteral("Ctrl+%1").arg(n), this);
        pulsante->setObjectName(QStringLiteral("PTessera%1").arg(n));
        pulsante->setCheckable(true);
        pulsante->setToolTip(QStringLiteral("Tessera %1 (Ctrl+%1)").arg(n));
        connect(pulsante, &QPushButton::clicked, this, [this, casella] { Tessera(casella); });
        // Tile n takes Ctrl+n: casella 2 gives n = 3, hence Key_3.
        connect(Tasto(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + n - 1)), this), &QShortcut::activated,
                this, [this, casella] { Tessera(casella); });
        tessere->addWidget(pulsante, 0, static_cast<int>(casella));
        PTessere[casella] = pulsante;
    }

    auto* operatori = new QHBoxLayout;
    for (std::size_t i = 0; i < POperatori.size(); ++i) {
        const auto& tasto = tastiOperatori[i];
        auto* pulsante = new TPulsanteTasto(QString::fromLatin1(tasto.scritto), this);
        pulsante->setText(QString::fromUtf8(tasto.simbolo));
        // The object name uses the operator's entry in simboliOperatori, not the displayed sign.
        pulsante->setObjectName(QStringLiteral("POperatore%1").arg(QLatin1Char(simboliOperatori[tasto.operatore])));
        pulsante->setCheckable(true);
        pulsante->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(tasto.nome), QString::fromLatin1(tasto.scritto)));
        pulsante->setAccessibleName(QString::fromUtf8(tasto.nome));
        const TOperatore operatore = tasto.operatore;
        connect(pulsante, &QPushButton::clicked, this, [this, operatore] { Operatore(operatore); });
        connect(Tasto(QKeySequence(Qt::CTRL | tasto.tasto), this), &QShortcut::activated, this,
                [this, operatore] { Operatore(operatore); });
        operatori->addWidget(pulsante);
        POperatori[i] = pulsante;
    }
    PAnnulla = new QPushButton(QStringLiteral("Indietro"), this);
    PAnnulla->setObjectName(QStringLiteral("PAnnulla"));
    PAnnulla->setToolTip(QStringLiteral("Disfa l'ultimo passaggio sulle tessere (Ctrl+Z)"));
    PAnnulla->setAccessibleName(QStringLiteral("Indietro di un passaggio"));
    PAzzera = new QPushButton(QStringLiteral("Da capo"), this);
    PAzzera->setObjectName(QStringLiteral("PAzzera"));
    PAzzera->setToolTip(QStringLiteral("Torna ai sei numeri (Ctrl+0)"));
    PAzzera->setAccessibleName(QStringLiteral("Da capo, ai sei numeri"));
    connect(PAnnulla, &QPushButton::clicked, this, &TTavolaTessere::Annulla);
    connect(PAzzera, &QPushButton::clicked, this, &TTavolaTessere::Azzera);
    connect(Tasto(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, &TTavolaTessere::Annulla);
    connect(Tasto(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this, &TTavolaTessere::Azzera);
    PSuggerimento = new QPushButton(QStringLiteral("Suggerimento"), this);
    PSuggerimento->setObjectName(QStringLiteral("PSuggerimento"));
    PSuggerimento->setToolTip(QStringLiteral("Mostra il prossimo passaggio della risposta migliore: con un "
                                             "suggerimento la partita vale al massimo 5 punti (Ctrl+G)"));
    PSuggerimento->setAccessibleName(QStringLiteral("Suggerimento"));
    // A hint is asked for only while the board is active.
    connect(PSuggerimento, &QPushButton::clicked, this, [this] {
        if (attiva_)
            emit suggerimentoChiesto();
    });
    // Ctrl+G goes through the button's click, so the same check applies to the key.
    connect(Tasto(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, PSuggerimento,
            &QPushButton::click);
    operatori->addStretch();
    // A row of their own: beside the operators they would squeeze them at a large scale.
    auto* aiuti = new QHBoxLayout;
    aiuti->addWidget(PAnnulla);
    aiuti->addWidget(PAzzera);
    aiuti->addWidget(PSuggerimento);
    aiuti->addStretch();

    LValore = new QLabel(this);
    LValore->setObjectName(QStringLiteral("LValore"));
    LValore->setAccessibleName(QStringLiteral("Suggerimenti e avvisi delle tessere"));
    // One line of height is reserved, so the layout does not jump when a message appears.
    LValore->setMinimumHeight(QFontMetrics(LValore->font()).lineSpacing());

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addLayout(tessere);
    colonna->addLayout(operatori);
    colonna->addLayout(aiuti);
    colonna->addWidget(LValore);

    // The Tab order follows the reading order: tiles, then operators, then the three aids.
    for (std::size_t i = 1; i < PTessere.size(); ++i)
        setTabOrder(PTessere[i - 1], PTessere[i]);
    setTabOrder(PTessere.back(), POperatori.front());
    for (std::size_t i = 1; i < POperatori.size(); ++i)
        setTabOrder(POperatori[i - 1], POperatori[i]);
    setTabOrder(POperatori.back(), PAnnulla);
    setTabOrder(PAnnulla, PAzzera);
    setTabOrder(PAzzera, PSuggerimento);
    // Scala sets every face and minimum size; Disegna then fills the texts from the round.
    Scala(1);
    Disegna();
}

void TTavolaTessere::Scala(qreal scala)
{
    scala_ = scala;
    QFont grande = font();
    // Tiles and operators use twice the base point size times scala, and also volteStanza on a
    // room's board. For example, a 9 pt base at scala 1.5 gives 27 pt.
    grande.setPointSizeF(grande.pointSizeF() * 2 * scala * (soloTessere_ ? volteStanza : 1));
    grande.setBold(true);
    const QFontMetrics misure(grande);
    for (auto* pulsante : PTessere) {
        pulsante->setFont(grande);
        // For a room, the best answer's tiles hold four digits at most, and the tiles have
        // rows of their own: no second line of height around the figures.
        pulsante->setMinimumWidth(misure.horizontalAdvance(QStringLiteral("0000")));
        // A room's tile is 5/4 of a line high; a player's tile is two lines high.
        pulsante->setMinimumHeight(soloTessere_ ? misure.height() * 5 / 4 : misure.height() * 2);
    }
    // Room for the key printed in the corner beside the sign.
    const QFontMetrics didascalia(font());
    for (auto* pulsante : POperatori) {
        pulsante->setFont(grande);
        // The width is the sign at the large size plus twice the "Ctrl++" caption at the base
        // size.
        pulsante->setMinimumWidth(misure.horizontalAdvance(pulsante->text()) + 2 * didascalia.horizontalAdvance(QStringLiteral("Ctrl++")));
        pulsante->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pulsante->setMinimumHeight(misure.height() + didascalia.height());
    }
    // A player's smaller controls grow too, so that the hints and the reasons read from
    // afar; a room's board keeps its value line as it was.
    QFont piccolo = font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * (soloTessere_ ? 1 : scala));
    for (QWidget* controllo : std::initializer_list<QWidget*>{PAnnulla, PAzzera, PSuggerimento, LValore})
        controllo->setFont(piccolo);
    updateGeometry();
}

void TTavolaTessere::Prepara()
{
    // Drops any half-made step, notice and review before showing the round afresh.
    prima_.reset();
    operatore_.reset();
    avviso_.clear();
    finitiSuggerimenti_ = false;
    rivista_ = false;
    Mostra();
}

void TTavolaTessere::Mostra()
{
    // A finished round that has tiles shows its best answer. Otherwise the board is active only
    // while the round is in progress; without a round it stays inactive.
    if (turno_ && turno_->fase() == TFase::finita && turno_->tessere())
        Rivedi(turno_->risultato().migliore, *turno_->tessere());
    else
        Attiva(turno_ && turno_->fase() == TFase::inCorso);
}

void TTavolaTessere::Rivedi(const TGioco& gioco, TRegole regole, const TValMigliore& migliore, std::size_t mostrati)
{
    // The best answer is rebuilt on a fresh set of tiles from the game's numbers, replaying only
    // its first mostrati steps.
    stanza_.emplace(gioco.numeri, regole);
    stanza_->Rifai(migliore.passi, mostrati);
    Rivedi(migliore, *stanza_);
}

void TTavolaTessere::Rivedi(const TValMigliore& migliore, const TTessere& tessere)
{
    const auto& passi = migliore.passi;
    prima_.reset();
    operatore_.reset();
    avviso_.clear();
    attiva_ = false;
    rivista_ = true;
    // A step the tiles cannot make ended the walk there.
    const std::size_t fatti = tessere.passiFatti();

    // With no steps, only the result is shown, or nothing when the result is not above zero. With
    // none shown, a prompt appears. With some shown, the last one shown appears: for example, 2 of
    // 3 shown gives "passaggio 2 di 3" with passi[1]. With all shown, the whole expression appears
    // with the current tile's value.
    if (passi.empty())
        migliore_ = migliore.risultato > 0
                        ? QStringLiteral("Sulle tessere, la risposta migliore: %1.").arg(migliore.risultato)
                        : QString();
    else if (fatti == 0)
        migliore_ = QStringLiteral("Sulle tessere, la risposta migliore: «Mostra un passaggio» (Ctrl+P) la scopre.");
    else if (fatti < passi.size())
        migliore_ = QStringLiteral("Sulle tessere, la risposta migliore, passaggio %1 di %2: %3.")
                        .arg(fatti)
                        .arg(passi.size())
                        .arg(ConSegni(TestoPasso(passi[fatti - 1])));
    else
        migliore_ = QStringLiteral("Sulle tessere, la risposta migliore: %1 = %2.")
                        .arg(ConSegni(tessere.Testo()))
                        .arg(tessere.tavola()[*tessere.corrente()]->valore);
    Disegna();
}

const TTessere* TTavolaTessere::Tessere() const
{
    // The round's tiles take precedence; stanza_ is used only by a board without a round.
    if (turno_)
        return turno_->tessere();
    return stanza_ ? &*stanza_ : nullptr;
}

void TTavolaTessere::SoloTessere()
{
    // Two rows of three, each tile as large as a room needs to read it.
    soloTessere_ = true;
    // Tiles 0 … 2 go on row 0 and tiles 3 … 5 on row 1; casella % 3 gives the column.
    for (std::size_t casella = 0; casella < PTessere.size(); ++casella) {
        griglia_->removeWidget(PTessere[casella]);
        griglia_->addWidget(PTessere[casella], static_cast<int>(casella / 3), static_cast<int>(casella % 3));
    }
    // Called again because soloTessere_ changes the sizes and faces that Scala picks.
    Scala(scala_);
    for (auto* pulsante : POperatori)
        pulsante->hide();
    for (QWidget* controllo : std::initializer_list<QWidget*>{PAnnulla, PAzzera, PSuggerimento})
        controllo->hide();
    Disegna();
}

void TTavolaTessere::Copri(bool coperta)
{
    // An unchanged state skips the repaint.
    if (coperta == coperta_)
        return;
    coperta_ = coperta;
    Disegna();
}

void TTavolaTessere::SegnaUsati(const std::optional<std::array<bool, 6>>& usati)
{
    // An empty usati means no tile is marked.
    const std::array<bool, 6> nuovi = usati.value_or(std::array<bool, 6>{});
    if (nuovi == usati_)
        return;
    usati_ = nuovi;
    Disegna();
}

void TTavolaTessere::Attiva(bool attiva)
{
    // The board can be active only when there are tiles, and becoming active ends any review.
    attiva_ = attiva && Tessere();
    if (attiva_)
        rivista_ = false;
    // An inactive board keeps no half-made step.
    if (!attiva_) {
        prima_.reset();
        operatore_.reset();
    }
    Disegna();
}

void TTavolaTessere::Tessera(std::size_t casella)
{
    // The click has already toggled the checkable button, so even a refused choice (inactive
    // board, out of range, empty slot) is redrawn to restore its checked state.
    if (!attiva_ || casella >= PTessere.size() || !Tessere()->tavola()[casella]) {
        Disegna();
        return;
    }
    avviso_.clear();
    // A tile plus an operator make this click the second tile. Combina returns an empty text on
    // success and a reason otherwise; on failure the operator is dropped but the first tile is
    // kept.
    if (prima_ && operatore_) {
        const std::string problema = turno_->Combina(*prima_, *operatore_, casella);
        operatore_.reset();
        if (!problema.empty()) {
            avviso_ = QString::fromStdString(problema);
        } else {
            // The new tile goes on at once: under the game's rules it is the only way on.
            prima_ = Tessere()->corrente();
            Disegna();
            // prima_ stays empty if the tiles have no current tile.
            if (prima_) {
                PTessere[*prima_]->Arriva(arrivo_);
                if (Tessere()->tavola()[*prima_]->valore == turno_->gioco().obiettivo)
                    emit raggiunto();
            }
            // cambiate is sent only after a step was made. The return skips the final Disegna,
            // which already ran.
            emit cambiate();
            return;
        }
    } else if (prima_ == casella) {
        prima_.reset();
    } else {
        prima_ = casella;
    }
    Disegna();
}

void TTavolaTessere::Operatore(TOperatore operatore)
{
    if (!attiva_)
        return;
    avviso_.clear();
    // An operator without a tile only warns. A second operator replaces the first.
    if (!prima_)
        avviso_ = QStringLiteral("Prima scegli una tessera, poi l'operazione");
    else
        operatore_ = operatore;
    Disegna();
}

void TTavolaTessere::Annulla()
{
    // Nothing is undone unless the board is active and the round actually took a step back; the
    // redraw still refreshes the buttons.
    if (!attiva_ || !turno_->Annulla()) {
        Disegna();
        return;
    }
    // After an undo, the tile now current becomes the first choice, ready for the next operator.
    prima_ = Tessere()->corrente();
    operatore_.reset();
    avviso_.clear();
    Disegna();
    emit cambiate();
}

void TTavolaTessere::Azzera()
{
    if (!attiva_)
        return;
    // Azzera reports whether there were steps to clear; only then is cambiate sent.
    const bool passi = turno_->Azzera();
    prima_.reset();
    operatore_.reset();
    avviso_.clear();
    Disegna();
    if (passi)
        emit cambiate();
}

void TTavolaTessere::Suggerisci(const std::optional<TPasso>& passo)
{
    // The steps given are the round's; the board says only that none was left.
    if (!passo)
        finitiSuggerimenti_ = true;
    Disegna();
}

// primo and ultimo are the first and last controls in the Tab order, for a window to chain its own
// controls around the board.
QWidget& TTavolaTessere::primo() const
{
    return *PTessere.front();
}

QWidget& TTavolaTessere::ultimo() const
{
    return *PSuggerimento;
}

void TTavolaTessere::Disegna()
{
    const TTessere* tessere = Tessere();
    for (std::size_t casella = 0; casella < PTessere.size(); ++casella) {
        TPulsanteTasto& pulsante = *PTessere[casella];
        const auto* tessera = tessere ? &tessere->tavola()[casella] : nullptr;
        const bool piena = !coperta_ && tessera != nullptr && tessera->has_value();
        // In review, the tile the answer reached so far is checked and described as new.
        const bool nuova = rivista_ && tessere->corrente() == casella;
        pulsante.setText(piena ? QString::number((*tessera)->valore) : QString());
        // The best answer's tiles are there to read, not greyed out: enabled, yet
        // deaf to the mouse and out of the Tab order.
        pulsante.setEnabled((attiva_ || rivista_) && piena);
        pulsante.setAttribute(Qt::WA_TransparentForMouseEvents, rivista_);
        pulsante.setFocusPolicy(rivista_ ? Qt::NoFocus : Qt::StrongFocus);
        // The best answer's tiles take no key.
        pulsante.MostraTasto(!rivista_ && !soloTessere_);
        pulsante.setChecked(rivista_ ? nuova : prima_ == casella);
        // Yellow as the main window marks a number its answer uses; only on the six
        // numbers in their own places, where a position is still a number.
        const bool usata = !rivista_ && tessere && tessere->passiFatti() == 0 && usati_[casella];
        // The palette is touched only when the state changes, which the dynamic property "usata"
        // tracks; QPalette() restores the default colours.
        if (usata != pulsante.property("usata").toBool()) {
            pulsante.setProperty("usata", usata);
            if (usata) {
                QPalette tavolozza = pulsante.palette();
                tavolozza.setColor(QPalette::Button, giallo);
                tavolozza.setColor(QPalette::ButtonText, testoSuGiallo);
                pulsante.setPalette(tavolozza);
            } else {
                pulsante.setPalette(QPalette());
            }
        }
        const QString testo = piena ? ConSegni((*tessera)->testo) : QStringLiteral("vuota");
        // Said with its number, as it is seen: "Tessera 3: 75", kept with every step.
        NomeAccessibile(pulsante, QStringLiteral("Tessera %1: %2")
                                   .arg(casella + 1)
                                   .arg(piena ? QString::number((*tessera)->valore) : QStringLiteral("vuota")));
        // The ring of a tile on the target, said in words too.
        const bool bersaglio = piena && turno_ && (*tessera)->valore == turno_->gioco().obiettivo;
        pulsante.Illumina(bersaglio);
        const QString sulBersaglio = bersaglio ? QStringLiteral(", raggiunge l'obiettivo") : QString();
        DescrizioneAccessibile(pulsante, (nuova  ? QStringLiteral("nuova: %1").arg(testo)
                                      : usata ? QStringLiteral("%1, usato nella risposta").arg(testo)
                                              : testo)
                                         + sulBersaglio);
    }
    for (std::size_t i = 0; i < POperatori.size(); ++i) {
        POperatori[i]->setEnabled(attiva_);
        POperatori[i]->setChecked(operatore_ == tastiOperatori[i].operatore);
    }
    const bool passi = tessere && tessere->passiFatti() > 0;
    PAnnulla->setEnabled(attiva_ && passi);
    PAzzera->setEnabled(attiva_ && passi);
    PSuggerimento->setEnabled(attiva_);
    // In review, the message line shows only the best answer's text.
    if (rivista_) {
        LValore->setText(migliore_);
        return;
    }

    const auto dati = turno_ ? turno_->Suggeriti() : std::vector<TPasso>();
    // The tiles' value is the answer's, which the answer's line shows once.
    QString valore;
    // A notice takes precedence over the opening prompt. The prompt shows only on an active board
    // with no steps taken and no hints.
    if (!avviso_.isEmpty())
        valore = QStringLiteral("Non si può: %1.").arg(avviso_);
    else if (attiva_ && !passi && dati.empty())
        valore = QStringLiteral("Scegli una tessera, un'operazione e un'altra tessera.");
    QStringList suggeriti;
    for (const TPasso& passo : dati)
        suggeriti << ConSegni(TestoPasso(passo));
    QString suggerimenti;
    if (!suggeriti.isEmpty())
        suggerimenti = (suggeriti.size() == 1 ? QStringLiteral("Suggerimento: %1.") : QStringLiteral("Suggerimenti: %1."))
                           .arg(suggeriti.join(QStringLiteral("; ")));
    // When no hints are left, a closing sentence is added after any hints shown.
    if (finitiSuggerimenti_)
        suggerimenti += (suggerimenti.isEmpty() ? QString() : QStringLiteral(" "))
                        + QStringLiteral("Non ci sono altri suggerimenti.");
    // The hints come before the notice or prompt, with two spaces between them only when both are
    // present.
    LValore->setText(suggerimenti.isEmpty() || valore.isEmpty() ? suggerimenti + valore
                                                                 : suggerimenti + QStringLiteral("  ") + valore);
}
