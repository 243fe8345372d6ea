/*
 * Country register over public.pais. The list searches names without regard to accents and shows
 * all five columns. The form binds name, sigla, nationality adjective, ISO code and preposition to
 * the record. validar demands all five and refuses a name or sigla already held by another
 * country.
 */
#include "UnPais.h"

#include "UnCamposCadastro.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
// Only nome is searched, and a row must match both :letra and :busca.
const QString SqlLista = QStringLiteral(
    "SELECT p.id, p.nome, p.sigla, p.nacionalidade, p.iso, p.preposicao FROM public.pais p"
    " WHERE secretaria.f_unaccent(p.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(p.nome) ILIKE "
    "secretaria.f_unaccent(:busca) ORDER BY p.nome");
// A clash on either field counts: the name without case, the sigla exactly. For example, an
// existing "Brasil" blocks a new "BRASIL" with sigla XYZ. id <> :id keeps the edited country from
// matching itself.
const QString SqlDuplicado = QStringLiteral(
    "SELECT COUNT(id) idx FROM public.pais WHERE (UPPER(nome) = UPPER(:nome) OR sigla = :sigla) AND id <> :id");
} // namespace

// This screen sits under the Cadastro area, unlike the Tabelas screens, so its permissions are
// looked up there.
const TDescritorTela TfrmPais::Descritor({.itens = {"btPais"},
                                          .controle = QStringLiteral("pais"),
                                          .area = QStringLiteral("Cadastro"),
                                          .modo = ModoAbertura::JanelaCadastro,
                                          .fabrica = construirTela<TfrmPais>});

TfrmPais::TfrmPais(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmPais"));
    setWindowTitle(QStringLiteral("Cadastro de País"));
    definirTabela(QStringLiteral("public.pais"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")},
                                {QStringLiteral("nacionalidade"), QStringLiteral("Nacionalidade")},
                                {QStringLiteral("iso"), QStringLiteral("Iso")},
                                {QStringLiteral("preposicao"), QStringLiteral("Preposição")}});

    using namespace TCamposCadastro;
    using namespace TConstrutorForm;
    auto *form = new QFormLayout(pCampos);
    edtNome = texto(form, "edtNome", QStringLiteral("Nome:"), 255);
    edtSigla = texto(form, "edtSigla", QStringLiteral("Sigla:"), 3);
    edtNacionalidade = texto(form, "edtNacionalidade", QStringLiteral("Nacionalidade:"), 50);
    // Each note is added right after the field it explains, and the form keeps rows in the order
    // they are added.
    nota(
        form,
        QStringLiteral("* Campo utilizado para definição de tipos da nacionalidade (do brasil, da argentina, etc...)"));
    edtIso = texto(form, "edtIso", QStringLiteral("Iso:"), 3);
    nota(form, QStringLiteral("* Código utilizado no pingifes"));
    edtPreposicao = texto(form, "edtPreposicao", QStringLiteral("Preposição:"), 10);
    Registro.vincular(edtNome, QStringLiteral("nome"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(edtNacionalidade, QStringLiteral("nacionalidade"));
    Registro.vincular(edtIso, QStringLiteral("iso"));
    Registro.vincular(edtPreposicao, QStringLiteral("preposicao"));

    // These are the messages for a delete that succeeds and for one refused because the country is
    // in use.
    definirMensagensExclusao(QStringLiteral("O País foi removido com sucesso!"),
                             QStringLiteral("O País não pode ser excluído, pois está sendo usado!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmPais::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Nome"), edtNome->text());
    v.validarString(QStringLiteral("Sigla"), edtSigla->text());
    v.validarString(QStringLiteral("Nacionalidade"), edtNacionalidade->text());
    v.validarString(QStringLiteral("Iso"), edtIso->text());
    v.validarString(QStringLiteral("Preposição"), edtPreposicao->text());
    // The duplicate query runs only when nome and sigla are both non-blank after trimming, but the
    // text is bound as typed, spaces included.
    if (!edtNome->text().trimmed().isEmpty() && !edtSigla->text().trimmed().isEmpty()
        && TCamposCadastro::existeOutro(
            sessao.Conexao, SqlDuplicado,
            {{QStringLiteral("nome"), edtNome->text()}, {QStringLiteral("sigla"), edtSigla->text()}}, Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe um País com o mesmo nome!"));
    return v.Resultado();
}
