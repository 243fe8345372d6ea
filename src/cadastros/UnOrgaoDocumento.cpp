/*
 * Register of document-issuing bodies over public.orgao_documento. The list matches descriptions
 * without regard to accents, sigla and description are bound to the record, and both must be
 * filled. gravar is overridden so that an insert goes through gravarOuAvisar with a message about
 * a likely repeated sigla, while any other save goes straight to the record.
 */
#include "UnOrgaoDocumento.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// Only the description is searched, even though sigla is the first column shown.
const QString SqlLista = QStringLiteral(
    "SELECT o.id, o.sigla, o.descricao FROM public.orgao_documento o"
    " WHERE secretaria.f_unaccent(o.descricao) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(o.descricao) ILIKE secretaria.f_unaccent(:busca) ORDER BY o.descricao");
} // namespace

const TDescritorTela TfrmOrgaoDocumento::Descritor({.itens = {"btOrgaoDocumento"},
                                                    .controle = QStringLiteral("orgao_documento"),
                                                    .area = QStringLiteral("Tabelas"),
                                                    .modo = ModoAbertura::JanelaCadastro,
                                                    .fabrica = construirTela<TfrmOrgaoDocumento>});

TfrmOrgaoDocumento::TfrmOrgaoDocumento(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmOrgaoDocumento"));
    setWindowTitle(QStringLiteral("Orgão de documentos..."));
    definirTabela(QStringLiteral("public.orgao_documento"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("sigla"), QStringLiteral("Sigla")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    auto *form = new QFormLayout(pCampos);
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 10);
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 100);
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    // These are the messages for a delete that succeeds and for one refused because the row is in
    // use.
    definirMensagensExclusao(QStringLiteral("O Orgão foi removido com sucesso!"),
                             QStringLiteral("O Orgão não pode ser excluído, pois está sendo usado!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmOrgaoDocumento::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    v.validarString(QStringLiteral("Sigla"), edtSigla->text());
    return v.Resultado();
}

void TfrmOrgaoDocumento::gravar()
{
    // Only inserts are wrapped. An update saves directly and never shows the sigla warning.
    if (Registro.estado() != TRegistro::Estado::Inserindo) {
        Registro.gravar();
        return;
    }
    // validar does not look for a repeated sigla. The insert is tried, and gravarOuAvisar is given
    // this text for the case where it fails.
    TCamposCadastro::gravarOuAvisar(Registro, QStringLiteral("Erro:"),
                                    QStringLiteral("Não foi possível cadastrar. Possivelmente a sigla já existe!"));
}
