/*
 * Lists the class offerings of one academic period and runs actions on the selected row. Four
 * cascading filters narrow the list: the regime fills years, the year fills periods, the period
 * fills courses, and each refill ends in filtrar, which clears the list while no period is chosen.
 * atualizarBotoes runs on every row change, list reset and filter, enabling each action from the
 * current row, whether its class was cancelled, and the user's rights. Cancelling an offering
 * marks the class, records the resolution, deletes its history rows and cancels its enrolments in
 * one transaction.
 */
#include "UnTurmaOferta.h"

#include "UnAcoesTurma.h"
#include "UnCamposCalendario.h"
#include "UnGradeOrdenada.h"
#include "UnInformarResolucao.h"
#include "class_closing/UnAulas.h"
#include "class_closing/UnNotas.h"
#include "class_closing/UnPlanoEnsino.h"
#include "class_closing/UnReabrirTurmas.h"
#include "core/UnMensagens.h"
#include "enrolment/UnMatriculaTurma.h"
#include "enrolment/UnMatricular.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnGradeBusca.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A :curso of 0 drops the course filter; :encerradas true lists every class and false lists only
// classes with encerrado false, e.g. ticking Apenas Turmas Abertas binds false.
const QString SqlLista = QStringLiteral(
    "SELECT DISTINCT v.turma_id, v.id, CASE WHEN trm.cancelada THEN 'Não houve a turma' ELSE '' END cancelada, "
    "trm.semestre_oferta, v.cd_disciplina AS disciplina_codigo, v.disciplina, v.turma, v.cd_curso AS codigo, v.curso, "
    "CASE WHEN trm.encerrado THEN 'Sim' ELSE 'Não' END AS encerrado, trm.hora_encerramento, trm.data_encerramento, "
    "v.tt_vagas AS total_vagas, v.tt_vagas_fora AS total_vagas_fora, v.vagas_geral_sobrando, v.vagas_fora_sobrando, "
    "v.horarios_por_grupo "
    "FROM secretaria.view_oferta AS v INNER JOIN secretaria.turmas AS trm ON trm.id = v.turma_id "
    "WHERE CASE WHEN :curso > 0 THEN v.curso_id = :curso ELSE TRUE END AND v.periodo_letivo_id = :periodoLetivo "
    "AND (:encerradas = true OR trm.encerrado = :encerradas)");

// The year serves as both id and text, newest first.
const QString SqlAnosDoRegime = QStringLiteral("SELECT DISTINCT ano AS id, ano::text AS texto FROM "
                                               "secretaria.anos_letivos WHERE regime_id = :regime ORDER BY id DESC");

const QString SqlPeriodosDoAno = QStringLiteral(
    "SELECT p.id, p.nome FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE a.regime_id = :regime AND a.ano = :ano ORDER BY p.semestre, p.id");

// Uses the same open-only pattern as the list, so the course choices match the classes the list
// can show.
const QString SqlCursosDoPeriodo = QStringLiteral(
    "SELECT DISTINCT c.id, c.codigo || ' - ' || rc.nome AS texto FROM secretaria.turmas t "
    "JOIN secretaria.cursos c ON c.id = t.curso_resp_id JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE (:encerrado = true OR t.encerrado = :encerrado) AND t.periodo_letivo_id = :periodoLetivo ORDER BY texto");

const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");

// What a cancellation takes away: a teaching plan, active enrolments, approved results.
const QString SqlAvisoCancelamento = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.planos_ensino pl WHERE pl.turma_id = :turma) AS plano, "
    "(SELECT count(*) FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  WHERE g.turma_id = :turma AND m.situacao = 1) AS matriculas, "
    "EXISTS (SELECT 1 FROM secretaria.historicos h JOIN secretaria.matriculas m ON m.id = h.matricula_id "
    "  AND m.cursa_curso_id = h.cursa_curso_id JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  WHERE g.turma_id = :turma AND h.resultado IN ('AP', 'APE', 'DS')) AS aprovados");

