/*
 * Shows the stored room matches in a list above the selected match's standing, split vertically;
 * with no matches a label takes the place of both. Imposta copies the matches into sfide_,
 * rebuilds the list with its signals blocked, restores the earlier selection if that match is
 * still listed, and then calls MostraClassifica itself. After that, each selection the user makes
 * calls MostraClassifica through the list's signal. Both methods read a row by its index into
 * sfide_, so the list's rows must stay in sfide_'s order: the tables are never sorted.
 */
#include "PaginaSfide.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStringList>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include "Regione.h"
#include "Separatori.h"
#include "TempoImpiegato.h"

namespace {

// A read-only list whose cells show text as it is: a table item never reads markup.
QTableWidget* Tabella(const QStringList& intestazioni, const QString& nome, const QString& perChiLegge,
                      QWidget* genitore)
{
    // It starts with no rows, and one column for each header.
    auto* tabella = new QTableWidget(0, static_cast<int>(intestazioni.size()), genitore);
    tabella->setObjectName(nome);
    tabella->setAccessibleName(perChiLegge);
    tabella->setHorizontalHeaderLabels(intestazioni);
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only: a double click selects a row without opening an editor.
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->setWordWrap(false);
    tabella->verticalHeader()->hide();
    tabella->horizontalHeader()->setStretchLastSection(true);
    return tabella;
}

// The table takes ownership of the item and deletes any item it replaces at that place.
void Cella(QTableWidget* tabella, int riga, int colonna, const QString& testo, bool numero = false)
{
    auto* cella = new QTableWidgetItem(testo);
    cella->setTextAlignment(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    tabella->setItem(riga, colonna, cella);
}

QString Quando(const TSfidaRegistrata& sfida)
{
    return sfida.inizio.toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// A day's match shows its date when it is known. A complete match shows its rounds, and an
// interrupted one shows how far it went: 3 played of 5 reads "3 di 5, interrotta".
QString TestoTurni(const TSfidaRegistrata& sfida)
{
    if (sfida.delGiorno) {
        return sfida.giorno ? QStringLiteral("partita del giorno %1").arg(sfida.giorno->toString(QStringLiteral("dd/MM/yyyy")))
                            : QStringLiteral("partita del giorno");
    }
    if (sfida.completa)
        return QString::number(sfida.turni);
    return QStringLiteral("%1 di %2, interrotta").arg(sfida.giocati).arg(sfida.turni);
}

// Every player in first place is named, so two tied at 1 both appear, separated by a comma; an
// empty standing gives a dash.
QString Vincitore(const TSfidaRegistrata& sfida)
{
    QStringList primi;
    for (const TPostoRegistrato& posto : sfida.classifica) {
        if (posto.posizione == 1)
            primi << posto.nome;
    }
    return primi.isEmpty() ? QStringLiteral("—") : primi.join(QStringLiteral(", "));
}

} // namespace

TPaginaSfide::TPaginaSfide(QWidget* genitore)
    : QWidget(genitore)
{
    auto* colonna = new QVBoxLayout(this);
    vuoto_ = new QLabel(QStringLiteral("Nessuna sfida registrata: le sfide ospitate con «Sfida» compaiono qui "
                                       "con la loro classifica."),
                        this);
    vuoto_->setObjectName(QStringLiteral("VuotoSfide"));
    vuoto_->setWordWrap(true);
    colonna->addWidget(vuoto_);

    divisa_ = new QSplitter(Qt::Vertical, this);
    QSplitter* divisa = divisa_;
    elenco_ = Tabella({QStringLiteral("Data e ora"), QStringLiteral("Regole"), QStringLiteral("Turni"),
                       QStringLiteral("Giocatori"), QStringLiteral("Vincitore")},
                      QStringLiteral("ElencoSfide"), QStringLiteral("Sfide giocate"), divisa);
    divisa->addWidget(elenco_);
    auto* sotto = new QWidget(divisa);
    auto* colonnaSotto = new QVBoxLayout(sotto);
    colonnaSotto->setContentsMargins(0, 0, 0, 0);
    titolo_ = new QLabel(sotto);
    titolo_->setObjectName(QStringLiteral("TitoloClassifica"));
    titolo_->setTextFormat(Qt::PlainText);
    colonnaSotto->addWidget(titolo_);
    classifica_ = Tabella({QStringLiteral("Posto"), QStringLiteral("Nome"), QStringLiteral("Punti"),
                           QStringLiteral("Tempo")},
                          QStringLiteral("ClassificaSfida"), QStringLiteral("Classifica della sfida"), sotto);
    // The standing alone allows several rows to be selected; the list keeps one.
    classifica_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    colonnaSotto->addWidget(classifica_);
    divisa->addWidget(sotto);
    colonna->addWidget(divisa, 1);

    connect(elenco_, &QTableWidget::itemSelectionChanged, this, &TPaginaSfide::MostraClassifica);
    // Starts in the empty state: the label is shown, the splitter hidden and the title plain.
    Imposta({});
}

void TPaginaSfide::Imposta(const std::vector<TSfidaRegistrata>& sfide)
{
    // The same match, by its identity, stays selected as the list grows.
    QString codice;
    QDateTime inizio;
    const int scelta = elenco_->currentRow();
    // The current row is read against the old sfide_, before it is replaced.
    if (scelta >= 0 && static_cast<std::size_t>(scelta) < sfide_.size()) {
        codice = sfide_[static_cast<std::size_t>(scelta)].codice;
        inizio = sfide_[static_cast<std::size_t>(scelta)].inizio;
    }
    sfide_ = sfide;

    const TSeparatori separatori = SeparatoriDellaRegione();
    // Clearing and refilling would otherwise emit a selection change for each step, and
    // MostraClassifica would run on rows only half built; instead it runs once, at the end.
    const QSignalBlocker blocco(elenco_);
    elenco_->clearContents();
    elenco_->setRowCount(static_cast<int>(sfide_.size()));
    // By default row 0, the first match in the order given.
    int daScegliere = sfide_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < sfide_.size(); ++i) {
        const TSfidaRegistrata& sfida = sfide_[i];
        const int riga = static_cast<int>(i);
        Cella(elenco_, riga, 0, Quando(sfida));
        Cella(elenco_, riga, 1, sfida.regole == TRegole::libere ? QStringLiteral("libere") : QStringLiteral("del gioco"));
        Cella(elenco_, riga, 2, TestoTurni(sfida));
        Cella(elenco_, riga, 3,
              QString::fromStdString(TestoIntero(static_cast<std::int64_t>(sfida.classifica.size()), separatori)),
              true);
        Cella(elenco_, riga, 4, Vincitore(sfida));
        if (sfida.codice == codice && sfida.inizio == inizio)
            daScegliere = riga;
    }
    // The selection is set before MostraClassifica reads the current row.
    if (daScegliere >= 0)
        elenco_->selectRow(daScegliere);
    elenco_->resizeColumnsToContents();
    vuoto_->setVisible(sfide_.empty());
    divisa_->setVisible(!sfide_.empty());
    MostraClassifica();
}

void TPaginaSfide::MostraClassifica()
{
    const int scelta = elenco_->currentRow();
    classifica_->clearContents();
    // clearContents only empties the cells; setting the count to 0 removes the rows themselves.
    classifica_->setRowCount(0);
    // With no row selected, or a row outside sfide_, the standing stays empty under a plain title.
    if (scelta < 0 || static_cast<std::size_t>(scelta) >= sfide_.size()) {
        titolo_->setText(QStringLiteral("Classifica"));
        return;
    }
    const TSfidaRegistrata& sfida = sfide_[static_cast<std::size_t>(scelta)];
    titolo_->setText(QStringLiteral("Classifica della sfida del %1").arg(Quando(sfida)));
    const TSeparatori separatori = SeparatoriDellaRegione();
    const std::vector<TPostoRegistrato>& posti = sfida.classifica;
    classifica_->setRowCount(static_cast<int>(posti.size()));
    for (std::size_t i = 0; i < posti.size(); ++i) {
        const int riga = static_cast<int>(i);
        // Position, points and time are right-aligned as numbers; the name stays left-aligned.
        Cella(classifica_, riga, 0, QString::fromStdString(TestoIntero(posti[i].posizione, separatori)), true);
        Cella(classifica_, riga, 1, posti[i].nome);
        Cella(classifica_, riga, 2, QString::fromStdString(TestoIntero(posti[i].punti, separatori)), true);
        // Time counts only for answers that scored.
        Cella(classifica_, riga, 3,
              posti[i].punti > 0 ? QString::fromStdString(TestoDurata(posti[i].millisecondi, separatori))
                                 : QStringLiteral("—"),
              true);
    }
    // The columns are sized after every row is filled, so the widest text sets each width.
    classifica_->resizeColumnsToContents();
}
