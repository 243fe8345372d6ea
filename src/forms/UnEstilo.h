#pragma once

#include <QStringList>

// The application's one style sheet, applied once to the QApplication by the program and by the
// tests alike, so screens look the same in both.
namespace TEstilo {

// The style sheet resources, in the order they are joined; a later rule of equal weight wins.
inline const QStringList Folhas = {QStringLiteral(":/estilo/torvelo.qss")};

// The joined text of Folhas; throws when a resource is missing.
QString folha();
// Sets folha() on the running QApplication.
void aplicar();

} // namespace TEstilo
