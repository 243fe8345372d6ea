/*
 * Selection form for the "TurmasAbertasSecretaria" report. The user picks a regime, then a period,
 * and then filters either by ticked courses in a grid or by one professor. Choosing a period fills
 * both the professor box and the course grid. filtroMudou enables only the controls of the active
 * filter. confirmar joins the period, a cache-busting value and the filter into one parameter
 * string and passes it to pedirRelatorio.
 */
#include "UnSelecaoRel4_10.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {
using R = TRelatorioClass;

// Professors who are the responsible teacher of a class in the period, reached through the
// employee and status tables. The key is the person's id.
const QString SqlProfessores = QStringLiteral(
    "SELECT DISTINCT pe.id, pe.nome FROM secretaria.turmas t JOIN cogep.funcionarios f ON f.id = t.docente_resp_id "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas pe ON pe.id = e.pessoa_id "
    "WHERE t.periodo_letivo_id = :periodo ORDER BY pe.nome, pe.id");
const QString SqlCursos = QStringLiteral(
    "SELECT DISTINCT c.id, '[' || c.codigo || ']' || r.nome, r.nome FROM secretaria.turmas t "
    "JOIN secretaria.cursos c ON c.id = t.curso_resp_id JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE t.periodo_letivo_id = :periodo ORDER BY r.nome, c.id");

// Unlike the int helpers in other forms, this returns the raw data, which is bound as a query
// parameter or passed to R::parametro. With no current item it returns 0.
QVariant chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? QVariant(0) : caixa->currentData(); }
} // namespace

TfrmSelecaoRel4_10::TfrmSelecaoRel4_10(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btContinuar"), QStringLiteral("Continuar"), parent)
{
    setObjectName(QStringLiteral("frmSelecaoRel4_10"));
    cbRegime = adicionarLista(QStringLiteral("Selecionar um regime"), QStringLiteral("cbRegime"));
    cbPeriodo = adicionarLista(QStringLiteral("Selecionar periodo letivo"), QStringLiteral("cbPeriodo"));
    auto *gbFiltro = new QGroupBox(QStringLiteral("Selecione o tipo de filtro"), this);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    rbPorCurso = new QRadioButton(QStringLiteral("Por curso"), gbFiltro);
    rbPorCurso->setObjectName(QStringLiteral("rbPorCurso"));
    rbPorCurso->setChecked(true);
    rbPorDocente = new QRadioButton(QStringLiteral("Por docente"), gbFiltro);
    rbPorDocente->setObjectName(QStringLiteral("rbPorDocente"));
    auto *filtro = new QHBoxLayout(gbFiltro);
    filtro->addWidget(rbPorCurso);
    filtro->addWidget(rbPorDocente);
    campos->addRow(gbFiltro);
    grdCursos = new QTableWidget(0, 1, this);
    grdCursos->setObjectName(QStringLiteral("grdCursos"));
    grdCursos->setHorizontalHeaderLabels({QStringLiteral("Curso")});
    grdCursos->horizontalHeader()->setStretchLastSection(true);
    grdCursos->verticalHeader()->hide();
    grdCursos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCursos->setMinimumHeight(200);
    campos->addRow(grdCursos);
    btMarcarTodos = new QPushButton(QStringLiteral("Marcar todos"), this);
    btMarcarTodos->setObjectName(QStringLiteral("btMarcarTodos"));
    // Auto-default is off so these buttons do not become the default button when they get focus.
    btMarcarTodos->setAutoDefault(false);
    btDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar todos"), this);
    btDesmarcarTodos->setObjectName(QStringLiteral("btDesmarcarTodos"));
    btDesmarcarTodos->setAutoDefault(false);
    auto *marcar = new QHBoxLayout;
    marcar->addWidget(btMarcarTodos);
    marcar->addWidget(btDesmarcarTodos);
    marcar->addStretch();
    campos->addRow(marcar);
    cbProfessor = adicionarLista(QStringLiteral("Selecionar professor"), QStringLiteral("cbProfessor"));
    // Called once here so the controls start in the "by course" state, because rbPorCurso starts
    // checked.
    filtroMudou();
    avisarEnquantoVazia(cbPeriodo, cbRegime, QStringLiteral("Escolha o regime"));
    avisarEnquantoVazia(cbProfessor, cbPeriodo, QStringLiteral("Escolha o período letivo"));

    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
    connect(cbPeriodo, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { periodoEscolhido(); }); });
    // Both radios share one group box, so checking rbPorDocente unchecks rbPorCurso. This single
    // toggled connection therefore catches both switches.
    connect(rbPorCurso, &QRadioButton::toggled, this, &TfrmSelecaoRel4_10::filtroMudou);
    connect(btMarcarTodos, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { marcarTodos(false); });
}

