/*
 * Lists the classes of one chosen academic period and closes or reopens the ticked ones in bulk.
 * The filter chain runs regime, then year, then period, then course; each change refills the next
 * combo and ends in filtrar, which reloads the grid, the statistics, the buttons and the summary
 * in that order. Each grid row keeps the raw query values under Qt::UserRole, and its check-box
 * item also keeps the class's enrolment and history counts. Ticked rows go through alvos, which
 * yields each class once: resumir previews them, and executar runs the chosen operation on each
 * one inside a single TTransacao under the progress bar, with terminarLote restoring the screen
 * afterwards.
 */
#include "UnEncerramentoTurma.h"

#include "UnAulas.h"
#include "UnNotas.h"
#include "UnOperacoesEncerramento.h"
#include "UnPlanoEnsino.h"
#include "UnProfessoresSemEncerrarTurmas.h"
#include "calendar_classes/UnAcoesTurma.h"
#include "calendar_classes/UnCamposCalendario.h"
#include "core/UnSessao.h"
#include "enrolment/UnMatriculaTurma.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "reports/UnLinksRelatorios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {
// Fills cbRegime once, in the constructor.
const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");
// Years of the regime bound from cbRegime, newest first.
const QString SqlAnos = QStringLiteral(
    "SELECT id, ano::text FROM secretaria.anos_letivos WHERE regime_id = :regime ORDER BY ano DESC");
// When a period has no name, its label is built from year and semester: year 2023, semester 2
// gives "2023/2". Both the year and the regime must match.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, COALESCE(p.nome, a.ano || '/' || p.semestre) FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id WHERE a.id = :ano AND a.regime_id = :regime "
    "ORDER BY p.semestre, p.id");
// :encerrado is bound to the negation of chkApenasAbertas. Unticked, it is true and every course
// with a class in the period is listed. Ticked, it is false and only courses with a class whose
// encerrado is false are listed. GROUP BY gives one row per course, however many classes it has.
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, c.codigo || ' - ' || rc.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "JOIN secretaria.turmas t ON t.curso_resp_id = c.id "
    "WHERE (:encerrado = true OR t.encerrado = :encerrado) AND t.periodo_letivo_id = :periodoLetivo "
    "GROUP BY c.id, c.codigo, rc.nome ORDER BY rc.nome, c.id");
// With each row, what a bulk run would change in its class: the active enrolments a closing sends to
// the history, and the history entries a reopening removes.
const QString SqlLista = QStringLiteral(
    "SELECT DISTINCT v.turma_id, v.id, v.turma, v.cd_disciplina AS disciplina_codigo, v.disciplina, "
    "v.cd_curso AS codigo, v.curso, CASE WHEN trm.encerrado = true THEN 'Sim' ELSE 'Não' END AS encerrado, "
    "trm.hora_encerramento, trm.data_encerramento, trm.semestre_oferta, v.horarios_por_grupo, "
    "secretaria.professores_plano_ensino(pl.id) AS professores, "
    "(SELECT count(*) FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  WHERE g.turma_id = v.turma_id AND m.situacao = 1) AS matriculas, "
    "(SELECT count(*) FROM secretaria.historicos h JOIN secretaria.matriculas m ON m.id = h.matricula_id "
    "  JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE g.turma_id = v.turma_id) AS historicos "
    "FROM secretaria.view_oferta AS v INNER JOIN secretaria.turmas AS trm ON trm.id = v.turma_id "
    "LEFT JOIN secretaria.planos_ensino AS pl ON pl.turma_id = v.turma_id "
    "WHERE (trm.cancelada IS NULL OR trm.cancelada = false) AND CASE WHEN :curso > 0 THEN v.curso_id = :curso "
    "ELSE TRUE END AND v.periodo_letivo_id = :periodoLetivo AND (:encerradas = true OR trm.encerrado = :encerradas) "
    "ORDER BY v.disciplina, v.turma");
