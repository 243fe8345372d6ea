/*
 * A modal dialog that registers the exclusion of students who did not renew their enrolment in a
 * chosen period. Choosing a regime fills the periods; choosing a period resets everything and
 * loads the enrolled count, the list of (bond, course) rows into `FLinhas` and the courses into a
 * tickable grid. `vinculosMarcados` narrows `FLinhas` to the ticked courses. That list feeds the
 * summary, the confirmation and `TNaoRenovacao::registrar`, which runs under `TProgressoLote`.
 * After each change, `escolherPeriodo` is called again to reload the screen from the database.
 */
#include "UnProcessarMatricula.h"

#include "UnAcademicosSemMatricula.h"
#include "UnMatricularEmLoteProgresso.h"
#include "UnSelecaoCursoMatriculasNaoRenovadas.h"
#include "core/UnListasReferencia.h"
#include "core/UnRelatorioClass.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Bonds with an active enrolment in a class of the period.
const QString SqlMatriculados = QStringLiteral(
    "SELECT count(DISTINCT m.cursa_curso_id) FROM secretaria.matriculas m "
    "JOIN secretaria.grupos g ON g.id = m.grupo_id JOIN secretaria.turmas t ON t.id = g.turma_id "
    "WHERE t.periodo_letivo_id = :periodo AND m.situacao = 1");

// Creates a push button with an object name, parented to `pai`.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

const TDescritorTela TfrmProcessarMatricula::Descritor({.itens = {QStringLiteral("btExclusaoSemMatricula")},
                                                        .controle = QStringLiteral("EXCLUIR_SEM_MATRICULA"),
                                                        .area = QStringLiteral("Operacoes"),
                                                        .modo = ModoAbertura::Modal,
                                                        .fabrica = construirTela<TfrmProcessarMatricula>});

TfrmProcessarMatricula::TfrmProcessarMatricula(TSessao &sessao, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmProcessarMatricula"));
    setWindowTitle(QStringLiteral("Processar matriculas"));
    resize(720, 560);
    auto *conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("pnConteudo"));
    cbRegime = new QComboBox(conteudo);
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    cbPeriodo = new QComboBox(conteudo);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    lbMatriculados = new QLabel(conteudo);
    lbMatriculados->setObjectName(QStringLiteral("lbMatriculados"));
    lbNaoMatriculados = new QLabel(conteudo);
    lbNaoMatriculados->setObjectName(QStringLiteral("lbNaoMatriculados"));
    auto *filtros = new QFormLayout;
    filtros->addRow(QStringLiteral("Regime"), cbRegime);
    filtros->addRow(QStringLiteral("Periodo letivo"), cbPeriodo);
    filtros->addRow(lbMatriculados);
    filtros->addRow(lbNaoMatriculados);
    gridCursos = new QTableView(conteudo);
    gridCursos->setObjectName(QStringLiteral("gridCursos"));
    cursos = new TCursosMarcados(gridCursos, true, this);
    btMarcarTodos = botao(conteudo, "btMarcarTodos", QStringLiteral("Marcar todos"));
    btDesmarcarTodos = botao(conteudo, "btDesmarcarTodos", QStringLiteral("Desmarcar todos"));
    btImprimir = botao(conteudo, "btImprimir", QStringLiteral("Imprimir"));
    btVerNaoMatriculados = botao(conteudo, "btVerNaoMatriculados", QStringLiteral("&Ver não matriculados"));
    btExcluir = botao(conteudo, "btExcluir", QStringLiteral("&Excluir não matriculados"));
    // Parented to the dialog and not to `conteudo`. `conteudo` is the part `TProgressoLote`
    // disables during a run, so Fechar stays usable to ask for a cancel through `reject`.
    btFechar = botao(this, "btFechar", QStringLiteral("Fechar"));
    lbResumo = new QLabel(conteudo);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbAguarde = new QLabel(QStringLiteral("Aguarde, processando matriculas...."), this);
    lbAguarde->setObjectName(QStringLiteral("lbAguarde"));
    lbAguarde->hide();
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(btMarcarTodos);
    marcas->addWidget(btDesmarcarTodos);
    marcas->addStretch();
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btImprimir);
    acoes->addWidget(btVerNaoMatriculados);
    acoes->addWidget(btExcluir);
    acoes->addStretch();
    acoes->addWidget(lbResumo);
    auto *l = new QVBoxLayout(conteudo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(filtros);
    l->addWidget(gridCursos, 1);
    l->addLayout(marcas);
    l->addLayout(acoes);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbAguarde);
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(conteudo, 1);
    raiz->addLayout(rodape);
    // The progress object hides the bar at once. The bar only appears while `registrar` runs.
    FProgresso = new TProgressoLote(pbProgresso, conteudo, this);

    using T = TfrmProcessarMatricula;
    conectarProtegido(cbRegime, &QComboBox::activated, this, &T::escolherRegime);
    conectarProtegido(cbPeriodo, &QComboBox::activated, this, &T::escolherPeriodo);
    connect(btMarcarTodos, &QPushButton::clicked, this, [this] { cursos->marcarTodos(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { cursos->marcarTodos(false); });
    conectarProtegido(btImprimir, &QPushButton::clicked, this, &T::imprimir);
    conectarProtegido(btVerNaoMatriculados, &QPushButton::clicked, this, &T::verNaoMatriculados);
    conectarProtegido(btExcluir, &QPushButton::clicked, this, &T::excluirNaoMatriculados);
    connect(btFechar, &QPushButton::clicked, this, &T::reject);
    // Every tick change refreshes the summary label, so the count shown always matches the ticked
    // courses.
    connect(cursos->modelo, &QStandardItemModel::itemChanged, this, &T::resumir);
    // The button is bound to the Novo right, and `excluirNaoMatriculados` checks `permissoes.novo`
    // again before doing anything.
    FDireitos.vincular({btExcluir}, TDireitos::Direito::Novo);
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        // The "Selecione..." entry carries data 0, which `escolherRegime` treats as no regime and
        // leaves the periods empty.
        preencherCaixa(cbRegime, FSessao.Conexao, TListasReferencia::SqlRegimes, {},
                       {{0, QStringLiteral("Selecione...")}});
    });
}

