/*
 * Registers academic periods in secretaria.periodos_letivos on the simple-registry base: a
 * filtered list plus bound fields. The form's regime combo is not bound to the record. Choosing a
 * regime reloads the academic-year combo, which is the field actually saved, so a regime must be
 * chosen before a row's year can be shown. The new-year button opens the academic-year form, then
 * reloads the year combo and the filters. Saving reports a period repeated by academic year,
 * semester and type with its own message.
 */
#include "UnPeriodoLetivo.h"

#include "UnAnoLetivo.h"
#include "UnCamposCalendario.h"
#include "cadastros/UnCamposCadastro.h"
#include "core/UnListasReferencia.h"
#include "core/UnValidacao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
// A :regime or :ano of 0 turns that filter off. :letra and :busca are both ILIKE patterns compared
// without accents, and a null name counts as empty so it still matches a bare "%". The newest year
// and the second semester come first.
const QString SqlLista = QStringLiteral(
    "SELECT pl.id, r.descricao AS regime, pl.nome, al.ano, pl.semestre, pl.tipo, pl.data_inicio, pl.data_fim,"
    " pl.liberar_turno, pl.ano_letivo_id, al.regime_id, pl.data_cadastro,"
    " CASE WHEN pl.liberar_turno THEN 'Sim' ELSE 'Não' END AS turno_liberado"
    " FROM secretaria.periodos_letivos pl JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id"
    " JOIN secretaria.regimes r ON r.id = al.regime_id"
    " WHERE (:regime = 0 OR al.regime_id = :regime) AND (:ano = 0 OR al.ano = :ano)"
    " AND secretaria.f_unaccent(COALESCE(pl.nome, '')) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(COALESCE(pl.nome, '')) ILIKE secretaria.f_unaccent(:busca)"
    " ORDER BY al.ano DESC, pl.semestre DESC, r.descricao, pl.tipo DESC");
// Each year's label shows its number followed by its start and end dates as DD/MM/YYYY. Years come
// newest first, with two rows of the same year ordered by id.
const QString SqlAnosDoRegime = QStringLiteral(
    "SELECT id, ano || ' - De ' || to_char(data_inicio, 'DD/MM/YYYY') || ' até ' || to_char(data_fim, 'DD/MM/YYYY')"
    " FROM secretaria.anos_letivos WHERE regime_id = :regime ORDER BY ano DESC, id DESC");
// Label of the extra item with value 0 that both filters use to mean no filter.
const QString Todos = QStringLiteral("Todos...");
} // namespace

// The controle and area given here are reused for the permission check at the end of the
// constructor.
const TDescritorTela TfrmPeriodoLetivo::Descritor({.itens = {"btPeriodoLetivo"},
                                                   .controle = QStringLiteral("periodos_letivos"),
                                                   .area = QStringLiteral("Cadastro"),
                                                   .modo = ModoAbertura::JanelaCadastro,
                                                   .fabrica = construirTela<TfrmPeriodoLetivo>});