// The period's figures in one statement: classes not cancelled, then the active enrolments in them of
// students whose last occurrence is an enrolment.
const QString SqlEstatisticas = QStringLiteral(
    "WITH t AS (SELECT t.id, COALESCE(t.encerrado, false) AS encerrado FROM secretaria.turmas t "
    "  WHERE t.periodo_letivo_id = :periodoLetivo AND (t.cancelada IS NULL OR t.cancelada = false) "
    "  AND CASE WHEN :curso > 0 THEN t.curso_resp_id = :curso ELSE t.curso_resp_id IS NOT NULL END), "
    "m AS (SELECT m.cursa_curso_id, t.encerrado FROM secretaria.matriculas m "
    "  JOIN secretaria.grupos g ON g.id = m.grupo_id JOIN t ON t.id = g.turma_id "
    "  JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
    "  JOIN secretaria.tipos_ocorrencia tp ON tp.id = cc.ultima_ocorrencia_id "
    "  WHERE m.situacao = 1 AND tp.tipo = 'MAT') "
    "SELECT (SELECT count(*) FROM t), (SELECT count(*) FROM t WHERE NOT encerrado), "
    "(SELECT count(DISTINCT cursa_curso_id) FROM m), (SELECT count(*) FROM m), "
    "(SELECT count(*) FROM m WHERE encerrado)");

// The first, empty header is the check-box column. The order must follow the Coluna enum, and the
// 13 entries fill the model's Colunas columns.
const QStringList Cabecalhos = {QString(),
                                QStringLiteral("#trm_id"),
                                QStringLiteral("#gr"),
                                QStringLiteral("Cod. Curso"),
                                QStringLiteral("Encerrado ?"),
                                QStringLiteral("Dt. Encerramento"),
                                QStringLiteral("Hr. Encerramento"),
                                QStringLiteral("Curso"),
                                QStringLiteral("Cod. disciplina"),
                                QStringLiteral("Disciplina"),
                                QStringLiteral("Turma"),
                                QStringLiteral("Professores"),
                                QStringLiteral("Horários")};
// the query's fields behind the grid's columns after the check box
const char *const Campos[] = {"turma_id",         "id",         "codigo", "encerrado",         "data_encerramento",
                              "hora_encerramento", "curso",      "disciplina_codigo", "disciplina", "turma",
                              "professores",       "horarios_por_grupo"};
// Roles on the check-box item that hold the matriculas and historicos counts from SqlLista. alvos
// reads them back. They are kept apart from Qt::UserRole, which every other cell uses for its raw
// value.
constexpr int PapelMatriculas = Qt::UserRole + 1;
constexpr int PapelHistoricos = Qt::UserRole + 2;
// Background of the rows of open classes.
const QColor FundoAberta(0xCB, 0xDF, 0xFE);
// Sim and Nao must match the CASE text that SqlLista returns, because carregarLista and alvos
// compare the cell text with them.
const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");
// Placeholder text for the filter combos; it stands for id 0.
const QString Selecione = QStringLiteral("Selecione...");

// Brazilian Portuguese number format with two decimals, so 12.5 becomes "12,50%".
QString percentual(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2) + u'%'; }

// A value label in the form, added with TConstrutorForm::valor and starting at "0".
QLabel *numero(QFormLayout *form, const char *nome, const QString &rotulo)
{
    QLabel *l = TConstrutorForm::valor(form, nome, rotulo);
    l->setText(QStringLiteral("0"));
    return l;
}
} // namespace

// Its controle and area are used by the constructor to load the rights, and controle also appears
// in the no-permission reason in atualizarBotoes.
const TDescritorTela TfrmEncerramentoTurma::Descritor({.itens = {QStringLiteral("btEncerrarTurma")},
                                                       .controle = QStringLiteral("encerrar_turmas"),
                                                       .area = QStringLiteral("Gerência"),
                                                       .modo = ModoAbertura::Aba,
                                                       .fabrica = construirTela<TfrmEncerramentoTurma>});

