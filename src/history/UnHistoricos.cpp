/*
 * Shows and manages the history of one bond: a header in the status bar, a list of entries
 * filtered by text or split into tabs by year, year and semester or discipline type, an optional
 * panel of the grade entries each one counts as, a footer of hours and a tab of complementary
 * hours. Construction has the server rebuild the equivalence links, then loads the header, whose
 * name, course code and structure id later steps use, then the list, and records a view in the
 * audit log. Adding and changing go through TfrmEditHistorico; removal and reprocessing run in
 * transactions, and each ends by refreshing the consolidated hours.
 */
#include "UnHistoricos.h"

#include "UnEditHistorico.h"
#include "UnPaginasHistorico.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnDestaqueLinhas.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "students/UnDestinosAcademico.h"
#include "students/UnDocumentosAcademico.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Called with the bond id before the header and list load, so the list shows freshly generated
// links.
const QString SqlGerarEquivalencia = QStringLiteral("SELECT secretaria.gerar_equivalencia_por_aluno(:id)");
// One row per bond; the registration number falls back to the previous one when the current is
// null, and the LEFT JOINs keep the bond even without status, course, occurrence or structure.
const QString SqlCabecalho = QStringLiteral(
    "SELECT e.pessoa_id, CAST(COALESCE(cc.rga, cc.rga_anterior) AS varchar(25)) AS rga, a.nome, c.codigo, "
    "       r.nome AS registro, t.nome AS ocorrencia, t.sigla, cc.id AS cursa_curso_id, "
    "       cc.estrutura_curricular_id, ec.ano, ec.numero, a.possui_nome_social "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN public.estatus e ON e.id = a.estatus_id "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = r.curso_id "
    "  LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "  LEFT JOIN secretaria.estruturas_curriculares ec ON ec.id = cc.estrutura_curricular_id "
    " WHERE cc.id = :cc");
// Rows of credit transfers still under review stay out of the history.
const QString SqlLista = QStringLiteral(
    "SELECT DISTINCT h.ano, h.semestre, h.id, h.tipo_disciplina, h.codigo_disciplina, h.nome_disciplina, "
    "       h.ch_total, h.faltas, h.nota, h.resultado, h.cursa_curso_id, h.matricula_id, h.disciplina_id, "
    "       h.avaliacao, h.data_processamento, "
    "       CAST(CASE WHEN dr.id IS NULL THEN '' ELSE 'Resolução:' || COALESCE(dr.resolucao, '') || ' Data:' || "
    "            COALESCE(to_char(dr.data_resolucao, 'DD-MM-YYYY'), '') || ' Resolução conselho:' || "
    "            COALESCE(dr.resolucao_conselho, '') || ' Data:' || "
    "            COALESCE(to_char(dr.data_resolucao_conselho, 'DD-MM-YYYY'), '') END AS varchar(280)) "
    "         AS aproveitamento, "
    "       CAST(t.tipo_encerramento AS varchar(1)) AS tipo_encerramento "
    "  FROM secretaria.historicos h "
    "  LEFT JOIN secretaria.dispensas_historico dh ON dh.historico_id = h.id "
    "  LEFT JOIN secretaria.dispensas d ON d.id = dh.dispensa_id "
    "  LEFT JOIN secretaria.dispensas_resolucao dr ON dr.id = d.dispensa_resolucao_id "
    "  LEFT JOIN secretaria.matriculas m ON m.id = h.matricula_id "
    "  LEFT JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  LEFT JOIN secretaria.turmas t ON t.id = g.turma_id "
    " WHERE h.cursa_curso_id = :cc AND (dr.id IS NULL OR dr.situacao = 2) ");
// Appended after the conditions; h.id breaks ties between entries of the same name and period so
// the order is repeatable.
const QString OrdemLista = QStringLiteral("h.ano ASC, h.semestre, h.nome_disciplina ASC, h.id");
// the grouping's condition, chosen from this fixed list
const QString CondicaoBusca = QStringLiteral("AND UPPER(h.nome_disciplina) LIKE UPPER(:txt) ");
// Each condition starts with AND because it is appended after SqlLista's WHERE; carregarLista adds
// exactly one per load.
const QString CondicaoAno = QStringLiteral("AND h.ano = :ano ");
const QString CondicaoAnoSemestre = QStringLiteral("AND h.ano = :ano AND h.semestre = :semestre ");
const QString CondicaoTipo = QStringLiteral("AND h.tipo_disciplina = :tipo ");
// %1 receives one of the three fixed expressions chosen in cbAgruparChange; ORDER BY 1 sorts the
// distinct keys as text.
const QString SqlGrupos = QStringLiteral(
    "SELECT DISTINCT %1 FROM secretaria.historicos h WHERE h.cursa_curso_id = :cc ORDER BY 1");
