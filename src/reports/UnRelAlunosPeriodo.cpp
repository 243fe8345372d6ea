/*
 * Builds two student-list report dialogs on a shared cascade of regime, period, faculty and course
 * boxes. The base class fills regimes on load, refills periods when a regime is activated, and
 * empties faculty and course; each subclass decides where the faculty and course lists come from.
 * TfrmRelAlunosSituacao derives its faculties and courses from the chosen period, so they wait for
 * it. TfrmRelAcademicosPNE derives them from the regime and the faculty. Confirming requires a
 * period and then calls the subclass's pedir, which builds that report's parameter string.
 */
#include "UnRelAlunosPeriodo.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QToolButton>

namespace {
using R = TRelatorioClass;

// Courses of :regime with student movement in :periodo: occurrences of its bonds in that year and
// semester, of that period or of none.
const QString CursosComMovimento = QStringLiteral(
    "SELECT c.id, c.faculdade_id, r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.curso_id = c.id "
    "JOIN secretaria.cursa_curso cc ON cc.registro_curso_id = r.id "
    "JOIN secretaria.ocorrencias o ON o.cursa_curso_id = cc.id "
    "WHERE c.regime_id = :regime AND (o.periodo_letivo_id = :periodo OR o.periodo_letivo_id IS NULL) "
    "AND (o.ano, o.semestre) = (SELECT a.ano, p.semestre FROM secretaria.periodos_letivos p "
    "  JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id WHERE p.id = :periodo) "
    "AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.curso_id = c.id AND u.tipo = 'C')");
// CursosComMovimento yields one row per matching occurrence, so DISTINCT collapses them to one row
// per course. A :faculdade of 0 lists the courses of every faculty, and 0 is what chave sends when
// no faculty is selected.
const QString SqlCursosSituacao = QStringLiteral("SELECT DISTINCT id, nome FROM (") + CursosComMovimento
    + QStringLiteral(") m WHERE :faculdade = 0 OR faculdade_id = :faculdade ORDER BY nome, id");
// Reuses the same subquery, reduced to the faculties that own at least one listed course; the IN
// keeps each faculty once however many courses match.
const QString SqlFaculdadesSituacao =
    QStringLiteral("SELECT f.id, f.nome FROM secretaria.faculdades f WHERE f.id IN (SELECT faculdade_id FROM (")
    + CursosComMovimento + QStringLiteral(") m) ORDER BY f.id");

// Faculties of the regime's courses, and courses of a faculty, that have bonds with occurrences.
const QString SqlFaculdadesPNE = QStringLiteral(
    "SELECT f.id, f.nome FROM secretaria.faculdades f WHERE EXISTS (SELECT 1 FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.curso_id = c.id JOIN secretaria.cursa_curso cc ON cc.registro_curso_id = "
    "r.id "
    "JOIN secretaria.ocorrencias o ON o.cursa_curso_id = cc.id WHERE c.faculdade_id = f.id AND c.regime_id = :regime) "
    "ORDER BY f.id");
// Names each course by its current registro, while the EXISTS accepts occurrences under any of its
// registros; no regime or period filter applies to this list.
const QString SqlCursosPNE = QStringLiteral(
    "SELECT DISTINCT c.id, rc.nome FROM secretaria.cursos c JOIN secretaria.registros_curso rc ON rc.id = "
    "c.registro_atual "
    "WHERE c.faculdade_id = :faculdade AND EXISTS (SELECT 1 FROM secretaria.registros_curso r "
    "JOIN secretaria.cursa_curso cc ON cc.registro_curso_id = r.id JOIN secretaria.ocorrencias o ON o.cursa_curso_id = "
    "cc.id "
    "WHERE r.curso_id = c.id) ORDER BY rc.nome, c.id");
} // namespace

TfrmRelBaseAlunosPeriodo::TfrmRelBaseAlunosPeriodo(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    cbRegime = adicionarLista(QStringLiteral("Regime:"), QStringLiteral("cbRegime"));
    cbPeriodo = adicionarLista(QStringLiteral("Período letivo:"), QStringLiteral("cbPeriodo"));
    cbFaculdade = adicionarLista(QStringLiteral("Faculdade:"), QStringLiteral("cbFaculdade"),
                                 QStringLiteral("btLimparFaculdade"), btLimparFaculdade);
    cbCurso = adicionarLista(QStringLiteral("Curso:"), QStringLiteral("cbCurso"), QStringLiteral("btLimparCurso"),
                             btLimparCurso);
    // The period box shows the hint until a regime is picked, because only regimeEscolhido fills
    // it.
    avisarEnquantoVazia(cbPeriodo, cbRegime, QStringLiteral("Escolha o regime"));
    // QComboBox::activated fires only on a user's pick, not on programmatic index changes, so
    // refilling a box never triggers the next handler by itself.
    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
    connect(cbPeriodo, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { periodoEscolhido(); }); });
    connect(cbFaculdade, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
    // Only the course's clear button is wired here; the faculty's button is hidden by one subclass
    // and wired by the other.
    connect(btLimparCurso, &QToolButton::clicked, this, [this] { cbCurso->setCurrentIndex(-1); });
}

// Gives 0 for an empty selection, otherwise the chosen item's data; for example, no faculty chosen
// sends 0, which SqlCursosSituacao reads as every faculty.
QVariant TfrmRelBaseAlunosPeriodo::chave(const QComboBox *caixa)
{
    return caixa->currentIndex() < 0 ? QVariant(0) : caixa->currentData();
}

