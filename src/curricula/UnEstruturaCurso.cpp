/*
 * Modal screen for one curriculum structure of a course. A tab bar lists the course's structures,
 * and a stack holds four pages: the discipline grid, observations and approving resolution,
 * equivalences, and total workload. A toolbar's groups follow the page being shown. The
 * constructor builds the toolbar and pages, binds the two text fields to the header query and
 * connects every action. FormShow opens the given structure, fills the tabs and logs the view.
 * abrirEstrutura reloads the header, grid, workload and visible equivalences, then aplicarEstado
 * recomputes FEditavel, which each editing action checks again before acting.
 */
#include "UnEstruturaCurso.h"

#include "UnAdicionarDisciplinaEstrutura.h"
#include "UnAlterarDisciplinaEstrutura.h"
#include "UnAlunosNaEstrutura.h"
#include "UnCadastrarEquivalencia.h"
#include "UnCargaHorariaEstrutura.h"
#include "UnEquivalenciasEstrutura.h"
#include "UnGradeEstrutura.h"
#include "UnImportarEstrutura.h"
#include "UnMapaEquivalencia.h"
#include "UnMontarPreRequisito.h"
#include "UnNovaEstrutura.h"
#include "core/UnLogClass.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Adds the course code, the name of the current course registration, the faculty acronym and the
// course regime to the structure's columns; valorCabecalho reads these by name. The LEFT JOINs
// keep a structure whose course has no registration or faculty; those values then come back blank.
const QString SqlCabecalho = QStringLiteral(
    "SELECT ec.*, c.codigo, rc.nome, f.sigla, c.regime_id FROM secretaria.estruturas_curriculares ec "
    "JOIN secretaria.cursos c ON c.id = ec.curso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "LEFT JOIN secretaria.faculdades f ON f.id = c.faculdade_id WHERE ec.id = :id");
// Tab captions read "year/number", oldest first, and each tab's data holds the structure id.
const QString SqlAbas = QStringLiteral(
    "SELECT e.ano || '/' || e.numero, e.id FROM secretaria.estruturas_curriculares e "
    "WHERE e.curso_id = :id ORDER BY e.ano ASC, e.numero ASC, e.id");
// The entry's own prerequisites and equivalence links go with it; the shared offering stays.
const QStringList SqlDesativar = {
    QStringLiteral("DELETE FROM secretaria.equivalencias_de WHERE estrutura_grade_id = :id"),
    QStringLiteral("DELETE FROM secretaria.equivalencias_para WHERE estrutura_grade_id = :id"),
    QStringLiteral("DELETE FROM secretaria.requisitos WHERE grade_id = :id"),
    QStringLiteral("DELETE FROM secretaria.estruturas_grades WHERE id = :id"),
};
// A foreign key refused the delete: the constraint names what still points at the entry.
const QString ViolacaoChaveEstrangeira = QStringLiteral("23503");

// Reasons shown on buttons that are disabled by a locked structure, or while the text fields are
// unchanged.
const QString MotivoBloqueada = QStringLiteral("A estrutura está bloqueada para edição");
const QString MotivoSemAlteracoes = QStringLiteral("Disponível quando as observações forem alteradas");

// The enum value is the stack index in mostrarPagina, so this order must match the order the pages
// are added to the stack.
enum Pagina { PaginaEstrutura, PaginaObservacao, PaginaEquivalencia, PaginaCargaHoraria };
} // namespace

// Opened by the course and structure lists with a structure; the structure's own state and the rights on
// "ESTRUTURA" decide what can be changed, so it declares no control of its own.
const TDescritorTela TfrmEstruturaCurso::Descritor({.modo = ModoAbertura::Modal,
                                                    .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                        // Opened with 0, the screen loads nothing: FormShow
                                                        // and carregarGrade both return early.
                                                        return new TfrmEstruturaCurso(s, 0, pai);
                                                    }});