// Source of the side panel, opened with the current entry's id and ordered by discipline name.
const QString SqlEquivalencia = QStringLiteral(
    "SELECT gd.id, dc.codigo, dc.nome, dc.ch_total, gd.tipo "
    "  FROM secretaria.historicos_equivalencia he "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = he.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    " WHERE he.historico_id = :id ORDER BY dc.nome");
// Its first column is read as one text of semicolon-separated values, taken in the order of the
// footer labels.
const QString SqlCargaHoraria = QStringLiteral("SELECT * FROM secretaria.calcular_ch_cursada(:id)");
// True when the bond has at least one occurrence of the two listed kinds; atualizarConsolidado
// writes nothing otherwise.
const QString SqlConcluiu = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.ocorrencias AS oc "
    "  INNER JOIN secretaria.tipos_ocorrencia AS tp ON tp.id = oc.tipo_ocorrencia_id "
    " WHERE oc.cursa_curso_id = :cc AND tp.sigla IN ('ECC', 'ECH'))");
// Returns semicolon-separated totals that become v0 to v6 in order.
const QString SqlCargaConsolidada = QStringLiteral("SELECT secretaria.calcular_ch_cursada(:cc, false)");
// Updates only an existing row of the bond; a bond without one gets nothing written.
const QString SqlGravarConsolidado = QStringLiteral(
    "UPDATE secretaria.carga_horaria_consolidada SET total = :v0, obrigatorias = :v1, optativas = :v2, "
    "       eletivas = :v3, comuns_universidade = :v4, comuns_area = :v5, extensao = :v6 "
    " WHERE cursa_curso_id = :cc");
// Removal deletes the links and the exemption links before the entry itself, all within one
// transaction.
const QString SqlExcluirLigacoes = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id = :id");
const QString SqlExcluirDispensas = QStringLiteral(
    "DELETE FROM secretaria.dispensas_historico WHERE historico_id = :id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.historicos WHERE id = :id");
// Reprocessing runs this and then SqlReprocessarReuni, both with the bond id.
const QString SqlReprocessar = QStringLiteral("SELECT secretaria.gerar_equivalencia_por_aluno_ignora_edi(:id)");
const QString SqlReprocessarReuni = QStringLiteral(
    "SELECT secretaria.gerar_historico_equivalencia_disciplinas_reuni(:id)");

// The order of this list is the order of the type tabs; the second element is the tab caption.
const QList<QPair<QString, QString>> CaptionsTipo = {{QStringLiteral("OBR"), QStringLiteral("Obrigatória")},
                                                     {QStringLiteral("ELT"), QStringLiteral("Eletiva")},
                                                     {QStringLiteral("OPT"), QStringLiteral("Optativa")},
                                                     {QStringLiteral("LEG"), QStringLiteral("LEG")}};

// Named empty label whose text is set later.
QLabel *rotulo(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    return l;
}
} // namespace