// Zero stands for no period selected in every guard below, including an empty combo whose index is
// -1.
int TfrmProcessarMatricula::periodo() const { return cbPeriodo->currentIndex() < 0 ? 0 : cbPeriodo->currentData().toInt(); }

void TfrmProcessarMatricula::escolherRegime()
{
    // Clearing first means a regime of 0 leaves no periods. The following `escolherPeriodo` then
    // sees 0 and empties the screen.
    cbPeriodo->clear();
    if (cbRegime->currentData().toInt() > 0)
        preencherCaixa(cbPeriodo, FSessao.Conexao, TNaoRenovacao::SqlPeriodosRegulares,
                       {{QStringLiteral("regime"), cbRegime->currentData()}, {QStringLiteral("limite"), 10}});
    escolherPeriodo();
}

void TfrmProcessarMatricula::escolherPeriodo()
{
    // Every piece of period state is cleared before the guard. Without a period the screen ends up
    // blank rather than showing the previous period's rows.
    FLinhas.clear();
    cursos->limpar();
    lbResumo->clear();
    lbMatriculados->clear();
    lbNaoMatriculados->clear();
    if (periodo() == 0)
        return;
    const Parametros p{{QStringLiteral("periodo"), periodo()}};
    lbMatriculados->setText(QStringLiteral("Alunos que fizeram matricula: ")
                            + FSessao.Conexao.valor(SqlMatriculados, p).toString());
    QSqlQuery q = FSessao.Conexao.executar(TNaoRenovacao::SqlLista, p);
    // One `Linha` per row of the non-renewal list. The "não fizeram matricula" count is the number
    // of these rows, so a bond with two rows would count twice.
    while (q.next())
        FLinhas << Linha{q.value(QStringLiteral("ccid")).toInt(), q.value(QStringLiteral("curso_id")).toInt()};
    lbNaoMatriculados->setText(QStringLiteral("Alunos que não fizeram matricula: %1").arg(FLinhas.size()));
    // Only courses not already excluded (`excluido` 0) are loaded into the tickable grid.
    cursos->carregar(FSessao.Conexao.executar(TNaoRenovacao::SqlCursos, {{QStringLiteral("periodo"), periodo()},
                                                                          {QStringLiteral("excluido"), 0}}));
    resumir();
}

