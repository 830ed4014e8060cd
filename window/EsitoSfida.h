#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;
class QTimer;
class TPodioSfida;
class TSfida;

// The end of a round of a match, for the room to read: the round's best answer over
// every player's answer with its value, distance, points and time, beside the standing;
// at the end of the match, a podium of the first three beside the whole standing. The
// tables' rows are as large as the height allows for a dozen players; longer tables
// turn their pages by themselves. Names show as typed, never as markup.
class TEsitoSfida : public QWidget {
    Q_OBJECT

public:
    explicit TEsitoSfida(QWidget* genitore);

    // The last round's answers, when there is one, and the standing so far.
    void Mostra(const TSfida& sfida);

    // The rows a table shows at most without turning its pages, sizing its text.
    static constexpr int righeInVista = 12;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The tables' text as large as their rows fit.
    void Adatta();
    // A page on, or back to the first, in each table longer than its view.
    void Sfoglia();

    QLabel* LMigliore = nullptr;
    QTableWidget* TRisposte = nullptr;
    QTableWidget* TClassifica = nullptr;
    TPodioSfida* podio_ = nullptr;
    QTimer* sfoglia_ = nullptr;
};
