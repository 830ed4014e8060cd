#pragma once

#include <QWidget>

class QTableWidget;
class TSfida;

// The end of a round of a match, for the room to read: every player's answer with its
// value, distance, points and time, beside the standing; at the end of the match, the
// standing alone. Names show as typed, never as markup.
class TEsitoSfida : public QWidget {
    Q_OBJECT

public:
    explicit TEsitoSfida(QWidget* genitore);

    // The last round's answers, when there is one, and the standing so far.
    void Mostra(const TSfida& sfida);

private:
    QTableWidget* TRisposte = nullptr;
    QTableWidget* TClassifica = nullptr;
};