// Marks the class; the row stays, and the list shows it through its cancelada column.
const QString SqlCancelarTurma = QStringLiteral("UPDATE secretaria.turmas SET cancelada = true WHERE id = :turma");
// CURRENT_DATE and CURRENT_TIME come from the database, in the same transaction as the other
// cancelling statements.
const QString SqlRegistrarCancelamento = QStringLiteral(
    "INSERT INTO secretaria.turmas_cancelamento (turma_id, numero_resolucao, data_resolucao, data_cancelamento, "
    "hora_cancelamento, usuario) VALUES (:turma, :numero, :data_resolucao, CURRENT_DATE, CURRENT_TIME, :usuario)");
// The history rows the class's enrolments wrote, with their links to offerings.
const QString SqlHistoricosDaTurma = QStringLiteral(
    "SELECT h.id FROM secretaria.historicos h JOIN secretaria.matriculas m ON m.id = h.matricula_id "
    "AND m.cursa_curso_id = h.cursa_curso_id JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE g.turma_id = :turma");
// Uses the same subquery as the history delete, so both statements pick the class's history rows
// the same way; the links are removed first.
const QString SqlRemoverLigacoes = QStringLiteral(
                                       "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (")
    + SqlHistoricosDaTurma + u')';
const QString SqlRemoverHistoricos = QStringLiteral("DELETE FROM secretaria.historicos WHERE id IN (")
    + SqlHistoricosDaTurma + u')';
// an enrolment cancelled before keeps the date and reason of its own cancellation
const QString SqlCancelarMatriculas = QStringLiteral(
    "UPDATE secretaria.matriculas m SET situacao = 2, data_cancelamento = NOW(), tipo_cancelamento = 'S', "
    "justificativa = 'Matricula cancelada pela secretaria (' || :usuario || ')' "
    "FROM secretaria.grupos g WHERE g.id = m.grupo_id AND g.turma_id = :turma AND m.situacao <> 2");

// Row background for offerings whose class was cancelled, applied through TCoresLinhas in the
// constructor.
const QBrush FundoCancelada(QColor(0xFF, 0xEB, 0xA4));
} // namespace

// Opened as a tab; controle names the rights that atualizarBotoes checks for reopening and
// cancelling.
const TDescritorTela TfrmTurmaOferta::Descritor({.itens = {"btTurmaOferta"},
                                                 .controle = QStringLiteral("turmas_ofertas"),
                                                 .area = QStringLiteral("Gerência"),
                                                 .modo = ModoAbertura::Aba,
                                                 .fabrica = construirTela<TfrmTurmaOferta>});

