#pragma once

#include <QDialog>

class QTextBrowser;

// "Come si gioca": the trainer's rules, points, the day's game and keys, as the README
// tells them. Not modal: the round and its clock go on behind it; Esc closes it.
class TComeSiGioca : public QDialog {
    Q_OBJECT

public:
    explicit TComeSiGioca(QWidget* genitore);

    // Scrolled to the keys, as "Aiuto > Tasti" asks.
    void MostraTasti();

    // The help as plain text, for whoever checks what it says.
    QString testo() const;

private:
    QTextBrowser* testo_ = nullptr;
};
