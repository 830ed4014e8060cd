#include "EsitoSfida.h"

#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "Regione.h"
#include "Sfida.h"
#include "TempoImpiegato.h"

namespace {

QTableWidget* Tabella(const QString& nome, const QStringList& colonne, QWidget* genitore)
{
    auto* tabella = new QTableWidget(0, static_cast<int>(colonne.size()), genitore);
    tabella->setObjectName(nome);
    tabella->setHorizontalHeaderLabels(colonne);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->setSelectionMode(QAbstractItemView::NoSelection);
    tabella->verticalHeader()->hide();
    tabella->horizontalHeader()->setStretchLastSection(true);
    return tabella;
}

void Riga(QTableWidget& tabella, int riga, const QStringList& celle)
{
    for (int colonna = 0; colonna < celle.size(); ++colonna)
        tabella.setItem(riga, colonna, new QTableWidgetItem(celle[colonna]));
}

} // namespace

TEsitoSfida::TEsitoSfida(QWidget* genitore) : QWidget(genitore)
{
    TRisposte = Tabella(QStringLiteral("TRisposte"),
                        {QStringLiteral("Giocatore"), QStringLiteral("Risposta"), QStringLiteral("Valore"),
                         QStringLiteral("Distanza"), QStringLiteral("Punti"), QStringLiteral("Tempo")},
                        this);
    TClassifica = Tabella(QStringLiteral("TClassifica"),
                          {QStringLiteral("Posto"), QStringLiteral("Giocatore"), QStringLiteral("Punti"),
                           QStringLiteral("Tempo")},
                          this);
    // Room for a few rows of each: after a round the scoreboard matters more than the
    // board's size.
    const int carattere = QFontMetrics(font()).averageCharWidth();
    for (auto [tabella, larga] : {std::pair{TRisposte, 60}, std::pair{TClassifica, 34}}) {
        tabella->setMinimumHeight(tabella->verticalHeader()->defaultSectionSize() * 7);
        tabella->setMinimumWidth(carattere * larga);
    }
    auto* tabelle = new QHBoxLayout(this);
    tabelle->setContentsMargins(0, 0, 0, 0);
    tabelle->addWidget(TRisposte, 3);
    tabelle->addWidget(TClassifica, 2);
}

void TEsitoSfida::Mostra(const TSfida& sfida)
{
    const auto separatori = SeparatoriDellaRegione();
    const auto durata = [&separatori](std::int64_t millisecondi) { return QString::fromStdString(TestoDurata(millisecondi, separatori)); };
    const bool finita = sfida.fase() == TFaseSfida::finita;
    TRisposte->setVisible(!sfida.turni().empty());
    if (!sfida.turni().empty()) {
        const auto& risposte = sfida.turni().back().risposte;
        TRisposte->setRowCount(static_cast<int>(risposte.size()));
        for (std::size_t i = 0; i < risposte.size(); ++i) {
            const TRisultatoTurno& risposta = risposte[i].risultato;
            const auto& distanza = risposta.giudizio.distanza;
            Riga(*TRisposte, static_cast<int>(i),
                 {QString::fromStdString(risposte[i].nome), risposta.risposta.empty() ? QStringLiteral("nessuna") : QString::fromStdString(risposta.risposta),
                  risposta.valore ? QString::number(*risposta.valore) : QString(),
                  distanza ? QString::number(*distanza) : QString(), QString::number(risposta.giudizio.punti),
                  durata(risposta.millisecondi)});
        }
        TRisposte->resizeColumnsToContents();
    }
    const auto classifica = sfida.Classifica();
    TClassifica->setRowCount(static_cast<int>(classifica.size()));
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        const TPostoClassifica& posto = classifica[i];
        Riga(*TClassifica, static_cast<int>(i),
             {QStringLiteral("%1.").arg(posto.posizione), QString::fromStdString(posto.nome), QString::number(posto.punti),
              durata(posto.millisecondi)});
    }
    TClassifica->resizeColumnsToContents();
    // At the end the standing is what the room looks at.
    TRisposte->setVisible(!finita && !sfida.turni().empty());
}
