#include "StatoAllenamento.h"

#include <QStringList>

#include "Registro.h"

QString TestoStato(const TRegistro& registro, const QString& avvisoScelte, bool offriAiuto)
{
    QStringList righe;
    if (!registro.Avviso().isEmpty())
        righe << registro.Avviso();
    if (const std::size_t attese = registro.InAttesa(); attese > 0) {
        const QString quante = attese == 1
            ? QStringLiteral("1 partita in attesa di essere registrata")
            : QStringLiteral("%1 partite in attesa di essere registrate").arg(attese);
        const QString perche = TestoProblema(registro.Problema());
        righe << (perche.isEmpty() ? quante + QLatin1Char('.') : QStringLiteral("%1: %2.").arg(quante, perche));
    }
    if (!avvisoScelte.isEmpty())
        righe << avvisoScelte;
    if (offriAiuto)
        righe << QStringLiteral("Premi F1 per sapere come si gioca.");
    return righe.join(QLatin1Char('\n'));
}
