/*
 * Joins the status lines in a fixed order (record warning, waiting rounds, choices warning, help
 * offer), skipping any that is empty. If all of them are empty, the result is an empty string.
 */
#include "StatoAllenamento.h"

#include <QStringList>

#include "Registro.h"

QString TestoStato(const TRegistro& registro, const QString& avvisoScelte, bool offriAiuto)
{
    QStringList righe;
    if (!registro.Avviso().isEmpty())
        righe << registro.Avviso();
    if (const std::size_t attese = registro.InAttesa(); attese > 0)
        righe << TestoInAttesa(attese, registro.Problema());
    if (!avvisoScelte.isEmpty())
        righe << avvisoScelte;
    if (offriAiuto)
        righe << QStringLiteral("Premi F1 per sapere come si gioca.");
    return righe.join(QLatin1Char('\n'));
}
