/*
 * Turns the record's problems and its counts of rounds waiting into the Italian sentences shown to
 * the player. TestoInAttesa builds on TestoProblema, adding the reason after the count.
 */
#include "TestiRegistro.h"

#include <QDir>

QString TestoProblema(TProblema problema)
{
    // inaccessibile leaves the switch and shares the closing message with any value no case
    // matches.
    switch (problema) {
    case TProblema::nessuno:
        return {};
    case TProblema::occupato:
        return QStringLiteral("il registro dei risultati è occupato da un altro programma");
    case TProblema::solaLettura:
        return QStringLiteral("il registro dei risultati è in sola lettura");
    case TProblema::pieno:
        return QStringLiteral("il disco del registro dei risultati è pieno");
    case TProblema::rifiutata:
        return QStringLiteral("il registro dei risultati ha rifiutato la partita");
    case TProblema::illeggibile:
        return QStringLiteral("il registro dei risultati non è leggibile");
    case TProblema::recente:
        return QStringLiteral("il registro dei risultati è di una versione più recente di Numerello");
    case TProblema::inaccessibile:
        break;
    }
    return QStringLiteral("il registro dei risultati non si può aprire");
}

QString TestoDaParte(const TAtteseDaParte& daParte)
{
    const QString nome = QDir::toNativeSeparators(daParte.file);
    // With the count unknown, only the set-aside file is named; otherwise one takes the singular
    // and any other count the plural.
    if (!daParte.partite)
        return QStringLiteral("Un file di partite in attesa illeggibile è stato messo da parte come «%1».").arg(nome);
    if (*daParte.partite == 1)
        return QStringLiteral("1 partita in attesa illeggibile messa da parte in «%1».").arg(nome);
    return QStringLiteral("%1 partite in attesa illeggibili messe da parte in «%2».").arg(*daParte.partite).arg(nome);
}

QString TestoInAttesa(std::size_t attese, TProblema problema)
{
    // For 1 the singular; for 3 the sentence reads "3 partite in attesa di essere registrate".
    const QString quante = attese == 1 ? QStringLiteral("1 partita in attesa di essere registrata")
                                       : QStringLiteral("%1 partite in attesa di essere registrate").arg(attese);
    const QString perche = TestoProblema(problema);
    // For nessuno the reason is empty, so the count ends the sentence.
    return perche.isEmpty() ? quante + QLatin1Char('.') : QStringLiteral("%1: %2.").arg(quante, perche);
}
