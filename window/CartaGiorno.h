#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDate>
#include <QFrame>
#include <QString>

class QDateEdit;
class QLabel;
class QResizeEvent;
class QPushButton;
class QTimer;
class TGraficoGiorni;

// The day's game on the trainer's card. Before its round, the ready card: which game,
// under which rules and clock, and "Inizia", which the round counts from. During it, a
// line saying whether it is the day's result. After it, the day's result card: what the
// trainer says of it, the points of the last days as a small chart, a countdown to the
// next day's game, "Copia" for the line to share, "Rigioca come allenamento", and an
// earlier day's game to play as practice from a small calendar. The card only shows;
// the trainer decides what each button does.
class TCartaGiorno : public QFrame {
    Q_OBJECT

public:
    explicit TCartaGiorno(QWidget* genitore);

    // Nothing of the day's game: an ordinary round.
    void Nascondi();
    // The ready card: titolo over testo, "Inizia" with the focus.
    void Pronta(const QString& titolo, const QString& testo);
    // The line under the round being played.
    void InCorso(const QString& testo);
    // The result card; punti: the last days' points for the chart, the oldest first;
    // copia: whether there is a line to share.
    void Risultato(const QString& titolo, const QString& testo, std::vector<std::optional<std::int32_t>> punti,
                   bool copia);
    // The days the calendar offers, primo … ultimo (ultimo: yesterday, at most today).
    void Calendario(const QDate& primo, const QDate& ultimo);

    QPushButton& inizia() const { return *PInizia; }
    QPushButton& copia() const { return *PCopia; }
    QPushButton& rigioca() const { return *PRigioca; }
    QPushButton& giocaData() const { return *PGiocaData; }
    QDate dataScelta() const;
    bool pronta() const;
    // The countdown's words now, as the card shows them.
    QString attesa() const;

protected:
    // Its words wrap to the card's width: the card asks for the lines they take.
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Conta();
    void Misura();

    QLabel* LTitolo = nullptr;
    QLabel* LGiorno = nullptr;
    TGraficoGiorni* grafico_ = nullptr;
    QLabel* LAttesa = nullptr;
    QPushButton* PInizia = nullptr;
    QPushButton* PCopia = nullptr;
    QPushButton* PRigioca = nullptr;
    QDateEdit* EData = nullptr;
    QPushButton* PGiocaData = nullptr;
    QWidget* passati_ = nullptr;  // the calendar's row
    QTimer* conto_ = nullptr;
};