TfrmTurmaOferta::TfrmTurmaOferta(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmTurmaOferta"));
    setWindowTitle(QStringLiteral("Turmas da oferta..."));
    // the offering is chosen by its filters, and built by other systems
    txtProcurar->parentWidget()->hide();
    listaSemCadastro(*this);
    // The :curso, :periodoLetivo and :encerradas parameters are bound in filtrar, not here.
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("cancelada"), QStringLiteral("Cancelada?")},
                           {QStringLiteral("semestre_oferta"), QStringLiteral("sem.")},
                           {QStringLiteral("disciplina_codigo"), QStringLiteral("Disciplina\nCódigo")},
                           {QStringLiteral("disciplina"), QStringLiteral("Disciplina\nNome")},
                           {QStringLiteral("turma"), QStringLiteral("Turma")},
                           {QStringLiteral("codigo"), QStringLiteral("Curso\nCódigo")},
                           {QStringLiteral("curso"), QStringLiteral("Curso\nNome")},
                           {QStringLiteral("encerrado"), QStringLiteral("Encerrado")},
                           {QStringLiteral("hora_encerramento"), QStringLiteral("Encerramento\nHora")},
                           {QStringLiteral("data_encerramento"), QStringLiteral("Encerramento\nData")},
                           {QStringLiteral("total_vagas"), QStringLiteral("Vagas\nTotal vagas")},
                           {QStringLiteral("total_vagas_fora"), QStringLiteral("Vagas\nTotal vagas externas")},
                           {QStringLiteral("vagas_geral_sobrando"), QStringLiteral("Vagas\nVagas gerais restantes")},
                           {QStringLiteral("vagas_fora_sobrando"), QStringLiteral("Vagas\nVagas externas restantes")},
                           {QStringLiteral("horarios_por_grupo"), QStringLiteral("Horários")}});
    // the statement is DISTINCT: it sorts by the names of its own columns
    QList<TOrdemCabecalho::Coluna> ordenaveis;
    for (const char *campo : {"id", "cancelada", "semestre_oferta", "disciplina_codigo", "disciplina", "turma",
                              "codigo", "curso", "encerrado", "hora_encerramento", "data_encerramento", "total_vagas",
                              "total_vagas_fora", "vagas_geral_sobrando", "vagas_fora_sobrando", "horarios_por_grupo"})
        ordenaveis << TOrdemCabecalho::Coluna{QString::fromLatin1(campo), QString::fromLatin1(campo)};
    // Starts sorted by discipline, with turma, id as tie-breakers; a sort change reruns filtrar so
    // the new order reaches the query.
    ordem = new TOrdemCabecalho(grid, Lista, ordenaveis, QStringLiteral("disciplina"), QStringLiteral("turma, id"),
                                [this] { filtrar(); });
    TGradeBusca::pintarLinhasImpares(grid);
    new TCoresLinhas(grid,
                     [this](int linha) {
                         // A non-empty cancelada text marks a cancelled class; other rows get an
                         // empty brush.
                         return Lista->modelo()->record(linha).value(QStringLiteral("cancelada")).toString().isEmpty()
                             ? QBrush()
                             : FundoCancelada;
                     },
                     {});
    // Filters and buttons must exist before the connections and the atualizarBotoes call below,
    // since that method touches every button.
    montarFiltros();
    montarBotoes();
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    // Both signals re-evaluate the buttons, so their state follows row moves and each reload.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { atualizarBotoes(); });
    connect(Lista->modelo(), &QAbstractItemModel::modelReset, this, [this] { atualizarBotoes(); });
    atualizarBotoes();
}

void TfrmTurmaOferta::montarFiltros()
{
    auto *painel = new QWidget(pageLista);
    painel->setObjectName(QStringLiteral("pnFiltros"));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(10, 8, 10, 4);
    cbRegime = TCamposCalendario::filtro(linha, QStringLiteral("Regime"), "cbRegime");
    cbAno = TCamposCalendario::filtro(linha, QStringLiteral("Ano"), "cbAno");
    cbPeriodoLetivo = TCamposCalendario::filtro(linha, QStringLiteral("Periodo Letivo"), "cbPeriodoLetivo");
    cbCurso = TCamposCalendario::filtro(linha, QStringLiteral("Curso"), "cbCurso");
    chkApenasAbertas = new QCheckBox(QStringLiteral("Apenas Turmas Abertas"), painel);
    chkApenasAbertas->setObjectName(QStringLiteral("chkApenasAbertas"));
    linha->addWidget(chkApenasAbertas);
    linha->addStretch();
    // Assumes the list page's layout is a QVBoxLayout; index 1 places the filter row right after
    // that layout's first item.
    static_cast<QVBoxLayout *>(pageLista->layout())->insertWidget(1, painel);

    const QString selecione = QStringLiteral("Selecione...");
    TCamposCalendario::preencher(cbRegime, sessao, SqlRegimes, {}, selecione);
    // Year and period start with one placeholder whose data is 0, so filtrar keeps the list empty
    // until a regime, a year and a period are chosen.
    for (QComboBox *c : {cbAno, cbPeriodoLetivo})
        c->addItem(selecione, 0);
    // Data 0 makes the list's :curso > 0 test false, so every course is listed.
    cbCurso->addItem(QStringLiteral("Todos..."), 0);
    using T = TfrmTurmaOferta;
    conectarProtegido(cbRegime, &QComboBox::currentIndexChanged, this, &T::cbRegimeChange);
    conectarProtegido(cbAno, &QComboBox::currentIndexChanged, this, &T::cbAnoChange);
    conectarProtegido(cbPeriodoLetivo, &QComboBox::currentIndexChanged, this, &T::cbPeriodoLetivoChange);
    conectarProtegido(cbCurso, &QComboBox::currentIndexChanged, this, &T::filtrar);
    // The open-only box goes through cbPeriodoLetivoChange rather than filtrar, because the course
    // combo depends on it too.
    conectarProtegido(chkApenasAbertas, &QCheckBox::toggled, this, &T::cbPeriodoLetivoChange);
}