TfrmEstruturaCurso::TfrmEstruturaCurso(TSessao &sessao, int estrutura, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FEstrutura(estrutura)
{
    setObjectName(QStringLiteral("frmEstruturaCurso"));
    setWindowTitle(QStringLiteral("Estruturas Curriculares"));
    resize(1340, 740);
    // Saving goes through Salvar Alterações and Concluir e Bloquear on the toolbar, so the base
    // form's save buttons are hidden.
    btSalvar->hide();
    btSalvarNovo->hide();
    montarBarra();
    montarPaginas();
    // Grade must be created after montarPaginas, because it wraps gridDisciplinas, which
    // montarPaginas creates.
    Grade = new TGradeEstrutura(sessao.Conexao, gridDisciplinas, this);
    QueryEdit.definirTabela(QStringLiteral("secretaria.estruturas_curriculares"));
    QueryEdit.definirSql(SqlCabecalho);
    QueryEdit.definirParametros({{QStringLiteral("id"), estrutura}});
    QueryEdit.vincular(edtObservacao, QStringLiteral("observacao"));
    QueryEdit.vincular(edtResolucao, QStringLiteral("resolucao_aprovacao"));
    ligarAcoes();
    AdicionarPermissoes(QStringLiteral("ESTRUTURA"), QStringLiteral("ESTRUTURA"));
    // Before any structure is opened, the record is not in the editing state, so aplicarEstado
    // disables every editing action.
    mostrarPagina(PaginaEstrutura);
    aplicarEstado();
}

void TfrmEstruturaCurso::montarBarra()
{
    btAdicionarDisciplina = barra->botao("Disciplinas", "btAdicionarDisciplina", "Adicionar Disciplina", TIcone::Novo);
    btAlterarDisciplina = barra->botao("Disciplinas", "btAlterarDisciplina", "Alterar Disciplina", TIcone::Editar);
    btDesativarDisciplina = barra->botao("Disciplinas", "btDesativarDisciplina", "Desativar Disciplina",
                                         TIcone::Excluir);
    btPreRequisitos = barra->botao("Disciplinas", "btPreRequisitos", "Pré-requisitos", TIcone::Filtrar);
    btNovaEstrutura = barra->botao("Novo", "btNovaEstrutura", "Nova Estrutura", TIcone::Novo);
    btImportarEstrutura = barra->botao("Novo", "btImportarEstrutura", "Importar Estrutura", TIcone::SalvarNovo);
    btMostrarEstrutura = barra->botao("Mostrar", "btMostrarEstrutura", "Estrutura", TIcone::Procurar);
    btMostrarObservacao = barra->botao("Mostrar", "btMostrarObservacao", "Observação", TIcone::Editar);
    btMostrarEquivalencia = barra->botao("Mostrar", "btMostrarEquivalencia", "Equivalencia", TIcone::Filtrar);
    btMostrarCargaHoraria = barra->botao("Mostrar", "btMostrarCargaHoraria", "Cargar horária total", TIcone::Procurar);
    btAcademicosEstrutura = barra->botao("Mostrar", "btAcademicosEstrutura", "Acadêmicos na estrutura",
                                         TIcone::Procurar);
    btRemoverEquivalencia = barra->botao("Equivalência", "btRemoverEquivalencia", "Remover Equivalência",
                                         TIcone::Excluir);
    btEquivalenciaCursos = barra->botao("Equivalência", "btEquivalenciaCursos", "Equivalência entre cursos",
                                        TIcone::Novo);
    btSalvarAlteracoes = barra->botao("Outros controles", "btSalvarAlteracoes", "Salvar Alterações", TIcone::Salvar);
    btImprimir = barra->botao("Outros controles", "btImprimir", "&Imprimir a estrutura", TIcone::Imprimir);
    btConcluirBloquear = barra->botao("Outros controles", "btConcluirBloquear", "Concluir e Bloquear",
                                      TIcone::Cancelar);
    btMapaEquivalencia = barra->botao("Outros controles", "btMapaEquivalencia", "Mapa de equivalência",
                                      TIcone::Filtrar);
    // Each button is tagged with the right it needs: "novo" for a new structure, "editar" for the
    // buttons that change the open one.
    btNovaEstrutura->setProperty("direito", QStringLiteral("novo"));
    for (QToolButton *edicao : {btAdicionarDisciplina, btAlterarDisciplina, btDesativarDisciplina, btImportarEstrutura,
                                btRemoverEquivalencia, btSalvarAlteracoes, btConcluirBloquear, btEquivalenciaCursos})
        edicao->setProperty("direito", QStringLiteral("editar"));
}

void TfrmEstruturaCurso::montarPaginas()
{
    tabEstruturas = new QTabBar(corpo);
    tabEstruturas->setObjectName(QStringLiteral("tabEstruturas"));
    tabEstruturas->setExpanding(false);
    lbId = new QLabel(corpo);
    lbId->setObjectName(QStringLiteral("lbId"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(tabEstruturas, 1);
    topo->addWidget(lbId);
    paginas = new QStackedWidget(corpo);
    paginas->setObjectName(QStringLiteral("paginas"));

    pgEstrutura = new QWidget(paginas);
    pgEstrutura->setObjectName(QStringLiteral("pgEstrutura"));
    cbFiltroTipo = new QComboBox(pgEstrutura);
    cbFiltroTipo->setObjectName(QStringLiteral("cbFiltroTipo"));
    // The first item carries an empty type, which carregarGrade passes on to mean every type.
    cbFiltroTipo->addItem(QStringLiteral("Todos os tipos"), QString());
    for (const char *tipo : {"OBR", "ELT", "OPT", "LEG"})
        cbFiltroTipo->addItem(QString::fromLatin1(tipo), QString::fromLatin1(tipo));
    txtProcurar = new QLineEdit(pgEstrutura);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    btProcurar = new QToolButton(pgEstrutura);
    btProcurar->setObjectName(QStringLiteral("btProcurar"));
    btProcurar->setIcon(icone(TIcone::Procurar));
    auto *busca = new QHBoxLayout;
    busca->addWidget(cbFiltroTipo);
    busca->addWidget(new QLabel(QStringLiteral("Procurar por disciplina (código ou nome)"), pgEstrutura));
    busca->addWidget(txtProcurar, 1);
    busca->addWidget(btProcurar);
    gridDisciplinas = new QTableView(pgEstrutura);
    gridDisciplinas->setObjectName(QStringLiteral("gridDisciplinas"));
    auto *colunaEstrutura = new QVBoxLayout(pgEstrutura);
    colunaEstrutura->addLayout(busca);
    colunaEstrutura->addWidget(gridDisciplinas, 1);

    pgObservacao = new QWidget(paginas);
    pgObservacao->setObjectName(QStringLiteral("pgObservacao"));
    edtObservacao = new QPlainTextEdit(pgObservacao);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtResolucao = new QPlainTextEdit(pgObservacao);
    edtResolucao->setObjectName(QStringLiteral("edtResolucao"));
    auto *colunaObservacao = new QVBoxLayout(pgObservacao);
    colunaObservacao->addWidget(new QLabel(QStringLiteral("Observações"), pgObservacao));
    colunaObservacao->addWidget(edtObservacao, 2);
    colunaObservacao->addWidget(new QLabel(QStringLiteral("Resolução de aprovação:"), pgObservacao));
    colunaObservacao->addWidget(edtResolucao, 1);

    pgEquivalencia = new TEquivalenciasEstrutura(sessao, paginas);
    pgCargaHoraria = new TCargaHorariaEstrutura(sessao, paginas);
    // Pages are added in the same order as the Pagina enum.
    for (QWidget *p :
         {pgEstrutura, pgObservacao, static_cast<QWidget *>(pgEquivalencia), static_cast<QWidget *>(pgCargaHoraria)})
        paginas->addWidget(p);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->addLayout(topo);
    raiz->addWidget(paginas, 1);
}

void TfrmEstruturaCurso::ligarAcoes()
{
    using T = TfrmEstruturaCurso;
    PopupMenu = new QMenu(gridDisciplinas);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    gridDisciplinas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridDisciplinas, &QWidget::customContextMenuRequested, PopupMenu,
            [this](const QPoint &p) { PopupMenu->popup(gridDisciplinas->viewport()->mapToGlobal(p)); });
    mnAlterarDisciplina = itemMenu(gridDisciplinas, PopupMenu, QStringLiteral("mnAlterarDisciplina"),
                                   QStringLiteral("Alterar disciplina"));
    mnDesativarDisciplina = itemMenu(gridDisciplinas, PopupMenu, QStringLiteral("mnDesativarDisciplina"),
                                     QStringLiteral("Desativar disciplina"));
    mnPreRequisitos = itemMenu(gridDisciplinas, PopupMenu, QStringLiteral("mnPreRequisitos"),
                               QStringLiteral("Definir pré-requisitos"));
    // The toolbar button and the menu item share one handler, so both follow the same enabling.
    acionarProtegido({btPreRequisitos, mnPreRequisitos}, this, &T::preRequisitos);
    // a click on the prerequisite marker opens the entry's prerequisites
    connect(gridDisciplinas, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Only the prerequisite marker column opens the dialog; clicks on other cells just select.
        if (i.column() == TGradeEstrutura::ColunaRequisito)
            TMensagens::proteger([this] { preRequisitos(); });
    });
    acionarProtegido({btAdicionarDisciplina}, this, &T::adicionarDisciplina);
    acionarProtegido({btAlterarDisciplina, mnAlterarDisciplina}, this, &T::alterarDisciplina);
    acionarProtegido({btDesativarDisciplina, mnDesativarDisciplina}, this, &T::desativarDisciplina);
    // Triggering the menu action reuses the same handler. A disabled action does not fire when
    // triggered, so a locked structure ignores the double click.
    connect(gridDisciplinas, &QTableView::doubleClicked, mnAlterarDisciplina, &QAction::trigger);
    acionarProtegido({btRemoverEquivalencia}, this, [this] {
        // remover does not check whether the structure is editable, so the check is made here.
        if (FEditavel)
            pgEquivalencia->remover();
    });
    acionarProtegido({btEquivalenciaCursos}, this, &T::equivalenciaCursos);
    acionarProtegido({btMapaEquivalencia}, this, &T::mapaEquivalencia);
    acionarProtegido({btNovaEstrutura}, this, &T::novaEstrutura);
    acionarProtegido({btImportarEstrutura}, this, &T::importarEstrutura);
    acionarProtegido({btAcademicosEstrutura}, this, &T::verAcademicos);
    acionarProtegido({btSalvarAlteracoes}, this, &T::salvarAlteracoes);
    acionarProtegido({btConcluirBloquear}, this, &T::concluirBloquear);
    acionarProtegido({btImprimir}, this, &T::imprimir);
    acionarProtegido({btProcurar}, this, &T::carregarGrade);
    // the edit base gives Enter to moving between fields, so the search follows the typing
    conectarProtegido(txtProcurar, &QLineEdit::textEdited, this, &T::carregarGrade);
    // activated fires only on the user's choice, not when the combo is filled in code.
    conectarProtegido(cbFiltroTipo, &QComboBox::activated, this, &T::carregarGrade);
    const QList<std::pair<QToolButton *, int>> mostrar = {{btMostrarEstrutura, PaginaEstrutura},
                                                          {btMostrarObservacao, PaginaObservacao},
                                                          {btMostrarEquivalencia, PaginaEquivalencia},
                                                          {btMostrarCargaHoraria, PaginaCargaHoraria}};
    for (const auto &[botao, pagina] : mostrar)
        acionarProtegido({botao}, this, [this, p = pagina] { mostrarPagina(p); });
    connect(tabEstruturas, &QTabBar::currentChanged, this, [this](int aba) {
        // Index -1 (no tabs) and the tab of the structure already open are ignored. carregarAbas
        // blocks this signal while it rebuilds the tabs.
        if (aba >= 0 && tabEstruturas->tabData(aba).toInt() != FEstrutura)
            TMensagens::proteger([this, aba] { abrirEstrutura(tabEstruturas->tabData(aba).toInt()); });
    });
    for (QPlainTextEdit *memo : {edtObservacao, edtResolucao})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            // Editing either text field turns save on only while the structure is editable.
            // aplicarEstado turns it off again at the end of every abrirEstrutura, so text written
            // while a structure is opened does not leave save on.
            habilitarComMotivo(btSalvarAlteracoes, {{FEditavel, MotivoBloqueada}});
        });
}

