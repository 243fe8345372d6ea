/*
 * A register form for universities in secretaria.universidades, listed under the area Cadastro.
 * The constructor sets the list, binds sigla and name, sets the deletion messages and registers
 * the permissions. validar demands both fields, and gravar saves through
 * TCamposCadastro::gravarOuAvisar with a refusal text that names no cause.
 */
#include "UnUniversidade.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// The name is matched against both :letra and :busca with secretaria.f_unaccent on each side, and
// the list is ordered by name.
const QString SqlLista = QStringLiteral(
    "SELECT u.id, u.sigla, u.nome FROM secretaria.universidades u"
    " WHERE secretaria.f_unaccent(u.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(u.nome) ILIKE "
    "secretaria.f_unaccent(:busca) ORDER BY u.nome");
} // namespace

const TDescritorTela TfrmUniversidade::Descritor({.itens = {"btUniversidade"},
                                                  .controle = QStringLiteral("universidades"),
                                                  .area = QStringLiteral("Cadastro"),
                                                  .modo = ModoAbertura::JanelaCadastro,
                                                  .fabrica = construirTela<TfrmUniversidade>});

TfrmUniversidade::TfrmUniversidade(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmUniversidade"));
    setWindowTitle(QStringLiteral("Cadastro de Universidades..."));
    definirTabela(QStringLiteral("secretaria.universidades"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas(
        {{QStringLiteral("sigla"), QStringLiteral("Sigla")}, {QStringLiteral("nome"), QStringLiteral("Nome")}});
    auto *form = new QFormLayout(pCampos);
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 20);
    edtNome = TConstrutorForm::texto(form, "edtNome", QStringLiteral("Nome:"), 200);
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(edtNome, QStringLiteral("nome"));
    definirMensagensExclusao(QStringLiteral("A Universidade foi removida com sucesso!"),
                             QStringLiteral("A Universidade não pode ser excluída, pois está sendo usada!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmUniversidade::validar()
{
    TValidacao v;
    // Messages come in this order, name before sigla, whatever the field order on screen.
    v.validarString(QStringLiteral("Nome"), edtNome->text());
    v.validarString(QStringLiteral("Sigla"), edtSigla->text());
    return v.Resultado();
}

void TfrmUniversidade::gravar()
{
    // gravarOuAvisar gets the prefix and a text that names no cause, so it does not say which
    // column repeats.
    TCamposCadastro::gravarOuAvisar(Registro, QStringLiteral("Erro: "),
                                    QStringLiteral("A Universidade não pode ser adicionada!"));
}
