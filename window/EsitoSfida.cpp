/*
 * Fills and sizes the scoreboard shown between the rounds of a match. Mostra copies the last
 * round's answers and the standing into two read-only tables built by Tabella and filled by Riga.
 * It then chooses which of the best-answer label, the answers table and the podium show, and calls
 * Adatta. Adatta also runs on every resize and derives the text sizes from the widget's height,
 * the rows in view and the width the columns need. A timer, restarted by each Mostra, calls
 * Sfoglia every five seconds to page through tables taller than their view.
 */
#include "EsitoSfida.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "Passo.h"
#include "PodioSfida.h"
#include "Regione.h"
#include "Sfida.h"
#include "TempoImpiegato.h"

namespace {

// A page of a long table stays this long before the next.
constexpr int millisecondiPagina = 5000;
// A row's height, in times its text's size.
constexpr qreal interlinea = 1.3;

// Builds a display-only table: no editing, selection or focus, and no wrapping. It has no
// horizontal scroll bar, so Adatta shrinks the text to fit instead. Pixel scrolling lets Sfoglia
// step by exactly one page. Row heights are fixed at what Caratteri sets, and the last column
// stretches to fill the width.
QTableWidget* Tabella(const QString& nome, const QStringList& colonne, QWidget* genitore)
{
    auto* tabella = new QTableWidget(0, static_cast<int>(colonne.size()), genitore);
    tabella->setObjectName(nome);
    tabella->setHorizontalHeaderLabels(colonne);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->setSelectionMode(QAbstractItemView::NoSelection);
    tabella->setFocusPolicy(Qt::NoFocus);
    tabella->setWordWrap(false);
    tabella->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabella->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tabella->verticalHeader()->hide();
    tabella->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabella->horizontalHeader()->setStretchLastSection(true);
    return tabella;
}

// Puts one new item in each cell of row riga, so the caller sets the row count first. Columns from
// numeriDa on are right-aligned as numbers: with 2, the player and answer sit left, and value,
// distance, points and time sit right.
void Riga(QTableWidget& tabella, int riga, const QStringList& celle, int numeriDa)
{
    for (int colonna = 0; colonna < celle.size(); ++colonna) {
        auto* cella = new QTableWidgetItem(celle[colonna]);
        cella->setTextAlignment(Qt::AlignVCenter | (colonna >= numeriDa ? Qt::AlignRight : Qt::AlignLeft));
        tabella.setItem(riga, colonna, cella);
    }
}

// The table's text at pixel size, its rows and header to match, its columns to their contents.
void Caratteri(QTableWidget& tabella, int pixel)
{
    QFont righe = tabella.font();
    righe.setPixelSize(pixel);
    QFont testata = righe;
    // The header text is three fifths of a row's size but never below 8 pixels: 30 gives 18, and
    // 10 would give 6, so it becomes 8.
    testata.setPixelSize(std::max(8, pixel * 3 / 5));
    // Fonts go on each existing item, so cells filled after this call keep the table's own font
    // until the next call; Mostra ends by calling Adatta.
    for (int riga = 0; riga < tabella.rowCount(); ++riga)
        for (int colonna = 0; colonna < tabella.columnCount(); ++colonna)
            if (auto* cella = tabella.item(riga, colonna))
                cella->setFont(righe);
    tabella.horizontalHeader()->setFont(testata);
    // Row height is the pixel size times 1.3: 20 pixels give rows of 26.
    tabella.verticalHeader()->setDefaultSectionSize(qRound(pixel * interlinea));
    // Columns are resized to the new font here, so LarghezzaColonne, called next, measures the new
    // widths.
    tabella.resizeColumnsToContents();
}

// Sums the size hint the header gives for each column at the current fonts. Adatta compares this
// total with the viewport's width.
int LarghezzaColonne(const QTableWidget& tabella)
{
    int larga = 0;
    for (int colonna = 0; colonna < tabella.columnCount(); ++colonna)
        larga += tabella.horizontalHeader()->sectionSizeHint(colonna);
    return larga;
}

// The target and the best answer, step by step on a line of its own:
// "Obiettivo 813, risposta migliore 813" over "100 + 2 = 102   102 x 8 = 816   816 - 3 = 813".
QString TestoMigliore(const TGioco& gioco, const TValMigliore& migliore)
{
    QStringList passi;
    for (const TPasso& passo : migliore.passi)
        passi << QString::fromStdString(TestoPasso(passo));
    const QString titolo = QStringLiteral("Obiettivo %1, risposta migliore %2").arg(gioco.obiettivo).arg(migliore.risultato);
    // With no steps, only the title line shows, with no trailing newline.
    return passi.isEmpty() ? titolo : titolo + QLatin1Char('\n') + passi.join(QStringLiteral("   "));
}

} // namespace