void TfrmEstruturaCurso::FormShow()
{
    // Without a structure, nothing is loaded and no view is logged.
    if (FEstrutura == 0)
        return;
    abrirEstrutura(FEstrutura);
    // The tabs come after abrirEstrutura, because they are looked up by the curso_id of the header
    // that it opens.
    carregarAbas();
    TLogClass log(sessao);
    // The log gets every field of the opened header, followed by a message naming the structure
    // and the course code and name.
    log.AdicionarConteudo(QueryEdit.registro(), QueryEdit.registro().count());
    log.SalvarLog(QStringLiteral("estruturas_curriculares"), QStringLiteral("VI"),
                  QStringLiteral("Visualização da estrutura curricular [%1] do curso '(%2)%3'")
                      .arg(FEstrutura)
                      .arg(valorCabecalho("codigo"), valorCabecalho("nome")));
}

QString TfrmEstruturaCurso::valorCabecalho(const char *coluna) const
{
    return QueryEdit.valor(QString::fromLatin1(coluna)).toString();
}

void TfrmEstruturaCurso::carregarAbas()
{
    // Blocking signals keeps the removals, additions and setCurrentIndex from reaching
    // currentChanged, which would reopen structures.
    const QSignalBlocker quieto(tabEstruturas);
    while (tabEstruturas->count() > 0)
        tabEstruturas->removeTab(0);
    QSqlQuery q = sessao.Conexao.executar(SqlAbas,
                                          {{QStringLiteral("id"), QueryEdit.valor(QStringLiteral("curso_id"))}});
    while (q.next()) {
        const int aba = tabEstruturas->addTab(q.value(0).toString());
        tabEstruturas->setTabData(aba, q.value(1));
        // The tab of the open structure becomes current, so mapaEquivalencia can find the tab
        // before it.
        if (q.value(1).toInt() == FEstrutura)
            tabEstruturas->setCurrentIndex(aba);
    }
}

