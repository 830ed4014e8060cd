/*
 * Answers every query with nothing: never active, saving fails, and summary and last scores come
 * back empty.
 */
#include "Registro.h"

// A record that keeps nothing, and says so.
TRegistro::TRegistro(const QString&) {}

TRegistro::~TRegistro() = default;

bool TRegistro::Attivo() const
{
    return false;
}

const QString& TRegistro::Avviso() const
{
    // A function-local static, so the returned reference stays valid after the call.
    static const QString avviso = QStringLiteral("I risultati non saranno conservati.");
    return avviso;
}

bool TRegistro::Salva(const TPartitaGiocata&)
{
    return false;
}

TRiepilogo TRegistro::Riepilogo(TRegole) const
{
    return {};
}

std::vector<std::int32_t> TRegistro::UltimiPunti(std::int32_t) const
{
    return {};
}
