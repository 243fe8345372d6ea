/*
 * Registers cities on top of TfrmBaseSimplesCadastros. The list SQL is built from SqlLista, then
 * optional country and state fragments, then SqlOrdem. Two country/state combo pairs are kept in
 * step: one pair filters the list, the other edits the record. In each pair, choosing a country
 * reloads that country's states. Only the state is stored on the city; the country is looked up
 * from the state when a row is edited. New countries and states are entered in modal registers and
 * reloaded into the combos when accepted.
 */
#include "UnCidade.h"

#include "UnCamposCadastro.h"
#include "UnEstado.h"
#include "UnPais.h"
#include "core/UnIdsFixos.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The query stops before ORDER BY so filter fragments can be appended. :letra and :busca both
// compare through f_unaccent, so accents are ignored. estado_id is selected but not shown as a
// column; btAlterarClick reads it from the current row.
const QString SqlLista = QStringLiteral(
    "SELECT c.id, e.sigla AS estado, c.nome, c.codigo_pingifes, c.estado_id FROM public.cidade c"
    " JOIN public.estado e ON e.id = c.estado_id"
    " WHERE secretaria.f_unaccent(c.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(c.nome) ILIKE "
    "secretaria.f_unaccent(:busca)");
// Each fragment is appended only when its filter combo has a choice, and only before SqlOrdem.
const QString SqlFiltroPais = QStringLiteral(" AND e.pais_id = :pais");
const QString SqlFiltroEstado = QStringLiteral(" AND c.estado_id = :estado");
const QString SqlOrdem = QStringLiteral(" ORDER BY e.sigla, c.nome");
const QString SqlPaises = QStringLiteral("SELECT id, nome FROM public.pais ORDER BY nome");
const QString SqlEstados = QStringLiteral("SELECT id, nome FROM public.estado WHERE pais_id = :pais ORDER BY nome");
// The country of a state. It is used to fill the edit combos, because the city row holds only
// estado_id.
const QString SqlPaisDoEstado = QStringLiteral(
    "SELECT p.id AS id FROM public.pais p JOIN public.estado e ON e.pais_id = p.id WHERE e.id = :estado");

} // namespace

// controle and area are handed to AdicionarPermissoes at the end of the constructor.
const TDescritorTela TfrmCidade::Descritor({.itens = {"btCidade"},
                                            .controle = QStringLiteral("cidades"),
                                            .area = QStringLiteral("Cadastro"),
                                            .modo = ModoAbertura::JanelaCadastro,
                                            .fabrica = construirTela<TfrmCidade>});

