/*
 * Builds a results window over the record: a warning line above tabs, the first page holding a
 * grid of eight figures for each of two rule sets, a line on the days played, and the chart or,
 * with no round stored, a message in its place; the other pages list rounds and matches. Aggiorna
 * reads the record through registro_ each time it is called, once already in the constructor, and
 * fills every part. A read that fails keeps what was shown, or puts dashes when nothing was ever
 * read; letto_ carries that between calls. setVisible centres a child window over its parent's
 * window as it opens, kept on that window's screen.
 */
#include "Risultati.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "GraficoPunti.h"
#include "PaginaSfide.h"
#include "Regione.h"
#include "Registro.h"
#include "TabellaTurni.h"
#include "TempoImpiegato.h"

namespace {

// The order of the columns, and the first index of valori_: rule set r sits in grid column r + 1.
constexpr std::array<TRegole, 2> insiemi{TRegole::sinistra, TRegole::libere};

// Each figure: its label for the player and the name tests find it by.
struct TCifraRisultati {
    // Shown to the player, read as UTF-8.
    const char* etichetta;
    // The object names start from it: "partite" gives "partite_etichetta" and one name per rule
    // set.
    const char* nome;
};
// The order must match the texts Aggiorna builds, which fill valori_ by index; the static_assert
// checks only the count.
constexpr std::array<TCifraRisultati, 8> elenco{{
    {"Partite giocate", "partite"},
    {"Punti in tutto", "puntiTotali"},
    {"Punti in media", "puntiMedi"},
    {"Risposte esatte", "quotaEsatte"},
    {"Tempo medio delle esatte", "tempoEsatte"},
    {"Vicine quanto la migliore", "comeMigliore"},
    {"Esatte di fila, ora", "serieAttuale"},
    {"Esatte di fila, al massimo", "serieMassima"},
}};

QFont Grassetto(QFont carattere)
{
    carattere.setBold(true);
    return carattere;
}

// One day takes the singular; none at all gets its own sentence.
QString TestoGiorni(const TQuadro& quadro, const std::function<QString(std::int64_t)>& intero)
{
    if (quadro.giorni == 0)
        return QStringLiteral("Partite del giorno: nessuna giocata finora");
    return QStringLiteral("Partite del giorno: %1 %2, di fila %3 (il massimo %4)")
        .arg(intero(quadro.giorni), quadro.giorni == 1 ? QStringLiteral("giorno") : QStringLiteral("giorni"),
             intero(quadro.giorniDiFila), intero(quadro.giorniDiFilaMassimo));
}

} // namespace