void TfrmRelBaseAlunosPeriodo::carregar() { preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes); }

// Virtual so TfrmRelAcademicosPNE can run this first and then load faculties from the regime.
// Faculty and course are emptied because their lists depend on the previous regime.
void TfrmRelBaseAlunosPeriodo::regimeEscolhido()
{
    preencherCaixa(cbPeriodo, sessao.Conexao, TListasReferencia::SqlPeriodosDoRegime,
                   {{QStringLiteral("regime"), chave(cbRegime)}});
    cbFaculdade->clear();
    cbCurso->clear();
}

// The period is the one required filter; without it nothing is requested and pedir is never
// reached.
void TfrmRelBaseAlunosPeriodo::confirmar()
{
    if (cbPeriodo->currentIndex() < 0) {
        TMensagens::erro(QStringLiteral("ERRO"), QStringLiteral("Selecione o período letivo para ver o relatório"));
        return;
    }
    pedir();
}

TfrmRelAlunosSituacao::TfrmRelAlunosSituacao(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseAlunosPeriodo(sessao, parent)
{
    setObjectName(QStringLiteral("frmRelAlunosSituacao"));
    setWindowTitle(QStringLiteral("Filtros do relatório..."));
    // only the course is sent, so only the course has a working clear button
    btLimparFaculdade->hide();
    // Here faculties and courses are loaded from the period, so both show the hint until a period
    // is picked.
    avisarEnquantoVazia(cbFaculdade, cbPeriodo, QStringLiteral("Escolha o período letivo"));
    avisarEnquantoVazia(cbCurso, cbPeriodo, QStringLiteral("Escolha o período letivo"));
}

// Loads the faculties with movement in the period, then reloads courses at once so the course list
// follows the new period rather than the previous one.
void TfrmRelAlunosSituacao::periodoEscolhido()
{
    const Parametros p{{QStringLiteral("regime"), chave(cbRegime)}, {QStringLiteral("periodo"), chave(cbPeriodo)}};
    preencherCaixa(cbFaculdade, sessao.Conexao, SqlFaculdadesSituacao, p);
    faculdadeEscolhida();
}

void TfrmRelAlunosSituacao::faculdadeEscolhida()
{
    preencherCaixa(cbCurso, sessao.Conexao, SqlCursosSituacao,
                   {{QStringLiteral("regime"), chave(cbRegime)},
                    {QStringLiteral("periodo"), chave(cbPeriodo)},
                    {QStringLiteral("faculdade"), chave(cbFaculdade)}});
}

void TfrmRelAlunosSituacao::pedir()
{
    R relatorio(sessao);
    // The period goes first under "pl", followed by the user part. The faculty is never sent, so
    // choosing one only narrows the course list.
    QString p = R::parametro(QStringLiteral("pl"), chave(cbPeriodo)) + relatorio.usuario();
    if (cbCurso->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("curso"), cbCurso->currentData());
    pedirRelatorio(QStringLiteral("AlunosSituacao"), QStringLiteral("Relação de alunos por situação"), p);
}

TfrmRelAcademicosPNE::TfrmRelAcademicosPNE(TSessao &sessao, QWidget *parent) : TfrmRelBaseAlunosPeriodo(sessao, parent)
{
    setObjectName(QStringLiteral("frmRelAcademicosPNE"));
    setWindowTitle(QStringLiteral("Relatório"));
    // Here faculties follow the regime and courses follow the faculty, so the hints point at those
    // boxes instead of at the period.
    avisarEnquantoVazia(cbFaculdade, cbRegime, QStringLiteral("Escolha o regime"));
    avisarEnquantoVazia(cbCurso, cbFaculdade, QStringLiteral("Escolha a faculdade"));
    connect(btLimparFaculdade, &QToolButton::clicked, this, [this] { cbFaculdade->setCurrentIndex(-1); });
}

void TfrmRelAcademicosPNE::regimeEscolhido()
{
    TfrmRelBaseAlunosPeriodo::regimeEscolhido();
    // The base call has just emptied cbFaculdade, so this refill is what the box holds after a
    // regime change.
    preencherCaixa(cbFaculdade, sessao.Conexao, SqlFaculdadesPNE, {{QStringLiteral("regime"), chave(cbRegime)}});
}

void TfrmRelAcademicosPNE::faculdadeEscolhida()
{
    preencherCaixa(cbCurso, sessao.Conexao, SqlCursosPNE, {{QStringLiteral("faculdade"), chave(cbFaculdade)}});
}

void TfrmRelAcademicosPNE::pedir()
{
    // The course takes precedence: with both chosen only curso_id is sent; with only a faculty,
    // faculdade_id is sent; with neither, the report gets just the period under "prd". No user
    // part is added here, unlike the situation report.
    QString p = R::parametro(QStringLiteral("prd"), chave(cbPeriodo));
    if (cbCurso->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("curso_id"), cbCurso->currentData());
    else if (cbFaculdade->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("faculdade_id"), cbFaculdade->currentData());
    pedirRelatorio(QStringLiteral("AlunosAtivosComNecessidadeEspecial"),
                   QStringLiteral("Relação de alunos auto declarados PNE"), p);
}
