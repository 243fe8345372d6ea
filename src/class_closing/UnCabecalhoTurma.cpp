/*
 * Displays a class's header in a group box of labels and fills it from a group id through
 * carregar. Besides the labels, carregar stores the class id, the plan id and the subject code and
 * name in fields for the screen that holds the header. The soComPlano flag decides whether a class
 * without a teaching plan can load at all.
 */
#include "UnCabecalhoTurma.h"

#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>

namespace {
// %1 becomes LEFT or nothing. A plain JOIN drops classes without a teaching plan, while LEFT keeps
// them with a NULL plan id.
const QString SqlTurma = QStringLiteral(
    "SELECT t.id, pl.id, d.codigo, d.nome, c.codigo || ' - ' || rc.nome, f.siape || ' - ' || pe.nome, "
    "gd.ch_pratica, gd.ch_teorica, UPPER(gd.avaliacao), "
    "CASE WHEN gd.frequencia_obrigatoria THEN 'Obrigatória' ELSE 'Não obrigatória' END, "
    "CASE WHEN t.encerrado THEN 'Sim' ELSE 'Não' END, t.hora_encerramento, t.data_encerramento, t.semestre_oferta "
    "FROM secretaria.grupos g JOIN secretaria.turmas t ON t.id = g.turma_id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "LEFT JOIN cogep.funcionarios f ON f.id = t.docente_resp_id LEFT JOIN public.estatus e ON e.id = f.estatus_id "
    "LEFT JOIN public.pessoas pe ON pe.id = e.pessoa_id "
    "%1 JOIN secretaria.planos_ensino pl ON pl.turma_id = t.id WHERE g.id = :grupo");
} // namespace

TCabecalhoTurma::TCabecalhoTurma(QWidget *parent) : QGroupBox(QStringLiteral("Turma"), parent)
{
    setObjectName(QStringLiteral("gbTurma"));
    auto *esquerda = new QFormLayout;
    lbCurso = TConstrutorForm::valor(esquerda, "lbCurso", QStringLiteral("Curso:"));
    lbDocente = TConstrutorForm::valor(esquerda, "lbDocente", QStringLiteral("Docente responsável:"));
    lbCargaHoraria = TConstrutorForm::valor(esquerda, "lbCargaHoraria", QStringLiteral("Carga horária:"));
    lbAvaliacao = TConstrutorForm::valor(esquerda, "lbAvaliacao", QStringLiteral("Tipo da Avaliação:"));
    auto *direita = new QFormLayout;
    lbFrequencia = TConstrutorForm::valor(direita, "lbFrequencia", QStringLiteral("Frequência:"));
    lbEncerrada = TConstrutorForm::valor(direita, "lbEncerrada", QStringLiteral("Encerrada:"));
    lbSemestre = TConstrutorForm::valor(direita, "lbSemestre", QStringLiteral("Semestre de oferta:"));
    lbPlano = TConstrutorForm::valor(direita, "lbPlano", QStringLiteral("Plano de ensino:"));
    auto *linha = new QHBoxLayout(this);
    linha->addLayout(esquerda, 1);
    linha->addLayout(direita, 1);
}

// Returns false when no row comes back, because the group does not exist or because soComPlano is
// set and there is no plan. Labels and fields then keep their previous values.
bool TCabecalhoTurma::carregar(TSessao &sessao, int grupo, bool soComPlano)
{
    QSqlQuery q = sessao.Conexao.executar(SqlTurma.arg(soComPlano ? QString() : QStringLiteral("LEFT")),
                                          {{QStringLiteral("grupo"), grupo}});
    if (!q.next())
        return false;
    turma = q.value(0).toInt();
    // A NULL plan id becomes 0 here, which lbPlano shows as blank.
    plano = q.value(1).toInt();
    codigoDisciplina = q.value(2).toString();
    disciplina = q.value(3).toString();
    lbCurso->setText(q.value(4).toString());
    lbDocente->setText(q.value(5).toString());
    // For example, 30 practical and 45 theoretical hours show as "Prática 30 h/a, teórica 45 h/a,
    // total 75 h/a".
    const int pratica = q.value(6).toInt(), teoria = q.value(7).toInt();
    lbCargaHoraria->setText(QStringLiteral("Prática %1 h/a, teórica %2 h/a, total %3 h/a")
                                .arg(pratica)
                                .arg(teoria)
                                .arg(pratica + teoria));
    lbAvaliacao->setText(q.value(8).toString());
    lbFrequencia->setText(q.value(9).toString());
    // For an open class, the empty time and date leave "Não" followed by spaces, which trimmed
    // reduces to "Não".
    lbEncerrada->setText(QStringLiteral("%1 %2 %3")
                             .arg(q.value(10).toString(), q.value(11).toString(),
                                  q.value(12).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                             .trimmed());
    lbSemestre->setText(q.value(13).toString());
    lbPlano->setText(plano > 0 ? QString::number(plano) : QString());
    return true;
}
