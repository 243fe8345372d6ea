#pragma once

#include <QByteArray>
#include <QString>

// Secrets (the database password, the library's service account, a typed password) are wiped from
// the program's own buffers once used, so that a crash dump or reused memory does not show them.
// Qt's strings share their buffers: one still held by another copy belongs to that copy, and only this
// reference is dropped. Copies the libraries make (Qt's database driver, libpq, libldap, the network
// stack) are beyond the program's reach.
namespace TSegredo {

// Overwrites the text with zeros where it lies, when this string alone holds it, and empties it.
void apagar(QString &texto);
void apagar(QByteArray &bytes);

} // namespace TSegredo
