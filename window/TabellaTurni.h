#pragma once

#include <vector>

#include <QString>
#include <QTableView>

#include "ElencoRegistro.h"

class QKeyEvent;
class QSortFilterProxyModel;
class TModelloTurni;

// The list of rounds played, newest first until the player sorts it by a column
// (a click on its header). Ctrl+C, or Copia in its menu, copies the selected rows.
class TTabellaTurni : public QTableView {
    Q_OBJECT

public:
    explicit TTabellaTurni(QWidget* genitore = nullptr);

    // Keeps the player's order by column, if one was chosen.
    void Imposta(const std::vector<TTurnoElencato>& partite);

    // The selected rows as shown, top to bottom: cells split by tabs, rows ending in a
    // line feed, as a spreadsheet pastes them.
    QString TestoSelezione() const;
    void Copia() const;

    // Wide enough for every column as its contents size it.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    TModelloTurni* modello_;
    QSortFilterProxyModel* ordine_;
};
