/*
 * Registers states on top of TfrmBaseSimplesCadastros. The list query is fixed, and filtrar only
 * supplies its parameters, including a country filter where 0 means every country. The edit page
 * binds the name, abbreviation, preposition, country and region. The region is an editable combo
 * filled from the regions already in use, and it is refreshed before every new or edited record.
 * validar adds a case-insensitive check that no other state of the same country has the same name.
 */
#include "UnEstado.h"

#include "UnCamposCadastro.h"
#include "UnPais.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// When no filter country is chosen, idEscolhido gives 0, so the test `:pais = 0` lets every state
// through. The LEFT JOIN keeps states that have no country.
const QString SqlLista = QStringLiteral(
    "SELECT e.id, e.nome, e.sigla, p.nome AS pais, e.regiao, e.preposicao, e.pais_id FROM public.estado e"
    " LEFT JOIN public.pais p ON p.id = e.pais_id"
    " WHERE secretaria.f_unaccent(e.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(e.nome) ILIKE "
    "secretaria.f_unaccent(:busca) AND (:pais = 0 OR e.pais_id = :pais)"
    " ORDER BY e.nome");
const QString SqlPaises = QStringLiteral("SELECT id, nome FROM public.pais ORDER BY nome");
// Distinct regions already in use. Blank or whitespace-only values are left out, so they never
// become choices.
const QString SqlRegioes = QStringLiteral(
    "SELECT DISTINCT regiao FROM public.estado WHERE COALESCE(TRIM(regiao), '') <> '' ORDER BY regiao");
// Counts other states of the same country with the same name, ignoring case. existeOutro fills
// :id, using 0 for a new record so none is excluded.
const QString SqlDuplicado = QStringLiteral(
    "SELECT COUNT(id) idx FROM public.estado WHERE (UPPER(nome) = UPPER(:nome) AND pais_id = :pais) AND id <> :id");
} // namespace

const TDescritorTela TfrmEstado::Descritor({.itens = {"btEstado"},
                                            .controle = QStringLiteral("estados"),
                                            .area = QStringLiteral("Cadastro"),
                                            .modo = ModoAbertura::JanelaCadastro,
                                            .fabrica = construirTela<TfrmEstado>});

