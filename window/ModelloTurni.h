#pragma once

#include <array>
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

#include "ElencoRegistro.h"

// The rounds of the record as rows of text for the list of rounds played, in the
// order given (newest first, from the record). Each cell also gives a value to sort
// by under ruoloOrdine: numbers as numbers, times as milliseconds, dates as instants.
class TModelloTurni : public QAbstractTableModel {
    Q_OBJECT

public:
    enum EColonna {
        colonnaData, colonnaRegole, colonnaObiettivo, colonnaNumeri, colonnaRisposta,
        colonnaPunti, colonnaSuggerimenti, colonnaTempo, colonnaFine, colonnaPartita, colonne
    };
    static constexpr int ruoloOrdine = Qt::UserRole;

    explicit TModelloTurni(QObject* genitore = nullptr);

    // Formats them now, with the region's separators and the local time.
    void Imposta(const std::vector<TTurnoElencato>& partite);

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;

private:
    struct TRiga {
        std::array<QString, colonne> testi;
        std::array<QVariant, colonne> ordine;
    };
    std::vector<TRiga> righe_;
};
