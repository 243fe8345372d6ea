#pragma once

#include <QList>

class TConexao;

// Closing and reopening a class, as every screen that does it does it. Each call runs inside the
// caller's transaction; the class row is changed first, so a second clerk working on the same class
// waits for the first and then finds it already done.
namespace TOperacoesEncerramento {

// Stamps the class closed by the office now and gives every active enrolment of all its groups its
// result and history entry. False, and nothing written, when the class was already closed.
bool encerrar(TConexao &conexao, int turma);

// Opens the class again: its groups are no longer final, its active enrolments are open and the
// history entries the closing wrote for them are removed. False, and nothing written, when the
// class was not closed.
bool reabrir(TConexao &conexao, int turma);

// Opens the given enrolments again and removes their history entries (the class stays as it is).
void reabrirMatriculas(TConexao &conexao, const QList<int> &matriculas);

} // namespace TOperacoesEncerramento