// montarBarra runs first because it creates cbAgrupar and chkMostrarEquivalencia, which the
// history page connects to and the options row lays out.
TfrmHistoricos::TfrmHistoricos(TSessao &sessao, int cursaCursoId, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FCursaCurso(cursaCursoId),
      FDireitos(sessao, permissoes), FLog(sessao)
{
    setObjectName(QStringLiteral("frmHistoricos"));
    setWindowTitle(QStringLiteral("Controle de históricos..."));
    resize(1100, 680);
    montarBarra();
    pcPaginas = new QTabWidget(this);
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));
    pcPaginas->addTab(montarPaginaHistorico(), QStringLiteral("Histórico"));
    // The hours page shares FDireitos, so its delete button can be bound below before the rights
    // are loaded.
    FPaginaHoras = new THorasComplementaresPagina(sessao, cursaCursoId, FDireitos, this);
    pcPaginas->addTab(FPaginaHoras, QStringLiteral("Horas complementares"));
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbHistorico"));
    lbRga = rotulo(QStringLiteral("lbRga"), status);
    lbNome = rotulo(QStringLiteral("lbNome"), status);
    lbEstrutura = rotulo(QStringLiteral("lbEstrutura"), status);
    lbSituacao = rotulo(QStringLiteral("lbSituacao"), status);
    for (QLabel *l : {lbRga, lbNome, lbEstrutura, lbSituacao})
        status->addWidget(l);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Agrupar"), this));
    opcoes->addWidget(cbAgrupar);
    opcoes->addWidget(chkMostrarEquivalencia);
    opcoes->addStretch(1);
    // The toolbar supplies the dialog's main column; options, pages, footer and status bar stack
    // in it.
    auto *coluna = barra->colunaDaPagina(this);
    coluna->addLayout(opcoes);
    coluna->addWidget(pcPaginas, 1);
    coluna->addWidget(montarRodape());
    coluna->addWidget(status);

    // the server rebuilds the links before anything is shown
    FSessao.Conexao.executar(SqlGerarEquivalencia, {{QStringLiteral("id"), FCursaCurso}});
    // Must precede the view log and the course check below: it sets FNome and FCodigoCurso and
    // adds the header row to FLog.
    carregarCabecalho();
    carregarLista();
    // The view audit carries the header row as content and is then cleared so that row does not
    // leak into the next audit.
    FLog.SalvarLog(QStringLiteral("historicos"), QStringLiteral("VI"),
                   QStringLiteral("Visualização do histórico do(a) acadêmico(a) '") + FNome
                       + QStringLiteral("' e cursa curso [") + QString::number(FCursaCurso) + u']');
    FLog.LimparConteudo();
    using D = TDireitos::Direito;
    // Each right enables its buttons once FDireitos.carregar has run; the Remover right also
    // governs the hours page's delete button.
    FDireitos.vincular({btAdicionarDisciplina}, D::Novo);
    FDireitos.vincular({btReprocessar}, D::Editar);
    auto *horas = FPaginaHoras;
    FDireitos.vincular({btRemoverDisciplina, horas->btExcluir}, D::Remover);
    FDireitos.carregar(QStringLiteral("HISTORICO_ACADEMICO"), QStringLiteral("Gerência"), TSessao::NomeSistema);
    // Any change in complementary hours recomputes the consolidated totals, run through
    // TMensagens::proteger.
    connect(horas, &THorasComplementaresPagina::horasMudaram, this,
            [this] { TMensagens::proteger([this] { atualizarConsolidado(); }); });
    horas->carregar();
    // The teacher-training tab is added only for the course whose code equals
    // TFormacaoProfessoresPagina::CodigoCurso, which needs the header loaded.
    if (FCodigoCurso == TFormacaoProfessoresPagina::CodigoCurso) {
        FPaginaFormacao = new TFormacaoProfessoresPagina(sessao, cursaCursoId, this);
        pcPaginas->addTab(FPaginaFormacao,
                          QStringLiteral("Disciplinas complementares para a formação  de professores"));
    }
    // The footer is filled here and refreshed again only by btReprocessarClick.
    mostrarCargaHoraria();
}

// Buttons are grouped by the first argument of botao; the discipline and structure display buttons
// stay disabled with a reason.
void TfrmHistoricos::montarBarra()
{
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btAdicionarDisciplina = barra->botao(QStringLiteral("Controle"), QStringLiteral("btAdicionarDisciplina"),
                                         QStringLiteral("&Adicionar disciplina"), TIcone::Novo);
    btRemoverDisciplina = barra->botao(QStringLiteral("Controle"), QStringLiteral("btRemoverDisciplina"),
                                       QStringLiteral("&Remover disciplina"), TIcone::Excluir);
    cbAgrupar = new QComboBox(this);
    cbAgrupar->setObjectName(QStringLiteral("cbAgrupar"));
    cbAgrupar->addItems({QStringLiteral("Sem agrupamento"), QStringLiteral("Ano"), QStringLiteral("Ano e Semestre"),
                         QStringLiteral("Tipo da disciplina")});
    // The two print buttons differ only in the kind passed to imprimir, "completo" or "simples".
    btHistoricoCoordenador = barra->botao(QStringLiteral("Impressão"), QStringLiteral("btHistoricoCoordenador"),
                                          QStringLiteral("Histórico &coordenador"), TIcone::Imprimir);
    btHistoricoControle = barra->botao(QStringLiteral("Impressão"), QStringLiteral("btHistoricoControle"),
                                       QStringLiteral("Histórico c&ontrole"), TIcone::Imprimir);
    btReprocessar = barra->botao(QStringLiteral("Processamento"), QStringLiteral("btReprocessar"),
                                 QStringLiteral("Reprocessar histórico"), TIcone::Procurar);
    btDadosAcademicos = barra->botao(QStringLiteral("Mostrar"), QStringLiteral("btDadosAcademicos"),
                                     QStringLiteral("Dados acadêmicos"), TIcone::Editar);
    btDisciplina = barra->botao(QStringLiteral("Mostrar"), QStringLiteral("btDisciplina"),
                                QStringLiteral("Disciplina"), TIcone::Editar);
    btEstruturaCurricular = barra->botao(QStringLiteral("Mostrar"), QStringLiteral("btEstruturaCurricular"),
                                         QStringLiteral("Estrutura curricular"), TIcone::Editar);
    // their editors are not reachable from here yet
    habilitarComMotivo(btDisciplina, {{false, TMotivo::SemTela}});
    habilitarComMotivo(btEstruturaCurricular, {{false, TMotivo::SemTela}});
    chkMostrarEquivalencia = new QCheckBox(QStringLiteral("Mostrar a equivalência"), this);
    chkMostrarEquivalencia->setObjectName(QStringLiteral("chkMostrarEquivalencia"));

    using T = TfrmHistoricos;
    conectarProtegido(btAdicionarDisciplina, &QToolButton::clicked, this, &T::btAdicionarDisciplinaClick);
    conectarProtegido(btRemoverDisciplina, &QToolButton::clicked, this, &T::btRemoverDisciplinaClick);
    conectarProtegido(btReprocessar, &QToolButton::clicked, this, &T::btReprocessarClick);
    conectarProtegido(btHistoricoCoordenador, &QToolButton::clicked, this,
                      [this] { imprimir(QStringLiteral("completo")); });
    conectarProtegido(btHistoricoControle, &QToolButton::clicked, this,
                      [this] { imprimir(QStringLiteral("simples")); });
    conectarProtegido(btDadosAcademicos, &QToolButton::clicked, this, &T::btDadosAcademicosClick);
    // activated fires only on a user's choice, not on setCurrentIndex, so buscar's reset does not
    // trigger a regroup.
    conectarProtegido(cbAgrupar, &QComboBox::activated, this, &T::cbAgruparChange);
}

