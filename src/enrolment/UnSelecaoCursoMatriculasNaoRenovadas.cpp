/*
 * Backs the selection screen for the report of students who did not renew enrolment, and the
 * tickable course grid that other non-renewal screens share with it. The grid keeps one row per
 * course, with the tick and the course id together in column 0, so reading the ticks needs no
 * other lookup. The screen chains its choices: a regime fills the regular periods, a period fills
 * the grid, and confirming turns the ticked courses and the period into report parameters. Opening
 * on a known period replays that same chain in order.
 */
#include "UnSelecaoCursoMatriculasNaoRenovadas.h"

#include "UnAcademicosSemMatricula.h"
#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnGradeBusca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

TCursosMarcados::TCursosMarcados(QTableView *grade, bool comQuantidade, QObject *parent)
    : QObject(parent), FGrade(grade), FComQuantidade(comQuantidade)
{
    // Column 0 carries the tick and, under Qt::UserRole, the course id. Column 1 holds the course
    // text, and column 2 exists only when comQuantidade is set.
    modelo = new QStandardItemModel(0, comQuantidade ? 3 : 2, this);
    QStringList titulos{QString(), QStringLiteral("Curso")};
    if (comQuantidade)
        titulos << QStringLiteral("Qtde");
    modelo->setHorizontalHeaderLabels(titulos);
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    // Only the course text stretches, so the tick and count columns stay narrow.
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    TGradeBusca::pintarLinhasImpares(grade);
}

void TCursosMarcados::limpar() { modelo->removeRows(0, modelo->rowCount()); }

void TCursosMarcados::carregar(QSqlQuery q)
{
    // Each load replaces the list instead of appending to it.
    limpar();
    while (q.next()) {
        auto *marca = new QStandardItem;
        marca->setCheckable(true);
        // Every course starts ticked, so a fresh load selects all of them until the person clears
        // some.
        marca->setCheckState(Qt::Checked);
        marca->setData(q.value(0), Qt::UserRole);
        QList<QStandardItem *> linha{marca, new QStandardItem(q.value(1).toString())};
        if (FComQuantidade)
            linha << new QStandardItem(q.value(2).toString());
        modelo->appendRow(linha);
    }
    // Sized after the rows exist, so the column fits the check boxes.
    FGrade->resizeColumnToContents(0);
}

void TCursosMarcados::marcarTodos(bool marcar)
{
    for (int l = 0; l < modelo->rowCount(); ++l)
        modelo->item(l, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

bool TCursosMarcados::marcar(int curso, bool marcado)
{
    // Stops at the first row with the id, so if a query listed a course twice only its first row
    // changes.
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, 0)->data(Qt::UserRole).toInt() == curso) {
            modelo->item(l, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

QList<int> TCursosMarcados::marcados() const
{
    QList<int> r;
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, 0)->checkState() == Qt::Checked)
            r << modelo->item(l, 0)->data(Qt::UserRole).toInt();
    return r;
}

QString TCursosMarcados::parametro() const
{
    // The leading "0" keeps the list non-empty when nothing is ticked; with courses 5 and 9 ticked
    // the result is "0,5,9".
    QString r = QStringLiteral("0");
    for (int curso : marcados())
        r += u',' + QString::number(curso);
    return r;
}

const TDescritorTela TfrmSelecaoCursoMatriculasNaoRenovadas::Descritor(
    {.itens = {QStringLiteral("W7ActiveLabel6")},
     .modo = ModoAbertura::Modal,
     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
         // Opened from the menu with period 0, so it starts with no period chosen.
         return new TfrmSelecaoCursoMatriculasNaoRenovadas(s, 0, pai);
     }});

