/*
 * A table view of the rounds played, shown through a sort proxy, so the row order on screen can
 * differ from the model's. Imposta replaces the model's rows and resizes the columns. The selected
 * rows are copied as tab-separated text from two places: the context-menu action and the copy key,
 * which keyPressEvent intercepts. sizeHint asks for enough width to show every column whole.
 */
#include "TabellaTurni.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "ModelloTurni.h"

TTabellaTurni::TTabellaTurni(QWidget* genitore)
    : QTableView(genitore)
    , modello_(new TModelloTurni(this))
    , ordine_(new QSortFilterProxyModel(this))
{
    setAccessibleName(QStringLiteral("Partite giocate"));
    ordine_->setSourceModel(modello_);
    // Sorting uses the model's ruoloOrdine role rather than the displayed text, so a column can
    // sort by a key other than what it shows.
    ordine_->setSortRole(TModelloTurni::ruoloOrdine);
    ordine_->setSortLocaleAware(true);
    setModel(ordine_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Newest first, as the record gives them; a click on a header sorts by that column.
    horizontalHeader()->setSortIndicator(TModelloTurni::colonnaData, Qt::DescendingOrder);
    setSortingEnabled(true);

    auto* copia = new QAction(QStringLiteral("&Copia"), this);
    copia->setShortcut(QKeySequence::Copy);
    // The shortcut fires only while the table has focus; ActionsContextMenu also lists the action
    // in the right-click menu.
    copia->setShortcutContext(Qt::WidgetShortcut);
    connect(copia, &QAction::triggered, this, &TTabellaTurni::Copia);
    addAction(copia);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TTabellaTurni::Imposta(const std::vector<TTurnoElencato>& partite)
{
    modello_->Imposta(partite);
    // Columns are resized to the new contents, and updateGeometry makes the layout ask sizeHint
    // again, since that hint adds up the column widths.
    resizeColumnsToContents();
    updateGeometry();
}

QString TTabellaTurni::TestoSelezione() const
{
    // selectedRows returns proxy indexes in selection order. Sorting them by row gives top to
    // bottom as shown, and the cells are read through ordine_ for the same reason.
    QModelIndexList scelte = selectionModel()->selectedRows();
    std::sort(scelte.begin(), scelte.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString testo;
    for (const QModelIndex& scelta : scelte) {
        QStringList celle;
        for (int colonna = 0; colonna < ordine_->columnCount(); ++colonna) {
            QString cella = ordine_->index(scelta.row(), colonna).data().toString();
            // A tab or line feed pasted into an answer must not split its row.
            cella.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            celle << cella;
        }
        testo += celle.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return testo;
}

void TTabellaTurni::Copia() const
{
    const QString testo = TestoSelezione();
    if (!testo.isEmpty())
        QGuiApplication::clipboard()->setText(testo);
}

QSize TTabellaTurni::sizeHint() const
{
    QSize misura = QTableView::sizeHint();
    // The width is both frame edges, plus room for a vertical scrollbar, plus every column. For
    // example, frame 1, scrollbar 16 and columns 80, 120 and 200 give 2 + 16 + 400 = 418. The
    // width is never narrower than QTableView's own hint.
    int larghezza = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int colonna = 0; colonna < horizontalHeader()->count(); ++colonna)
        larghezza += horizontalHeader()->sectionSize(colonna);
    misura.setWidth(std::max(misura.width(), larghezza));
    return misura;
}

void TTabellaTurni::keyPressEvent(QKeyEvent* evento)
{
    // The view's own copy takes one cell only.
    if (evento->matches(QKeySequence::Copy)) {
        Copia();
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}
