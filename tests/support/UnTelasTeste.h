#pragma once

#include "UnBancoTeste.h"
#include "forms/UnBase.h"
#include "forms/UnBaseEdit.h"
#include "forms/UnBaseSimplesCadastros.h"

class QLineEdit;

// A small table of items (and a child table whose rows hold some items back from deletion) with
// the three kinds of screen built on it, as a derived screen of the program would be.
namespace TTelasTeste {
// Creates the tables, the items and a staff member "ana" (SIAPE 1234567) in a group with the
// control "teste_itens" (area "Cadastro").
void criarFixture(const TBancoTeste &banco);
// Sets ana's rights on "teste_itens".
void definirDireitos(const TBancoTeste &banco, bool novo, bool editar, bool excluir);
// Data rows for a rights test: columns "novo", "editar", "excluir" and every combination that matters.
void linhasDeDireitos();
// Controls of tela marked with the dynamic property "direito" whose enabled state differs from that
// right, and those switched off without "Sem permissão: ..." in their tooltip; "(nenhum)" when no
// control is marked at all.
QStringList divergentesDosDireitos(const QObject *tela, bool novo, bool editar, bool excluir);
// A session as ana.
std::unique_ptr<TSessao> sessaoAna(const TBancoTeste &banco, const QString &tipoVinculo = QStringLiteral("TECNICO"));
QStringList nomes(const TBancoTeste &banco);
} // namespace TTelasTeste

class TfrmItens : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmItens(TSessao &sessao);
    QLineEdit *edtNome, *edtCodigo;
    int novos = 0;

protected:
    void btNovoClick() override { ++novos; }
};

class TfrmEditItem : public TfrmBaseEdit
{
    Q_OBJECT
public:
    TfrmEditItem(TSessao &sessao, const QVariant &id);
    QLineEdit *edtNome, *edtCodigo;
};

class TfrmCadastroItens : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    explicit TfrmCadastroItens(TSessao &sessao, bool comLog = false);
    QLineEdit *edtNome, *edtCodigo;
};