TfrmCidade::TfrmCidade(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmCidade"));
    setWindowTitle(QStringLiteral("Cadastro de cidades..."));
    definirTabela(QStringLiteral("public.cidade"));
    // The initial list has no filters; filtrar rebuilds the statement once a filter combo changes.
    QueryLista->definirSql(SqlLista + SqlOrdem);
    QueryLista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                                {QStringLiteral("estado"), QStringLiteral("Estado")},
                                {QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("codigo_pingifes"), QStringLiteral("Código do PingIfes")}});
    btNovo->setText(QStringLiteral("Nova Cidade"));

    // filters: country and its states
    auto *filtro = static_cast<QVBoxLayout *>(pFiltrar->layout());
    // Adds a label, then a row with the combo and its clear button. It captures filtro by
    // reference, so it is used only inside this constructor.
    const auto filtroCombo = [&](const QString &rotulo, const char *nome, QToolButton *limpar) {
        filtro->addWidget(new QLabel(rotulo, pFiltrar));
        auto *c = new QComboBox(pFiltrar);
        c->setObjectName(QString::fromLatin1(nome));
        auto *linha = new QHBoxLayout;
        linha->addWidget(c, 1);
        linha->addWidget(limpar);
        filtro->addLayout(linha);
        return c;
    };
    // Each clear button is made before its combo, because filtroCombo puts it on the same row.
    btLimparFiltroPais = TConstrutorForm::limpar("btLimparFiltroPais", pFiltrar);
    cbFiltroPais = filtroCombo(QStringLiteral("País:"), "cbFiltroPais", btLimparFiltroPais);
    btLimparFiltroEstado = TConstrutorForm::limpar("btLimparFiltroEstado", pFiltrar);
    cbFiltroEstado = filtroCombo(QStringLiteral("Estado:"), "cbFiltroEstado", btLimparFiltroEstado);

    using namespace TCamposCadastro;
    using namespace TConstrutorForm;
    auto *form = new QFormLayout(pCampos);
    edtNome = texto(form, "edtNome", QStringLiteral("Nome da cidade:"), 255);
    cbPais = lista(form, "cbPais", QStringLiteral("País:"), "btNovoPais", QStringLiteral("Novo País"), &btNovoPais);
    cbEstado = lista(form, "cbEstado", QStringLiteral("Estado:"), "btNovoEstado", QStringLiteral("Novo Estado"),
                     &btNovoEstado);
    edtCodigoPingifes = texto(form, "edtCodigoPingifes", QStringLiteral("Código do PingIfes:"));
    // The upper bound 999999999 stays below the int maximum of 2147483647, so any accepted code
    // converts without overflow.
    edtCodigoPingifes->setValidator(new QIntValidator(0, 999999999, edtCodigoPingifes));
    Registro.vincular(edtNome, QStringLiteral("nome"));
    // Only the state is bound. cbPais is not bound, because the table has no country column;
    // cbPais exists to narrow the state list.
    Registro.vincular(cbEstado, QStringLiteral("estado_id"));
    Registro.vincular(edtCodigoPingifes, QStringLiteral("codigo_pingifes"));

    btNovosItens = barraEdit->botao(QStringLiteral("Novos Itens"), QStringLiteral("btNovosItens"),
                                    QStringLiteral("Novos Itens"), TIcone::Novo);
    auto *novos = new QMenu(btNovosItens);
    novos->setObjectName(QStringLiteral("mnNovosItens"));
    mnNovoPais = novos->addAction(QStringLiteral("Novo País"));
    mnNovoPais->setObjectName(QStringLiteral("mnNovoPais"));
    mnNovoEstado = novos->addAction(QStringLiteral("Novo Estado"));
    mnNovoEstado->setObjectName(QStringLiteral("mnNovoEstado"));
    btNovosItens->setMenu(novos);
    btNovosItens->setPopupMode(QToolButton::InstantPopup);

    // Turns a member-function pointer into a slot that runs it inside TMensagens::proteger, so
    // every handler below is wrapped the same way.
    const auto protegido = [this](void (TfrmCidade::*acao)()) {
        return [this, acao] { TMensagens::proteger([this, acao] { (this->*acao)(); }); };
    };
    // Changing the filter country first reloads the filter states, then refilters the list.
    connect(cbFiltroPais, &QComboBox::currentIndexChanged, this, protegido(&TfrmCidade::cbFiltroPaisChange));
    connect(cbFiltroEstado, &QComboBox::currentIndexChanged, this, protegido(&TfrmCidade::filtrar));
    // Setting index -1 emits currentIndexChanged, so the clear button reruns the filter through
    // the same handler.
    connect(btLimparFiltroPais, &QToolButton::clicked, cbFiltroPais, [this] { cbFiltroPais->setCurrentIndex(-1); });
    connect(btLimparFiltroEstado, &QToolButton::clicked, cbFiltroEstado,
            [this] { cbFiltroEstado->setCurrentIndex(-1); });
    connect(cbPais, &QComboBox::currentIndexChanged, this, protegido(&TfrmCidade::cbPaisChange));
    connect(btNovoPais, &QToolButton::clicked, this, protegido(&TfrmCidade::btNovoPaisClick));
    connect(mnNovoPais, &QAction::triggered, this, protegido(&TfrmCidade::btNovoPaisClick));
    connect(btNovoEstado, &QToolButton::clicked, this, protegido(&TfrmCidade::btNovoEstadoClick));
    connect(mnNovoEstado, &QAction::triggered, this, protegido(&TfrmCidade::btNovoEstadoClick));

    // At construction both country combos end with nothing chosen, and carregar blocks their
    // signals. So no filter runs here, and cbEstado stays empty until mostrarPais.
    carregarPaises();
    definirMensagensExclusao(QStringLiteral("A Cidade foi removida com sucesso!"),
                             QStringLiteral("A cidade não pode ser excluída, pois está sendo usada!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmCidade::carregarPaises()
{
    // Both country combos use one query, and each keeps its own current choice when still present.
    TCamposCadastro::carregar(cbFiltroPais, sessao.Conexao, SqlPaises);
    TCamposCadastro::carregar(cbPais, sessao.Conexao, SqlPaises);
}

void TfrmCidade::carregarEstados(QComboBox *estados, const QComboBox *pais)
{
    // With no country chosen, the states are queried for pais 0.
    TCamposCadastro::carregar(estados, sessao.Conexao, SqlEstados,
                              {{QStringLiteral("pais"), TCamposCadastro::idEscolhido(pais)}});
}

void TfrmCidade::filtrar()
{
    // For example, with a country chosen and no state, the statement is SqlLista + " AND e.pais_id
    // = :pais" + SqlOrdem, and p gains "pais".
    QString sql = SqlLista;
    Parametros p = parametrosBusca();
    if (cbFiltroPais->currentIndex() >= 0) {
        sql += SqlFiltroPais;
        p.insert(QStringLiteral("pais"), TCamposCadastro::idEscolhido(cbFiltroPais));
    }
    if (cbFiltroEstado->currentIndex() >= 0) {
        sql += SqlFiltroEstado;
        p.insert(QStringLiteral("estado"), TCamposCadastro::idEscolhido(cbFiltroEstado));
    }
    QueryLista->abrir(sql + SqlOrdem, p);
}

void TfrmCidade::cbFiltroPaisChange()
{
    // carregar blocks the state combo's signals, so reloading it does not trigger a second
    // filtrar. A state that does not belong to the new country is dropped to -1.
    carregarEstados(cbFiltroEstado, cbFiltroPais);
    filtrar();
}

void TfrmCidade::cbPaisChange() { carregarEstados(cbEstado, cbPais); }

void TfrmCidade::mostrarPais(const QVariant &pais)
{
    carregarPaises();
    {
        // Blocked so cbPaisChange does not load the states here; they are loaded once, just below.
        const QSignalBlocker bloqueio(cbPais);
        TCamposCadastro::escolher(cbPais, pais);
    }
    carregarEstados(cbEstado, cbPais);
}

void TfrmCidade::btNovoClick()
{
    // A new city starts with the fixed country id TIdsFixos::PaisBrasil and its states.
    mostrarPais(TIdsFixos::PaisBrasil);
    TfrmBaseSimplesCadastros::btNovoClick();
}

void TfrmCidade::btAlterarClick()
{
    if (!QueryLista->temRegistro())
        return;
    const QVariant estado = QueryLista->valorAtual(QStringLiteral("estado_id"));
    QVariant pais;
    try {
        // If this fails, the error is shown, pais stays invalid, and the fixed country id is used
        // instead.
        pais = sessao.Conexao.valor(SqlPaisDoEstado, {{QStringLiteral("estado"), estado}});
    } catch (const ErroBanco &e) {
        // the country only helps to fill the combos: say why it is missing and carry on
        TMensagens::erroBanco(e);
    }
    mostrarPais(pais.isValid() && !pais.isNull() ? pais : QVariant(TIdsFixos::PaisBrasil));
    // the row's state must be among the items before the row is shown
    TfrmBaseSimplesCadastros::btAlterarClick();
    if (tipo == 0)
        edtNome->setFocus();
}

void TfrmCidade::btNovoPaisClick()
{
    // The country register lives on the stack; the countries are reloaded only when it was
    // accepted.
    TfrmPais pais(sessao, this);
    if (TCamposCadastro::abrirDeOutraTela(pais, this))
        carregarPaises();
}

void TfrmCidade::btNovoEstadoClick()
{
    TfrmEstado estado(sessao, this);
    if (!TCamposCadastro::abrirDeOutraTela(estado, this))
        return;
    // Both state combos are reloaded, because the new state may belong to either chosen country.
    // carregar keeps each current choice.
    carregarEstados(cbEstado, cbPais);
    carregarEstados(cbFiltroEstado, cbFiltroPais);
}

bool TfrmCidade::validar()
{
    TValidacao v;
    // Only non-empty name, country and state are required; the PingIfes code may stay blank.
    v.validarString(QStringLiteral("Nome da Cidade"), edtNome->text());
    v.validarTextoComboBox(QStringLiteral("País"), cbPais->currentText());
    v.validarTextoComboBox(QStringLiteral("Estado"), cbEstado->currentText());
    return v.Resultado();
}
