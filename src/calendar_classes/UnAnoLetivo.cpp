/*
 * A register form for academic years in secretaria.anos_letivos, each tied to a regime. Besides
 * the base list and its regime and year filters, the edit panel counts the school days between the
 * start and end dates. That count discounts the optional days from secretaria.pontos_facultativos
 * and the yearly holidays, and a month planner shows them. Optional days are edited inside the
 * planner through a small panel, with their own rights in FDireitosPonto and their own log
 * entries. Toolbar buttons open the holidays, academic period and regime screens.
 */
#include "UnAnoLetivo.h"

#include "UnCamposCalendario.h"
#include "UnDiasLetivos.h"
#include "UnFeriados.h"
#include "UnPeriodoLetivo.h"
#include "UnRegime.h"
#include "cadastros/UnCamposCadastro.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Passing 0 as :regime or :ano turns that filter off. Within each regime, years come newest first.
const QString SqlLista = QStringLiteral(
    "SELECT al.id, al.regime_id, al.ano, al.data_inicio, al.data_fim, al.data_cadastro, r.descricao"
    " FROM secretaria.anos_letivos al JOIN secretaria.regimes r ON r.id = al.regime_id"
    " WHERE (:regime = 0 OR r.id = :regime) AND (:ano = 0 OR al.ano = :ano)"
    " AND secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:busca)"
    " ORDER BY r.descricao, al.ano DESC");
// BETWEEN includes both ends, so optional days on the first and last day count.
const QString SqlPontos = QStringLiteral("SELECT pf.data, pf.descricao FROM secretaria.pontos_facultativos pf"
                                         " WHERE pf.data BETWEEN :dataInicial AND :dataFinal ORDER BY pf.data");
// every holiday: those of each calendar year the academic year reaches are taken
const QString SqlFeriados = QStringLiteral(
    "SELECT f.dia, f.mes, f.descricao FROM secretaria.feriados f ORDER BY f.mes, f.dia");
const QString SqlPontoDoDia = QStringLiteral("SELECT descricao FROM secretaria.pontos_facultativos WHERE data = :data");
// ON CONFLICT on data makes saving an upsert: there is at most one optional day per date, and
// saving a date again replaces its description.
const QString SqlGravarPonto = QStringLiteral(
    "INSERT INTO secretaria.pontos_facultativos (data, descricao) VALUES (:data, :descricao)"
    " ON CONFLICT (data) DO UPDATE SET descricao = EXCLUDED.descricao");
const QString SqlRemoverPonto = QStringLiteral("DELETE FROM secretaria.pontos_facultativos WHERE data = :data");
// Serves both as the year's own log description and as the suffix of each optional-day log text,
// for example "Exclusão em " followed by this.
const QString DescricaoLog = QStringLiteral("Cadastro de Ano Letivo");
const QString Atencao = QStringLiteral("Atenção");

// The item of a kind among a day's items, or nullptr.
const TPlanejadorMes::Item *itemDoTipo(const QList<TPlanejadorMes::Item> &itens, TPlanejadorMes::Tipo tipo)
{
    // Only the first item of that kind counts.
    const auto i = std::find_if(itens.cbegin(), itens.cend(), [tipo](const auto &item) { return item.tipo == tipo; });
    // The pointer points into the list given, so the caller must keep that list alive while it
    // uses the pointer, as mnRemoverPontoClick does with its local list.
    return i == itens.cend() ? nullptr : &*i;
}
} // namespace

const TDescritorTela TfrmAnoLetivo::Descritor({.itens = {"btAnoLetivo"},
                                               .controle = QStringLiteral("ano_letivo"),
                                               .area = QStringLiteral("Cadastro"),
                                               .modo = ModoAbertura::JanelaCadastro,
                                               .fabrica = construirTela<TfrmAnoLetivo>});