// Builds the search row, the hidden group tabs, the history grid beside the equivalence panel, and
// the legend.
QWidget *TfrmHistoricos::montarPaginaHistorico()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("tsHistorico"));
    edtBusca = new QLineEdit(pagina);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    auto *btBuscar = new QPushButton(QStringLiteral("Buscar"), pagina);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    tabGrupos = new QTabBar(pagina);
    tabGrupos->setObjectName(QStringLiteral("tabGrupos"));
    tabGrupos->hide();

    // TGradeBusca supplies both the view and its list; Lista is first opened by carregarLista.
    auto *grade = new TGradeBusca(FSessao.Conexao, pagina, QStringLiteral("Lista"));
    grid = grade->grid;
    Lista = grade->lista;
    // Columns by result column name; nome_disciplina and aproveitamento get wider widths.
    Lista->definirColunas({{QStringLiteral("ano"), QStringLiteral("Ano")},
                           {QStringLiteral("semestre"), QStringLiteral("Sem.")},
                           {QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("tipo_disciplina"), QStringLiteral("Tipo")},
                           {QStringLiteral("codigo_disciplina"), QStringLiteral("Código")},
                           {QStringLiteral("nome_disciplina"), QStringLiteral("Disciplina"), 300},
                           {QStringLiteral("ch_total"), QStringLiteral("C.h.")},
                           {QStringLiteral("faltas"), QStringLiteral("Faltas")},
                           {QStringLiteral("nota"), QStringLiteral("Nota")},
                           {QStringLiteral("resultado"), QStringLiteral("Res.")},
                           {QStringLiteral("aproveitamento"), QStringLiteral("Aproveitamento"), 260}});
    // a class the registrar's office closed stands out
    grid->setItemDelegate(new TDestaqueLinhas(
        QStringLiteral("tipo_encerramento"), QStringLiteral("S"),
        [](QStyleOptionViewItem &opcao) {
            // Rows whose tipo_encerramento is "S" are painted bold in red on yellow; the legend
            // below uses the same two colours and must be kept in step.
            opcao.font.setBold(true);
            opcao.palette.setColor(QPalette::Text, QColor(0xD6, 0x67, 0x67));
            opcao.backgroundBrush = QColor(0xFF, 0xFF, 0x97);
        },
        grid));
    TGradeBusca::pintarLinhasImpares(grid);
    QMenu *menu = grade->criarMenu(QStringLiteral("PopupMenu"));
    // Return and Enter open the selected entry; carregarLista enables the item only when the list
    // has a row.
    mnAlterar = itemMenu(grid, menu, QStringLiteral("mnAlterar"), QStringLiteral("Alterar disciplina"),
                         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    // The panel starts hidden and is shown by chkMostrarEquivalencia.
    pnEquivalencia = new QWidget(pagina);
    pnEquivalencia->setObjectName(QStringLiteral("pnEquivalencia"));
    lbEquivalencia = rotulo(QStringLiteral("lbEquivalencia"), pnEquivalencia);
    lbSemEquivalencia = new QLabel(QStringLiteral("Não tem equivalência"), pnEquivalencia);
    lbSemEquivalencia->setObjectName(QStringLiteral("lbSemEquivalencia"));
    auto *gradeEquivalencia = new TGradeBusca(FSessao.Conexao, pnEquivalencia, QStringLiteral("ListaEquivalencia"));
    gridEquivalencia = gradeEquivalencia->grid;
    ListaEquivalencia = gradeEquivalencia->lista;
    // The panel's SQL is fixed; only :id changes between loads.
    ListaEquivalencia->definirSql(SqlEquivalencia);
    ListaEquivalencia->definirColunas({{QStringLiteral("id"), QStringLiteral("#gd")},
                                       {QStringLiteral("codigo"), QStringLiteral("Código")},
                                       {QStringLiteral("nome"), QStringLiteral("Disciplina"), 260},
                                       {QStringLiteral("ch_total"), QStringLiteral("C.H.")},
                                       {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    auto *painel = new QVBoxLayout(pnEquivalencia);
    painel->addWidget(lbEquivalencia);
    painel->addWidget(gridEquivalencia, 1);
    painel->addWidget(lbSemEquivalencia);
    pnEquivalencia->hide();

    auto *legenda = TConstrutorForm::legenda("lbLegenda", QStringLiteral("Turma encerrada pela secretaria"),
                                             QColor(0xFF, 0xFF, 0x97), QColor(0xD6, 0x67, 0x67), false, pagina);

    auto *busca = new QHBoxLayout;
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btBuscar);
    auto *centro = new QHBoxLayout;
    centro->addWidget(grid, 3);
    centro->addWidget(pnEquivalencia, 2);
    auto *coluna = new QVBoxLayout(pagina);
    coluna->addLayout(busca);
    coluna->addWidget(tabGrupos);
    coluna->addLayout(centro, 1);
    coluna->addWidget(legenda);

    using T = TfrmHistoricos;
    conectarProtegido(edtBusca, &QLineEdit::returnPressed, this, &T::buscar);
    conectarProtegido(btBuscar, &QPushButton::clicked, this, &T::buscar);
    // A tab change reloads the list for the new key; cbAgruparChange and buscar block this signal
    // while they rebuild the tabs.
    conectarProtegido(tabGrupos, &QTabBar::currentChanged, this, &T::carregarLista);
    conectarProtegido(mnAlterar, &QAction::triggered, this, &T::alterarDisciplina);
    // A double click reloads the list after the dialog, so edits show at once; the menu item and
    // its keys run alterarDisciplina alone.
    conectarProtegido(grid, &QTableView::doubleClicked, this, [this] {
        alterarDisciplina();
        carregarLista();
    });
    // Mouse clicks refresh the panel; key moves are caught by eventFilter.
    conectarProtegido(grid, &QTableView::clicked, this, &T::carregarEquivalencia);
    grid->installEventFilter(this);
    // Turning the option on shows the panel and loads it for the current row; turning it off only
    // hides it, as carregarEquivalencia then returns at once.
    connect(chkMostrarEquivalencia, &QCheckBox::toggled, this, [this](bool ligado) {
        pnEquivalencia->setVisible(ligado);
        TMensagens::proteger([this] { carregarEquivalencia(); });
    });
    return pagina;
}

// Each pair writes its new value label through the pointer into the named member, in the order
// total, obrigatórias, optativas, eletivas, comuns uni., comuns facul., extensão, which is the
// order mostrarCargaHoraria fills them.
QWidget *TfrmHistoricos::montarRodape()
{
    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnCargaHoraria"));
    auto *linha = new QHBoxLayout(rodape);
    const QList<QPair<QLabel **, QPair<const char *, QString>>> campos = {
        {&lbTotal, {"lbTotal", QStringLiteral("Total:")}},
        {&lbObrigatorias, {"lbObrigatorias", QStringLiteral("Obrigatórias:")}},
        {&lbOptativas, {"lbOptativas", QStringLiteral("Optativas:")}},
        {&lbEletivas, {"lbEletivas", QStringLiteral("Eletivas:")}},
        {&lbComunsUni, {"lbComunsUni", QStringLiteral("Comuns Uni.:")}},
        {&lbComunsFacul, {"lbComunsFacul", QStringLiteral("Comuns Facul.:")}},
        {&lbExtensao, {"lbExtensao", QStringLiteral("Extensão.:")}}};
    for (const auto &[destino, nome] : campos) {
        linha->addWidget(new QLabel(nome.second, rodape));
        *destino = rotulo(QString::fromLatin1(nome.first), rodape);
        linha->addWidget(*destino);
    }
    linha->addStretch(1);
    return rodape;
}

// Every key release in the grid reloads the panel, so moving with arrow keys updates it; the event
// is still passed on unchanged.
bool TfrmHistoricos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grid && evento->type() == QEvent::KeyRelease)
        TMensagens::proteger([this] { carregarEquivalencia(); });
    return QDialog::eventFilter(objeto, evento);
}

