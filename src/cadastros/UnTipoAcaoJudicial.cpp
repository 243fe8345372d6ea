/*
 * A register form for the kinds of court action in secretaria.tipos_acao_judicial. The constructor
 * gives the base list its query and description column, binds the description field to its column
 * through Registro, and registers the permissions under the descriptor's control and area. validar
 * only demands a description.
 */
#include "UnTipoAcaoJudicial.h"

#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// A row is listed only when its description matches both :letra and :busca, and ILIKE ignores
// case.
const QString SqlLista = QStringLiteral(
    "SELECT t.id, t.descricao FROM secretaria.tipos_acao_judicial t"
    " WHERE t.descricao ILIKE :letra AND t.descricao ILIKE :busca ORDER BY t.descricao");
} // namespace

const TDescritorTela TfrmTipoAcaoJudicial::Descritor({.itens = {"btTipoAcaoJudicial"},
                                                      .controle = QStringLiteral("tipo_acao_judicial"),
                                                      .area = QStringLiteral("Tabelas"),
                                                      .modo = ModoAbertura::JanelaCadastro,
                                                      .fabrica = construirTela<TfrmTipoAcaoJudicial>});

TfrmTipoAcaoJudicial::TfrmTipoAcaoJudicial(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmTipoAcaoJudicial"));
    setWindowTitle(QStringLiteral("Tabela de Tipos de Ação Judicial..."));
    definirTabela(QStringLiteral("secretaria.tipos_acao_judicial"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    auto *form = new QFormLayout(pCampos);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 150);
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    // Taking controle and area from Descritor keeps the permission key the same as the one the
    // descriptor declares.
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmTipoAcaoJudicial::validar()
{
    // an empty description would leave a blank row in every pick-list
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    return v.Resultado();
}
