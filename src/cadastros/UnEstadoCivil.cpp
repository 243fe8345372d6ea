/*
 * Register screen for marital states. The base form lists public.estado_civil through SqlLista,
 * and a single description field is bound to the record. validar refuses an empty description.
 */
#include "UnEstadoCivil.h"

#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// A row shows only when its description matches both the :letra and the :busca patterns. There is
// no f_unaccent here, unlike the other registers, so accented and plain spellings do not match
// each other.
const QString SqlLista = QStringLiteral(
    "SELECT t.id, t.descricao FROM public.estado_civil t"
    " WHERE t.descricao ILIKE :letra AND t.descricao ILIKE :busca ORDER BY t.descricao");
} // namespace

// This links the btEstadoCivil item to this screen. controle and area are the same keys the
// constructor passes to AdicionarPermissoes.
const TDescritorTela TfrmEstadoCivil::Descritor({.itens = {"btEstadoCivil"},
                                                 .controle = QStringLiteral("estado_civil"),
                                                 .area = QStringLiteral("Tabelas"),
                                                 .modo = ModoAbertura::JanelaCadastro,
                                                 .fabrica = construirTela<TfrmEstadoCivil>});

TfrmEstadoCivil::TfrmEstadoCivil(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmEstadoCivil"));
    setWindowTitle(QStringLiteral("Tabela de Tipos de Estado Civil..."));
    definirTabela(QStringLiteral("public.estado_civil"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    auto *form = new QFormLayout(pCampos);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 100);
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmEstadoCivil::validar()
{
    // an empty description would leave a blank row in every pick-list
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    return v.Resultado();
}