// permissoes is declared before FDireitos in the class, so it is built first and is ready when
// FDireitos receives it. Reordering those declarations would hand FDireitos an unbuilt object.
TfrmEncerramentoTurma::TfrmEncerramentoTurma(TSessao &sessao, QWidget *parent)
    : QWidget(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmEncerramentoTurma"));
    setWindowTitle(QStringLiteral("Encerramento de turmas"));
    FConteudo = new QWidget(this);
    FConteudo->setObjectName(QStringLiteral("pnConteudo"));
    // Starts with no rows and Colunas columns; rows come only from carregarLista.
    modelo = new QStandardItemModel(0, Colunas, this);
    modelo->setHorizontalHeaderLabels(Cabecalhos);
    grid = new QTableView(FConteudo);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(modelo);
    // Cells cannot be edited. Only the check-box column changes, through its user-checkable flag.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One current row at most, because grupoAtual and the per-group buttons read it.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    TGradeBusca::pintarLinhasImpares(grid);
    auto *conteudo = new QVBoxLayout(FConteudo);
    conteudo->setContentsMargins(0, 0, 0, 0);
    // The build methods create the combos and buttons that the connections below use, so they must
    // run first.
    conteudo->addWidget(montarFiltros());
    conteudo->addWidget(montarBotoes());
    conteudo->addWidget(grid, 1);

    lbResumo = new QLabel(this);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbResumo->setWordWrap(true);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    // Starts disabled and is enabled by executar only while a run is in progress.
    btCancelarOperacao = TConstrutorForm::botao("btCancelarOperacao", QStringLiteral("Cancelar"), this);
    btCancelarOperacao->setEnabled(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbResumo, 1);
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btCancelarOperacao);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(FConteudo, 1);
    raiz->addWidget(montarEstatisticas());
    raiz->addLayout(rodape);
    // FProgresso drives pbProgresso. executar asks it whether a run is going, whether to continue,
    // and when to stop.
    FProgresso = new TProgressoLote(pbProgresso, FConteudo, this);

    using T = TfrmEncerramentoTurma;
    conectarProtegido(cbRegime, &QComboBox::currentIndexChanged, this, &T::cbRegimeChange);
    conectarProtegido(cbAno, &QComboBox::currentIndexChanged, this, &T::cbAnoChange);
    conectarProtegido(cbPeriodoLetivo, &QComboBox::currentIndexChanged, this, &T::cbPeriodoLetivoChange);
    // A course change only reloads the list; the course combo itself is not refilled.
    conectarProtegido(cbCurso, &QComboBox::currentIndexChanged, this, &T::filtrar);
    // Toggling the check box restarts from the period level, because both SqlCursos and SqlLista
    // depend on it.
    conectarProtegido(chkApenasAbertas, &QCheckBox::toggled, this, &T::cbPeriodoLetivoChange);
    acionarProtegido({btSelecionarTudo}, this, [this] { marcarTodas(true); });
    acionarProtegido({btDesmarcar}, this, [this] { marcarTodas(false); });
    acionarProtegido({btEncerrarSelecionadas}, this, &T::encerrarSelecionadas);
    acionarProtegido({btReabrirSelecionadas}, this, &T::reabrirSelecionadas);
    acionarProtegido({btCancelarOperacao}, this, &T::cancelarOperacao);
    // These per-group screens open for grupoAtual(); atualizarBotoes keeps their buttons disabled
    // while it is 0.
    acionarProtegido({btPlanosEnsino}, this,
                     [this] { TAcoesTurma::abrir<TfrmPlanoEnsino>(FSessao, grupoAtual(), this); });
    acionarProtegido({btNotas}, this, [this] { TAcoesTurma::abrir<TfrmNotas>(FSessao, grupoAtual(), this); });
    acionarProtegido({btRegistroAulas}, this, [this] { TAcoesTurma::abrir<TfrmAulas>(FSessao, grupoAtual(), this); });
    acionarProtegido({btMatriculas}, this, [this] {
        TfrmMatriculaTurma tela(FSessao, grupoAtual(), this);
        TMensagens::executar(tela);
    });
    acionarProtegido({btVerPorProfessores}, this, [this] {
        TfrmProfessoresSemEncerrarTurmas tela(FSessao, cbPeriodoLetivo->currentData().toInt(),
                                              cbCurso->currentData().toInt(), this);
        TMensagens::executar(tela);
    });
    acionarProtegido({btRelatorio}, this, [this] {
        // The unique_ptr owns the returned widget, which is cast to QDialog to be run modally.
        const std::unique_ptr<QWidget> dialogo(TLinksRelatorios::turmasAbertasSecretaria(FSessao, this));
        TMensagens::executar(static_cast<QDialog &>(*dialogo));
    });
    acionarProtegido({btFecharJanela}, this, [this] { close(); });
    // Any tick runs resumir. carregarLista and marcarTodas block the model's signals, so the
    // summary is refreshed explicitly after them.
    connect(modelo, &QStandardItemModel::itemChanged, this, [this] { resumir(); });
    // Moving the current row can enable or disable the per-group buttons.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { atualizarBotoes(); });

    btEncerrarSelecionadas->setProperty("direito", QStringLiteral("editar"));
    btReabrirSelecionadas->setProperty("direito", QStringLiteral("editar"));
    // Both bulk buttons follow the Editar right, which executar checks again before doing
    // anything.
    FDireitos.vincular({btEncerrarSelecionadas, btReabrirSelecionadas}, TDireitos::Direito::Editar);
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        // Keeps the first fill of cbRegime from firing cbRegimeChange while the screen is still
        // being built.
        const QSignalBlocker bloqueio(cbRegime);
        TCamposCalendario::preencher(cbRegime, FSessao, SqlRegimes, {}, Selecione);
    });
    // With no period chosen, the buttons show their reasons and the summary shows zeros.
    atualizarBotoes();
    resumir();
    // someone who may look but not change is told so once; the screen stays open to be read
    if (permissoes.consultar && !permissoes.editar)
        TMensagens::avisar(QStringLiteral("Alerta"), MsgSemPermissao);
}

