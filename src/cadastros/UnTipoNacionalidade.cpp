/*
 * A register form for nationality kinds in public.tipos_nacionalidade. The constructor sets up the
 * list, binds description and sigla through Registro, sets the deletion messages and registers the
 * permissions. validar refuses empty fields and, when both are filled, another row with the same
 * description and sigla. It collects every message in one TValidacao.
 */
#include "UnTipoNacionalidade.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
const QString SqlLista = QStringLiteral(
    "SELECT tn.id, tn.descricao, tn.sigla FROM public.tipos_nacionalidade tn"
    " WHERE secretaria.f_unaccent(tn.descricao) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(tn.descricao) ILIKE secretaria.f_unaccent(:busca) ORDER BY tn.descricao");
// Counts the rows other than the current key that repeat both the description and the sigla, so
// the same description with a different sigla is accepted.
const QString SqlDuplicado = QStringLiteral(
    "SELECT COUNT(id) idx FROM public.tipos_nacionalidade WHERE descricao = :nome AND id <> :id AND sigla = :sigla");
} // namespace

const TDescritorTela TfrmTipoNacionalidade::Descritor({.itens = {"btTipoNacionalidade"},
                                                       .controle = QStringLiteral("tipos_nacionalidade"),
                                                       .area = QStringLiteral("Tabelas"),
                                                       .modo = ModoAbertura::JanelaCadastro,
                                                       .fabrica = construirTela<TfrmTipoNacionalidade>});

TfrmTipoNacionalidade::TfrmTipoNacionalidade(TSessao &sessao, QWidget *parent)
    : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmTipoNacionalidade"));
    setWindowTitle(QStringLiteral("Tabela de Tipos de Nacionalidade..."));
    definirTabela(QStringLiteral("public.tipos_nacionalidade"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")}});
    auto *form = new QFormLayout(pCampos);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 255);
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 3);
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    // The second text is the one worded for a kind that is still in use.
    definirMensagensExclusao(QStringLiteral("O Tipo de Nacionalidade foi removido com sucesso!"),
                             QStringLiteral("O Tipo de Nacionalidade não pode ser excluído, pois está sendo usado!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmTipoNacionalidade::validar()
{
    // this register words its own messages
    TValidacao v;
    // Trimming makes a field of only blanks count as empty.
    const QString descricao = edtDescricao->text().trimmed(), sigla = edtSigla->text().trimmed();
    // The duplicate query runs only when both fields have text, so empty fields give just their
    // own messages. For example, both fields empty yield two errors and no query.
    if (!descricao.isEmpty() && !sigla.isEmpty()
        && TCamposCadastro::existeOutro(
            sessao.Conexao, SqlDuplicado,
            {{QStringLiteral("nome"), edtDescricao->text()}, {QStringLiteral("sigla"), edtSigla->text()}},
            Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe um Tipo de Nacionalidade com a mesmo descrição!"));
    if (descricao.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Nome está vazio!"));
    if (sigla.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Código não foi preenchido!"));
    return v.Resultado();
}
