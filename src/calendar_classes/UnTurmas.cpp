/*
 * Builds one teacher's class screen from a tab bar of the year and semester pairs in which they
 * are responsible for classes, a regime filter, a grid of classes and a box with the teacher's
 * data. The constructor builds the widgets, fills the regime combo, loads the teacher and the
 * tabs, and only then wires the tab and regime signals to filtrar. filtrar reopens the list with
 * the teacher, year, semester and regime as parameters. Every reload and row change ends in
 * atualizarBotoes, which enables the toolbar from the current row. Button actions read the row's
 * group key and class id from the list and pass them to the shared class actions or to the closing
 * operation.
 */
#include "UnTurmas.h"

#include "UnAcoesTurma.h"
#include "UnCamposCalendario.h"
#include "class_closing/UnAulas.h"
#include "class_closing/UnFrequenciaDiario.h"
#include "class_closing/UnNotas.h"
#include "class_closing/UnOperacoesEncerramento.h"
#include "class_closing/UnPlanoEnsino.h"
#include "core/UnEndereco.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A class shows under its practical group when it has one, named "theory - practical"; the group is
// the row's key.
const QString SqlLista = QStringLiteral(
    "SELECT DISTINCT COALESCE(gp.id, gt.id, ge.id) AS id, "
    "CAST(COALESCE(ge.nome, COALESCE(gt.nome, '') || CASE WHEN gt.nome IS NOT NULL AND gp.nome IS NOT NULL "
    "THEN ' - ' ELSE '' END || COALESCE(gp.nome, '')) AS VARCHAR(10)) AS turma, d.codigo AS codigo_disciplina, "
    "d.nome AS disciplina, c.codigo AS codigo_curso, rc.nome AS curso, pl.data_aprovacao, r.descricao AS regime, "
    "CAST(UPPER(gd.avaliacao) AS VARCHAR(20)) AS avaliacao, "
    "CAST(CASE WHEN gd.frequencia_obrigatoria THEN 'OBRIGATÓRIA' ELSE 'NÃO OBRIGATÓRIA' END AS VARCHAR(20)) "
    "AS frequencia, t.id AS turma_id, f.id AS professor_id, f.siape, f.ativo, a.ano, p.semestre, t.encerrado "
    "FROM secretaria.turmas t "
    "JOIN cogep.funcionarios f ON f.id = t.docente_resp_id "
    "LEFT JOIN secretaria.grupos gt ON gt.turma_id = t.id AND gt.tipo = 'T' "
    "LEFT JOIN secretaria.grupos gp ON gp.turma_id = t.id AND gp.tipo = 'P' "
    "LEFT JOIN secretaria.grupos ge ON ge.turma_id = t.id AND ge.tipo = 'E' AND gt.id IS NULL AND gp.id IS NULL "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "JOIN secretaria.regimes r ON r.id = a.regime_id "
    "LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "LEFT JOIN secretaria.planos_ensino pl ON pl.turma_id = t.id "
    "WHERE f.id = :professorId AND a.ano = :ano AND p.semestre = :semestre AND (:regime = 0 OR r.id = :regime)");

// One row per distinct year and semester in which the teacher is responsible for a class, in
// ascending order, so the last row is the latest period; carregarAnos relies on this order to
// select the last tab.
const QString SqlAnos = QStringLiteral("SELECT DISTINCT a.ano, p.semestre FROM secretaria.turmas t "
                                       "JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id "
                                       "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
                                       "WHERE t.docente_resp_id = :professorId ORDER BY a.ano, p.semestre");

// Columns come in the order id, siape, name, status, login, which is the order carregarDocente
// assigns to its labels; reordering either side puts values under the wrong captions.
const QString SqlDocente = QStringLiteral(
    "SELECT f.id, f.siape, pe.nome, CASE WHEN f.ativo THEN 'Ativo' ELSE 'Não ativo' END AS situacao, f.login "
    "FROM cogep.funcionarios f JOIN public.estatus e ON e.id = f.estatus_id "
    "JOIN public.pessoas pe ON pe.id = e.pessoa_id WHERE f.id = :idProfessor");

