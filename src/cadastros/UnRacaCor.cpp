/*
 * Register of race and colour entries in public.raca_cor. Search is accent-insensitive on the
 * name, and name and code are bound to the record. validar writes its own messages for blank
 * fields and for a repeated entry instead of calling validarString.
 */
#include "UnRacaCor.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// Only nome is searched; codigo is shown but never matched.
const QString SqlLista = QStringLiteral(
    "SELECT r.id, r.nome, r.codigo FROM public.raca_cor r"
    " WHERE secretaria.f_unaccent(r.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(r.nome) ILIKE "
    "secretaria.f_unaccent(:busca) ORDER BY r.nome");
// Both fields must match at once, and nome is compared with case. For example, an existing "Parda"
// with code "03" blocks another "Parda" with "03", but not "parda" with "03" nor "Parda" with
// "04".
const QString SqlDuplicado = QStringLiteral(
    "SELECT COUNT(id) idx FROM public.raca_cor WHERE nome = :nome AND id <> :id AND codigo = :codigo");
} // namespace

const TDescritorTela TfrmRacaCor::Descritor({.itens = {"btRacaCor"},
                                             .controle = QStringLiteral("raca_cor"),
                                             .area = QStringLiteral("Tabelas"),
                                             .modo = ModoAbertura::JanelaCadastro,
                                             .fabrica = construirTela<TfrmRacaCor>});

TfrmRacaCor::TfrmRacaCor(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmRacaCor"));
    setWindowTitle(QStringLiteral("Cadastro raça/cor"));
    definirTabela(QStringLiteral("public.raca_cor"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas(
        {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("codigo"), QStringLiteral("Código")}});
    auto *form = new QFormLayout(pCampos);
    edtNome = TConstrutorForm::texto(form, "edtNome", QStringLiteral("Nome:"), 30);
    edtCodigo = TConstrutorForm::texto(form, "edtCodigo", QStringLiteral("Código:"), 2);
    Registro.vincular(edtNome, QStringLiteral("nome"));
    Registro.vincular(edtCodigo, QStringLiteral("codigo"));
    // These are the messages for a delete that succeeds and for one refused because the entry is
    // in use.
    definirMensagensExclusao(QStringLiteral("A Raça Cor foi removida com sucesso!"),
                             QStringLiteral("A Raça Cor não pode ser excluída, pois está sendo usada!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmRacaCor::validar()
{
    // this register words its own messages
    TValidacao v;
    // The trimmed copies decide which checks apply. The duplicate query still receives the text as
    // typed.
    const QString nome = edtNome->text().trimmed(), codigo = edtCodigo->text().trimmed();
    // The duplicate message comes first, and only when both fields are filled. Then each blank
    // field adds its own message, so an empty name and code give two messages.
    if (!nome.isEmpty() && !codigo.isEmpty()
        && TCamposCadastro::existeOutro(
            sessao.Conexao, SqlDuplicado,
            {{QStringLiteral("nome"), edtNome->text()}, {QStringLiteral("codigo"), edtCodigo->text()}},
            Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe uma Raca e Cor com o mesmo nome!"));
    if (nome.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Nome está vazio!"));
    if (codigo.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Código não foi preenchido!"));
    return v.Resultado();
}