QWidget *TfrmEncerramentoTurma::montarFiltros()
{
    auto *painel = new QWidget(FConteudo);
    painel->setObjectName(QStringLiteral("pnFiltros"));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(10, 8, 10, 4);
    // Each call adds a labelled combo to the filter row; they appear in this order.
    cbRegime = TCamposCalendario::filtro(linha, QStringLiteral("Regime"), "cbRegime");
    cbAno = TCamposCalendario::filtro(linha, QStringLiteral("Ano"), "cbAno");
    cbPeriodoLetivo = TCamposCalendario::filtro(linha, QStringLiteral("Periodo Letivo"), "cbPeriodoLetivo");
    cbCurso = TCamposCalendario::filtro(linha, QStringLiteral("Curso"), "cbCurso");
    chkApenasAbertas = new QCheckBox(QStringLiteral("Apenas Turmas Abertas"), painel);
    chkApenasAbertas->setObjectName(QStringLiteral("chkApenasAbertas"));
    linha->addWidget(chkApenasAbertas);
    linha->addStretch();
    // Year and period start with only the placeholder (id 0) until a regime is chosen.
    for (QComboBox *c : {cbAno, cbPeriodoLetivo})
        c->addItem(Selecione, 0);
    // Course id 0 means all courses: SqlLista and SqlEstatisticas only filter by course when
    // :curso > 0.
    cbCurso->addItem(QStringLiteral("Todos..."), 0);
    return painel;
}

QWidget *TfrmEncerramentoTurma::montarBotoes()
{
    auto *painel = new QWidget(FConteudo);
    painel->setObjectName(QStringLiteral("pnBotoes"));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(10, 0, 10, 4);
    // Buttons are placed in the order they are created, so the creation order is the on-screen
    // order.
    const auto botao = [&](const char *nome, const char *texto) {
        QPushButton *b = TConstrutorForm::botao(nome, QString::fromUtf8(texto), painel);
        linha->addWidget(b);
        return b;
    };
    btSelecionarTudo = botao("btSelecionarTudo", "Selecionar tudo");
    btDesmarcar = botao("btDesmarcar", "Desmarcar");
    btEncerrarSelecionadas = botao("btEncerrarSelecionadas", "Encerrar selecionadas");
    btReabrirSelecionadas = botao("btReabrirSelecionadas", "Reabrir selecionadas");
    btPlanosEnsino = botao("btPlanosEnsino", "Planos de ensino");
    btNotas = botao("btNotas", "Notas / conceitos");
    btMatriculas = botao("btMatriculas", "Matrículas");
    btRegistroAulas = botao("btRegistroAulas", "Registro de aulas");
    btVerPorProfessores = botao("btVerPorProfessores", "Ver por professores");
    btRelatorio = botao("btRelatorio", "Relatório");
    linha->addStretch();
    // Added after the stretch, so it sits at the right end on its own.
    btFecharJanela = botao("btFecharJanela", "Fechar janela");
    return painel;
}

