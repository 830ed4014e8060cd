/*
 * Turns the record's rounds into a read-only table model. Imposta formats every cell once, in the
 * region's separators and local time, and stores beside each text a value to sort by. rowCount,
 * data and headerData only read those stored rows. A sorting proxy should use ruoloOrdine so that
 * dates, points and times compare as numbers rather than as text.
 */
#include "ModelloTurni.h"

#include <QStringList>
#include <QTimeZone>

#include "Regione.h"
#include "Separatori.h"
#include "TempoImpiegato.h"

namespace {

// One header per EColonna value, in the same order; headerData indexes it by section.
constexpr std::array<const char*, TModelloTurni::colonne> intestazioni{
    "Data e ora", "Regole", "Obiettivo", "Numeri", "Risposta", "Punti", "Suggerimenti", "Tempo", "Fine", "Partita",
};

QString TestoFine(const std::optional<TFine>& fine)
{
    if (!fine)
        return QStringLiteral("—");   // rounds stored before the record kept it
    switch (*fine) {
    case TFine::consegnata:
        return QStringLiteral("consegnata");
    case TFine::scaduta:
        return QStringLiteral("tempo scaduto");
    case TFine::arresa:
        // arresa leaves the switch and reads as abandoned, as would any value outside the enum.
        break;
    }
    return QStringLiteral("abbandonata");
}

// The columns right-aligned in their cells; every other column is left-aligned.
bool Numerica(int colonna)
{
    return colonna == TModelloTurni::colonnaObiettivo || colonna == TModelloTurni::colonnaPunti
        || colonna == TModelloTurni::colonnaSuggerimenti || colonna == TModelloTurni::colonnaTempo;
}

} // namespace

TModelloTurni::TModelloTurni(QObject* genitore)
    : QAbstractTableModel(genitore)
{
}

void TModelloTurni::Imposta(const std::vector<TTurnoElencato>& partite)
{
    const TSeparatori separatori = SeparatoriDellaRegione();
    const auto intero = [&separatori](std::int64_t valore) {
        return QString::fromStdString(TestoIntero(valore, separatori));
    };
    // The reset brackets the whole rebuild, so views drop every old index before righe_ changes
    // and reread it afterwards.
    beginResetModel();
    righe_.clear();
    righe_.reserve(partite.size());
    for (const TTurnoElencato& elencata : partite) {
        const TTurnoRegistrato& p = elencata.turno;
        // Stored as an instant; shown in the system's time zone at the moment Imposta runs.
        const QDateTime locale = p.quando.toTimeZone(QTimeZone::systemTimeZone());
        QStringList numeri;
        for (const std::int32_t numero : p.numeri)
            numeri << intero(numero);
        TRiga riga;
        // Listed in EColonna's order, because data indexes both arrays by column.
        riga.testi = {
            locale.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
            p.regole == TRegole::libere ? QStringLiteral("libere") : QStringLiteral("del gioco"),
            intero(p.obiettivo),
            numeri.join(QLatin1Char(' ')),
            p.risposta.isEmpty() ? QStringLiteral("—") : p.risposta,
            intero(p.punti),
            intero(p.suggerimenti),
            p.millisecondi ? QString::fromStdString(TestoDurata(*p.millisecondi, separatori))
                           : QStringLiteral("—"),
            TestoFine(p.esito),
            elencata.delGiorno ? QStringLiteral("risultato del giorno") : QStringLiteral("allenamento"),
        };
        // Text columns sort by their own text. The date sorts by milliseconds since the epoch, so
        // 09/01 comes after 10/12 of the year before, unlike its text.
        riga.ordine = {
            QVariant(qlonglong{p.quando.toMSecsSinceEpoch()}),
            riga.testi[colonnaRegole],
            QVariant(p.obiettivo),
            riga.testi[colonnaNumeri],
            riga.testi[colonnaRisposta],
            QVariant(p.punti),
            QVariant(p.suggerimenti),
            // No time stored sorts before any time.
            QVariant(qlonglong{p.millisecondi.value_or(-1)}),
            riga.testi[colonnaFine],
            riga.testi[colonnaPartita],
        };
        righe_.push_back(std::move(riga));
    }
    endResetModel();
}

int TModelloTurni::rowCount(const QModelIndex& genitore) const
{
    // A flat table: only the invisible root has rows.
    return genitore.isValid() ? 0 : static_cast<int>(righe_.size());
}

int TModelloTurni::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : colonne;
}

QVariant TModelloTurni::data(const QModelIndex& indice, int ruolo) const
{
    // An index past the rows, for example one kept from before a reset, gives an empty value
    // instead of reading outside righe_.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= colonne)
        return {};
    const TRiga& riga = righe_[static_cast<std::size_t>(indice.row())];
    const auto colonna = static_cast<std::size_t>(indice.column());
    switch (ruolo) {
    case Qt::DisplayRole:
        return riga.testi[colonna];
    case Qt::ToolTipRole:
        // A long answer is cut in its cell.
        return indice.column() == colonnaRisposta ? QVariant(riga.testi[colonna]) : QVariant();
    case ruoloOrdine:
        return riga.ordine[colonna];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (Numerica(indice.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant TModelloTurni::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientamento != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione < 0 || sezione >= colonne)
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    return QString::fromUtf8(intestazioni[static_cast<std::size_t>(sezione)]);
}