namespace {
// Registers this screen with TDestinosAcademico so other screens can open it for a bond; the
// parent window comes from TDestinosAcademico::janela for the origin widget.
const TDestinosAcademico::Registro
    Registro(&TDestinosAcademico::historico, [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        TfrmHistoricos::abrir(s, v.cursaCurso, TDestinosAcademico::janela(origem));
    });
} // namespace

// Opens a non-modal instance that deletes itself when closed; the returned pointer is valid only
// until then.
TfrmHistoricos *TfrmHistoricos::abrir(TSessao &sessao, int cursaCursoId, QWidget *pai)
{
    auto *tela = new TfrmHistoricos(sessao, cursaCursoId, pai);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->setWindowModality(Qt::NonModal);
    tela->show();
    return tela;
}

// With no row for the bond, the labels and fields keep their previous values. Otherwise the header
// row is added to FLog, which callers clear when they don't want it in their audit, and
// lbEstrutura reads "[ano/numero] - código - registro".
void TfrmHistoricos::carregarCabecalho()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("cc"), FCursaCurso}});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    FLog.AdicionarConteudo(r, r.count());
    FNome = r.value(QStringLiteral("nome")).toString();
    FCodigoCurso = r.value(QStringLiteral("codigo")).toString();
    FEstrutura = r.value(QStringLiteral("estrutura_curricular_id")).toInt();
    lbRga->setText(QStringLiteral("RGA: ") + r.value(QStringLiteral("rga")).toString());
    lbNome->setText(FNome);
    lbEstrutura->setText(u'[' + r.value(QStringLiteral("ano")).toString() + u'/'
                         + r.value(QStringLiteral("numero")).toString() + QStringLiteral("] - ") + FCodigoCurso
                         + QStringLiteral(" - ") + r.value(QStringLiteral("registro")).toString());
    lbSituacao->setText(QStringLiteral("Situação: ") + r.value(QStringLiteral("sigla")).toString()
                        + QStringLiteral(" - ") + r.value(QStringLiteral("ocorrencia")).toString());
}

