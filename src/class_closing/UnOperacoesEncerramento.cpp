/*
 * Runs the SQL that closes or reopens a class and reopens single enrolments, all through the
 * caller's TConexao. encerrar and reabrir first flip the class row with a conditional UPDATE whose
 * RETURNING shows whether it changed. They run their follow-up statements only when it did.
 * Deleting history entries always removes their equivalence links first.
 */
#include "UnOperacoesEncerramento.h"

#include "db/UnConexao.h"

#include <QStringList>

namespace {
// Matches only an open class; no row returned means it was already closed or the id does not
// exist.
const QString SqlEncerrarTurma = QStringLiteral(
    "UPDATE secretaria.turmas SET data_encerramento = CURRENT_DATE, hora_encerramento = to_char(NOW(), 'HH24:MI'), "
    "tipo_encerramento = 'S', encerrado = true WHERE id = :turma AND NOT encerrado RETURNING id");
// the database's closing takes every group of the class from any one of them
const QString SqlApurarTurma = QStringLiteral(
    "SELECT secretaria.encerrar_turma_secretaria(min(g.id)) FROM secretaria.grupos g WHERE g.turma_id = :turma");

const QString SqlReabrirTurma = QStringLiteral(
    "UPDATE secretaria.turmas SET data_encerramento = NULL, hora_encerramento = NULL, tipo_encerramento = '', "
    "encerrado = false WHERE id = :turma AND encerrado RETURNING id");
// Every history entry of any enrolment in any group of the class, whatever the enrolment's
// situation; used as the subquery of both deletes.
const QString SqlHistoricosDaTurma = QStringLiteral(
    "SELECT hst.id FROM secretaria.historicos AS hst INNER JOIN secretaria.matriculas AS mat ON "
    "hst.matricula_id = mat.id INNER JOIN secretaria.grupos AS g ON g.id = mat.grupo_id WHERE g.turma_id = :turma");
// The link delete finds its ids through secretaria.historicos, so it must run before the
// historicos delete. Run the other way round, the subquery would be empty and the links would
// stay.
const QString SqlRemoverLigacoesTurma = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (%1)").arg(SqlHistoricosDaTurma);
const QString SqlRemoverHistoricosTurma = QStringLiteral(
    "DELETE FROM secretaria.historicos WHERE id IN (%1)").arg(SqlHistoricosDaTurma);
const QString SqlGruposAbertos = QStringLiteral(
    "UPDATE secretaria.grupos SET finalizado = false WHERE turma_id = :turma");
// only the enrolments the closing changed: cancelled ones keep what they had
const QString SqlMatriculasAbertas = QStringLiteral(
    "UPDATE secretaria.matriculas m SET nota_fechada = 0 FROM secretaria.grupos g "
    "WHERE g.id = m.grupo_id AND g.turma_id = :turma AND m.situacao = 1");

const QString SqlHistoricosDasMatriculas = QStringLiteral(
    "SELECT hst.id FROM secretaria.historicos AS hst WHERE hst.matricula_id = ANY (CAST(:matriculas AS integer[]))");
const QString SqlRemoverLigacoesMatriculas = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (%1)").arg(SqlHistoricosDasMatriculas);
const QString SqlRemoverHistoricosMatriculas = QStringLiteral(
    "DELETE FROM secretaria.historicos WHERE id IN (%1)").arg(SqlHistoricosDasMatriculas);
const QString SqlReabrirMatriculas = QStringLiteral(
    "UPDATE secretaria.matriculas SET nota_fechada = 0 WHERE id = ANY (CAST(:matriculas AS integer[]))");
} // namespace

namespace TOperacoesEncerramento {

bool encerrar(TConexao &conexao, int turma)
{
    const Parametros p{{QStringLiteral("turma"), turma}};
    // valor returns the RETURNING id; a null stops here, before the class's groups are processed.
    if (conexao.valor(SqlEncerrarTurma, p).isNull())
        return false;
    conexao.executar(SqlApurarTurma, p);
    return true;
}

bool reabrir(TConexao &conexao, int turma)
{
    const Parametros p{{QStringLiteral("turma"), turma}};
    if (conexao.valor(SqlReabrirTurma, p).isNull())
        return false;
    // Order matters: links, then history entries (see above), then groups and enrolments.
    for (const QString &sql : {SqlRemoverLigacoesTurma, SqlRemoverHistoricosTurma, SqlGruposAbertos,
                               SqlMatriculasAbertas})
        conexao.executar(sql, p);
    return true;
}

void reabrirMatriculas(TConexao &conexao, const QList<int> &matriculas)
{
    QStringList ids;
    for (int m : matriculas)
        ids << QString::number(m);
    // The ids go as a PostgreSQL array literal cast to integer[], so [4, 9] becomes "{4,9}". An
    // empty list gives "{}", and every statement then matches nothing.
    const Parametros p{{QStringLiteral("matriculas"), u'{' + ids.join(u',') + u'}'}};
    for (const QString &sql : {SqlRemoverLigacoesMatriculas, SqlRemoverHistoricosMatriculas, SqlReabrirMatriculas})
        conexao.executar(sql, p);
}

} // namespace TOperacoesEncerramento
