/*
 * Dialog that edits one staff member's login in cogep.funcionarios and then copies the saved login
 * to that person's row in public.pessoas, both inside one transaction.
 */
#include "UnFuncionarioLogin.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Only id and login are read, and the login column is the one bound to edtLogin.
const QString SqlFuncionario = QStringLiteral("SELECT id, login FROM cogep.funcionarios WHERE id = :id");
const QString SqlLoginPessoa = QStringLiteral("UPDATE public.pessoas SET login = :login WHERE id = :pessoa");
} // namespace

TfrmFuncionarioLogin::TfrmFuncionarioLogin(TSessao &sessao, const QString &nome, int funcionarioId, int pessoaId,
                                           QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FPessoaId(pessoaId)
{
    setObjectName(QStringLiteral("frmFuncionarioLogin"));
    setWindowTitle(QStringLiteral("Alterar Login"));
    btSalvarNovo->hide();

    lbNome = new QLabel(nome, corpo);
    lbNome->setObjectName(QStringLiteral("lbNome"));
    lbNome->setProperty("papel", QStringLiteral("destaque"));
    edtLogin = new QLineEdit(corpo);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(255);
    auto *campos = new QFormLayout(corpo);
    campos->setContentsMargins(16, 16, 16, 16);
    campos->addRow(QStringLiteral("Funcionário:"), lbNome);
    campos->addRow(QStringLiteral("Login:"), edtLogin);
    // The width is fixed at 420 and the height is taken from the layout's preferred height.
    resize(420, sizeHint().height());

    QueryEdit.definirTabela(QStringLiteral("cogep.funcionarios"));
    QueryEdit.definirSql(SqlFuncionario);
    QueryEdit.definirParametros({{QStringLiteral("id"), funcionarioId}});
    QueryEdit.vincular(edtLogin, QStringLiteral("login"));
}

void TfrmFuncionarioLogin::gravar()
{
    // the staff row is what the login check reads, the person row is what the other systems read:
    // both change, or neither
    TTransacao transacao(sessao.Conexao);
    QueryEdit.gravar();
    // The login is read back from QueryEdit after its save, so the person row gets the value just
    // stored.
    sessao.Conexao.executar(
        SqlLoginPessoa,
        {{QStringLiteral("login"), QueryEdit.valor(QStringLiteral("login"))}, {QStringLiteral("pessoa"), FPessoaId}});
    // Commits only when both statements ran without throwing.
    transacao.confirmar();
}
