/*
 * Lists the active teachers responsible for open, non-cancelled classes of one period, and
 * optionally one course, with how many such classes each has. Below it, the lower grid lists the
 * classes of the selected teacher. Both statements share CondicaoAbertas, so the count in the
 * upper grid and the rows in the lower one are filtered alike. The constructor fills the teacher
 * grid and selects its first row. That selection change then calls listarTurmas, which reruns
 * SqlTurmas for the teacher key stored by preencher.
 */
#include "UnProfessoresSemEncerrarTurmas.h"

#include "UnGradesEncerramento.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// the classes of the period left open, not cancelled, of the chosen course (0: any)
const QString CondicaoAbertas = QStringLiteral(
    "t.periodo_letivo_id = :periodo AND NOT t.encerrado AND (t.cancelada IS NULL OR t.cancelada = false) "
    "AND (:curso = 0 OR t.curso_resp_id = :curso)");
// a class counts once, however many groups it has
const QString SqlProfessores = QStringLiteral(
    "SELECT f.id, pe.nome, count(DISTINCT t.id) FROM secretaria.turmas t "
    "JOIN cogep.funcionarios f ON f.id = t.docente_resp_id JOIN public.estatus e ON e.id = f.estatus_id "
    "JOIN public.pessoas pe ON pe.id = e.pessoa_id WHERE f.ativo AND %1 GROUP BY f.id, pe.nome ORDER BY pe.nome, f.id")
                                       .arg(CondicaoAbertas);
// each class under its practical group when it has one ("theory - practical"), else its only group
const QString SqlTurmas = QStringLiteral(
    "SELECT c.codigo, rc.nome, d.nome, CASE WHEN gt.id IS NOT NULL AND gp.id IS NOT NULL "
    "THEN gt.nome || ' - ' || gp.nome ELSE COALESCE(gp.nome, gt.nome, ge.nome) END, "
    "(SELECT count(*) FROM secretaria.matriculas m WHERE m.grupo_id = COALESCE(gp.id, gt.id, ge.id) "
    "AND m.situacao = 1) FROM secretaria.turmas t "
    "LEFT JOIN LATERAL (SELECT id, nome FROM secretaria.grupos WHERE turma_id = t.id AND tipo = 'T' ORDER BY id "
    "LIMIT 1) gt ON true "
    "LEFT JOIN LATERAL (SELECT id, nome FROM secretaria.grupos WHERE turma_id = t.id AND tipo = 'P' ORDER BY id "
    "LIMIT 1) gp ON true "
    "LEFT JOIN LATERAL (SELECT id, nome FROM secretaria.grupos WHERE turma_id = t.id ORDER BY id LIMIT 1) ge ON true "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE t.docente_resp_id = :professor AND %1 ORDER BY d.nome, 4")
                                  .arg(CondicaoAbertas);
} // namespace

const TDescritorTela TfrmProfessoresSemEncerrarTurmas::Descritor(
    {.modo = ModoAbertura::Modal,
     .fabrica = [](TSessao &sessao, QWidget *pai) -> QWidget * {
         // The registered factory opens with period 0 and course 0; course 0 turns off the course
         // filter, while the period is still compared with 0.
         return new TfrmProfessoresSemEncerrarTurmas(sessao, 0, 0, pai);
     }});

TfrmProfessoresSemEncerrarTurmas::TfrmProfessoresSemEncerrarTurmas(TSessao &sessao, int periodo, int curso,
                                                                   QWidget *parent)
    : QDialog(parent), FSessao(sessao), FPeriodo(periodo), FCurso(curso)
{
    setObjectName(QStringLiteral("frmProfessoresSemEncerrarTurmas"));
    setWindowTitle(QStringLiteral("Professores que não encerraram turmas"));
    resize(900, 600);
    // SqlProfessores returns three fields for these two columns, so preencher keeps the teacher id
    // as each row's key.
    modeloProfessores = TGradesEncerramento::modelo({QStringLiteral("Professor"), QStringLiteral("Qtde Turmas Abr.")},
                                                    this);
    gridProfessores = TGradesEncerramento::grade(this, "gridProfessores", modeloProfessores);
    // SqlTurmas returns exactly five fields, so these rows carry no key.
    modeloTurmas = TGradesEncerramento::modelo({QStringLiteral("Cod. curso"), QStringLiteral("Curso"),
                                                QStringLiteral("Disciplina"), QStringLiteral("Turma"),
                                                QStringLiteral("Matriculados")},
                                               this);
    gridTurmas = TGradesEncerramento::grade(this, "gridTurmas", modeloTurmas);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("Fechar"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(gridProfessores, 1);
    raiz->addWidget(gridTurmas, 1);
    raiz->addWidget(btFechar, 0, Qt::AlignRight);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // listarTurmas runs through protegido on every change of the current teacher row.
    connect(gridProfessores->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            protegido(this, &TfrmProfessoresSemEncerrarTurmas::listarTurmas));
    TMensagens::proteger([this] {
        TGradesEncerramento::preencher(modeloProfessores,
                                       FSessao.Conexao.executar(SqlProfessores, {{QStringLiteral("periodo"), FPeriodo},
                                                                                 {QStringLiteral("curso"), FCurso}}));
        // Selecting the first teacher fires currentRowChanged, which fills the class grid; with no
        // teacher it stays empty.
        if (modeloProfessores->rowCount() > 0)
            gridProfessores->setCurrentIndex(modeloProfessores->index(0, 0));
    });
}

void TfrmProfessoresSemEncerrarTurmas::listarTurmas()
{
    const QModelIndex atual = gridProfessores->currentIndex();
    // An invalid current index, such as after the teacher model empties, clears the class grid
    // instead of querying.
    if (!atual.isValid()) {
        modeloTurmas->removeRows(0, modeloTurmas->rowCount());
        return;
    }
    // The teacher's id comes from the first cell's UserRole; period and course are bound again
    // because CondicaoAbertas uses them. Each class row shows the theory and practical group names
    // joined by " - " when both exist, else the first group found. It counts the active enrolments
    // of the practical group, falling back to the theory group and then to the class's first
    // group.
    TGradesEncerramento::preencher(
        modeloTurmas, FSessao.Conexao.executar(SqlTurmas, {{QStringLiteral("professor"), TGradesEncerramento::chave(modeloProfessores, atual.row())},
                                                           {QStringLiteral("periodo"), FPeriodo},
                                                           {QStringLiteral("curso"), FCurso}}));
}