TEsitoSfida::TEsitoSfida(QWidget* genitore) : QWidget(genitore)
{
    LMigliore = new QLabel(this);
    LMigliore->setObjectName(QStringLiteral("LMigliore"));
    LMigliore->setTextFormat(Qt::PlainText);
    LMigliore->setAlignment(Qt::AlignCenter);
    // Its text shrinks to the width it is given, never widening the window.
    LMigliore->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LMigliore->setMinimumWidth(1);
    // Six columns, with numbers from the third column on.
    TRisposte = Tabella(QStringLiteral("TRisposte"),
                        {QStringLiteral("Giocatore"), QStringLiteral("Risposta"), QStringLiteral("Valore"),
                         QStringLiteral("Distanza"), QStringLiteral("Punti"), QStringLiteral("Tempo")},
                        this);
    TClassifica = Tabella(QStringLiteral("TClassifica"),
                          {QStringLiteral("Posto"), QStringLiteral("Giocatore"), QStringLiteral("Punti"),
                           QStringLiteral("Tempo")},
                          this);
    // The podium is built here but hidden; Mostra shows it only once the match is finished.
    podio_ = new TPodioSfida(this);
    podio_->hide();
    // Room for a few rows of each at the least; the rest of the window's height makes them larger.
    const int carattere = QFontMetrics(font()).averageCharWidth();
    // Minimum widths are counted in average characters of the widget's font: 60 for the answers
    // and 34 for the standing. The minimum height is seven rows at the default row height, before
    // Caratteri resizes the rows.
    for (auto [tabella, larga] : {std::pair{TRisposte, 60}, std::pair{TClassifica, 34}}) {
        tabella->setMinimumHeight(tabella->verticalHeader()->defaultSectionSize() * 7);
        tabella->setMinimumWidth(carattere * larga);
    }
    // Stretch is 3:3:2. Mostra never shows the podium together with the answers, so the standing
    // always shares the row with just one of them.
    auto* tabelle = new QHBoxLayout;
    tabelle->setContentsMargins(0, 0, 0, 0);
    tabelle->addWidget(podio_, 3);
    tabelle->addWidget(TRisposte, 3);
    tabelle->addWidget(TClassifica, 2);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(LMigliore);
    // The tables take all spare height; the label keeps its preferred height.
    colonna->addLayout(tabelle, 1);

    // The timer is started only by Mostra, so nothing pages before the first result.
    sfoglia_ = new QTimer(this);
    sfoglia_->setInterval(millisecondiPagina);
    connect(sfoglia_, &QTimer::timeout, this, &TEsitoSfida::Sfoglia);
}

void TEsitoSfida::Mostra(const TSfida& sfida)
{
    const auto separatori = SeparatoriDellaRegione();
    const auto durata = [&separatori](std::int64_t millisecondi) { return QString::fromStdString(TestoDurata(millisecondi, separatori)); };
    const bool finita = sfida.fase() == TFaseSfida::finita;
    // Before any round, the label and answers table keep their old contents; both are hidden
    // further down.
    if (!sfida.turni().empty()) {
        const TTurnoSfida& turno = sfida.turni().back();
        LMigliore->setText(TestoMigliore(turno.gioco, turno.migliore));
        const auto& risposte = turno.risposte;
        // Setting the row count first gives Riga its rows, and it drops the leftover rows of an
        // earlier round that had more players.
        TRisposte->setRowCount(static_cast<int>(risposte.size()));
        for (std::size_t i = 0; i < risposte.size(); ++i) {
            const TRisultatoTurno& risposta = risposte[i].risultato;
            const auto& distanza = risposta.giudizio.distanza;
            Riga(*TRisposte, static_cast<int>(i),
                 {QString::fromStdString(risposte[i].nome), risposta.risposta.empty() ? QStringLiteral("nessuna") : QString::fromStdString(risposta.risposta),
                  risposta.valore ? QString::number(*risposta.valore) : QString(),
                  distanza ? QString::number(*distanza) : QString(), QString::number(risposta.giudizio.punti),
                  durata(risposta.millisecondi)},
                 2);
        }
    }
    const auto classifica = sfida.Classifica();
    TClassifica->setRowCount(static_cast<int>(classifica.size()));
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        const TPostoClassifica& posto = classifica[i];
        // Places read "1.", "2." and so on.
        Riga(*TClassifica, static_cast<int>(i),
             {QStringLiteral("%1.").arg(posto.posizione), QString::fromStdString(posto.nome), QString::number(posto.punti),
              durata(posto.millisecondi)},
             2);
    }
    // The podium gets the standing even while hidden, so it is current when the match ends.
    podio_->Mostra(classifica);
    // At the end the podium and the standing are what the room looks at.
    TRisposte->setVisible(!finita && !sfida.turni().empty());
    LMigliore->setVisible(!finita && !sfida.turni().empty());
    podio_->setVisible(finita);
    // Each new result starts on its first page.
    for (auto* tabella : {TRisposte, TClassifica})
        tabella->verticalScrollBar()->setValue(0);
    Adatta();
    // Restarting the timer puts the first page turn five seconds after each call.
    sfoglia_->start();
}

