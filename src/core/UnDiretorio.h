#pragma once

#include <QFuture>
#include <QString>

// The institution's directory: a simple bind with the typed credentials is the proof of a login.
// Host, bind-name form and CA file are fixed at build time; TORVELO_LDAP_URI, TORVELO_LDAP_BIND and
// TORVELO_LDAP_CACERT in the environment replace them (tests, local demo).
namespace TDiretorio {

// 1 accepted, 0 wrong user name or password, -1 directory unreachable or any other failure.
// The password travels only inside StartTLS with a verified certificate, except to a directory on
// this machine without a CA file.
int verificarUsuario(const QString &usuario, const QString &senha);

// The same check on a worker thread, so that a silent directory never freezes a window: the
// directory handle is opened, used and closed on that thread alone.
QFuture<int> verificarUsuarioAoFundo(const QString &usuario, const QString &senha);

} // namespace TDiretorio