void TfrmTurmaOferta::montarBotoes()
{
    btPlanoEnsino = barraLista->botao("Turma", "btPlanoEnsino", "Planos de ensino", TIcone::Procurar);
    btNotas = barraLista->botao("Turma", "btNotas", "Notas / conceitos", TIcone::Editar);
    btMatriculas = barraLista->botao("Turma", "btMatriculas", "Matrículas", TIcone::Procurar);
    btRegistroAulas = barraLista->botao("Turma", "btRegistroAulas", "Registro de aulas", TIcone::Editar);
    btReabrir = barraLista->botao("Abertura/Cancelamento", "btReabrir", "Reabrir", TIcone::Voltar);
    btCancelarOferta = barraLista->botao("Abertura/Cancelamento", "btCancelarOferta", "Cancelar oferta",
                                         TIcone::Cancelar);
    btAlunosMatriculados = barraLista->botao("Relatórios", "btAlunosMatriculados", "Alunos Matriculados",
                                             TIcone::Imprimir);
    btAtaFinal = barraLista->botao("Relatórios", "btAtaFinal", "Ata Final", TIcone::Imprimir);
    btReabrir->setProperty("direito", QStringLiteral("editar"));
    btCancelarOferta->setProperty("direito", QStringLiteral("remover"));
    PopupMenu->addSeparator();
    mnVerPlanoEnsino = itemMenu(grid, PopupMenu, QStringLiteral("mnVerPlanoEnsino"),
                                QStringLiteral("Ver plano de ensino"));
    mnAcademicosMatriculados = itemMenu(grid, PopupMenu, QStringLiteral("mnAcademicosMatriculados"),
                                        QStringLiteral("Acadêmicos matriculados"));
    acionarProtegido({btCancelarOferta}, this, &TfrmTurmaOferta::cancelarOferta);
    // Each action reads the selected row at click time through grupoAtual or turmaAtual.
    acionarProtegido({btNotas}, this, [this] { TAcoesTurma::abrir<TfrmNotas>(sessao, grupoAtual(), this); });
    acionarProtegido({btPlanoEnsino, mnVerPlanoEnsino}, this,
                     [this] { TAcoesTurma::abrir<TfrmPlanoEnsino>(sessao, grupoAtual(), this); });
    acionarProtegido({btRegistroAulas}, this, [this] { TAcoesTurma::abrir<TfrmAulas>(sessao, grupoAtual(), this); });
    acionarProtegido({btReabrir}, this, [this] {
        // Buttons are re-evaluated first, and the action stops if reopening is not allowed for the
        // current row at this moment.
        atualizarBotoes();
        if (!btReabrir->isEnabled())
            return;
        TfrmReabrirTurmas tela(sessao, grupoAtual(), this);
        // Only an accepted reopening reloads the list.
        if (TMensagens::executar(tela) == QDialog::Accepted)
            Lista->atualizar();
    });
    acionarProtegido({btAlunosMatriculados}, this,
                     [this] { TAcoesTurma::alunosMatriculados(sessao, grupoAtual(), turmaAtual()); });
    acionarProtegido({btAtaFinal}, this, [this] { TAcoesTurma::ataFinal(sessao, grupoAtual(), turmaAtual()); });
    acionarProtegido({btMatriculas, mnAcademicosMatriculados}, this, [this] {
        TfrmMatriculaTurma tela(sessao, grupoAtual(), this);
        TMensagens::executar(tela);
    });
    // while a student's enrolment screen is showing, a double-click enrols that student in the row's group
    disconnect(grid, &QTableView::doubleClicked, this, static_cast<void (TfrmTurmaOferta::*)()>(nullptr));
    // Without a row, or while no enrolment screen is shown, the double-click falls back to the
    // edit action.
    conectarProtegido(grid, &QTableView::doubleClicked, this, [this] {
        if (TFrmMatricular *matricular = TFrmMatricular::mostrada(); matricular && Lista->temRegistro())
            matricular->matricularNoGrupo(grupoAtual());
        else
            mnEditar->trigger();
    });
}

