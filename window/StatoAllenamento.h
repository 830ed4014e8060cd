#pragma once

#include <QString>

class TRegistro;

// The trainer's status line, a line each: what the record said at opening (and set aside
// once its waiting rounds were read), the rounds still waiting for it and why, the
// choices that cannot be kept (avvisoScelte), and at the first start the offer of help.
QString TestoStato(const TRegistro& registro, const QString& avvisoScelte, bool offriAiuto);
