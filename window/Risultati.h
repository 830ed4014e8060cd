#pragma once

#include <array>

#include <QWidget>

class QLabel;
class QTabWidget;
class TGraficoPunti;
class TPaginaSfide;
class TRegistro;
class TTabellaTurni;

// The "Risultati" view: the record's figures for each rule set side by side, the
// days' results over both, each rule set's last points as a chart, and on pages of
// their own the list of rounds played and the matches for a room hosted. It only
// reads the record. Esc and Ctrl+W close it. Given a parent, it is that window's
// child window and opens centred over it.
class TRisultati : public QWidget {
    Q_OBJECT

public:
    // registro must outlive the view.
    explicit TRisultati(const TRegistro& registro, QWidget* genitore = nullptr);

    // Reads the record again, after a round has been stored. A record that cannot be
    // read now (busy) leaves the last figures read, or dashes, and says why.
    void Aggiorna();

    static constexpr int partiteNelGrafico = 50;
    // The list's rows: the last rounds, so that a long record still opens at once.
    static constexpr int partiteNellElenco = 1000;
    // The matches listed: the last ones, for the same reason.
    static constexpr int sfideNellElenco = 200;

    void setVisible(bool visibile) override;

private:
    void Centra();

    static constexpr int quanteCifre = 8;

    const TRegistro& registro_;
    bool letto_ = false;   // the figures shown were read from the record
    QLabel* avviso_;
    std::array<std::array<QLabel*, quanteCifre>, 2> valori_{};   // [rule set][figure]
    QLabel* giorni_;
    QLabel* vuoto_;        // in the chart's place while no round is stored
    TGraficoPunti* grafico_;
    QTabWidget* pagine_;
    TTabellaTurni* elenco_;
    TPaginaSfide* sfide_;
};