void TfrmHistoricos::cbAgruparChange()
{
    // The cast relies on Agrupamento following the combo's item order: none, year, year and
    // semester, type.
    const auto agrupamento = static_cast<Agrupamento>(cbAgrupar->currentIndex());
    edtBusca->clear();
    // Blocks currentChanged while the tabs are removed and rebuilt, so carregarLista runs once at
    // the end instead of once per tab.
    const QSignalBlocker bloqueio(tabGrupos);
    while (tabGrupos->count() > 0)
        tabGrupos->removeTab(0);
    tabGrupos->setVisible(agrupamento != Agrupamento::Nenhum);
    if (agrupamento != Agrupamento::Nenhum) {
        // Expression each key is built from; the year-and-semester key is text such as "A/S".
        const QString coluna = agrupamento == Agrupamento::Ano           ? QStringLiteral("h.ano::text")
                               : agrupamento == Agrupamento::AnoSemestre ? QStringLiteral("h.ano || '/' || h.semestre")
                                                                         : QStringLiteral("h.tipo_disciplina");
        QSqlQuery q = FSessao.Conexao.executar(SqlGrupos.arg(coluna), {{QStringLiteral("cc"), FCursaCurso}});
        QStringList chaves;
        while (q.next())
            chaves << q.value(0).toString();
        // Example: keys "ELT", "EQV", "OBR" become "OBR", "ELT", "EQV"; the stable sort keeps
        // unlisted codes after the listed ones, in the query's order.
        if (agrupamento == Agrupamento::Tipo) {
            // the types in their fixed order; any other comes last, captioned by its code
            std::stable_sort(chaves.begin(), chaves.end(), [](const QString &a, const QString &b) {
                auto ordem = [](const QString &c) {
                    for (int i = 0; i < CaptionsTipo.size(); ++i)
                        if (CaptionsTipo[i].first == c)
                            return i;
                    return int(CaptionsTipo.size());
                };
                return ordem(a) < ordem(b);
            });
        }
        // Each tab keeps the raw key as data and shows a caption only for listed types; the first
        // tab added becomes current.
        for (const QString &chave : chaves) {
            QString texto = chave;
            for (const auto &[codigo, caption] : CaptionsTipo)
                if (agrupamento == Agrupamento::Tipo && codigo == chave)
                    texto = caption;
            tabGrupos->setTabData(tabGrupos->addTab(texto), chave);
        }
    }
    carregarLista();
}

// setCurrentIndex does not emit activated, so the tabs are cleared here directly before reloading
// with the text filter.
void TfrmHistoricos::buscar()
{
    cbAgrupar->setCurrentIndex(int(Agrupamento::Nenhum));
    const QSignalBlocker bloqueio(tabGrupos);
    while (tabGrupos->count() > 0)
        tabGrupos->removeTab(0);
    tabGrupos->hide();
    carregarLista();
}