void TfrmTurmaOferta::cbRegimeChange()
{
    // Refilling the years restarts the chain: cbAnoChange refills the periods, which refill the
    // courses and rerun filtrar.
    TCamposCalendario::preencher(cbAno, sessao, SqlAnosDoRegime, {{QStringLiteral("regime"), cbRegime->currentData()}},
                                 QStringLiteral("Selecione..."));
    cbAnoChange();
}

void TfrmTurmaOferta::cbAnoChange()
{
    // The periods depend on both the chosen regime and the chosen year.
    TCamposCalendario::preencher(
        cbPeriodoLetivo, sessao, SqlPeriodosDoAno,
        {{QStringLiteral("regime"), cbRegime->currentData()}, {QStringLiteral("ano"), cbAno->currentData()}},
        QStringLiteral("Selecione..."));
    cbPeriodoLetivoChange();
}

void TfrmTurmaOferta::cbPeriodoLetivoChange()
{
    // encerrado is the inverse of the open-only box, the same convention as the list query's
    // :encerradas.
    TCamposCalendario::preencher(cbCurso, sessao, SqlCursosDoPeriodo,
                                 {{QStringLiteral("encerrado"), !chkApenasAbertas->isChecked()},
                                  {QStringLiteral("periodoLetivo"), cbPeriodoLetivo->currentData()}},
                                 QStringLiteral("Todos..."));
    filtrar();
}

void TfrmTurmaOferta::filtrar()
{
    // Example: the Selecione... placeholder carries 0, so a regime change that leaves no period
    // chosen clears the list instead of querying.
    const int periodo = cbPeriodoLetivo->currentData().toInt();
    if (periodo == 0) {
        Lista->limpar();
        atualizarBotoes();
        return;
    }
    Lista->abrir({{QStringLiteral("curso"), cbCurso->currentData().toInt()},
                  {QStringLiteral("periodoLetivo"), periodo},
                  {QStringLiteral("encerradas"), !chkApenasAbertas->isChecked()}});
    atualizarBotoes();
}

// The list's id column; the grid actions, the enrolment dialog and the double-click enrolment all
// take this value.
int TfrmTurmaOferta::grupoAtual() const { return Lista->valorAtual(QStringLiteral("id")).toInt(); }

// The turma_id column, used by the two reports and by cancelling the offering.
int TfrmTurmaOferta::turmaAtual() const { return Lista->valorAtual(QStringLiteral("turma_id")).toInt(); }

bool TfrmTurmaOferta::cancelada() const { return !Lista->valorAtual(QStringLiteral("cancelada")).toString().isEmpty(); }

void TfrmTurmaOferta::atualizarBotoes()
{
    // Conditions shared by the buttons below; each button gets only the ones it needs.
    const TCondicao linha{Lista->temRegistro(), TMotivo::ComRegistro};
    const TCondicao aberta{!cancelada(), QStringLiteral("Disponível quando a turma não foi cancelada")};
    const auto direito = [](bool permite, const char *acao) {
        return TCondicao{permite, TMotivo::semPermissao(QLatin1String(acao), Descritor.controle)};
    };
    // The teaching plan, grades and lesson record need a row whose class is not cancelled.
    for (QObject *c : {static_cast<QObject *>(btPlanoEnsino), static_cast<QObject *>(mnVerPlanoEnsino),
                       static_cast<QObject *>(btNotas), static_cast<QObject *>(btRegistroAulas)})
        habilitarComMotivo(c, {linha, aberta});
    // The enrolment lists here and the two reports below need only a row, so they stay available
    // for cancelled classes.
    for (QObject *c : {static_cast<QObject *>(btMatriculas), static_cast<QObject *>(mnAcademicosMatriculados)})
        habilitarComMotivo(c, {linha});
    // Reopening and cancelling also need the edit and remove rights on this screen's control.
    habilitarComMotivo(btReabrir, {direito(permissoes.editar, "alterar"), linha, aberta});
    habilitarComMotivo(btCancelarOferta, {direito(permissoes.remover, "excluir"), linha, aberta});
    for (QToolButton *b : {btAlunosMatriculados, btAtaFinal})
        habilitarComMotivo(b, {linha});
}

