/*
 * Formats one working step as "prima op numero = dopo".
 */
#include "Passo.h"

std::string TestoPasso(const TPasso& passo)
{
    return std::to_string(passo.prima) + ' ' + passo.operatore + ' ' + std::to_string(passo.numero) + " = "
           + std::to_string(passo.dopo);
}
