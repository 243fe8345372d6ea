/*
 * A register form for discipline kinds in secretaria.tipos_disciplina. The constructor sets the
 * list query and columns, binds description and sigla through Registro and registers the
 * permissions. validar checks only the description.
 */
#include "UnTiposDisciplina.h"

#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// Both :letra and :busca must match the description, with case ignored by ILIKE. The sigla is
// shown but never searched.
const QString SqlLista = QStringLiteral(
    "SELECT t.id, t.descricao, t.sigla FROM secretaria.tipos_disciplina t"
    " WHERE t.descricao ILIKE :letra AND t.descricao ILIKE :busca ORDER BY t.descricao");
} // namespace

const TDescritorTela TfrmTiposDisciplina::Descritor({.itens = {"btTipoDisciplina"},
                                                     .controle = QStringLiteral("tipos_disciplina"),
                                                     .area = QStringLiteral("Tabelas"),
                                                     .modo = ModoAbertura::JanelaCadastro,
                                                     .fabrica = construirTela<TfrmTiposDisciplina>});

TfrmTiposDisciplina::TfrmTiposDisciplina(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmTiposDisciplina"));
    setWindowTitle(QStringLiteral("Tabela de Tipos de Disciplina..."));
    definirTabela(QStringLiteral("secretaria.tipos_disciplina"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")}});
    auto *form = new QFormLayout(pCampos);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 150);
    // The sigla is bound and saved, but validar does not check it, so it may be empty.
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 2);
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    // the main window opens this register under the control "tipos_disciplina": its buttons follow it too
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmTiposDisciplina::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    return v.Resultado();
}
