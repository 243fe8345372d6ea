#pragma once

#include "UnBancoTeste.h"

#include <QList>
#include <functional>

class TfrmBaseSimplesCadastros;
class QWidget;

// The reference-table registers as a table the tests walk, and the staff member who uses them.
namespace TCadastrosTeste {

struct Cadastro
{
    QString nome;     // object name of the window
    QString controle; // rights control and area it asks
    QString area;
    std::function<TfrmBaseSimplesCadastros *(TSessao &)> criar;
};
const QList<Cadastro> &cadastros();
const Cadastro &cadastro(const QString &nome);

// Staff member "rita" (SIAPE 7654321) in a group with these rights on every register's control
// (and on "GRAU"); call again to change them.
void operador(const TBancoTeste &banco, bool novo, bool editar, bool excluir);
// A session as rita.
std::unique_ptr<TSessao> sessao(const TBancoTeste &banco);

} // namespace TCadastrosTeste