// Fills cbRegime. filtrar sends currentData().toInt(), and the list query treats 0 as every
// regime, so an entry with empty or non-numeric data also lists all regimes.
const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");

} // namespace

// Opened from the teacher list on one teacher.
const TDescritorTela TfrmTurmas::Descritor({.modo = ModoAbertura::Modal, .fabrica = construirFicha<TfrmTurmas>});

// A professorId that is not a number becomes 0 through toInt.
TfrmTurmas::TfrmTurmas(TSessao &sessao, const QVariant &professorId, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FProfessor(professorId.toInt())
{
    setObjectName(QStringLiteral("frmTurmas"));
    setWindowTitle(QStringLiteral("Turmas"));
    btSalvar->hide();
    btSalvarNovo->hide();
    btCancelar->setText(QStringLiteral("Fechar"));
    // The body must be built first, because cbRegime, tabAnos, grid and Lista are created there
    // and are used by every line that follows.
    montarCorpo();
    montarBotoes();
    TCamposCalendario::preencher(cbRegime, sessao, SqlRegimes, {}, QStringLiteral("Todos..."));
    carregarDocente();
    // The tabs are loaded before the tab and regime signals are connected, so loading triggers no
    // listing; the single explicit filtrar below lists the selected tab once.
    carregarAnos();
    conectarProtegido(tabAnos, &QTabBar::currentChanged, this, &TfrmTurmas::filtrar);
    conectarProtegido(cbRegime, &QComboBox::currentIndexChanged, this, &TfrmTurmas::filtrar);
    // The buttons follow both a change of current row and a full reload of the list model.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { atualizarBotoes(); });
    connect(Lista->modelo(), &QAbstractItemModel::modelReset, this, [this] { atualizarBotoes(); });
    filtrar();
    resize(1100, 600);
}

void TfrmTurmas::montarCorpo()
{
    // TGradeBusca creates both the grid and its list; the fields keep pointers to them for
    // filtrar, the buttons and atualizarBotoes.
    auto *grade = new TGradeBusca(sessao.Conexao, corpo, QStringLiteral("Lista"));
    grid = grade->grid;
    Lista = grade->lista;
    TGradeBusca::pintarLinhasImpares(grid);
    Lista->definirSql(SqlLista);
    Lista->definirOrdem(QStringLiteral("ORDER BY curso, disciplina, turma, id"));
    // turma_id and encerrado are not among these columns, but the query still selects them and
    // they are read through valorAtual by the buttons and by atualizarBotoes.
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("turma"), QStringLiteral("Turma")},
                           {QStringLiteral("codigo_disciplina"), QStringLiteral("Disciplina\nCódigo")},
                           {QStringLiteral("disciplina"), QStringLiteral("Disciplina\nDescrição")},
                           {QStringLiteral("codigo_curso"), QStringLiteral("Curso\nCódigo")},
                           {QStringLiteral("curso"), QStringLiteral("Curso\nDescrição")},
                           {QStringLiteral("data_aprovacao"), QStringLiteral("Plano de Ensino\nAprovação")},
                           {QStringLiteral("regime"), QStringLiteral("Regime")},
                           {QStringLiteral("avaliacao"), QStringLiteral("Avaliação")},
                           {QStringLiteral("frequencia"), QStringLiteral("Frequência")}});
    tabAnos = new QTabBar(corpo);
    tabAnos->setObjectName(QStringLiteral("tabAnos"));
    tabAnos->setExpanding(false);
    auto *topo = new QHBoxLayout;
    topo->addWidget(tabAnos, 1);
    // The regime combo sits to the right of the tabs, and the tabs take the stretch.
    cbRegime = TCamposCalendario::filtro(topo, QStringLiteral("Regime"), "cbRegime");

    auto *docente = new QGroupBox(QStringLiteral("Informações do Docente"), corpo);
    docente->setObjectName(QStringLiteral("gbDocente"));
    auto *form = new QFormLayout(docente);
    lbId = TConstrutorForm::valor(form, "lbId", QStringLiteral("#"));
    lbNome = TConstrutorForm::valor(form, "lbNome", QStringLiteral("Nome"));
    lbSiape = TConstrutorForm::valor(form, "lbSiape", QStringLiteral("Siape"));
    lbSituacao = TConstrutorForm::valor(form, "lbSituacao", QStringLiteral("Situação"));
    lbLogin = TConstrutorForm::valor(form, "lbLogin", QStringLiteral("Login"));

    auto *lista = new QVBoxLayout;
    lista->addLayout(topo);
    lista->addWidget(grid, 1);
    // The list takes all the spare width, and the teacher box keeps its own size at the top right.
    auto *raiz = new QHBoxLayout(corpo);
    raiz->setContentsMargins(10, 8, 10, 10);
    raiz->addLayout(lista, 1);
    raiz->addWidget(docente, 0, Qt::AlignTop);
}

