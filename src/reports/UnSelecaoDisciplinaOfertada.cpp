/*
 * Selection form for a discipline offered in a period, built as a cascade: period, then faculty,
 * then course, then discipline. Each list is drawn from the classes of the chosen period and
 * narrowed by the choice above it. Every choice writes its id into FRegistro, resets the ids below
 * it, and clears the boxes below. The discipline box is keyed by the class's curriculum entry, and
 * the discipline id is then looked up from that entry. registro() hands the accumulated choices to
 * the caller.
 */
#include "UnSelecaoDisciplinaOfertada.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSqlQuery>

namespace {
// Year and semester of the chosen period. If no row comes back, both stay 0.
const QString SqlAnoSemestre = QStringLiteral(
    "SELECT a.ano, p.semestre FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id WHERE p.id = :periodo");
// DISTINCT because many classes of the period share one faculty.
const QString SqlFaculdades = QStringLiteral(
    "SELECT DISTINCT f.id, f.nome FROM secretaria.turmas t JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "JOIN secretaria.faculdades f ON f.id = c.faculdade_id WHERE t.periodo_letivo_id = :periodo ORDER BY f.nome, f.id");
// The label is "[code]name"; for example, code "ABC" and name "X" give "[ABC]X". The plain name is
// selected as well because with SELECT DISTINCT the ORDER BY expressions must appear in the select
// list.
const QString SqlCursos = QStringLiteral(
    "SELECT DISTINCT c.id, '[' || c.codigo || ']' || r.nome, r.nome FROM secretaria.turmas t "
    "JOIN secretaria.cursos c ON c.id = t.curso_resp_id JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE t.periodo_letivo_id = :periodo AND c.faculdade_id = :faculdade ORDER BY r.nome, c.id");
// keyed by the class's curriculum entry: the reports ask for it, and the discipline follows from it
const QString SqlDisciplinas = QStringLiteral(
    "SELECT DISTINCT t.grade_disciplinar_id, '[' || d.codigo || ']' || d.nome, d.nome FROM secretaria.turmas t "
    "JOIN secretaria.grade_disciplinar g ON g.id = t.grade_disciplinar_id JOIN secretaria.ementas e ON e.id = "
    "g.ementa_id "
    "JOIN secretaria.disciplinas d ON d.id = e.disciplina_id "
    "WHERE t.periodo_letivo_id = :periodo AND t.curso_resp_id = :curso ORDER BY d.nome, t.grade_disciplinar_id");
const QString SqlDisciplinaDaGrade = QStringLiteral(
    "SELECT e.disciplina_id FROM secretaria.grade_disciplinar g JOIN secretaria.ementas e ON e.id = g.ementa_id "
    "WHERE g.id = :grade");

// Creates each cascade box with the same minimum width, so the four boxes line up in the form.
QComboBox *caixa(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(360);
    return c;
}
} // namespace

TfrmSelecaoDisciplinaOfertada::TfrmSelecaoDisciplinaOfertada(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btContinuar"), QStringLiteral("Continuar"), parent)
{
    setObjectName(QStringLiteral("frmSelecaoDisciplinaOfertada"));
    setWindowTitle(QStringLiteral("Selecionar disciplina ofertada"));
    cbPeriodo = caixa(this, "cbPeriodo");
    cbFaculdade = caixa(this, "cbFaculdade");
    cbCurso = caixa(this, "cbCurso");
    cbDisciplina = caixa(this, "cbDisciplina");
    campos->addRow(QStringLiteral("Periodo letivo:"), cbPeriodo);
    campos->addRow(QStringLiteral("Faculdade:"), cbFaculdade);
    campos->addRow(QStringLiteral("Curso:"), cbCurso);
    campos->addRow(QStringLiteral("Disciplina:"), cbDisciplina);
    avisarEnquantoVazia(cbFaculdade, cbPeriodo, QStringLiteral("Escolha o período letivo"));
    avisarEnquantoVazia(cbCurso, cbFaculdade, QStringLiteral("Escolha a faculdade"));
    avisarEnquantoVazia(cbDisciplina, cbCurso, QStringLiteral("Escolha o curso"));
    connect(cbPeriodo, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { periodoEscolhido(); }); });
    connect(cbFaculdade, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
    connect(cbCurso, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { cursoEscolhido(); }); });
    connect(cbDisciplina, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { disciplinaEscolhida(); }); });
}

void TfrmSelecaoDisciplinaOfertada::carregar()
{
    preencherCaixa(cbPeriodo, sessao.Conexao, TListasReferencia::SqlPeriodos);
}

void TfrmSelecaoDisciplinaOfertada::periodoEscolhido()
{
    // The whole record is reset, so faculty, course, discipline and curriculum-entry ids go back
    // to 0 before the new period is stored.
    FRegistro = {};
    FRegistro.periodo_letivo_id = cbPeriodo->currentData().toInt();
    QSqlQuery q = sessao.Conexao.executar(SqlAnoSemestre, {{QStringLiteral("periodo"), FRegistro.periodo_letivo_id}});
    if (q.next()) {
        FRegistro.ano = q.value(0).toInt();
        FRegistro.semestre = q.value(1).toInt();
    }
    preencherCaixa(cbFaculdade, sessao.Conexao, SqlFaculdades,
                   {{QStringLiteral("periodo"), FRegistro.periodo_letivo_id}});
    // Course and discipline lists built for the old period would no longer match, so both boxes
    // are emptied.
    cbCurso->clear();
    cbDisciplina->clear();
}

void TfrmSelecaoDisciplinaOfertada::faculdadeEscolhida()
{
    FRegistro.faculdade_id = cbFaculdade->currentData().toInt();
    // The chained assignment sets course, discipline and curriculum entry to 0 together.
    FRegistro.curso_id = FRegistro.disciplina_id = FRegistro.grade_id = 0;
    preencherCaixa(cbCurso, sessao.Conexao, SqlCursos,
                   {{QStringLiteral("periodo"), FRegistro.periodo_letivo_id},
                    {QStringLiteral("faculdade"), FRegistro.faculdade_id}});
    cbDisciplina->clear();
}

void TfrmSelecaoDisciplinaOfertada::cursoEscolhido()
{
    FRegistro.curso_id = cbCurso->currentData().toInt();
    FRegistro.disciplina_id = FRegistro.grade_id = 0;
    preencherCaixa(
        cbDisciplina, sessao.Conexao, SqlDisciplinas,
        {{QStringLiteral("periodo"), FRegistro.periodo_letivo_id}, {QStringLiteral("curso"), FRegistro.curso_id}});
}

void TfrmSelecaoDisciplinaOfertada::disciplinaEscolhida()
{
    FRegistro.grade_id = cbDisciplina->currentData().toInt();
    // The box key is the curriculum entry. The discipline id comes from that entry's syllabus
    // (ementa) row.
    FRegistro.disciplina_id =
        sessao.Conexao.valor(SqlDisciplinaDaGrade, {{QStringLiteral("grade"), FRegistro.grade_id}}).toInt();
}
