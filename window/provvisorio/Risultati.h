#pragma once

#include <QWidget>

class TRegistro;

// The player's results, read from the record; Aggiorna reads them again.
class TRisultati : public QWidget {
    Q_OBJECT

public:
    explicit TRisultati(const TRegistro& registro, QWidget* genitore = nullptr);
    void Aggiorna();

private:
    const TRegistro& registro_;
};
