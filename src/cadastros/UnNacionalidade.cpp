/*
 * Nationality register over public.nacionalidade. The list matches descriptions without regard to
 * accents, and description and sigla are bound to the record. validar refuses blank fields and any
 * other row that already has the same description or the same sigla.
 */
#include "UnNacionalidade.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// f_unaccent is applied on both sides, so a search typed without accents still finds accented
// descriptions. Both :letra and :busca must match.
const QString SqlLista = QStringLiteral(
    "SELECT n.id, n.descricao, n.sigla FROM public.nacionalidade n"
    " WHERE secretaria.f_unaccent(n.descricao) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(n.descricao) ILIKE secretaria.f_unaccent(:busca) ORDER BY n.descricao");
// The description is compared without case and the sigla exactly. Either clash counts. id <> :id
// leaves out the row whose key is bound there, so saving a record unchanged is not a duplicate.
const QString SqlDuplicado = QStringLiteral(
    "SELECT COUNT(id) idx FROM public.nacionalidade"
    " WHERE (UPPER(descricao) = UPPER(:descricao) OR sigla = :sigla) AND id <> :id");
} // namespace

const TDescritorTela TfrmNacionalidade::Descritor({.itens = {"btNacionalidade"},
                                                   .controle = QStringLiteral("nacionalidades"),
                                                   .area = QStringLiteral("Tabelas"),
                                                   .modo = ModoAbertura::JanelaCadastro,
                                                   .fabrica = construirTela<TfrmNacionalidade>});

TfrmNacionalidade::TfrmNacionalidade(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmNacionalidade"));
    setWindowTitle(QStringLiteral("Tabela de Nacionalidades"));
    definirTabela(QStringLiteral("public.nacionalidade"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")}});
    auto *form = new QFormLayout(pCampos);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"));
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 3);
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    // These are the messages for a delete that succeeds and for one refused because the row is in
    // use.
    definirMensagensExclusao(QStringLiteral("A Nacionalidade foi removida com sucesso!"),
                             QStringLiteral("A Nacionalidade não pode ser excluída, pois está sendo usada!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmNacionalidade::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    v.validarString(QStringLiteral("Sigla"), edtSigla->text());
    // The database is asked only when both fields are non-blank after trimming. A blank field is
    // already reported by validarString, and the text is bound as typed.
    if (!edtDescricao->text().trimmed().isEmpty() && !edtSigla->text().trimmed().isEmpty()
        && TCamposCadastro::existeOutro(
            sessao.Conexao, SqlDuplicado,
            {{QStringLiteral("descricao"), edtDescricao->text()}, {QStringLiteral("sigla"), edtSigla->text()}},
            Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe uma Nacionalidade com com a mesmo descrição!"));
    return v.Resultado();
}