// Builds the query from SqlLista, one condition and OrdemLista. Without grouping the search text
// filters names; with grouping the current tab's key filters by type, year, or year and semester.
// A grouping with no tabs yields an empty key, whose year parses as 0.
void TfrmHistoricos::carregarLista()
{
    const auto agrupamento = static_cast<Agrupamento>(cbAgrupar->currentIndex());
    Parametros p{{QStringLiteral("cc"), FCursaCurso}};
    QString sql = SqlLista;
    if (agrupamento == Agrupamento::Nenhum) {
        sql += CondicaoBusca;
        // blanks match anything between the words; the text's own wildcards stay literal
        const QStringList palavras = edtBusca->text().split(u' ');
        QStringList escapadas;
        for (const QString &palavra : palavras)
            escapadas << TLista::escaparLike(palavra);
        // Example: "calculo 2" gives "%calculo%2%", compared without regard to case through UPPER
        // on both sides; an empty box gives "%%", which matches every non-null name.
        p.insert(QStringLiteral("txt"), u'%' + escapadas.join(u'%') + u'%');
    } else {
        const QString chave = tabGrupos->tabData(tabGrupos->currentIndex()).toString();
        if (agrupamento == Agrupamento::Tipo) {
            sql += CondicaoTipo;
            p.insert(QStringLiteral("tipo"), chave);
        } else {
            sql += agrupamento == Agrupamento::Ano ? CondicaoAno : CondicaoAnoSemestre;
            // For key "A/S" the part before the slash becomes ano; for a year-only key section 0
            // is the whole text.
            p.insert(QStringLiteral("ano"), chave.section(u'/', 0, 0).toInt());
            if (agrupamento == Agrupamento::AnoSemestre)
                p.insert(QStringLiteral("semestre"), chave.section(u'/', 1, 1).toInt());
        }
    }
    Lista->abrir(sql + QStringLiteral(" ORDER BY ") + OrdemLista, p);
    // other rights are checked again after each reload, as the office changes them during the day
    const bool temLinha = Lista->temRegistro();
    habilitarComMotivo(mnAlterar, {{temLinha, TMotivo::ComRegistro}});
    carregarEquivalencia();
}

// Does nothing while the option is off. The title shows the current entry's name; with no current
// row the panel is emptied and the "no equivalence" notice shown, otherwise the current entry's
// links are loaded and the notice shows only when there are none.
void TfrmHistoricos::carregarEquivalencia()
{
    if (!chkMostrarEquivalencia->isChecked())
        return;
    lbEquivalencia->setText(QStringLiteral("Equivalência - ")
                            + Lista->valorAtual(QStringLiteral("nome_disciplina")).toString());
    if (!Lista->temRegistro()) {
        ListaEquivalencia->limpar();
        lbSemEquivalencia->show();
        return;
    }
    ListaEquivalencia->abrir({{QStringLiteral("id"), Lista->chaveAtual()}});
    lbSemEquivalencia->setVisible(!ListaEquivalencia->temRegistro());
}

// Splits the server's text on ';' and shows part i in destinos[i], rounded to whole numbers in
// pt-BR format; a missing or non-numeric part shows 0. For example " 3400" becomes 3400 and is
// shown as "3.400".
void TfrmHistoricos::mostrarCargaHoraria()
{
    const QStringList valores = FSessao.Conexao.valor(SqlCargaHoraria, {{QStringLiteral("id"), FCursaCurso}})
                                    .toString()
                                    .split(u';');
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QList<QLabel *> destinos{lbTotal, lbObrigatorias, lbOptativas, lbEletivas,
                                   lbComunsUni, lbComunsFacul, lbExtensao};
    for (int i = 0; i < destinos.size(); ++i)
        destinos[i]->setText(br.toString(valores.value(i).trimmed().toDouble(), 'f', 0));
}

// Runs only for bonds SqlConcluiu accepts, then reads seven totals and writes them as integers
// into v0 to v6; missing parts become 0.
void TfrmHistoricos::atualizarConsolidado()
{
    if (!FSessao.Conexao.valor(SqlConcluiu, {{QStringLiteral("cc"), FCursaCurso}}).toBool())
        return;
    const QStringList valores =
        FSessao.Conexao.valor(SqlCargaConsolidada, {{QStringLiteral("cc"), FCursaCurso}}).toString().split(u';');
    Parametros p{{QStringLiteral("cc"), FCursaCurso}};
    for (int i = 0; i < 7; ++i)
        p.insert(QStringLiteral("v") + QString::number(i), valores.value(i).trimmed().toInt());
    FSessao.Conexao.executar(SqlGravarConsolidado, p);
}

// Returns when the button is disabled or recusarEstagiario(true) refuses. A null id makes the
// dialog start a new entry; only an accepted dialog reloads header, list and consolidated hours,
// and the header row is dropped from FLog again.
void TfrmHistoricos::btAdicionarDisciplinaClick()
{
    if (!btAdicionarDisciplina->isEnabled() || FDireitos.recusarEstagiario(true))
        return;
    TfrmEditHistorico dlg(FSessao, FEstrutura, QVariant(), FCursaCurso, FNome, this);
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return;
    carregarCabecalho();
    FLog.LimparConteudo();
    carregarLista();
    atualizarConsolidado();
}

