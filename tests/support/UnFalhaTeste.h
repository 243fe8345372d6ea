#pragma once

#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"

#include <QWidget>
#include <functional>
#include <memory>

// One operation of the program that writes several tables, for the test that makes each of its
// statements fail in turn. preparar puts the rows it needs in place through the fixture connection
// (the same rows on every try: it undoes what an earlier try left) and opens the screen in the session
// it is given, up to the person's last step; agir takes that step (a click, with the answers the
// questions and dialogs on the way need queued in msgs). tabelas are the tables the operation touches.
struct TOperacaoFalha
{
    QString nome;
    std::function<std::unique_ptr<QWidget>(TSessao &sessao)> preparar;
    std::function<void(QWidget &tela, TMensagensTeste &msgs)> agir;
    QStringList tabelas;
};

namespace TFalhaTeste {
// Runs op once whole (it must succeed, change its tables and commit), then again with each statement
// of that run failing in its turn, and once more to its end. A failure before the operation's COMMIT
// leaves the tables exactly as they were and shows one box (questions on the way aside), an error; a
// failure after it (a list read again) leaves them as the whole operation does and shows one error
// box. The session that ran it never stays inside a transaction. usuario logs in for every try.
void verificar(const TBancoTeste &banco, const TOperacaoFalha &op, const QString &usuario);
// The rows of the tables as text, one entry per table; estaveis leaves out the columns that differ
// from one run of the same operation to the next (times, and the "hora_" columns that keep a time as text).
QStringList foto(const TBancoTeste &banco, const QStringList &tabelas, bool estaveis);
} // namespace TFalhaTeste