QWidget *TfrmEncerramentoTurma::montarEstatisticas()
{
    auto *painel = TConstrutorForm::grupo("gbEstatisticas", QStringLiteral("Estatísticas"), this);
    auto *turmas = new QFormLayout;
    lbTurmasOfertadas = numero(turmas, "lbTurmasOfertadas", QStringLiteral("Turmas ofertadas:"));
    lbTurmasAbertas = numero(turmas, "lbTurmasAbertas", QStringLiteral("Turmas abertas:"));
    lbPercentualTurmas = TConstrutorForm::valor(turmas, "lbPercentualTurmas", QStringLiteral("Percentual abertas:"));
    auto *matriculas = new QFormLayout;
    lbAlunosMatriculados = numero(matriculas, "lbAlunosMatriculados", QStringLiteral("Alunos matriculados:"));
    lbTotalMatriculas = numero(matriculas, "lbTotalMatriculas", QStringLiteral("Total de matriculas nas disciplinas:"));
    lbMatriculasEncerradas = numero(matriculas, "lbMatriculasEncerradas", QStringLiteral("Matriculas encerradas:"));
    lbPercentualMatriculas = TConstrutorForm::valor(matriculas, "lbPercentualMatriculas",
                                                    QStringLiteral("Percentual abertas:"));
    // Percentages start at "0,00%".
    for (QLabel *l : {lbPercentualTurmas, lbPercentualMatriculas})
        l->setText(percentual(0));
    auto *linha = new QHBoxLayout(painel);
    linha->addLayout(turmas, 1);
    linha->addLayout(matriculas, 1);
    return painel;
}

// Refills the years of the chosen regime, then rebuilds the lower levels down to the grid through
// cbAnoChange.
void TfrmEncerramentoTurma::cbRegimeChange()
{
    TCamposCalendario::preencher(cbAno, FSessao, SqlAnos, {{QStringLiteral("regime"), cbRegime->currentData()}},
                                 Selecione);
    cbAnoChange();
}

void TfrmEncerramentoTurma::cbAnoChange()
{
    // The period query filters by both regime and year, so both current ids are bound.
    TCamposCalendario::preencher(
        cbPeriodoLetivo, FSessao, SqlPeriodos,
        {{QStringLiteral("regime"), cbRegime->currentData()}, {QStringLiteral("ano"), cbAno->currentData()}},
        Selecione);
    cbPeriodoLetivoChange();
}

void TfrmEncerramentoTurma::cbPeriodoLetivoChange()
{
    // encerrado is the negation of "Apenas Turmas Abertas". Unticked, it is true and every course
    // is offered; ticked, only courses with open classes are offered.
    TCamposCalendario::preencher(cbCurso, FSessao, SqlCursos,
                                 {{QStringLiteral("encerrado"), !chkApenasAbertas->isChecked()},
                                  {QStringLiteral("periodoLetivo"), cbPeriodoLetivo->currentData()}},
                                 QStringLiteral("Todos..."));
    filtrar();
}

// The list comes first, because atualizarBotoes and resumir read the rows and the current index it
// sets.
void TfrmEncerramentoTurma::filtrar()
{
    carregarLista();
    estatisticas();
    atualizarBotoes();
    resumir();
}