void TfrmEstruturaCurso::abrirEstrutura(int estrutura)
{
    FEstrutura = estrutura;
    QueryEdit.definirParametros({{QStringLiteral("id"), estrutura}});
    // The record is put into editing only if it opened. Otherwise aplicarEstado sees no editing
    // state and disables every change.
    if (QueryEdit.abrir())
        QueryEdit.editar();
    lbId->setText(QStringLiteral("# %1").arg(estrutura));
    // The title reads, for example, "Estruturas Curriculares, FAC - [123] Course name"; a missing
    // acronym leaves a blank before the dash.
    setWindowTitle(QStringLiteral("Estruturas Curriculares, ") + valorCabecalho("sigla") + QStringLiteral(" - [")
                   + valorCabecalho("codigo") + QStringLiteral("] - ") + valorCabecalho("nome"));
    carregarGrade();
    pgCargaHoraria->carregar(estrutura, QueryEdit.valor(QStringLiteral("regime_id")).toInt());
    // Equivalences load only while their page is visible; mostrarPagina loads them when the page
    // is shown later.
    if (paginas->currentWidget() == pgEquivalencia)
        pgEquivalencia->carregar(estrutura);
    aplicarEstado();
}

void TfrmEstruturaCurso::aplicarEstado()
{
    const bool existe = QueryEdit.estado() == TRegistro::Estado::Editando;
    // A structure is open while its estado is 0; concluirBloquear sets it to 1.
    const bool aberta = existe && QueryEdit.valor(QStringLiteral("estado")).toInt() == 0;
    FEditavel = aberta && permissoes.editar;
    // Each condition pairs a test with the reason given when it fails: lacking the edit right, no
    // record, or a locked structure.
    const TCondicao direito{permissoes.editar,
                            TMotivo::semPermissao(QStringLiteral("alterar"), QStringLiteral("ESTRUTURA"))};
    const TCondicao registro{existe, TMotivo::ComRegistro};
    const TCondicao desbloqueada{aberta, MotivoBloqueada};
    for (QObject *edicao :
         std::initializer_list<QObject *>{btAdicionarDisciplina, btAlterarDisciplina, btDesativarDisciplina,
                                          btImportarEstrutura, btRemoverEquivalencia, btConcluirBloquear,
                                          btEquivalenciaCursos, mnAlterarDisciplina, mnDesativarDisciplina})
        habilitarComMotivo(edicao, {direito, registro, desbloqueada});
    // Save starts disabled with the "no changes" reason, even on an editable structure, until a
    // text field is edited.
    habilitarComMotivo(btSalvarAlteracoes, {direito, registro, desbloqueada, {false, MotivoSemAlteracoes}});
    edtObservacao->setReadOnly(!FEditavel);
    edtResolucao->setReadOnly(!FEditavel);
    // Disabling the equivalence page also makes its tick clicks and header click do nothing.
    pgEquivalencia->setEnabled(FEditavel);
    pgCargaHoraria->definirEditavel(FEditavel);
    // a locked structure's prerequisites are still read, in the read-only dialog
    for (QObject *consulta : std::initializer_list<QObject *>{btPreRequisitos, mnPreRequisitos, btMapaEquivalencia})
        habilitarComMotivo(consulta, {registro});
    // Printing and listing students need only an opened structure, so they stay available when it
    // is locked or the user lacks edit rights.
    btImprimir->setEnabled(existe);
    btAcademicosEstrutura->setEnabled(existe);
    habilitarComMotivo(
        btNovaEstrutura,
        {{permissoes.novo, TMotivo::semPermissao(QStringLiteral("incluir"), QStringLiteral("ESTRUTURA"))}});
}