QString TfrmTurmaOferta::avisoCancelamento(int turma)
{
    // The statement has no FROM clause and always yields exactly one row, so next() positions it
    // without a check.
    QSqlQuery q = sessao.Conexao.executar(SqlAvisoCancelamento, {{QStringLiteral("turma"), turma}});
    q.next();
    // Stays empty when there is no plan, no active enrolment and no approved result; e.g. a plan
    // and 3 enrolments give two lines.
    QString aviso;
    if (q.value(0).toBool())
        aviso += QStringLiteral("Esta turma possui plano de ensino. \n");
    if (const int matriculas = q.value(1).toInt(); matriculas > 0)
        aviso += QStringLiteral(" Esta oferta possui %1 matriculas \n").arg(matriculas);
    if (q.value(2).toBool())
        aviso += QStringLiteral(" Esta turma possui alunos aprovados.\n");
    return aviso;
}

void TfrmTurmaOferta::cancelarOferta()
{
    // Re-evaluated on entry, so a click on a button whose state is out of date does nothing.
    atualizarBotoes();
    if (!btCancelarOferta->isEnabled())
        return;
    const int turma = turmaAtual();
    // No is the default button, so Enter at this prompt keeps the offering.
    if (!TMensagens::confirmar(QStringLiteral("Atenção"),
                               QStringLiteral("Atenção, esta operação é irreversivel. Você tem certeza que deseja "
                                              "cancelar esta oferta e retirar os registros dos historicos dos alunos "
                                              "matriculados?"),
                               QMessageBox::No))
        return;
    // The resolution number and date asked for here are recorded with the cancellation.
    TfrmInformarResolucao resolucao(sessao, this);
    if (TMensagens::executar(resolucao) != QDialog::Accepted)
        return;
    // The extra confirmation appears only when the class has a plan, active enrolments or approved
    // results.
    if (const QString aviso = avisoCancelamento(turma); !aviso.isEmpty()
        && !TMensagens::confirmar(QStringLiteral("Atenção"),
                                  aviso + QStringLiteral(" Deseja realmente cancelar esta oferta ?"), QMessageBox::No))
        return;
    try {
        // confirmar is reached only after all five statements have run on this transaction.
        TTransacao transacao(sessao.Conexao);
        const QVariant id = turma;
        sessao.Conexao.executar(SqlCancelarTurma, {{QStringLiteral("turma"), id}});
        sessao.Conexao.executar(SqlRegistrarCancelamento,
                                {{QStringLiteral("turma"), id},
                                 {QStringLiteral("numero"), resolucao.resolucao()},
                                 {QStringLiteral("data_resolucao"), resolucao.dataResolucao()},
                                 {QStringLiteral("usuario"), sessao.Fusuario}});
        // Links are removed before the history rows they refer to.
        sessao.Conexao.executar(SqlRemoverLigacoes, {{QStringLiteral("turma"), id}});
        sessao.Conexao.executar(SqlRemoverHistoricos, {{QStringLiteral("turma"), id}});
        sessao.Conexao.executar(SqlCancelarMatriculas,
                                {{QStringLiteral("turma"), id}, {QStringLiteral("usuario"), sessao.Fusuario}});
        transacao.confirmar();
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Ocorreu um erro ao realizar esta operação."));
        return;
    }
    TMensagens::informar(QStringLiteral("Aviso"), QStringLiteral("Operação realizada com sucesso."));
    // Reloads so the row shows as cancelled and atualizarBotoes disables the actions that need an
    // open class.
    Lista->atualizar();
    atualizarBotoes();
}