void TfrmEncerramentoTurma::carregarLista()
{
    // Blocking the model's signals keeps itemChanged from running resumir for every new item. It
    // also means the view is not told about the removals and inserts, so grid->reset() follows the
    // load.
    const QSignalBlocker bloqueio(modelo);
    modelo->removeRows(0, modelo->rowCount());
    const int periodo = cbPeriodoLetivo->currentData().toInt();
    // Period 0 is the placeholder: the grid is left empty.
    if (periodo > 0) {
        // curso 0 lists every course. encerradas follows the same negation as in
        // cbPeriodoLetivoChange: true lists every class, false only the open ones.
        QSqlQuery q = FSessao.Conexao.executar(SqlLista, {{QStringLiteral("curso"), cbCurso->currentData().toInt()},
                                                          {QStringLiteral("periodoLetivo"), periodo},
                                                          {QStringLiteral("encerradas"), !chkApenasAbertas->isChecked()}});
        QFont negrito = grid->font();
        negrito.setBold(true);
        while (q.next()) {
            auto *marca = new QStandardItem;
            marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            marca->setCheckState(Qt::Unchecked);
            // The counts sit on the check-box item, where alvos finds them for the row's class.
            marca->setData(q.value(QStringLiteral("matriculas")), PapelMatriculas);
            marca->setData(q.value(QStringLiteral("historicos")), PapelHistoricos);
            QList<QStandardItem *> linha{marca};
            // The cells after the check box follow the Campos order, which must line up with the
            // Coluna enum from ColTurmaId to ColHorarios.
            for (const char *campo : Campos) {
                const QVariant v = q.value(QLatin1String(campo));
                // Dates are shown as dd/MM/yyyy. The raw value stays in Qt::UserRole, which
                // grupoAtual, marcarGrupo and alvos read as ids.
                auto *item = new QStandardItem(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                                               : v.toString());
                item->setData(v, Qt::UserRole);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                linha << item;
            }
            // open classes stand out: they are what is left to do
            if (linha[ColEncerrado]->text() == Nao)
                for (QStandardItem *item : linha) {
                    // Every cell of an open row gets the light background and bold font.
                    item->setBackground(FundoAberta);
                    item->setFont(negrito);
                }
            modelo->appendRow(linha);
        }
    }
    // Needed because the model's signals were blocked during the load.
    grid->reset();
    grid->resizeColumnsToContents();
    // The check-box column is narrowed after the resize, because resizeColumnsToContents would
    // otherwise set its width.
    grid->setColumnWidth(ColSelecionado, 24);
    // The first row becomes current, so grupoAtual has a group as soon as rows exist.
    if (modelo->rowCount() > 0)
        grid->setCurrentIndex(modelo->index(0, ColTurmaId));
}

// Every label is reset first, so a placeholder period or an early return leaves zeros instead of
// the last period's figures.
void TfrmEncerramentoTurma::estatisticas()
{
    for (QLabel *l : {lbTurmasOfertadas, lbTurmasAbertas, lbAlunosMatriculados, lbTotalMatriculas,
                      lbMatriculasEncerradas})
        l->setText(QStringLiteral("0"));
    for (QLabel *l : {lbPercentualTurmas, lbPercentualMatriculas})
        l->setText(percentual(0));
    const int periodo = cbPeriodoLetivo->currentData().toInt();
    if (periodo <= 0)
        return;
    QSqlQuery q = FSessao.Conexao.executar(SqlEstatisticas, {{QStringLiteral("periodoLetivo"), periodo},
                                                             {QStringLiteral("curso"), cbCurso->currentData().toInt()}});
    // The aggregate query yields exactly one row.
    q.next();
    const int ofertadas = q.value(0).toInt(), abertas = q.value(1).toInt();
    const int total = q.value(3).toInt(), encerradas = q.value(4).toInt();
    lbTurmasOfertadas->setText(QString::number(ofertadas));
    // With no classes offered, the remaining figures stay at zero and there is no division by
    // zero.
    if (ofertadas == 0)
        return;
    lbTurmasAbertas->setText(QString::number(abertas));
    // Share of classes still open: 10 open out of 40 offered gives "25,00%".
    lbPercentualTurmas->setText(percentual(abertas * 100.0 / ofertadas));
    lbAlunosMatriculados->setText(QString::number(q.value(2).toInt()));
    lbTotalMatriculas->setText(QString::number(total));
    lbMatriculasEncerradas->setText(QString::number(encerradas));
    // Share of enrolments not yet closed: 150 closed out of 200 gives 100 − 75 = "25,00%". With no
    // enrolments it stays at "0,00%".
    if (total > 0)
        lbPercentualMatriculas->setText(percentual(100.0 - encerradas * 100.0 / total));
}

