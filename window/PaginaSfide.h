#pragma once

#include <vector>

#include <QWidget>

#include "SfideRegistro.h"

class QLabel;
class QSplitter;
class QTableWidget;

// The matches for a room stored in the record, newest first, one a row (date and
// time, rules, rounds, players, winner), and under them the selected match's
// standing. Players' names are shown as they typed them, never read as markup.
class TPaginaSfide : public QWidget {
    Q_OBJECT

public:
    explicit TPaginaSfide(QWidget* genitore = nullptr);

    // The match selected before stays selected while it is listed; else the newest.
    void Imposta(const std::vector<TSfidaRegistrata>& sfide);

private:
    void MostraClassifica();

    std::vector<TSfidaRegistrata> sfide_;
    QLabel* vuoto_;
    QSplitter* divisa_;
    QTableWidget* elenco_;
    QLabel* titolo_;
    QTableWidget* classifica_;
};