TfrmEstado::TfrmEstado(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmEstado"));
    setWindowTitle(QStringLiteral("Cadastro de Estado..."));
    definirTabela(QStringLiteral("public.estado"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")},
                                {QStringLiteral("pais"), QStringLiteral("País")},
                                {QStringLiteral("regiao"), QStringLiteral("Região")}});

    // country filter
    auto *filtro = static_cast<QVBoxLayout *>(pFiltrar->layout());
    filtro->addWidget(new QLabel(QStringLiteral("País:"), pFiltrar));
    cbFiltroPais = new QComboBox(pFiltrar);
    cbFiltroPais->setObjectName(QStringLiteral("cbFiltroPais"));
    btLimparFiltroPais = new QToolButton(pFiltrar);
    btLimparFiltroPais->setObjectName(QStringLiteral("btLimparFiltroPais"));
    btLimparFiltroPais->setText(QStringLiteral("x"));
    btLimparFiltroPais->setToolTip(QStringLiteral("Limpar"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(cbFiltroPais, 1);
    linha->addWidget(btLimparFiltroPais);
    filtro->addLayout(linha);

    using namespace TCamposCadastro;
    using namespace TConstrutorForm;
    auto *form = new QFormLayout(pCampos);
    edtNome = texto(form, "edtNome", QStringLiteral("Nome:"), 255);
    edtSigla = texto(form, "edtSigla", QStringLiteral("Sigla:"), 10);
    edtPreposicao = texto(form, "edtPreposicao", QStringLiteral("Preposição:"), 10);
    nota(form, QStringLiteral("* Preposição utilizada para definir o estado ex.: (do Maranhão, de São Paulo, etc.)"));
    cbPais = lista(form, "cbPais", QStringLiteral("País:"), "btNovoPais", QStringLiteral("Novo País"), &btNovoPais);
    cbRegiao = lista(form, "cbRegiao", QStringLiteral("Regiao:"), "btLimparRegiao", QStringLiteral("Limpar"),
                     &btLimparRegiao);
    // Editable so a region not yet used anywhere can be typed. The combo is bound as text, not as
    // an id.
    cbRegiao->setEditable(true);
    Registro.vincular(edtNome, QStringLiteral("nome"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(edtPreposicao, QStringLiteral("preposicao"));
    Registro.vincular(cbPais, QStringLiteral("pais_id"));
    Registro.vincular(cbRegiao, QStringLiteral("regiao"));

    const auto protegido = [this](void (TfrmEstado::*acao)()) {
        return [this, acao] { TMensagens::proteger([this, acao] { (this->*acao)(); }); };
    };
    connect(cbFiltroPais, &QComboBox::currentIndexChanged, this, protegido(&TfrmEstado::filtrar));
    connect(btLimparFiltroPais, &QToolButton::clicked, cbFiltroPais, [this] { cbFiltroPais->setCurrentIndex(-1); });
    connect(btNovoPais, &QToolButton::clicked, this, protegido(&TfrmEstado::btNovoPaisClick));
    // In an editable combo, index -1 alone leaves the typed text in place, so the edit text is
    // cleared as well.
    connect(btLimparRegiao, &QToolButton::clicked, cbRegiao, [this] {
        cbRegiao->setCurrentIndex(-1);
        cbRegiao->clearEditText();
    });

    carregarPaises();
    carregarRegioes();
    definirMensagensExclusao(QStringLiteral("O Estado foi removido com sucesso!"),
                             QStringLiteral("O Estado não pode ser excluído, pois está sendo usado!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEstado::carregarPaises()
{
    TCamposCadastro::carregar(cbFiltroPais, sessao.Conexao, SqlPaises);
    TCamposCadastro::carregar(cbPais, sessao.Conexao, SqlPaises);
}

void TfrmEstado::carregarRegioes()
{
    // The current text is kept across the reload. For example, "Sul" typed by hand and not yet
    // saved is absent from the list, so the index is -1 and "Sul" is put back as edit text.
    const QString atual = cbRegiao->currentText();
    const QSignalBlocker bloqueio(cbRegiao);
    cbRegiao->clear();
    QSqlQuery q = sessao.Conexao.executar(SqlRegioes);
    while (q.next())
        cbRegiao->addItem(q.value(0).toString());
    cbRegiao->setCurrentIndex(cbRegiao->findText(atual));
    if (cbRegiao->currentIndex() < 0)
        cbRegiao->setEditText(atual);
}

void TfrmEstado::filtrar()
{
    Parametros p = parametrosBusca();
    // This is always passed, even as 0, because SqlLista always refers to :pais.
    p.insert(QStringLiteral("pais"), TCamposCadastro::idEscolhido(cbFiltroPais));
    QueryLista->abrir(p);
}

void TfrmEstado::btNovoClick()
{
    // Regions saved by other records since the last load show up before the page opens.
    carregarRegioes();
    TfrmBaseSimplesCadastros::btNovoClick();
}

void TfrmEstado::btAlterarClick()
{
    carregarRegioes();
    TfrmBaseSimplesCadastros::btAlterarClick();
}

void TfrmEstado::btNovoPaisClick()
{
    TfrmPais pais(sessao, this);
    if (TCamposCadastro::abrirDeOutraTela(pais, this))
        carregarPaises();
}

bool TfrmEstado::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Nome"), edtNome->text());
    v.validarString(QStringLiteral("País"), cbPais->currentText());
    v.validarString(QStringLiteral("Preposição"), edtPreposicao->text());
    // The query runs only when a name is given and a country is chosen; otherwise the
    // required-field messages already apply. Registro.chave() is the edited record's key, which
    // existeOutro turns into 0 for a new one.
    if (!edtNome->text().trimmed().isEmpty() && cbPais->currentIndex() >= 0
        && TCamposCadastro::existeOutro(
            sessao.Conexao, SqlDuplicado,
            {{QStringLiteral("nome"), edtNome->text()}, {QStringLiteral("pais"), TCamposCadastro::idEscolhido(cbPais)}},
            Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe um Estado com o mesmo nome e país!"));
    return v.Resultado();
}