void TfrmTurmas::montarBotoes()
{
    btPlanoEnsino = barra->botao("Turma", "btPlanoEnsino", "Plano de Ensino", TIcone::Procurar);
    btFormula = barra->botao("Turma", "btFormula", "Fórmula de Avaliação", TIcone::Procurar);
    btNotas = barra->botao("Turma", "btNotas", "Notas", TIcone::Editar);
    btRegistroAulas = barra->botao("Turma", "btRegistroAulas", "Registro de Aulas", TIcone::Editar);
    btFrequencia = barra->botao("Turma", "btFrequencia", "Frequência", TIcone::Editar);
    btAlunosMatriculados = barra->botao("Relatórios", "btAlunosMatriculados", "Alunos Matriculados", TIcone::Imprimir);
    btAtaFinal = barra->botao("Relatórios", "btAtaFinal", "Ata Final", TIcone::Imprimir);
    btEncerrarTurma = barra->botao("Encerramento", "btEncerrarTurma", "Encerrar Turma", TIcone::Salvar);
    btAcessoProfessor = barra->botao("Docente", "btAcessoProfessor", "Acesso      PLOXA-Professor", TIcone::Procurar);
    // grupo is the row key: the practical group id, else the theory group, else the 'E' group, as
    // chosen by the COALESCE in SqlLista. turma is the class id. Both are read when a button is
    // clicked, so they always follow the current row.
    const auto grupo = [this] { return Lista->chaveAtual().toInt(); };
    const auto turma = [this] { return Lista->valorAtual(QStringLiteral("turma_id")).toInt(); };
    acionarProtegido({btAlunosMatriculados}, this,
                     [this, grupo, turma] { TAcoesTurma::alunosMatriculados(sessao, grupo(), turma()); });
    acionarProtegido({btAtaFinal}, this, [this, grupo, turma] { TAcoesTurma::ataFinal(sessao, grupo(), turma()); });
    acionarProtegido({btEncerrarTurma}, this, &TfrmTurmas::encerrarTurma);
    acionarProtegido({btNotas}, this, [this, grupo] { TAcoesTurma::abrir<TfrmNotas>(sessao, grupo(), this); });
    acionarProtegido({btRegistroAulas}, this, [this, grupo] { TAcoesTurma::abrir<TfrmAulas>(sessao, grupo(), this); });
    acionarProtegido({btPlanoEnsino}, this,
                     [this, grupo] { TAcoesTurma::abrir<TfrmPlanoEnsino>(sessao, grupo(), this); });
    // Builds the teaching plan screen locally and switches it to its formula view before running
    // it, instead of going through TAcoesTurma::abrir.
    acionarProtegido({btFormula}, this, [this, grupo] {
        TfrmPlanoEnsino tela(sessao, grupo(), this);
        tela.mostrarFormula();
        TMensagens::executar(tela);
    });
    acionarProtegido({btFrequencia}, this,
                     [this, grupo] { TAcoesTurma::abrir<TfrmFrequenciaDiario>(sessao, grupo(), this); });
    acionarProtegido({btAcessoProfessor}, this,
                     [] { TEndereco::abrir(QUrl(QStringLiteral(TORVELO_PORTAL_SISTEMAS "/professor"))); });
}

