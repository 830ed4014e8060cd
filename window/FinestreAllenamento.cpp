/*
 * Opens the trainer's two side windows on demand and keeps at most one of each. The results window
 * is built once and refreshed each time it is brought forward. The match window is built with the
 * trainer's current choices and deletes itself on closing, so the next call builds a fresh one
 * from whatever is chosen then.
 */
#include "FinestreAllenamento.h"

#include <QSize>
#include <QWidget>

#include "FinestraSfida.h"
#include "Risultati.h"
#include "ScelteAllenamento.h"
#include "ServerSfida.h"

TFinestreAllenamento::TFinestreAllenamento(TRegistro& registro, const TScelteAllenamento& scelte, QWidget& allenamento)
    : QObject(&allenamento), registro_(registro), scelte_(scelte), allenamento_(allenamento)
{
}

void TFinestreAllenamento::Risultati()
{
    if (risultati_ == nullptr) {
        risultati_ = new TRisultati(registro_);
        // Reparenting with Qt::Window keeps it a separate top-level window while the trainer still
        // owns and deletes it.
        risultati_->setParent(&allenamento_, risultati_->windowFlags() | Qt::Window);
    }
    risultati_->Aggiorna();
    risultati_->show();
    risultati_->raise();
    risultati_->activateWindow();
}

void TFinestreAllenamento::AggiornaRisultati()
{
    if (risultati_ != nullptr)
        risultati_->Aggiorna();
}

void TFinestreAllenamento::Sfida()
{
    if (sfida_ == nullptr) {
        // Choices are read only when a new window is built; an open window keeps those it started
        // with.
        const TScelte scelte = scelte_.scelte();
        TImpostazioniSfida impostazioni;
        impostazioni.regole = scelte.regole;
        impostazioni.secondi = scelte.secondi;
        impostazioni.grandi = scelte.grandi;
        // Nothing listens until the host has seen where and pressed "Apri la stanza".
        sfida_ = new TFinestraSfida(registro_, impostazioni, false, TServerSfida::portaPredefinita,
                                    CasualeDaOrologio(), {}, &allenamento_, TFinestraSfida::TApertura::alClic);
        sfida_->setAttribute(Qt::WA_DeleteOnClose);
        sfida_->resize(sfida_->sizeHint().expandedTo(QSize(900, 650)));
    }
    sfida_->show();
    sfida_->raise();
    sfida_->activateWindow();
}

bool TFinestreAllenamento::ChiudiSfida()
{
    // A null pointer means never opened or already closed and deleted, because QPointer clears
    // itself; close() returns false when the host refuses.
    return sfida_ == nullptr || sfida_->close();
}