void TfrmSelecaoRel4_10::carregar() { preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes); }

void TfrmSelecaoRel4_10::regimeEscolhido()
{
    preencherCaixa(cbPeriodo, sessao.Conexao, TListasReferencia::SqlPeriodosDoRegimePorTipo,
                   {{QStringLiteral("regime"), chave(cbRegime)}});
    // The professors and courses belonged to the old regime's period. They are cleared until a new
    // period is chosen.
    cbProfessor->clear();
    grdCursos->setRowCount(0);
}

void TfrmSelecaoRel4_10::periodoEscolhido()
{
    const Parametros periodo{{QStringLiteral("periodo"), chave(cbPeriodo)}};
    preencherCaixa(cbProfessor, sessao.Conexao, SqlProfessores, periodo);
    // The grid is emptied before it is refilled, so courses from the previous period do not
    // remain.
    grdCursos->setRowCount(0);
    QSqlQuery q = sessao.Conexao.executar(SqlCursos, periodo);
    while (q.next()) {
        auto *item = new QTableWidgetItem(q.value(1).toString());
        // Each course cell can be ticked but not edited, and starts unticked. The course id is
        // stored in UserRole for cursosMarcados.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, q.value(0));
        const int linha = grdCursos->rowCount();
        grdCursos->insertRow(linha);
        grdCursos->setItem(linha, 0, item);
    }
}

void TfrmSelecaoRel4_10::marcarTodos(bool marcar)
{
    // The current row is saved and restored so ticking every row leaves the selection where it
    // was.
    const int atual = grdCursos->currentRow();
    for (int i = 0; i < grdCursos->rowCount(); ++i)
        grdCursos->item(i, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    grdCursos->setCurrentCell(atual, 0);
}

void TfrmSelecaoRel4_10::filtroMudou()
{
    const bool porCurso = rbPorCurso->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{grdCursos, btMarcarTodos, btDesmarcarTodos})
        w->setEnabled(porCurso);
    cbProfessor->setEnabled(!porCurso);
}

QString TfrmSelecaoRel4_10::cursosMarcados() const
{
    // The list starts with "0" so it is never empty. For example, with courses 12 and 40 ticked it
    // becomes "0,12,40"; with none ticked it stays "0".
    QString lista = QStringLiteral("0");
    for (int i = 0; i < grdCursos->rowCount(); ++i)
        if (grdCursos->item(i, 0)->checkState() == Qt::Checked)
            lista += QLatin1Char(',') + grdCursos->item(i, 0)->data(Qt::UserRole).toString();
    return lista;
}

void TfrmSelecaoRel4_10::confirmar()
{
    // By course: the course list is sent and docente is empty. By professor: curso is empty and
    // docente carries the chosen professor, or 0 when none is chosen.
    const bool porCurso = rbPorCurso->isChecked();
    pedirRelatorio(QStringLiteral("TurmasAbertasSecretaria"), QStringLiteral("Encerramento turmas"),
                   R::parametro(QStringLiteral("pl"), chave(cbPeriodo)) + R::cacheBuster(R::LimiteRDLinks)
                       + R::parametro(QStringLiteral("curso"), porCurso ? cursosMarcados() : QString())
                       + R::parametro(QStringLiteral("docente"), porCurso ? QVariant(QString()) : chave(cbProfessor)));
}