TfrmSelecaoCursoMatriculasNaoRenovadas::TfrmSelecaoCursoMatriculasNaoRenovadas(TSessao &sessao, int periodo,
                                                                               QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btContinuar"), QStringLiteral("Continuar"), parent),
      FPeriodo(periodo)
{
    setObjectName(QStringLiteral("frmSelecaoCursoMatriculasNaoRenovadas"));
    setWindowTitle(QStringLiteral("Cursos com alunos com matriculas não renovadas"));
    cbRegime = adicionarLista(QStringLiteral("Regime:"), QStringLiteral("cbRegime"));
    cbPeriodo = adicionarLista(QStringLiteral("Periodo letivo:"), QStringLiteral("cbPeriodo"));
    avisarEnquantoVazia(cbPeriodo, cbRegime, QStringLiteral("Escolha o regime"));
    gridCursos = new QTableView(this);
    gridCursos->setObjectName(QStringLiteral("gridCursos"));
    gridCursos->setMinimumSize(520, 260);
    // false: this grid shows no count column.
    cursos = new TCursosMarcados(gridCursos, false, this);
    btSelecionarTodos = TConstrutorForm::botao("btSelecionarTodos", QStringLiteral("Selecionar todos"), this);
    btDesmarcarTodos = TConstrutorForm::botao("btDesmarcarTodos", QStringLiteral("Desmarcar todos"), this);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(btSelecionarTodos);
    marcas->addWidget(btDesmarcarTodos);
    marcas->addStretch();
    campos->addRow(gridCursos);
    campos->addRow(marcas);
    btCancelar = adicionarCancelar();
    using T = TfrmSelecaoCursoMatriculasNaoRenovadas;
    conectarProtegido(cbRegime, &QComboBox::activated, this, &T::escolherRegime);
    conectarProtegido(cbPeriodo, &QComboBox::activated, this, &T::escolherPeriodo);
    connect(btSelecionarTodos, &QPushButton::clicked, this, [this] { cursos->marcarTodos(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { cursos->marcarTodos(false); });
}

void TfrmSelecaoCursoMatriculasNaoRenovadas::carregar()
{
    preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    // With no period given, only the regimes are listed and the person picks the rest.
    if (FPeriodo == 0)
        return;
    // The regime is looked up from the period, then the chain runs in order. escolherRegime must
    // fill cbPeriodo before the period can be found in it, and escolherPeriodo then loads its
    // courses. If the period is not among those listed, findData gives -1, the combo ends with no
    // selection and escolherPeriodo empties the grid.
    cbRegime->setCurrentIndex(cbRegime->findData(sessao.Conexao.valor(TNaoRenovacao::SqlRegimeDoPeriodo,
                                                                       {{QStringLiteral("periodo"), FPeriodo}})));
    escolherRegime();
    cbPeriodo->setCurrentIndex(cbPeriodo->findData(FPeriodo));
    escolherPeriodo();
}

void TfrmSelecaoCursoMatriculasNaoRenovadas::escolherRegime()
{
    // The courses of the previous period no longer fit the new regime, so the grid is emptied
    // until a period is chosen.
    cursos->limpar();
    preencherCaixa(cbPeriodo, sessao.Conexao, TNaoRenovacao::SqlPeriodosRegulares,
                   {{QStringLiteral("regime"), cbRegime->currentData()}, {QStringLiteral("limite"), 1000}});
}

void TfrmSelecaoCursoMatriculasNaoRenovadas::escolherPeriodo()
{
    // With no period chosen, the grid is emptied instead of querying.
    if (cbPeriodo->currentIndex() < 0)
        return cursos->limpar();
    // TIdsFixos::CursoForaDasListas is passed as the excluido parameter of the course query.
    cursos->carregar(sessao.Conexao.executar(TNaoRenovacao::SqlCursos,
                                             {{QStringLiteral("periodo"), cbPeriodo->currentData()},
                                              {QStringLiteral("excluido"), TIdsFixos::CursoForaDasListas}}));
}

void TfrmSelecaoCursoMatriculasNaoRenovadas::confirmar()
{
    // Without a period there is nothing to report on, so the person is warned and no report is
    // requested.
    if (cbPeriodo->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione o periodo letivo."));
        return;
    }
    // The course filter is the ticked ids from parametro, so with nothing ticked it carries only
    // "0".
    pedirRelatorio(QStringLiteral("AlunosNaoRenovaramMatricula"), QStringLiteral("Alunos que não renovaram matricula"),
                   QStringLiteral("&&curso_id=") + cursos->parametro()
                       + TRelatorioClass::parametro(QStringLiteral("prd"), cbPeriodo->currentData()));
}