TfrmAnoLetivo::TfrmAnoLetivo(TSessao &sessao, QWidget *parent)
    : TfrmBaseSimplesCadastros(sessao, parent), FDireitosPonto(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmAnoLetivo"));
    setWindowTitle(QStringLiteral("Cadastro de anos letivos..."));
    resize(1120, 700);
    definirTabela(QStringLiteral("secretaria.anos_letivos"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Regime")},
                                {QStringLiteral("ano"), QStringLiteral("Ano")},
                                {QStringLiteral("data_inicio"), QStringLiteral("Início")},
                                {QStringLiteral("data_fim"), QStringLiteral("Fim")},
                                {QStringLiteral("data_cadastro"), QStringLiteral("Cadastro")}});
    cbFiltroRegime = TCamposCalendario::filtro(this, QStringLiteral("Regime:"), "cbFiltroRegime",
                                               "btLimparFiltroRegime", &btLimparFiltroRegime);
    cbFiltroAno = TCamposCalendario::filtro(this, QStringLiteral("Ano:"), "cbFiltroAno");
    montarCampos();
    const QDate hoje = QDate::currentDate();
    // A new year starts with today as its start, end and registration dates.
    Registro.definirPadroes({{QStringLiteral("data_inicio"), hoje},
                             {QStringLiteral("data_fim"), hoje},
                             {QStringLiteral("data_cadastro"), hoje}});

    // Regimes are loaded before ligarAcoes connects the combos, so filling them does not yet fire
    // filtrar.
    carregarRegimes();
    ligarAcoes();

    definirMensagensExclusao(
        QStringLiteral("O Ano Letivo foi removido com sucesso!"),
        QStringLiteral("O Ano Letivo não pode ser excluído, pois está sendo usado por algum Período Letivo!"));
    ativarLog(QStringLiteral("secretaria.anos_letivos"), DescricaoLog);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    using D = TDireitos::Direito;
    // Editing and removing optional days from the planner menu follow their own rights. The right
    // to create is checked on each activation in planejadorDuploClique.
    FDireitosPonto.vincular({planejador->mnAlterar}, D::Editar);
    FDireitosPonto.vincular({planejador->mnRemover}, D::Remover);
    FDireitosPonto.aplicar();
    // Each button is enabled only when the user holds some right on the other screen's control in
    // this same area.
    btFeriados->setEnabled(TCamposCalendario::algumDireito(sessao, QStringLiteral("feriados"), Descritor.area));
    btPeriodoLetivo->setEnabled(
        TCamposCalendario::algumDireito(sessao, QStringLiteral("periodos_letivos"), Descritor.area));
}

void TfrmAnoLetivo::ligarAcoes()
{
    conectarProtegido(cbFiltroRegime, &QComboBox::currentIndexChanged, this, &TfrmAnoLetivo::filtrar);
    conectarProtegido(cbFiltroAno, &QComboBox::currentIndexChanged, this, &TfrmAnoLetivo::filtrar);
    conectarProtegido(dtInicio, &QDateEdit::dateChanged, this, &TfrmAnoLetivo::dtInicioChange);
    // A new end date triggers a recount only while a record is being edited. Outside editing, the
    // counts stay as they are.
    conectarProtegido(dtFim, &QDateEdit::dateChanged, this, [this] {
        if (Registro.editando())
            contarDias();
    });
    // Toggling the checkable button recounts, which rebuilds the planner items with or without
    // optional days and holidays.
    acionarProtegido({btPontosFacultativos}, this, &TfrmAnoLetivo::contarDias);
    acionarProtegido({btNovoRegime}, this, &TfrmAnoLetivo::btNovoRegimeClick);
    acionarProtegido({btFeriados}, this, &TfrmAnoLetivo::btFeriadosClick);
    acionarProtegido({btPeriodoLetivo}, this, &TfrmAnoLetivo::btPeriodoLetivoClick);
    // A day activated in the planner goes through planejadorDuploClique, which checks the right to
    // create.
    connect(planejador, &TPlanejadorMes::diaAcionado, this,
            [this](const QDate &dia) { TMensagens::proteger([&] { planejadorDuploClique(dia); }); });
    acionarProtegido({planejador->mnAlterar}, this, &TfrmAnoLetivo::mnAlterarPontoClick);
    acionarProtegido({planejador->mnRemover}, this, &TfrmAnoLetivo::mnRemoverPontoClick);
    acionarProtegido({btSalvarPonto}, this, &TfrmAnoLetivo::btSalvarPontoClick);
    // Cancel only hides the panel. Nothing is saved, and the remembered date stays until the panel
    // is next opened.
    connect(btCancelarPonto, &QToolButton::clicked, pPontoFacultativo, &QWidget::hide);
}

