#pragma once

#include <deque>

#include <QString>
#include <QStringList>

#include "Unit5.h"

// Answers the window's dialogs from a queue instead of showing them, and keeps the
// prompts asked and the count of error boxes. An empty queue answers like Cancel.
struct TRisponditore {
    explicit TRisponditore(TForm5& form)
    {
        form.chiediRisposta = [this](QWidget*, const QString& richiesta) {
            richieste.push_back(richiesta);
            if (risposte.empty())
                return QString();
            const QString risposta = risposte.front();
            risposte.pop_front();
            return risposta;
        };
        form.mostraValoreNonAmmesso = [this](QWidget*) { ++errori; };
    }

    std::deque<QString> risposte;
    QStringList richieste;
    int errori = 0;
};
