#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class TFinestraSfida;
class TRegistro;
class TRisultati;
class TScelteAllenamento;

// The windows the trainer opens beside itself: the record's results and the host's
// window of a match for a room. Each opens once, comes forward when asked again, and
// goes with the trainer.
class TFinestreAllenamento : public QObject {
    Q_OBJECT

public:
    // allenamento: the trainer, parent of this and of both windows. registro and scelte
    // outlive this.
    TFinestreAllenamento(TRegistro& registro, const TScelteAllenamento& scelte, QWidget& allenamento);

    // "Risultati" (Ctrl+R).
    void Risultati();
    // The results anew, when they were opened: the record changed.
    void AggiornaRisultati();
    // "Sfida" (Ctrl+M): a match with the rules, clock and large numbers chosen in the
    // trainer; its room opens only on "Apri la stanza", once the host has seen its network.
    void Sfida();
    // Closes the match's window, which asks first when a match is on: false when the
    // host keeps it open.
    bool ChiudiSfida();

private:
    TRegistro& registro_;
    const TScelteAllenamento& scelte_;
    QWidget& allenamento_;
    TRisultati* risultati_ = nullptr;
    QPointer<TFinestraSfida> sfida_;  // the match's window while it is open; it deletes itself on closing
};