void TEsitoSfida::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Adatta();
}

void TEsitoSfida::Adatta()
{
    // The best answer as large as a row of the tables, the rows as large as a dozen fit.
    const int alta = std::max(1, height());
    // The widget's own font size is the floor for every size chosen here.
    const int minimo = QFontInfo(font()).pixelSize();
    QFont grande = font();
    grande.setBold(true);
    // The banner is a twentieth of the height: at 600 pixels high it is 30.
    grande.setPixelSize(std::max(minimo, alta / 20));
    const int testo = QFontMetrics(grande).boundingRect(QRect(), Qt::AlignCenter, LMigliore->text()).width();
    // When the text is wider than the widget, the size scales by their ratio: 30 pixels with text
    // 1200 wide in 800 becomes 20, but never below the floor. The check on testo keeps the
    // division off zero.
    if (testo > width() && testo > 0)
        grande.setPixelSize(std::max(minimo, grande.pixelSize() * width() / testo));
    LMigliore->setFont(grande);
    // The label's room, plus 8, is counted only when the label is set to show. isVisibleTo does
    // not depend on the window itself being on screen.
    const int sopra = LMigliore->isVisibleTo(this)
                          ? QFontMetrics(grande).boundingRect(QRect(), Qt::AlignCenter, LMigliore->text()).height() + 8
                          : 0;
    for (auto* tabella : {TRisposte, TClassifica}) {
        if (!tabella->isVisibleTo(this))
            continue;
        // Rows are counted between 1 and 12: a 30-row table is sized for 12 and pages the rest,
        // and an empty one is sized as 1.
        const int righe = std::min(std::max(tabella->rowCount(), 1), righeInVista);
        // The header is three fifths of a row, the frame a few pixels.
        int pixel = static_cast<int>((alta - sopra - 8) / ((righe + 0.6) * interlinea));
        // The upper bound is a fourteenth of the height. Taking the max with minimo keeps it no
        // lower than the lower bound, as std::clamp requires.
        pixel = std::clamp(pixel, minimo, std::max(minimo, alta / 14));
        Caratteri(*tabella, pixel);
        // And narrower when the columns would not fit the table's width.
        const int larga = tabella->viewport()->width();
        const int servono = LarghezzaColonne(*tabella);
        // A second pass shrinks the text by width: 36 pixels, a viewport 400 wide and columns
        // needing 500 give 28.
        if (larga > 0 && servono > larga)
            Caratteri(*tabella, std::max(minimo, pixel * larga / servono));
    }
}

void TEsitoSfida::Sfoglia()
{
    for (auto* tabella : {TRisposte, TClassifica}) {
        QScrollBar& barra = *tabella->verticalScrollBar();
        // Hidden tables, and tables that fit their view (maximum 0), are left alone.
        if (!tabella->isVisible() || barra.maximum() == 0)
            continue;
        // One page on, or back to the top once at the end. The slider clamps past its maximum:
        // with a maximum of 300 and a page of 200, it goes 0, 200, 300, then 0.
        barra.setValue(barra.value() >= barra.maximum() ? 0 : barra.value() + barra.pageStep());
    }
}
