/*
 * Reads system properties from the database by name and tidies the service addresses taken from
 * them.
 */
#include "UnPropriedadesSistema.h"

#include "db/UnConexao.h"

namespace {
const QString SqlPropriedade = QStringLiteral(
    "SELECT valor FROM secretaria.sys_propriedades WHERE upper(propriedade) = upper(:nome)");
}

QString semBarraFinal(QString endereco)
{
    endereco = endereco.trimmed();
    // Loops so that an address ending in "//" loses both slashes.
    while (endereco.endsWith(u'/'))
        endereco.chop(1);
    return endereco;
}

QString propriedadeSistema(TConexao &conexao, const QString &nome)
{
    return conexao.valor(SqlPropriedade, {{QStringLiteral("nome"), nome}}).toString();
}
