#pragma once

#include <QString>

class TConexao;

// The value of a system property (secretaria.sys_propriedades), looked up by name without regard to
// letter case; empty when the property is missing. Read at every call: an administrator's change
// counts at once.
QString propriedadeSistema(TConexao &conexao, const QString &nome);
// A service address as kept in a property, blanks and trailing slashes removed, ready for "/path".
QString semBarraFinal(QString endereco);