// The #gr cell's raw value for the current row, or 0 when there is no current row.
int TfrmEncerramentoTurma::grupoAtual() const
{
    const QModelIndex atual = grid->currentIndex();
    return atual.isValid() ? modelo->item(atual.row(), ColGrupo)->data(Qt::UserRole).toInt() : 0;
}

void TfrmEncerramentoTurma::atualizarBotoes()
{
    // Each TCondicao pairs a test with the reason shown when it fails. The four per-group buttons
    // need a current row.
    const TCondicao linha{grupoAtual() > 0, TMotivo::ComRegistro};
    const TCondicao consultar{permissoes.consultar, TMotivo::semPermissao(QStringLiteral("consultar"), Descritor.controle)};
    const TCondicao periodo{cbPeriodoLetivo->currentData().toInt() > 0,
                            QStringLiteral("Disponível quando um periodo letivo for escolhido")};
    habilitarComMotivo(cbRegime, {consultar});
    // "Ver por professores" needs both the consultar right and a chosen period.
    habilitarComMotivo(btVerPorProfessores, {consultar, periodo});
    for (QPushButton *b : {btPlanosEnsino, btMatriculas, btNotas, btRegistroAulas})
        habilitarComMotivo(b, {linha});
}

// Every row with that group id is ticked, not just the first. Signals are not blocked, so each
// change also runs resumir.
bool TfrmEncerramentoTurma::marcarGrupo(int grupo, bool marcar)
{
    bool achou = false;
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, ColGrupo)->data(Qt::UserRole).toInt() == grupo) {
            modelo->item(l, ColSelecionado)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
            achou = true;
        }
    return achou;
}

