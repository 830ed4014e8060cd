#include "Risultati.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "GraficoPunti.h"
#include "Registro.h"

namespace {

constexpr std::array<TRegole, 2> insiemi{TRegole::sinistra, TRegole::libere};

QString NomeInsieme(TRegole regole)
{
    return regole == TRegole::libere ? QStringLiteral("libere")
                                     : QStringLiteral("da sinistra a destra");
}

// Each figure: its label for the player and the name tests find it by.
struct TCifraRisultati {
    const char* etichetta;
    const char* nome;
};
constexpr std::array<TCifraRisultati, 7> elenco{{
    {"Partite giocate", "partite"},
    {"Punti in tutto", "puntiTotali"},
    {"Punti in media", "puntiMedi"},
    {"Risposte esatte", "quotaEsatte"},
    {"Vicine quanto la migliore", "comeMigliore"},
    {"Esatte di fila, ora", "serieAttuale"},
    {"Esatte di fila, al massimo", "serieMassima"},
}};

QFont Grassetto(QFont carattere)
{
    carattere.setBold(true);
    return carattere;
}

} // namespace

TRisultati::TRisultati(const TRegistro& registro, QWidget* genitore)
    : QWidget(genitore)
    , registro_(registro)
{
    static_assert(elenco.size() == quanteCifre);
    setWindowTitle(QStringLiteral("Risultati"));

    auto* colonna = new QVBoxLayout(this);
    avviso_ = new QLabel(this);
    avviso_->setObjectName(QStringLiteral("Avviso"));
    avviso_->setWordWrap(true);
    colonna->addWidget(avviso_);

    auto* tabella = new QGridLayout;
    for (std::size_t r = 0; r < insiemi.size(); ++r) {
        auto* titolo = new QLabel(NomeInsieme(insiemi[r]), this);
        titolo->setFont(Grassetto(titolo->font()));
        titolo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabella->addWidget(titolo, 0, static_cast<int>(r) + 1);
    }
    for (std::size_t v = 0; v < elenco.size(); ++v) {
        const int riga = static_cast<int>(v) + 1;
        auto* etichetta = new QLabel(QString::fromUtf8(elenco[v].etichetta), this);
        tabella->addWidget(etichetta, riga, 0);
        for (std::size_t r = 0; r < insiemi.size(); ++r) {
            auto* valore = new QLabel(this);
            const std::string_view regole = NomeRegole(insiemi[r]);
            valore->setObjectName(QStringLiteral("%1_%2").arg(
                QLatin1String(elenco[v].nome),
                QLatin1String(regole.data(), static_cast<qsizetype>(regole.size()))));
            valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valore->setAccessibleName(
                QStringLiteral("%1, %2").arg(etichetta->text(), NomeInsieme(insiemi[r])));
            tabella->addWidget(valore, riga, static_cast<int>(r) + 1);
            valori_[r][v] = valore;
        }
    }
    tabella->setColumnStretch(0, 1);
    tabella->setHorizontalSpacing(2 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    colonna->addLayout(tabella);

    auto* titoloGrafico = new QLabel(
        QStringLiteral("Punti delle ultime %1 partite").arg(partiteNelGrafico), this);
    titoloGrafico->setFont(Grassetto(titoloGrafico->font()));
    colonna->addWidget(titoloGrafico);
    grafico_ = new TGraficoPunti(partiteNelGrafico, this);
    grafico_->setObjectName(QStringLiteral("Grafico"));
    colonna->addWidget(grafico_, 1);

    Aggiorna();
}

void TRisultati::Aggiorna()
{
    const TQuadro quadro = registro_.Quadro(partiteNelGrafico);
    QStringList avvisi;
    if (!registro_.Avviso().isEmpty())
        avvisi << registro_.Avviso();
    if (quadro.problema != TProblema::nessuno) {
        // Never zeros for a record that could not be read: they would look like one
        // with nothing in it.
        avvisi << (letto_ ? QStringLiteral("Le cifre sono quelle lette prima: ora %1.")
                          : QStringLiteral("Le cifre non si possono leggere: %1."))
                      .arg(TestoProblema(quadro.problema));
    }
    avviso_->setText(avvisi.join(QLatin1Char('\n')));
    avviso_->setVisible(!avvisi.isEmpty());
    if (quadro.problema != TProblema::nessuno) {
        if (!letto_) {
            for (auto& colonna : valori_) {
                for (QLabel* valore : colonna)
                    valore->setText(QStringLiteral("—"));
            }
        }
        return;
    }
    letto_ = true;

    const QLocale lingua = locale();
    for (std::size_t r = 0; r < insiemi.size(); ++r) {
        const TRiepilogo& riepilogo = insiemi[r] == TRegole::libere ? quadro.libere : quadro.sinistra;
        const std::array<QString, quanteCifre> testi{
            lingua.toString(static_cast<qlonglong>(riepilogo.partite)),
            lingua.toString(static_cast<qlonglong>(riepilogo.puntiTotali)),
            lingua.toString(riepilogo.puntiMedi, 'f', 1),
            lingua.toString(riepilogo.quotaEsatte * 100, 'f', 0) + QLatin1Char('%'),
            lingua.toString(static_cast<qlonglong>(riepilogo.comeMigliore)),
            lingua.toString(static_cast<qlonglong>(riepilogo.serieAttuale)),
            lingua.toString(static_cast<qlonglong>(riepilogo.serieMassima)),
        };
        for (std::size_t v = 0; v < testi.size(); ++v)
            valori_[r][v]->setText(testi[v]);
    }
    grafico_->ImpostaPunti(quadro.ultimiPunti);
}