TRisultati::TRisultati(const TRegistro& registro, QWidget* genitore)
    : QWidget(genitore)
    , registro_(registro)
{
    // valori_ is sized by quanteCifre, so the list must have as many entries.
    static_assert(elenco.size() == quanteCifre);
    setWindowTitle(QStringLiteral("Risultati - Numerello"));
    for (const QKeySequence& tasto : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(tasto, this), &QShortcut::activated, this, &QWidget::close);

    // The warning over both pages; the figures and chart on one, the list on the other.
    auto* esterna = new QVBoxLayout(this);
    avviso_ = new QLabel(this);
    avviso_->setObjectName(QStringLiteral("Avviso"));
    avviso_->setWordWrap(true);
    esterna->addWidget(avviso_);
    pagine_ = new QTabWidget(this);
    pagine_->setObjectName(QStringLiteral("Pagine"));
    esterna->addWidget(pagine_, 1);
    auto* cifre = new QWidget(pagine_);
    cifre->setObjectName(QStringLiteral("Cifre"));
    auto* colonna = new QVBoxLayout(cifre);

    // A form: each label, then its figure under each rule set. The grid keeps its
    // natural width, so a figure stays beside its label however wide the window.
    auto* tabella = new QGridLayout;
    // The gap between columns: two widths of "M" in the view's font.
    tabella->setHorizontalSpacing(2 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    // Row 0 holds the rule sets' titles over columns 1 and 2, above the figures.
    for (std::size_t r = 0; r < insiemi.size(); ++r) {
        auto* titolo = new QLabel(TGraficoPunti::NomeSerie(insiemi[r]), cifre);
        titolo->setFont(Grassetto(titolo->font()));
        titolo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabella->addWidget(titolo, 0, static_cast<int>(r) + 1);
    }
    for (std::size_t v = 0; v < elenco.size(); ++v) {
        // Figure v on row v + 1, under the titles.
        const int riga = static_cast<int>(v) + 1;
        auto* etichetta = new QLabel(QString::fromUtf8(elenco[v].etichetta), cifre);
        etichetta->setObjectName(QLatin1String(elenco[v].nome) + QLatin1String("_etichetta"));
        tabella->addWidget(etichetta, riga, 0);
        for (std::size_t r = 0; r < insiemi.size(); ++r) {
            auto* valore = new QLabel(cifre);
            const std::string_view regole = NomeRegole(insiemi[r]);
            valore->setObjectName(QStringLiteral("%1_%2").arg(
                QLatin1String(elenco[v].nome),
                QLatin1String(regole.data(), static_cast<qsizetype>(regole.size()))));
            valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A screen reader hears the label with the rule set, so both columns of a row are told
            // apart.
            valore->setAccessibleName(QStringLiteral("%1, %2").arg(
                etichetta->text(), TGraficoPunti::NomeSerie(insiemi[r])));
            tabella->addWidget(valore, riga, static_cast<int>(r) + 1);
            valori_[r][v] = valore;
        }
    }
    auto* rigaTabella = new QHBoxLayout;
    rigaTabella->addLayout(tabella);
    // The stretch beside the grid keeps the grid at its natural width.
    rigaTabella->addStretch(1);
    colonna->addLayout(rigaTabella);

    giorni_ = new QLabel(cifre);
    giorni_->setObjectName(QStringLiteral("Giorni"));
    giorni_->setWordWrap(true);
    colonna->addWidget(giorni_);

    vuoto_ = new QLabel(QStringLiteral("Nessuna partita registrata: finita la prima partita "
                                       "dell'allenamento, qui compaiono le sue cifre e i suoi punti."),
                        cifre);
    vuoto_->setObjectName(QStringLiteral("Vuoto"));
    vuoto_->setWordWrap(true);
    vuoto_->hide();
    colonna->addWidget(vuoto_);

    grafico_ = new TGraficoPunti(partiteNelGrafico, cifre);
    grafico_->setObjectName(QStringLiteral("Grafico"));
    // The chart takes the page's spare height.
    colonna->addWidget(grafico_, 1);
    // Takes the room the chart leaves while it is hidden, so the lines above keep their place.
    colonna->addStretch(0);

    // The "&" gives each tab its Alt key.
    pagine_->addTab(cifre, QStringLiteral("&Cifre"));

    elenco_ = new TTabellaTurni(pagine_);
    elenco_->setObjectName(QStringLiteral("Elenco"));
    pagine_->addTab(elenco_, QStringLiteral("&Partite giocate"));

    sfide_ = new TPaginaSfide(pagine_);
    sfide_->setObjectName(QStringLiteral("Sfide"));
    pagine_->addTab(sfide_, QStringLiteral("&Sfide"));

    // Filled at once, so the view never opens blank.
    Aggiorna();
}

void TRisultati::Aggiorna()
{
    // One read per call; the chart's points are the last partiteNelGrafico of each rule set.
    const TQuadro quadro = registro_.Quadro(partiteNelGrafico);
    QStringList avvisi;
    if (!registro_.Avviso().isEmpty())
        avvisi << registro_.Avviso();
    if (quadro.problema != TProblema::nessuno) {
        // Never zeros for a record that could not be read: they would look like one
        // with nothing in it.
        avvisi << (letto_ ? QStringLiteral("Le cifre sono quelle lette prima: ora %1.")
                          : QStringLiteral("Le cifre non si possono leggere: %1."))
                      .arg(TestoProblema(quadro.problema));
    } else if (quadro.illeggibili > 0) {
        // Rows of an old record outside the game (text or absurd numbers) count in no figure.
        avvisi << (quadro.illeggibili == 1 ? QStringLiteral("1 partita illeggibile non contata.")
                                           : QStringLiteral("%1 partite illeggibili non contate.")
                                                 .arg(QString::fromStdString(
                                                     TestoIntero(quadro.illeggibili, SeparatoriDellaRegione()))));
    }
    // Every warning on its own line; with none, the label hides and takes no room.
    avviso_->setText(avvisi.join(QLatin1Char('\n')));
    avviso_->setVisible(!avvisi.isEmpty());
    // On a failed read the list, matches and chart stay as they were too; with letto_ set, so do
    // the figures.
    if (quadro.problema != TProblema::nessuno) {
        if (!letto_) {
            for (auto& colonna : valori_) {
                for (QLabel* valore : colonna)
                    valore->setText(QStringLiteral("—"));
            }
            giorni_->setText(QStringLiteral("Partite del giorno: —"));
        }
        return;
    }
    // Set only after a good read, so later failures keep these figures instead of dashes.
    letto_ = true;

    const TSeparatori separatori = SeparatoriDellaRegione();
    const auto intero = [&separatori](std::int64_t valore) {
        return QString::fromStdString(TestoIntero(valore, separatori));
    };
    for (std::size_t r = 0; r < insiemi.size(); ++r) {
        // Picks the summary of column r, matching insiemi's order.
        const TRiepilogo& riepilogo = insiemi[r] == TRegole::libere ? quadro.libere : quadro.sinistra;
        // In elenco's order: text v goes to figure v.
        const std::array<QString, quanteCifre> testi{
            intero(riepilogo.partite),
            intero(riepilogo.puntiTotali),
            QString::fromStdString(TestoDecimi(std::llround(riepilogo.puntiMedi * 10), separatori)),
            intero(std::llround(riepilogo.quotaEsatte * 100)) + QLatin1Char('%'),
            // The mean time as one round's time is shown, so that the figures compare.
            riepilogo.millisecondiMediEsatte
                ? QString::fromStdString(TestoDurata(std::llround(*riepilogo.millisecondiMediEsatte), separatori))
                : QStringLiteral("—"),
            intero(riepilogo.comeMigliore),
            intero(riepilogo.serieAttuale),
            intero(riepilogo.serieMassima),
        };
        for (std::size_t v = 0; v < testi.size(); ++v)
            valori_[r][v]->setText(testi[v]);
    }
    giorni_->setText(TestoGiorni(quadro, intero));
    // The list as the figures were read; when it cannot be read now, the one before.
    const TElencoTurni partite = registro_.Elenco(partiteNellElenco);
    // Replaced only by a good read; a failed one leaves the rows shown before.
    if (partite.problema == TProblema::nessuno)
        elenco_->Imposta(partite.turni);
    const TElencoSfide sfide = registro_.Sfide(sfideNellElenco);
    if (sfide.problema == TProblema::nessuno)
        sfide_->Imposta(sfide.sfide);
    grafico_->ImpostaPunti(TRegole::sinistra, quadro.ultimiSinistra);
    grafico_->ImpostaPunti(TRegole::libere, quadro.ultimiLibere);
    // Empty only when neither rule set has a round: the message takes the chart's place.
    const bool vuoto = quadro.sinistra.partite == 0 && quadro.libere.partite == 0;
    vuoto_->setVisible(vuoto);
    grafico_->setVisible(!vuoto);
}

void TRisultati::setVisible(bool visibile)
{
    // Only on the step from hidden to shown, and only for a window with a parent, so it centres
    // each time it opens, not on every call.
    if (visibile && !isVisible() && isWindow() && parentWidget() != nullptr)
        Centra();
    QWidget::setVisible(visibile);
}

// Over the middle of the parent's window, kept on its screen.
void TRisultati::Centra()
{
    // Never resized: sized to its own hint, so the size centred is the one it will show at.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QWidget* finestra = parentWidget()->window();
    QRect posto(QPoint(), frameGeometry().size());
    posto.moveCenter(finestra->frameGeometry().center());
    if (const QScreen* schermo = finestra->screen()) {
        const QRect disponibile = schermo->availableGeometry();
        // Clamped within the screen's free area: free 0…1919, width 800, left 1500 gives min(1500,
        // 1120) = 1120.
        posto.moveLeft(std::max(disponibile.left(), std::min(posto.left(), disponibile.right() - posto.width() + 1)));
        posto.moveTop(std::max(disponibile.top(), std::min(posto.top(), disponibile.bottom() - posto.height() + 1)));
    }
    move(posto.topLeft());
}