// The current index is saved because ticking all rows under a signal block must not move the
// selection.
void TfrmEncerramentoTurma::marcarTodas(bool marcar)
{
    const QModelIndex atual = grid->currentIndex();
    {
        const QSignalBlocker bloqueio(modelo);
        for (int l = 0; l < modelo->rowCount(); ++l)
            modelo->item(l, ColSelecionado)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
    // The view was not told of the changes while signals were blocked, so it is repainted by hand.
    grid->viewport()->update();
    grid->setCurrentIndex(atual);
    resumir();
}

// Several rows can share one class. The first ticked row of a class supplies its counts, and later
// ones are skipped by class id. SqlLista counts per turma_id, so every row of the same class
// carries the same numbers.
QList<TfrmEncerramentoTurma::Alvo> TfrmEncerramentoTurma::alvos(const QString &encerrado) const
{
    QList<Alvo> r;
    QSet<int> vistas;
    for (int l = 0; l < modelo->rowCount(); ++l) {
        const QStandardItem *marca = modelo->item(l, ColSelecionado);
        // A tick only counts toward the operation that matches its row's status: open rows for
        // closing, closed rows for reopening.
        if (marca->checkState() != Qt::Checked || modelo->item(l, ColEncerrado)->text() != encerrado)
            continue;
        const int turma = modelo->item(l, ColTurmaId)->data(Qt::UserRole).toInt();
        if (vistas.contains(turma))
            continue;
        vistas.insert(turma);
        r << Alvo{turma, marca->data(PapelMatriculas).toInt(), marca->data(PapelHistoricos).toInt()};
    }
    return r;
}

void TfrmEncerramentoTurma::resumir()
{
    int matriculas = 0, historicos = 0;
    // Closing is previewed by active enrolments and reopening by history entries, as the label
    // text says.
    const QList<Alvo> encerrar = alvos(Nao), reabrir = alvos(Sim);
    for (const Alvo &a : encerrar)
        matriculas += a.matriculas;
    for (const Alvo &a : reabrir)
        historicos += a.historicos;
    lbResumo->setText(QStringLiteral("Encerrar selecionadas: %1 turma(s) aberta(s), com todos os seus grupos; "
                                     "%2 matrícula(s) ativa(s) irão para o histórico. Reabrir selecionadas: %3 "
                                     "turma(s) encerrada(s); %4 registro(s) de histórico serão retirados.")
                          .arg(encerrar.size())
                          .arg(matriculas)
                          .arg(reabrir.size())
                          .arg(historicos));
}

void TfrmEncerramentoTurma::encerrarSelecionadas()
{
    // Nao selects the open classes to close.
    executar(Nao, QStringLiteral("Selecione ao menos uma turma aberta para encerrar."),
             QStringLiteral("Tem certeza que deseja encerrar as turmas selecionadas?"), &TOperacoesEncerramento::encerrar,
             QStringLiteral("Encerramento de turmas realizado com sucesso"),
             QStringLiteral("Ocorreu um erro ao processar estes encerramentos"));
}

void TfrmEncerramentoTurma::reabrirSelecionadas()
{
    // Sim selects the closed classes to reopen.
    executar(Sim, QStringLiteral("Selecione ao menos uma turma encerrada para reabrir."),
             QStringLiteral("Tem certeza que deseja reabrir as turmas selecionadas?"), &TOperacoesEncerramento::reabrir,
             QStringLiteral("Reabertura de turmas realizado com sucesso"),
             QStringLiteral("Ocorreu um erro ao processar estas reaberturas"));
}

void TfrmEncerramentoTurma::executar(const QString &encerrado, const QString &nenhuma, const QString &pergunta,
                                     bool (*acao)(TConexao &, int), const QString &sucesso, const QString &erro)
{
    // Returns without a message when the Editar right is missing or a run is already in progress.
    if (!FDireitos.permite(TDireitos::Direito::Editar) || FProgresso->rodando())
        return;
    const QList<Alvo> lista = alvos(encerrado);
    if (lista.isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"), nenhuma);
        return;
    }
    // No is the default answer, so a stray Enter does not start the run.
    if (!TMensagens::confirmar(QStringLiteral("Atenção"), pergunta, QMessageBox::No))
        return;
    // Remembered so that terminarLote and the success path can select the same row again.
    const int linhaAtual = grid->currentIndex().row();
    enum { Feito, Cancelado, Falhou } fim = Feito;
    // the grid is out of reach while the run goes on, so the selection cannot change under it
    grid->hide();
    // The cancel button works only from here until terminarLote.
    btCancelarOperacao->setEnabled(true);
    FProgresso->iniciar(int(lista.size()));
    // The transaction is confirmed only when every class was processed. A cancel or a thrown
    // ErroBanco leaves the scope without confirmar.
    try {
        TTransacao transacao(FSessao.Conexao);
        for (const Alvo &a : lista) {
            acao(FSessao.Conexao, a.turma);
            // A false result means a cancel was requested; the loop stops before the next class.
            if (!FProgresso->avancar()) {
                fim = Cancelado;
                break;
            }
        }
        if (fim == Feito)
            transacao.confirmar();
    } catch (const ErroBanco &e) {
        fim = Falhou;
        // When the connection itself is lost, the screen is restored first and the error is
        // rethrown to the caller instead of being shown here.
        if (!e.conectado()) {
            terminarLote(linhaAtual);
            throw;
        }
    }
    // Runs after every outcome that is not rethrown, so the grid and the buttons always come back.
    terminarLote(linhaAtual);
    switch (fim) {
    case Feito:
        TMensagens::informar(QStringLiteral("Alerta"), sucesso);
        // Only a successful run reloads the list, because a cancel or a failure changed nothing.
        filtrar();
        // Clamped to the new row count: a run from row 7 that leaves 5 rows selects row 4.
        grid->selectRow(qMin(linhaAtual, modelo->rowCount() - 1));
        break;
    case Cancelado:
        TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação cancelada. Nenhuma turma foi alterada."));
        break;
    case Falhou:
        TMensagens::erro(QStringLiteral("Alerta"), erro);
        break;
    }
}

// Stops the progress, disables cancelling, shows the grid again and selects the saved row;
// executar calls it once on every path.
void TfrmEncerramentoTurma::terminarLote(int linha)
{
    FProgresso->terminar();
    btCancelarOperacao->setEnabled(false);
    grid->show();
    grid->selectRow(linha);
}

// Ignored when no run is going. A request made during a run takes effect at the next avancar in
// executar.
void TfrmEncerramentoTurma::cancelarOperacao()
{
    if (FProgresso->rodando())
        FProgresso->pedirCancelamento();
}