// Opens the current entry; the consolidated hours are refreshed whatever the dialog returns, and
// FLog is cleared afterwards. The list is not reloaded here.
void TfrmHistoricos::alterarDisciplina()
{
    if (!Lista->temRegistro())
        return;
    TfrmEditHistorico dlg(FSessao, FEstrutura, Lista->chaveAtual(), FCursaCurso, FNome, this);
    TMensagens::executar(dlg);
    atualizarConsolidado();
    FLog.LimparConteudo();
}

// Needs the enabled button, no refusal by recusarEstagiario and a current row, then a confirmation
// naming discipline and year/semester; an entry with result DS asks a second time, as its message
// warns that the coordinator's curriculum analysis loses it too.
void TfrmHistoricos::btRemoverDisciplinaClick()
{
    if (!btRemoverDisciplina->isEnabled() || FDireitos.recusarEstagiario(true) || !Lista->temRegistro())
        return;
    const QSqlRecord linha = Lista->registroAtual();
    if (!TMensagens::confirmar(QStringLiteral("CUIDADO: Aviso importante!"),
                               QStringLiteral("Deseja realmente excluir o histórico selecionado[")
                                   + linha.value(QStringLiteral("nome_disciplina")).toString() + u'-'
                                   + linha.value(QStringLiteral("ano")).toString() + u'/'
                                   + linha.value(QStringLiteral("semestre")).toString() + QStringLiteral("]?")))
        return;
    if (linha.value(QStringLiteral("resultado")).toString() == QLatin1String("DS")
        && !TMensagens::confirmar(
            QStringLiteral("CUIDADO: Aviso importante!"),
            QStringLiteral("Atenção. Esta disciplina faz parte do aproveitamento de estudo e ao ser excluida também "
                           "será excluida da análise de currículo feito pelo coordenador.\r"
                           "Deseja realmente excluir o histórico selecionado?")))
        return;
    // The key and the audit content come from the row captured before any change.
    const Parametros id{{QStringLiteral("id"), linha.value(QStringLiteral("id"))}};
    {
        // the entry goes with its links or not at all
        TTransacao transacao(FSessao.Conexao);
        // Links and exemption links go first, the audit is stored with the captured row, and only
        // then is the entry deleted; the consolidated hours are recomputed after the deletion and
        // before confirmar.
        FSessao.Conexao.executar(SqlExcluirLigacoes, id);
        FSessao.Conexao.executar(SqlExcluirDispensas, id);
        FLog.LimparConteudo();
        FLog.AdicionarConteudo(linha, linha.count());
        if (!FLog.SalvarLog(QStringLiteral("historicos"), QStringLiteral("EX"),
                            QStringLiteral("Exclusão de disciplina do  histórico do acadêmico '") + FNome
                                + QStringLiteral("' e cursa curso [") + QString::number(FCursaCurso) + u']'))
            throw ErroExplicado();
        FSessao.Conexao.executar(SqlExcluir, id);
        atualizarConsolidado();
        transacao.confirmar();
    }
    // Reloading the header adds its row to FLog again, hence the second clear.
    FLog.LimparConteudo();
    carregarLista();
    carregarCabecalho();
    FLog.LimparConteudo();
}

// Both server functions and the consolidated update run in one transaction; afterwards the list
// and the footer are reloaded and the user is told to check the hours.
void TfrmHistoricos::btReprocessarClick()
{
    if (!btReprocessar->isEnabled() || FDireitos.recusarEstagiario(true))
        return;
    {
        TTransacao transacao(FSessao.Conexao);
        FSessao.Conexao.executar(SqlReprocessar, {{QStringLiteral("id"), FCursaCurso}});
        FSessao.Conexao.executar(SqlReprocessarReuni, {{QStringLiteral("id"), FCursaCurso}});
        atualizarConsolidado();
        transacao.confirmar();
    }
    carregarLista();
    TMensagens::informar(QStringLiteral("Aviso"), QStringLiteral("Histórico reprocessado.Confira a carga horária cursada."));
    mostrarCargaHoraria();
}

// A temporary TDocumentosAcademico for the bond prints the history of the given kind.
void TfrmHistoricos::imprimir(const QString &tipo)
{
    TDocumentosAcademico(FSessao, FCursaCurso).historico(tipo);
}

// Returns silently when no record screen is registered. The record opens on this dialog's parent
// with id 0 and the bond id, then this dialog closes; when it was opened through abrir it is also
// deleted.
void TfrmHistoricos::btDadosAcademicosClick()
{
    const auto &abrirRegistro = TDestinosAcademico::registrados().registro;
    if (!abrirRegistro)
        return;
    // the record belongs to this screen's parent: this one closes now
    abrirRegistro(FSessao, parentWidget(), {0, FCursaCurso});
    close();
}