void TfrmEstruturaCurso::carregarGrade()
{
    if (FEstrutura == 0)
        return;
    // The course's faculty acronym is passed along with the search text and the chosen type.
    Grade->carregar(FEstrutura, txtProcurar->text(), cbFiltroTipo->currentData().toString(), valorCabecalho("sigla"));
}

void TfrmEstruturaCurso::mostrarPagina(int pagina)
{
    paginas->setCurrentIndex(pagina);
    // The discipline buttons show only on the structure page, and the equivalence buttons only on
    // the equivalence page.
    barra->mostrarGrupo(QStringLiteral("Disciplinas"), pagina == PaginaEstrutura);
    barra->mostrarGrupo(QStringLiteral("Equivalência"), pagina == PaginaEquivalencia);
    if (pagina == PaginaEquivalencia && FEstrutura != 0)
        pgEquivalencia->carregar(FEstrutura);
}

void TfrmEstruturaCurso::adicionarDisciplina()
{
    if (!FEditavel)
        return;
    // The dialog gets the course id as well as the structure, from the open header.
    TfrmAdicionarDisciplinaEstrutura dialogo(sessao, FEstrutura, QueryEdit.valor(QStringLiteral("curso_id")).toInt(),
                                             this);
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        carregarGrade();
}

void TfrmEstruturaCurso::alterarDisciplina()
{
    // An entry of 0 from the grid makes every entry action do nothing.
    if (!FEditavel || Grade->entrada() == 0)
        return;
    TfrmAlterarDisciplinaEstrutura dialogo(sessao, Grade->entrada(), this);
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        carregarGrade();
}