void TfrmTurmas::carregarDocente()
{
    QSqlQuery q = sessao.Conexao.executar(SqlDocente, {{QStringLiteral("idProfessor"), FProfessor}});
    // When no staff row matches, the labels keep the text they were built with.
    if (!q.next())
        return;
    // i walks query columns 0 to 4 in the same order as this label list.
    for (int i = 0; QLabel * l : {lbId, lbSiape, lbNome, lbSituacao, lbLogin})
        l->setText(q.value(i++).toString());
}

void TfrmTurmas::carregarAnos()
{
    // Blocks currentChanged while the tabs are added, so filling them, even after the connection
    // exists, does not list once per tab.
    const QSignalBlocker bloqueio(tabAnos);
    QSqlQuery q = sessao.Conexao.executar(SqlAnos, {{QStringLiteral("professorId"), FProfessor}});
    while (q.next()) {
        // Each tab is labelled "ano/semestre", and the raw values are kept as tab data for
        // filtrar.
        const int aba = tabAnos->addTab(q.value(0).toString() + u'/' + q.value(1).toString());
        tabAnos->setTabData(aba, QVariantList{q.value(0), q.value(1)});
    }
    // With no rows, count() - 1 is -1, which leaves no current tab, and filtrar then clears the
    // list. Otherwise the last, latest period is chosen.
    tabAnos->setCurrentIndex(tabAnos->count() - 1);
}

void TfrmTurmas::filtrar()
{
    // With no tab selected, the list is emptied and the buttons are disabled rather than querying
    // with missing parameters.
    if (tabAnos->currentIndex() < 0) {
        Lista->limpar();
        atualizarBotoes();
        return;
    }
    // Element 0 is the year and element 1 is the semester, as stored by carregarAnos.
    const QVariantList periodo = tabAnos->tabData(tabAnos->currentIndex()).toList();
    Lista->abrir({{QStringLiteral("professorId"), FProfessor},
                  {QStringLiteral("ano"), periodo.value(0)},
                  {QStringLiteral("semestre"), periodo.value(1)},
                  {QStringLiteral("regime"), cbRegime->currentData().toInt()}});
    atualizarBotoes();
}

void TfrmTurmas::atualizarBotoes()
{
    // Every row action needs a current record.
    const TCondicao linha{Lista->temRegistro(), TMotivo::ComRegistro};
    for (QToolButton *b : {btPlanoEnsino, btFormula, btNotas, btRegistroAulas, btFrequencia, btAlunosMatriculados,
                           btAtaFinal})
        habilitarComMotivo(b, {linha});
    // Closing also needs the class to be still open. With no row, the first condition already
    // disables the button.
    habilitarComMotivo(btEncerrarTurma,
                       {linha,
                        {!Lista->valorAtual(QStringLiteral("encerrado")).toBool(),
                         QStringLiteral("Disponível quando a turma estiver aberta")}});
}

void TfrmTurmas::encerrarTurma()
{
    // encerrarTurma is public, so the enablement is recomputed and checked here rather than
    // trusting that it was reached through the button.
    atualizarBotoes();
    if (!btEncerrarTurma->isEnabled())
        return;
    // Cancel is the default, and any answer other than Ok leaves the class untouched.
    if (TMensagens::perguntar(QStringLiteral("Encerramento de turma"),
                              QStringLiteral("Deseja realmente encerrar a turma selecionada?\rCaso encerre, o docente "
                                             "não poderá mais editar qualquer informação na turma!"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // The closing runs inside this transaction, and confirmar is reached only after encerrar
    // returns.
    TTransacao transacao(sessao.Conexao);
    TOperacoesEncerramento::encerrar(sessao.Conexao, Lista->valorAtual(QStringLiteral("turma_id")).toInt());
    transacao.confirmar();
    // Reloading refreshes encerrado, so the next atualizarBotoes disables closing for this row.
    Lista->atualizar();
    atualizarBotoes();
}