void TfrmAnoLetivo::montarCampos()
{
    using namespace TConstrutorForm;
    // The left column holds the form, the day counts and the optional-day panel. The planner to
    // its right has stretch 1, so it gets the extra width.
    auto *linha = new QHBoxLayout(pCampos);
    auto *coluna = new QVBoxLayout;
    linha->addLayout(coluna);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    cbRegime = lista(form, "cbRegime", QStringLiteral("Regime:"), "btNovoRegime", QStringLiteral("Novo Regime"),
                     &btNovoRegime);
    dtInicio = TCamposCalendario::data(form, "dtInicio", QStringLiteral("Início:"));
    dtFim = TCamposCalendario::data(form, "dtFim", QStringLiteral("Fim:"));
    edtAno = texto(form, "edtAno", QStringLiteral("Ano:"));
    // The year is never typed: dtInicioChange and novoRegistro write the year of the start date
    // here.
    edtAno->setReadOnly(true);
    Registro.vincular(cbRegime, QStringLiteral("regime_id"));
    Registro.vincular(dtInicio, QStringLiteral("data_inicio"));
    Registro.vincular(dtFim, QStringLiteral("data_fim"));
    Registro.vincular(edtAno, QStringLiteral("ano"));
    montarContagem(coluna);
    montarPontoFacultativo(coluna);
    coluna->addStretch();
    planejador = new TPlanejadorMes(pCampos);
    linha->addWidget(planejador, 1);

    const QString calendario = QStringLiteral("Calendário");
    btFeriados = barraEdit->botao(calendario, QStringLiteral("btFeriados"), QStringLiteral("Feriados"), TIcone::Editar);
    btPeriodoLetivo = barraEdit->botao(calendario, QStringLiteral("btPeriodoLetivo"), QStringLiteral("Período Letivo"),
                                       TIcone::Novo);
    btPontosFacultativos = barraEdit->botao(calendario, QStringLiteral("btPontosFacultativos"),
                                            QStringLiteral("Pontos Facultativos"), TIcone::Filtrar,
                                            QStringLiteral("Mostra os pontos facultativos e feriados no calendário"));
    // Checked from the start, so optional days and holidays show in the planner until the user
    // turns them off.
    btPontosFacultativos->setCheckable(true);
    btPontosFacultativos->setChecked(true);
}

void TfrmAnoLetivo::montarContagem(QVBoxLayout *coluna)
{
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    // Monday to Saturday in the order of TDiasLetivos::porDia. contarDias writes lbDias[i] from
    // porDia[i], so the two orders must agree.
    const std::array<std::pair<const char *, QString>, 6> dias{{{"lbSegunda", QStringLiteral("Segunda:")},
                                                                {"lbTerca", QStringLiteral("Terça:")},
                                                                {"lbQuarta", QStringLiteral("Quarta:")},
                                                                {"lbQuinta", QStringLiteral("Quinta:")},
                                                                {"lbSexta", QStringLiteral("Sexta:")},
                                                                {"lbSabado", QStringLiteral("Sábado:")}}};
    TCamposCalendario::titulo(form, QStringLiteral("Dias letivos por dia da semana"));
    for (std::size_t i = 0; i < dias.size(); ++i) {
        lbDias[i] = TConstrutorForm::valor(form, dias[i].first, dias[i].second);
        lbDias[i]->setText(QStringLiteral("0"));
    }
    lbPontosFeriados = TConstrutorForm::valor(form, "lbPontosFeriados",
                                              QStringLiteral("Pontos Facultativos e Feriados:"));
    lbDiasUteis = TConstrutorForm::valor(form, "lbDiasUteis", QStringLiteral("Dias úteis:"));
    lbPontosFeriados->setText(QStringLiteral("0"));
    lbDiasUteis->setText(QStringLiteral("0"));
}