void TfrmEstruturaCurso::preRequisitos()
{
    const int entrada = Grade->entrada();
    if (entrada == 0)
        return;
    // The dialog opens read-only when the structure cannot be edited. The grid is reloaded
    // whatever the result, since the prerequisite markers may have changed.
    TfrmMontarPreRequisito dialogo(sessao, FEstrutura, entrada, !FEditavel, this);
    TMensagens::executar(dialogo);
    carregarGrade();
}

void TfrmEstruturaCurso::equivalenciaCursos()
{
    if (!FEditavel)
        return;
    TfrmCadastrarEquivalencia dialogo(sessao, FEstrutura, this);
    if (TMensagens::executar(dialogo) == QDialog::Accepted && paginas->currentWidget() == pgEquivalencia)
        pgEquivalencia->carregar(FEstrutura);
}

void TfrmEstruturaCurso::mapaEquivalencia()
{
    if (FEstrutura == 0)
        return;
    // the previous structure is the tab before the current one; the first has none
    const int aba = tabEstruturas->currentIndex();
    // With tabs 2019/1 (id 5) and 2020/1 (id 9) and the second tab current, anterior is 5; on the
    // first tab it is 0.
    const int anterior = aba > 0 ? tabEstruturas->tabData(aba - 1).toInt() : 0;
    TfrmMapaEquivalencia mapa(sessao, FEstrutura, anterior, FEditavel, this);
    TMensagens::executar(mapa);
    if (paginas->currentWidget() == pgEquivalencia)
        pgEquivalencia->carregar(FEstrutura);
}