// Keeps `FLinhas` order. Example: rows (7, course 1), (8, course 2), (9, course 1) with only
// course 1 ticked give [7, 9].
QList<int> TfrmProcessarMatricula::vinculosMarcados() const
{
    const QList<int> marcados = cursos->marcados();
    QList<int> r;
    for (const Linha &l : FLinhas)
        if (marcados.contains(l.curso))
            r << l.vinculo;
    return r;
}

// What "&Excluir não matriculados" will register, kept in sight as courses are ticked.
void TfrmProcessarMatricula::resumir()
{
    // Empty when the period has no rows. Otherwise, with the example of `vinculosMarcados`, it
    // reads "Serão excluídos 2 aluno(s) de 1 curso(s) marcado(s)."
    lbResumo->setText(FLinhas.isEmpty() ? QString()
                                        : QStringLiteral("Serão excluídos %1 aluno(s) de %2 curso(s) marcado(s).")
                                              .arg(vinculosMarcados().size())
                                              .arg(cursos->marcados().size()));
}

void TfrmProcessarMatricula::imprimir()
{
    // The report needs a period and at least one ticked course; either missing gives the same
    // warning.
    if (periodo() == 0 || cursos->marcados().isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Você não selecionou nenhum curso. Selecione um "
                                                                    "curso para gerar o relatório."));
        return;
    }
    TRelatorioClass(FSessao).ShowRelatorio(QStringLiteral("AlunosNaoRenovaramMatricula"),
                                           QStringLiteral("Alunos que não renovaram matricula"),
                                           TRelatorioClass::cacheBuster(TRelatorioClass::LimiteRDLinks)
                                               + TRelatorioClass::parametro(QStringLiteral("prd"), periodo())
                                               + QStringLiteral("&&curso_id=") + cursos->parametro());
}

void TfrmProcessarMatricula::verNaoMatriculados()
{
    if (periodo() == 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione o periodo letivo."));
        return;
    }
    // Opened modally. Afterwards the period is reloaded, so the counts and courses reflect the
    // database as it stands.
    TfrmAcademicosSemMatricula lista(FSessao, periodo(), this);
    TMensagens::executar(lista);
    escolherPeriodo();
}

void TfrmProcessarMatricula::excluirNaoMatriculados()
{
    // Returns without a message when the right is missing or a run is already going. The run
    // handles events between rows, so the button could otherwise start a second run.
    if (!permissoes.novo || FProgresso->rodando())
        return;
    // only the students of the ticked courses: unticking a course keeps its students out of the run
    const QList<int> vinculos = vinculosMarcados();
    // Two causes get different messages: no rows at all for the period, or rows whose courses are
    // all unticked.
    if (vinculos.isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           FLinhas.isEmpty() ? QStringLiteral("Não há alunos a processar neste periodo letivo: as "
                                                              "matriculas já foram processadas ou todos renovaram.")
                                             : QStringLiteral("Você não selecionou nenhum curso."));
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Alerta"), QStringLiteral("Tem certeza que deseja processar as matriculas?")))
        return;
    lbAguarde->show();
    bool feito = false;
    try {
        // False from `registrar` comes back when the run was cancelled, which the message below
        // reports as nothing excluded.
        feito = TNaoRenovacao::registrar(FSessao.Conexao, periodo(), vinculos, *FProgresso);
    } catch (const ErroBanco &e) {
        lbAguarde->hide();
        // A lost connection is rethrown unchanged. Any other database error is shown and the
        // screen reloaded.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Ocorreu um erro ao realizar esta operação"));
        escolherPeriodo();
        return;
    }
    lbAguarde->hide();
    // No reload after a cancel: the message states that no student was excluded.
    if (!feito) {
        TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação cancelada. Nenhum aluno foi excluído."));
        return;
    }
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação realizada com sucesso"));
    escolherPeriodo();
    // After success the lists are reloaded and the dialog closes as accepted.
    accept();
}

// Fechar and Escape come here. During a run they only request a cancel, which the loop reads at
// its next `avancar`, and the dialog stays open until the run returns.
void TfrmProcessarMatricula::reject()
{
    if (FProgresso->rodando())
        FProgresso->pedirCancelamento();
    else
        QDialog::reject();
}