void TfrmAnoLetivo::montarPontoFacultativo(QVBoxLayout *coluna)
{
    pPontoFacultativo = new QFrame(pCampos);
    pPontoFacultativo->setObjectName(QStringLiteral("pPontoFacultativo"));
    pPontoFacultativo->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(pPontoFacultativo);
    TCamposCalendario::titulo(form, QStringLiteral("Ponto Facultativo"));
    lbDataPonto = TConstrutorForm::valor(form, "lbDataPonto", QStringLiteral("Data:"));
    edtDescricaoPonto = TConstrutorForm::texto(form, "edtDescricaoPonto", QStringLiteral("Nome:"), 50);
    btSalvarPonto = new QToolButton(pPontoFacultativo);
    btSalvarPonto->setObjectName(QStringLiteral("btSalvarPonto"));
    btSalvarPonto->setText(QStringLiteral("Salvar"));
    btCancelarPonto = new QToolButton(pPontoFacultativo);
    btCancelarPonto->setObjectName(QStringLiteral("btCancelarPonto"));
    btCancelarPonto->setText(QStringLiteral("Cancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btSalvarPonto);
    botoes->addWidget(btCancelarPonto);
    form->addRow(botoes);
    // Hidden until abrirPontoFacultativo shows it for a day.
    pPontoFacultativo->hide();
    coluna->addWidget(pPontoFacultativo);
}

void TfrmAnoLetivo::carregarRegimes()
{
    TCamposCadastro::carregar(cbFiltroRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    TCamposCadastro::carregar(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
}

void TfrmAnoLetivo::carregarAnosFiltro()
{
    // The chosen year is kept so that a reload does not lose the filter.
    const QVariant ano = cbFiltroAno->currentData();
    // The blocker stops the refill from firing currentIndexChanged. Otherwise that signal would
    // call filtrar, and through it this method, again.
    const QSignalBlocker bloqueio(cbFiltroAno);
    preencherCaixa(cbFiltroAno, sessao.Conexao, TCamposCalendario::SqlAnos, {}, {{0, QStringLiteral("Selecione...")}});
    // When there was no previous choice, the entry with value 0, Selecione..., is picked.
    TCamposCadastro::escolher(cbFiltroAno, ano.isValid() ? ano : QVariant(0));
}

void TfrmAnoLetivo::filtrar()
{
    // a year saved or removed here changes the years to choose from
    carregarAnosFiltro();
    Parametros p = parametrosBusca();
    // These fill :regime and :ano, where 0 turns the filter off.
    p.insert(QStringLiteral("regime"), TCamposCadastro::idEscolhido(cbFiltroRegime));
    p.insert(QStringLiteral("ano"), TCamposCadastro::idEscolhido(cbFiltroAno));
    QueryLista->abrir(p);
}

void TfrmAnoLetivo::dtInicioChange()
{
    // the year is always the start date's
    edtAno->setText(QString::number(dtInicio->date().year()));
    planejador->mostrarMes(dtInicio->date());
    if (Registro.editando())
        contarDias();
}

// For a new record, hides any open optional-day panel and derives the year, the month shown and
// the counts from the start date.
void TfrmAnoLetivo::novoRegistro()
{
    pPontoFacultativo->hide();
    edtAno->setText(QString::number(dtInicio->date().year()));
    planejador->mostrarMes(dtInicio->date());
    contarDias();
}

void TfrmAnoLetivo::btAlterarClick()
{
    // The base decides whether editing starts. If it does not, the panel and counts are left as
    // they were.
    TfrmBaseSimplesCadastros::btAlterarClick();
    if (!Registro.editando())
        return;
    // Each edit stamps the registration date with today.
    Registro.definirValor(QStringLiteral("data_cadastro"), QDate::currentDate());
    pPontoFacultativo->hide();
    planejador->mostrarMes(dtInicio->date());
    contarDias();
}

// Builds the set of days off and the planner items for the range, then counts. Optional days and
// holidays always enter folgas but become planner items only while btPontosFacultativos is
// checked, so the counts do not depend on the toggle.
void TfrmAnoLetivo::contarDias()
{
    const QDate inicio = dtInicio->date(), fim = dtFim->date();
    const bool mostrar = btPontosFacultativos->isChecked();
    QSet<QDate> folgas;
    TPlanejadorMes::Itens itens;
    // When the start is after the end, no query runs. folgas stays empty, the planner is cleared,
    // and the counts come from contar on the inverted range.
    if (inicio <= fim) {
        QSqlQuery pontos = sessao.Conexao.executar(
            SqlPontos, {{QStringLiteral("dataInicial"), inicio}, {QStringLiteral("dataFinal"), fim}});
        while (pontos.next()) {
            const QDate dia = pontos.value(0).toDate();
            // folgas is a set, so a date that is both an optional day and a holiday is stored
            // once, while the planner shows both items.
            folgas.insert(dia);
            if (mostrar)
                itens[dia] << TPlanejadorMes::Item{pontos.value(1).toString(), TPlanejadorMes::Tipo::PontoFacultativo};
        }
        QSqlQuery feriados = sessao.Conexao.executar(SqlFeriados);
        // Columns 0 and 1 of each holiday row are its day and month, which datasDoFeriado expands
        // into dates inside the range.
        while (feriados.next())
            for (const QDate &dia :
                 TDiasLetivos::datasDoFeriado(feriados.value(0).toInt(), feriados.value(1).toInt(), inicio, fim)) {
                folgas.insert(dia);
                if (mostrar)
                    itens[dia] << TPlanejadorMes::Item{feriados.value(2).toString(), TPlanejadorMes::Tipo::Feriado};
            }
    }
    const TDiasLetivos dias = TDiasLetivos::contar(inicio, fim, folgas);
    for (std::size_t i = 0; i < lbDias.size(); ++i)
        lbDias[i]->setText(QString::number(dias.porDia[i]));
    lbPontosFeriados->setText(QString::number(dias.folgas));
    lbDiasUteis->setText(QString::number(dias.uteis()));
    // Replaces the planner items, and clears them when the toggle is off.
    planejador->definirItens(itens);
}

void TfrmAnoLetivo::abrirPontoFacultativo(const QDate &dia)
{
    // An invalid or null result is taken to mean that the date has no optional day yet.
    const QVariant descricao = sessao.Conexao.valor(SqlPontoDoDia, {{QStringLiteral("data"), dia}});
    // The date is kept for btSalvarPontoClick, which saves to it even if another day is chosen in
    // the planner meanwhile.
    FDataPonto = dia;
    // FPontoNovo later picks the log code: IN for a new day, AL for a change.
    FPontoNovo = !descricao.isValid() || descricao.isNull();
    lbDataPonto->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    edtDescricaoPonto->setText(FPontoNovo ? QString() : descricao.toString());
    pPontoFacultativo->show();
    edtDescricaoPonto->setFocus();
}

void TfrmAnoLetivo::planejadorDuploClique(const QDate &dia)
{
    // Opening a day by activation needs the right to create, even when the day already has an
    // optional day to edit.
    if (FDireitosPonto.permite(TDireitos::Direito::Novo))
        abrirPontoFacultativo(dia);
}

void TfrmAnoLetivo::mnAlterarPontoClick()
{
    const QDate dia = planejador->diaEscolhido();
    const QList<TPlanejadorMes::Item> itens = planejador->itens(dia);
    // An optional day takes precedence over a holiday on the same date, and a day with neither
    // does nothing.
    if (itemDoTipo(itens, TPlanejadorMes::Tipo::PontoFacultativo))
        abrirPontoFacultativo(dia);
    else if (itemDoTipo(itens, TPlanejadorMes::Tipo::Feriado))
        TMensagens::avisar(Atencao, QStringLiteral("Feriados não podem ser alterados!"));
}

void TfrmAnoLetivo::mnRemoverPontoClick()
{
    const QDate dia = planejador->diaEscolhido();
    const QList<TPlanejadorMes::Item> itens = planejador->itens(dia);
    const TPlanejadorMes::Item *ponto = itemDoTipo(itens, TPlanejadorMes::Tipo::PontoFacultativo);
    if (!ponto) {
        if (itemDoTipo(itens, TPlanejadorMes::Tipo::Feriado))
            TMensagens::avisar(Atencao, QStringLiteral("Feriados não podem ser removidos!"));
        return;
    }
    // Removal is by date alone, which matches the single row per date that the upsert keeps.
    sessao.Conexao.executar(SqlRemoverPonto, {{QStringLiteral("data"), dia}});
    TMensagens::informar(QStringLiteral("Sucesso: "), QStringLiteral("O Ponto Facultativo foi removido!"));
    // The text logged as removed comes from the planner item, read before contarDias replaces the
    // items.
    salvarLogPonto(QStringLiteral("EX"), dia, ponto->texto);
    contarDias();
}

void TfrmAnoLetivo::btSalvarPontoClick()
{
    const QString nome = edtDescricaoPonto->text().trimmed();
    // A blank name saves the default description.
    const QString descricao = nome.isEmpty() ? QStringLiteral("Ponto Facultativo") : nome;
    sessao.Conexao.executar(SqlGravarPonto,
                            {{QStringLiteral("data"), FDataPonto}, {QStringLiteral("descricao"), descricao}});
    pPontoFacultativo->hide();
    // The log code follows what abrirPontoFacultativo found when the panel opened.
    salvarLogPonto(FPontoNovo ? QStringLiteral("IN") : QStringLiteral("AL"), FDataPonto, descricao);
    contarDias();
}

void TfrmAnoLetivo::salvarLogPonto(const QString &tipo, const QDate &dia, const QString &descricao)
{
    // Maps each log code to its text prefix. A code not listed yields an empty prefix from
    // QMap::value.
    static const QMap<QString, QString> Operacoes{{QStringLiteral("IN"), QStringLiteral("Inserção em ")},
                                                  {QStringLiteral("AL"), QStringLiteral("Alteração em ")},
                                                  {QStringLiteral("EX"), QStringLiteral("Exclusão em ")}};
    // The log content is cleared first so that nothing from an earlier entry carries over. It then
    // holds the date in ISO form and the description.
    log.LimparConteudo();
    log.ConcatenarConteudo(QStringLiteral("data"), dia.toString(Qt::ISODate), false);
    log.ConcatenarConteudo(QStringLiteral("descricao"), descricao, false);
    // A failed log only shows an error, and the optional-day change already made in the database
    // stays.
    if (!log.SalvarLog(QStringLiteral("secretaria.pontos_facultativos"), tipo, Operacoes.value(tipo) + DescricaoLog))
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar LOG no banco de dados!"));
}

void TfrmAnoLetivo::btNovoRegimeClick()
{
    // Opened on the stack. When abrirDeOutraTela returns true, both regime combos are reloaded.
    TfrmRegime regime(sessao, this);
    if (TCamposCadastro::abrirDeOutraTela(regime, this))
        carregarRegimes();
}

void TfrmAnoLetivo::btFeriadosClick()
{
    // Non-modal and parented to this form, so it is shown and this method returns at once.
    auto *feriados = new TfrmFeriados(sessao, this);
    // the holidays count in the school days: count again once they are changed
    connect(feriados, &TfrmBaseSimplesCadastros::fechado, this, [this] {
        // The recount happens only if a record is still being edited when the holidays screen
        // closes.
        if (Registro.editando())
            TMensagens::proteger([this] { contarDias(); });
    });
    feriados->show();
}

void TfrmAnoLetivo::btPeriodoLetivoClick()
{
    TfrmPeriodoLetivo periodo(sessao, this);
    TCamposCadastro::abrirDeOutraTela(periodo, this);
}

bool TfrmAnoLetivo::validar()
{
    TValidacao v;
    v.validarTextoComboBox(QStringLiteral("Regime"), cbRegime->currentText());
    v.validarDatasIgualOuMenor(QStringLiteral("Início"), QStringLiteral("Fim"), dtInicio->date(), dtFim->date());
    return v.Resultado();
}

void TfrmAnoLetivo::gravar()
{
    // gravarSemRepetir receives the text for a year that repeats the Ano and Regime of an existing
    // one.
    TCamposCalendario::gravarSemRepetir(Registro, QStringLiteral("Erro: "),
                                        QStringLiteral("O Ano Letivo não pode ser adicionado, pois já existe um ano "
                                                       "letivo com o mesmo Ano e Regime!"));
}