void TfrmEstruturaCurso::desativarDisciplina()
{
    const int entrada = Grade->entrada();
    if (!FEditavel || entrada == 0)
        return;
    // The row is read before the delete, because the confirmation, the error path and the log all
    // need its values once the row is gone.
    const QSqlRecord linha = Grade->registro();
    const QString nome = linha.value(QStringLiteral("nome")).toString();
    if (!TMensagens::confirmar(QStringLiteral("Remover Disciplina da Estrutura Grade"),
                               QStringLiteral("Deseja realmente remover a disciplina \"%1 - %2\" da estrutura?")
                                   .arg(linha.value(QStringLiteral("codigo")).toString(), nome)))
        return;
    try {
        // The entry's equivalence links and prerequisites are deleted before the entry itself, all
        // in one transaction.
        TTransacao transacao(sessao.Conexao);
        for (const QString &sql : SqlDesativar)
            sessao.Conexao.executar(sql, {{QStringLiteral("id"), entrada}});
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // Only the foreign-key state on a live connection is handled. The constraint name in the
        // message picks the explanation, and any other constraint is rethrown.
        if (!e.conectado() || e.sqlstate() != ViolacaoChaveEstrangeira)
            throw;
        if (e.mensagem().contains(QStringLiteral("\"equivalencias_para_estrutura_grade_id_fkey\"")))
            TMensagens::erro(QStringLiteral("Erro:"),
                             QStringLiteral("Não é possível remover esta disciplina, pois "
                                            "existe uma equivalência com ela!"));
        else if (e.mensagem().contains(QStringLiteral("\"requisitos_grade_id_fkey\"")))
            TMensagens::erro(QStringLiteral("Erro:"),
                             QStringLiteral("Não é possível remover esta disciplina, pois ela está sendo usada como "
                                            "um pré-requisito para outra disciplina!"));
        else
            throw;
        return;
    }
    // The log is written only after the delete succeeded, with the removed row's fields.
    TLogClass log(sessao);
    log.AdicionarConteudo(linha, linha.count());
    log.SalvarLog(QStringLiteral("estruturas_grades"), QStringLiteral("EX"),
                  QStringLiteral("Exclusão da grade disciplinar [%1]'%2' na estrutura curricular [%3].")
                      .arg(linha.value(QStringLiteral("grade_disciplinar_id")).toInt())
                      .arg(nome)
                      .arg(FEstrutura));
    carregarGrade();
    TMensagens::informar(QStringLiteral("Sucesso"), QStringLiteral("Disciplina removida com sucesso!"));
}

void TfrmEstruturaCurso::novaEstrutura()
{
    if (!permissoes.novo)
        return;
    TfrmNovaEstrutura nova(sessao, this);
    if (TMensagens::executar(nova) != QDialog::Accepted)
        return;
    // the new structure may be of another course: its course's tabs come with it
    abrirEstrutura(nova.estrutura());
    // The tabs are rebuilt after opening, because they are looked up by the curso_id of the newly
    // opened header.
    carregarAbas();
}

void TfrmEstruturaCurso::importarEstrutura()
{
    if (!FEditavel)
        return;
    TfrmImportarEstrutura importar(sessao, FEstrutura, this);
    if (TMensagens::executar(importar) == QDialog::Accepted)
        carregarGrade();
}

void TfrmEstruturaCurso::verAcademicos()
{
    if (FEstrutura == 0)
        return;
    TFrmAlunosNaEstrutura alunos(sessao, FEstrutura, this);
    TMensagens::executar(alunos);
}

void TfrmEstruturaCurso::salvarAlteracoes()
{
    if (!FEditavel)
        return;
    // The record goes back into editing after saving, so further changes can be saved. Save is
    // then disabled until the text fields change again.
    QueryEdit.gravarCom([this] { QueryEdit.gravar(); });
    QueryEdit.editar();
    habilitarComMotivo(btSalvarAlteracoes, {{false, MotivoSemAlteracoes}});
}

void TfrmEstruturaCurso::concluirBloquear()
{
    if (!FEditavel
        || !TMensagens::confirmar(QStringLiteral("Confirmação"),
                                  QStringLiteral("Atenção, após definir a conclusão desta estrutura não sera mais "
                                                 "possivel altera-lá, deseja continuar?")))
        return;
    QueryEdit.gravarCom([this] {
        // Setting estado to 1 locks the structure, and accept closes the screen once it is saved.
        QueryEdit.definirValor(QStringLiteral("estado"), 1);
        QueryEdit.gravar();
    });
    accept();
}

void TfrmEstruturaCurso::imprimir()
{
    TRelatorioClass(sessao).ShowRelatorio(QStringLiteral("EstruturaCurricular"),
                                          QStringLiteral("EstruturaCurricular de "),
                                          TRelatorioClass::parametro(QStringLiteral("id"), FEstrutura)
                                              + TRelatorioClass::parametro(QStringLiteral("usuario"), QString()));
    // The screen closes with a rejected result once the report has been shown.
    reject();
}
