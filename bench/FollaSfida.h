#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TClienteGrezzo;

// A room's worth of players' pages on one thread, each as plain as the protocol lets
// it be, four from each loopback address from 127.0.0.2 on, as four players share a
// device at most: joins, makes one step when the round starts, and once every page has made its
// step all hand in at once. Measures from the last hand-in sent to the last page that
// received the final scoreboard.
class TFollaSfida : public QObject {
    Q_OBJECT
public:
    TFollaSfida(quint16 porta, const QString& codice, int quanti, QObject* parent = nullptr);
    ~TFollaSfida() override;

    // Milliseconds from the last hand-in written to the socket to the last final
    // scoreboard received, and to the first.
    double ultimo() const { return ultimo_; }
    double primo() const { return primo_; }

signals:
    void Entrati();
    void Finita();
    // Something went wrong: a page refused or closed.
    void Guasto(const QString& perche);

private:
    void Ricevuto(std::size_t pagina, const QByteArray& testo);
    void ConsegnaTutti();

    std::vector<std::unique_ptr<TClienteGrezzo>> pagine_;
    std::vector<int> passi_;       // per page: 0 before its step, 1 after it
    std::vector<bool> finite_;
    int entrati_ = 0;
    int pronti_ = 0;
    int finiti_ = 0;
    bool consegnate_ = false;
    QElapsedTimer dallaConsegna_;
    double primo_ = -1;
    double ultimo_ = -1;
};
