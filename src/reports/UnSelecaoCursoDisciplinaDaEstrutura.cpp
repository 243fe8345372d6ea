/*
 * Selection form for a course and then one discipline from that course's newest curriculum
 * structure. carregar fills the course box. Choosing a course runs cursoEscolhido, which looks up
 * the newest structure, shows its label, and lists the structure's curriculum entries in the grid,
 * with each entry's id stored in the code cell. curso() and gradeDisciplinar() read the choices
 * back and return 0 when nothing is chosen.
 */
#include "UnSelecaoCursoDisciplinaDaEstrutura.h"

#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>

namespace {
// Returns at most one row: the newest structure, ordered by year and then by number. The label
// joins the two; for example, ano 2020 and numero 3 give "2020/3".
const QString SqlEstrutura = QStringLiteral(
    "SELECT id, ano || '/' || numero FROM secretaria.estruturas_curriculares WHERE curso_id = :curso "
    "ORDER BY ano DESC, numero DESC LIMIT 1");
// Ordering by name and then by id keeps entries that share a discipline name in a stable order.
const QString SqlDisciplinas = QStringLiteral(
    "SELECT g.id, d.codigo, d.nome FROM secretaria.estruturas_grades eg "
    "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id JOIN secretaria.ementas e ON e.id = "
    "g.ementa_id "
    "JOIN secretaria.disciplinas d ON d.id = e.disciplina_id WHERE eg.estrutura_curricular_id = :estrutura "
    "ORDER BY d.nome, g.id");
} // namespace

TfrmSelecaoCursoDisciplinaDaEstrutura::TfrmSelecaoCursoDisciplinaDaEstrutura(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btContinuar"), QStringLiteral("Continuar"), parent)
{
    setObjectName(QStringLiteral("frmSelecaoCursoDisciplinaDaEstrutura"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    cbCurso->setMinimumWidth(420);
    edtEstrutura = new QLineEdit(this);
    edtEstrutura->setObjectName(QStringLiteral("edtEstrutura"));
    edtEstrutura->setReadOnly(true);
    edtEstrutura->setMaximumWidth(120);
    grdDisciplinas = new QTableWidget(0, 2, this);
    grdDisciplinas->setObjectName(QStringLiteral("grdDisciplinas"));
    grdDisciplinas->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Disciplina")});
    grdDisciplinas->horizontalHeader()->setStretchLastSection(true);
    grdDisciplinas->verticalHeader()->hide();
    grdDisciplinas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDisciplinas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDisciplinas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDisciplinas->setMinimumHeight(240);
    campos->addRow(QStringLiteral("Curso:"), cbCurso);
    campos->addRow(QStringLiteral("Estrutura:"), edtEstrutura);
    campos->addRow(grdDisciplinas);
    adicionarCancelar();
    connect(cbCurso, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { cursoEscolhido(); }); });
}

void TfrmSelecaoCursoDisciplinaDaEstrutura::carregar()
{
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosComMatriculados,
                   {{QStringLiteral("excluido"), TIdsFixos::CursoForaDasListas}});
}

void TfrmSelecaoCursoDisciplinaDaEstrutura::cursoEscolhido()
{
    // The field and the grid are cleared first, so a course with no structure ends up with both
    // empty rather than showing the previous course's data.
    edtEstrutura->clear();
    grdDisciplinas->setRowCount(0);
    QSqlQuery estrutura = sessao.Conexao.executar(SqlEstrutura, {{QStringLiteral("curso"), curso()}});
    // No structure for this course: return, leaving the field and grid cleared.
    if (!estrutura.next())
        return;
    edtEstrutura->setText(estrutura.value(1).toString());
    QSqlQuery q = sessao.Conexao.executar(SqlDisciplinas, {{QStringLiteral("estrutura"), estrutura.value(0)}});
    while (q.next()) {
        const int linha = grdDisciplinas->rowCount();
        grdDisciplinas->insertRow(linha);
        auto *codigo = new QTableWidgetItem(q.value(1).toString());
        // The curriculum entry id is stored in the code cell's UserRole; gradeDisciplinar reads it
        // from there.
        codigo->setData(Qt::UserRole, q.value(0));
        grdDisciplinas->setItem(linha, 0, codigo);
        grdDisciplinas->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString()));
    }
    grdDisciplinas->resizeColumnToContents(0);
    // The first row is selected so gradeDisciplinar has a value without a click. An empty grid
    // keeps current row -1, and gradeDisciplinar then returns 0.
    if (grdDisciplinas->rowCount() > 0)
        grdDisciplinas->setCurrentCell(0, 0);
}

int TfrmSelecaoCursoDisciplinaDaEstrutura::curso() const
{
    // Index -1 means no course has been chosen, and the result is 0.
    return cbCurso->currentIndex() < 0 ? 0 : cbCurso->currentData().toInt();
}

int TfrmSelecaoCursoDisciplinaDaEstrutura::gradeDisciplinar() const
{
    const int linha = grdDisciplinas->currentRow();
    // Each filled row sets column 0, so any row that is current has an item to read.
    return linha < 0 ? 0 : grdDisciplinas->item(linha, 0)->data(Qt::UserRole).toInt();
}