TfrmPeriodoLetivo::TfrmPeriodoLetivo(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmPeriodoLetivo"));
    setWindowTitle(QStringLiteral("Cadastro de períodos letivos..."));
    resize(960, 560);
    definirTabela(QStringLiteral("secretaria.periodos_letivos"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                                {QStringLiteral("regime"), QStringLiteral("Regime")},
                                {QStringLiteral("nome"), QStringLiteral("Descrição")},
                                {QStringLiteral("ano"), QStringLiteral("Ano")},
                                {QStringLiteral("semestre"), QStringLiteral("Semestre")},
                                {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                                {QStringLiteral("data_inicio"), QStringLiteral("Inicio")},
                                {QStringLiteral("data_fim"), QStringLiteral("Encerramento")},
                                {QStringLiteral("turno_liberado"), QStringLiteral("Liberar Turno")}});
    cbFiltroRegime = TCamposCalendario::filtro(this, QStringLiteral("Regime:"), "cbFiltroRegime");
    cbFiltroAno = TCamposCalendario::filtro(this, QStringLiteral("Ano:"), "cbFiltroAno");
    montarCampos();
    const QDate hoje = QDate::currentDate();
    // Defaults for a new record: a regular period in the first semester, with all three dates set
    // to the day the form was built, not the day the record is created.
    Registro.definirPadroes({{QStringLiteral("tipo"), QStringLiteral("RL")},
                             {QStringLiteral("semestre"), 1},
                             {QStringLiteral("data_inicio"), hoje},
                             {QStringLiteral("data_fim"), hoje},
                             {QStringLiteral("data_cadastro"), hoje},
                             {QStringLiteral("liberar_turno"), false}});

    // Runs before the filter combos are connected, so filling them here does not query the list.
    carregarFiltros();
    // The regime combo is filled before carregarAnos is connected to it, so this first fill does
    // not load any years.
    TCamposCadastro::carregar(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    conectarProtegido(cbFiltroRegime, &QComboBox::currentIndexChanged, this, &TfrmPeriodoLetivo::filtrar);
    conectarProtegido(cbFiltroAno, &QComboBox::currentIndexChanged, this, &TfrmPeriodoLetivo::filtrar);
    // The regime is the only key to the academic years, so each change of regime replaces the year
    // list.
    conectarProtegido(cbRegime, &QComboBox::currentIndexChanged, this, &TfrmPeriodoLetivo::carregarAnos);
    acionarProtegido({btNovoAnoLetivo}, this, &TfrmPeriodoLetivo::btNovoAnoLetivoClick);

    definirMensagensExclusao(QStringLiteral("O Período Letivo foi removido com sucesso!"),
                             QStringLiteral("O Período Letivo não pode ser excluído, pois está sendo usado!"));
    ativarLog(QStringLiteral("secretaria.periodos_letivos"), QStringLiteral("Cadastro de Período Letivo"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmPeriodoLetivo::montarCampos()
{
    using namespace TConstrutorForm;
    using TCamposCalendario::data;
    auto *form = new QFormLayout(pCampos);
    cbRegime = lista(form, "cbRegime", QStringLiteral("Regime:"));
    // The extra button beside the year combo is handed back through btNovoAnoLetivo and wired to
    // btNovoAnoLetivoClick in the constructor.
    cbAnoLetivo = lista(form, "cbAnoLetivo", QStringLiteral("Ano Letivo:"), "btNovoAnoLetivo",
                        QStringLiteral("Novo Ano Letivo"), &btNovoAnoLetivo);
    cbTipo = lista(form, "cbTipo", QStringLiteral("Tipo:"));
    cbTipo->addItem(QStringLiteral("REGULAR"), QStringLiteral("RL"));
    cbTipo->addItem(QStringLiteral("ESPECIAL"), QStringLiteral("ES"));
    edtDescricao = texto(form, "edtDescricao", QStringLiteral("Descrição:"), 230);
    TCamposCalendario::maiusculas(edtDescricao);
    edtSemestre = new QSpinBox(pCampos);
    edtSemestre->setObjectName(QStringLiteral("edtSemestre"));
    // Only semesters 1 and 2 can be entered, and the default of 1 falls inside that range.
    edtSemestre->setRange(1, 2);
    form->addRow(QStringLiteral("Semestre:"), edtSemestre);
    dtInicio = data(form, "dtInicio", QStringLiteral("Início:"));
    dtFim = data(form, "dtFim", QStringLiteral("Fim:"));
    dtCadastro = data(form, "dtCadastro", QStringLiteral("Data de cadastro:"));
    // Not editable by hand; btAlterarClick stamps it with the current day when editing starts.
    dtCadastro->setReadOnly(true);
    chkLiberarTurno = new QCheckBox(QStringLiteral("Liberar turno"), pCampos);
    chkLiberarTurno->setObjectName(QStringLiteral("chkLiberarTurno"));
    form->addRow(QString(), chkLiberarTurno);
    // cbRegime is not bound because the record only stores ano_letivo_id; the regime is reached
    // through the academic year.
    Registro.vincular(cbAnoLetivo, QStringLiteral("ano_letivo_id"));
    Registro.vincular(cbTipo, QStringLiteral("tipo"));
    Registro.vincular(edtDescricao, QStringLiteral("nome"));
    Registro.vincular(edtSemestre, QStringLiteral("semestre"));
    Registro.vincular(dtInicio, QStringLiteral("data_inicio"));
    Registro.vincular(dtFim, QStringLiteral("data_fim"));
    Registro.vincular(dtCadastro, QStringLiteral("data_cadastro"));
    Registro.vincular(chkLiberarTurno, QStringLiteral("liberar_turno"));
}

void TfrmPeriodoLetivo::carregarFiltros()
{
    const QVariant regime = cbFiltroRegime->currentData(), ano = cbFiltroAno->currentData();
    // The blockers stop each refill and reselection from calling filtrar, so the list is not
    // requeried here.
    const QSignalBlocker b1(cbFiltroRegime), b2(cbFiltroAno);
    preencherCaixa(cbFiltroRegime, sessao.Conexao, TListasReferencia::SqlRegimes, {}, {{0, Todos}});
    preencherCaixa(cbFiltroAno, sessao.Conexao, TCamposCalendario::SqlAnos, {}, {{0, Todos}});
    TCamposCadastro::escolher(cbFiltroRegime, regime.isValid() ? regime : QVariant(0));
    TCamposCadastro::escolher(cbFiltroAno, ano.isValid() ? ano : QVariant(0));
}

void TfrmPeriodoLetivo::carregarAnos()
{
    // Replaces the year items with those of the regime now chosen in the form, not the one chosen
    // in the filter.
    TCamposCadastro::carregar(cbAnoLetivo, sessao.Conexao, SqlAnosDoRegime,
                              {{QStringLiteral("regime"), TCamposCadastro::idEscolhido(cbRegime)}});
}

void TfrmPeriodoLetivo::filtrar()
{
    Parametros p = parametrosBusca();
    p.insert(QStringLiteral("regime"), TCamposCadastro::idEscolhido(cbFiltroRegime));
    p.insert(QStringLiteral("ano"), TCamposCadastro::idEscolhido(cbFiltroAno));
    QueryLista->abrir(p);
}

void TfrmPeriodoLetivo::btAlterarClick()
{
    // With an empty list there is no row to edit, so the base method is not reached.
    if (!QueryLista->temRegistro())
        return;
    // the row's year must be among the items before the row is shown
    TCamposCadastro::escolher(cbRegime, QueryLista->valorAtual(QStringLiteral("regime_id")));
    // Choosing the row's regime just above triggers carregarAnos through the connection, so the
    // year combo already holds that regime's years when the base loads the row.
    TfrmBaseSimplesCadastros::btAlterarClick();
    // Only when the base actually entered edit mode is the registration date reset to today, so an
    // edit saves the edit day as data_cadastro.
    if (Registro.editando())
        Registro.definirValor(QStringLiteral("data_cadastro"), QDate::currentDate());
}

void TfrmPeriodoLetivo::btNovoAnoLetivoClick()
{
    // The academic-year form lives on the stack. If abrirDeOutraTela reports false, nothing is
    // reloaded.
    TfrmAnoLetivo ano(sessao, this);
    if (!TCamposCadastro::abrirDeOutraTela(ano, this))
        return;
    // The new year must appear both in the form's year combo and in the year filter, so both are
    // refilled.
    carregarAnos();
    carregarFiltros();
}

bool TfrmPeriodoLetivo::validar()
{
    // TValidacao collects every failed check and Resultado() gives the overall outcome. The dates
    // pass when start is on or before end, so a start of 10/03 with an end of 09/03 fails.
    TValidacao v;
    v.validarTextoComboBox(QStringLiteral("Regime"), cbRegime->currentText());
    v.validarTextoComboBox(QStringLiteral("Ano Letivo"), cbAnoLetivo->currentText());
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    v.validarDatasIgualOuMenor(QStringLiteral("Início"), QStringLiteral("Fim"), dtInicio->date(), dtFim->date());
    return v.Resultado();
}

void TfrmPeriodoLetivo::gravar()
{
    // The message is shown when the record repeats an existing period with the same academic year,
    // semester and type.
    TCamposCalendario::gravarSemRepetir(Registro, QStringLiteral("ERRO"),
                                        QStringLiteral("Não foi possível adicionar pois já existe um período letivo "
                                                       "com o mesmo ano letivo, semestre e tipo!"));
}
