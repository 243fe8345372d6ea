#pragma once

#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"

#include <QVariant>

// The staff member who keeps the academic calendar, and what the calendar registers leave behind.
namespace TCalendarioTeste {

// Staff member "calendario" in a group with every right on the five calendar registers.
inline std::unique_ptr<TSessao> secretario(const TBancoTeste &banco)
{
    TFabricaTeste f(banco);
    const QString siape = QStringLiteral("7300001");
    f.funcionario(QStringLiteral("calendario"), siape);
    const int grupo = f.grupo(QStringLiteral("Calendário"), 1);
    f.membro(grupo, siape);
    for (const char *controle : {"regimes", "ano_letivo", "periodos_letivos", "feriados", "horario_aula"})
        f.direito(grupo, siape, QString::fromLatin1(controle), QStringLiteral("Cadastro"), true, true, true, true);
    return banco.novaSessao(QStringLiteral("calendario"), siape);
}

// The newest audit row: "table | kind | observation".
inline QString ultimoLog(const TBancoTeste &banco)
{
    return banco
        .valor(QStringLiteral("SELECT concat_ws(' | ', tabela, tipo, observacao) FROM secretaria.sys_torvelo_log"
                              " ORDER BY id DESC LIMIT 1"))
        .toString();
}

} // namespace TCalendarioTeste
