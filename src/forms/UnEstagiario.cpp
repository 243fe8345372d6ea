/*
 * Shows the access warning before returning true, so a caller only has to stop its action.
 */
#include "UnEstagiario.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

bool recusarEstagiario(const TSessao &sessao)
{
    if (!sessao.estagiario())
        return false;
    TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Você não tem acesso a este recurso."));
    return true;
}
