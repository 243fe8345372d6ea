/*
 * Carries out the database writes of a credit-transfer review for one student bond (cursa_curso
 * id) and one resolution id, each step one SQL statement run through the shared TConexao. The
 * resolution id is fixed at construction; the bond id changes only in moverPara, so every later
 * statement targets the bond the requests were moved to. encerrar and reabrir both end with
 * gravarPorcentagem, after the writes that change which disciplines count. Neither opens a
 * transaction of its own.
 */
#include "UnProcessoAproveitamento.h"

#include "UnDispensas.h"
#include "db/UnConexao.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString SqlSituacao = QStringLiteral("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = :r");
// True when at least one of the two decisions or either of their dates is filled in.
const QString SqlTemDados = QStringLiteral(
    "SELECT resolucao IS NOT NULL OR data_resolucao IS NOT NULL OR resolucao_conselho IS NOT NULL "
    "       OR data_resolucao_conselho IS NOT NULL "
    "  FROM secretaria.dispensas_resolucao WHERE id = :r");
const QString SqlDefinirSituacao = QStringLiteral(
    "UPDATE secretaria.dispensas_resolucao SET situacao = :situacao WHERE id = :r");
// Sets ch_total of each history row credited by this resolution to the offering's practical plus
// theoretical hours, with NULL counted as 0; extension hours are not added. For example,
// ch_pratica 30 and ch_teorica NULL give 30. A history row with no historicos_equivalencia row is
// not matched by the join and keeps its value.
const QString SqlReprocessar = QStringLiteral(
    "UPDATE secretaria.historicos h SET ch_total = CAST(COALESCE(gd.ch_pratica, 0) + COALESCE(gd.ch_teorica, 0) "
    "       AS integer) "
    "  FROM secretaria.historicos_equivalencia he "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = he.grade_disciplinar_id "
    " WHERE he.historico_id = h.id AND h.id IN (SELECT dh.historico_id FROM secretaria.dispensas_historico dh "
    "       JOIN secretaria.dispensas d ON d.id = dh.dispensa_id WHERE d.dispensa_resolucao_id = :r)");
// Counts the resolution's request disciplines. If 5 of 5 are granted the result is 2; 3 of 5 gives
// 4; 0 of 5 gives 1. With no request disciplines SUM is NULL, NULL > 0 is not true, and the ELSE
// branch gives 1.
const QString SqlEstadoPelasDisciplinas = QStringLiteral(
    "UPDATE secretaria.dispensas_resolucao dr SET situacao= (SELECT CASE WHEN x.deferido > 0 AND x.deferido = "
    "x.total THEN 2 WHEN x.deferido > 0 AND x.deferido < x.total THEN 4 ELSE 1 END FROM (SELECT SUM(CASE WHEN "
    "rdi.deferido IS TRUE THEN 1 ELSE 0 END) as deferido, COUNT(rdi.id) as total FROM "
    "secretaria.requisicao_disciplina rdi JOIN secretaria.requisicao_dispensa rd ON rd.id = "
    "rdi.requisicao_dispensa_id WHERE rd.dispensa_resolucao_id = dr.id ) AS x) WHERE dr.id = "
    ":resolucao_dispensa_id");
// Cancels (situacao 4) only this bond's enrolments still in progress (resultado 'MA', situacao 1)
// whose class's discipline is one of the disciplines of the history rows the resolution credited.
const QString SqlCancelarMatriculas = QStringLiteral(
    "UPDATE secretaria.matriculas m SET situacao = 4, "
    "       observacao = 'Matricula cancelada por realização de aproveitamento' "
    "  FROM secretaria.grupos g "
    "  JOIN secretaria.turmas t ON t.id = g.turma_id "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "  JOIN secretaria.ementas e ON e.id = gd.ementa_id "
    " WHERE g.id = m.grupo_id AND m.cursa_curso_id = :cc AND m.resultado = 'MA' AND m.situacao = 1 "
    "   AND e.disciplina_id IN (SELECT h.disciplina_id FROM secretaria.historicos h "
    "       JOIN secretaria.dispensas_historico dh ON dh.historico_id = h.id "
    "       JOIN secretaria.dispensas d ON d.id = dh.dispensa_id WHERE d.dispensa_resolucao_id = :r)");
// The three :cc placeholders are bound from the single cc parameter passed by gravarPorcentagem.
const QString SqlGravarPorcentagem = QStringLiteral(
    "UPDATE secretaria.cursa_curso SET prc_concluida_com_mat = secretaria.calcular_porcentagem_cursada(:cc, TRUE), "
    "       prc_concluida_sem_mat = secretaria.calcular_porcentagem_cursada(:cc, FALSE) WHERE id = :cc");
// another record of the same entry whose bond's current occurrence leaves the student active
const QString SqlVinculoAtual = QStringLiteral(
    "SELECT cc2.id, CAST(COALESCE(cc2.rga, cc2.rga_anterior) AS varchar(25)) AS rga, a2.nome, "
    "       '[' || c.codigo || ']' || r.nome AS curso "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  JOIN secretaria.academicos a2 ON a2.ingresso_id = a.ingresso_id "
    "  JOIN secretaria.cursa_curso cc2 ON cc2.academico_id = a2.id "
    "  JOIN secretaria.ocorrencias o ON o.id = cc2.ocorrencia_atual_id "
    "  JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id AND t.ativa "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc2.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = r.curso_id "
    " WHERE cc.id = :cc ORDER BY (cc2.id = cc.id), cc2.id DESC LIMIT 1");
// This statement and SqlMoverResolucoes rewrite every row of the old bond, not only the rows of
// this resolution.
const QString SqlMoverRequisicoes = QStringLiteral(
    "UPDATE secretaria.requisicao_dispensa SET cursa_curso_id = :novo WHERE cursa_curso_id = :velho");
const QString SqlMoverResolucoes = QStringLiteral(
    "UPDATE secretaria.dispensas_resolucao SET cursa_curso_id = :novo WHERE cursa_curso_id = :velho");
// Sets the state back to 0 (Pendente) and clears both decisions, their dates and the closing
// timestamp.
const QString SqlLimparResolucao = QStringLiteral(
    "UPDATE secretaria.dispensas_resolucao SET situacao = 0, resolucao_conselho = NULL, data_resolucao = NULL, "
    "data_resolucao_conselho = NULL, resolucao = NULL, data_hora_finalizacao = NULL WHERE id= :resolucao_dispensa_id");
// Clears the decision and the link to the credited discipline on every request discipline of the
// resolution.
const QString SqlLimparRequisicao = QStringLiteral(
    "UPDATE secretaria.requisicao_disciplina rdi SET deferido = NULL, dispensa_id = NULL FROM "
    "secretaria.requisicao_dispensa rd WHERE rd.id = rdi.requisicao_dispensa_id AND rd.dispensa_resolucao_id = :rd");
} // namespace

// Keeps a reference to the connection, so the TConexao must outlive this object.
TProcessoAproveitamento::TProcessoAproveitamento(TConexao &conexao, int cursaCurso, int resolucao)
    : FConexao(conexao), FCursaCurso(cursaCurso), FResolucao(resolucao)
{
}

QString TProcessoAproveitamento::textoSituacao(int situacao)
{
    static const QStringList Textos{QStringLiteral("PENDENTE"), QStringLiteral("INDEFERIDO"),
                                    QStringLiteral("DEFERIDO"), QStringLiteral("ANALISE"),
                                    QStringLiteral("DEFERIDO PARCIALMENTE")};
    // Indexed by the Situacao value. Only 0 to 4 have a text; for example, 7 or -1 gives an empty
    // string through QStringList::value.
    return Textos.value(situacao);
}

int TProcessoAproveitamento::situacao()
{
    return FConexao.valor(SqlSituacao, {{QStringLiteral("r"), FResolucao}}).toInt();
}

bool TProcessoAproveitamento::temDadosResolucao()
{
    return FConexao.valor(SqlTemDados, {{QStringLiteral("r"), FResolucao}}).toBool();
}

void TProcessoAproveitamento::definirSituacao(int situacao)
{
    FConexao.executar(SqlDefinirSituacao, {{QStringLiteral("situacao"), situacao}, {QStringLiteral("r"), FResolucao}});
}

void TProcessoAproveitamento::reprocessarCargas()
{
    FConexao.executar(SqlReprocessar, {{QStringLiteral("r"), FResolucao}});
}

void TProcessoAproveitamento::encerrar()
{
    // The order matters. The state is derived first, the enrolments are cancelled next, and
    // progress is stored last, so that it sees the cancelled enrolments.
    FConexao.executar(SqlEstadoPelasDisciplinas, {{QStringLiteral("resolucao_dispensa_id"), FResolucao}});
    FConexao.executar(SqlCancelarMatriculas, {{QStringLiteral("cc"), FCursaCurso}, {QStringLiteral("r"), FResolucao}});
    gravarPorcentagem();
}

TProcessoAproveitamento::NovoVinculo TProcessoAproveitamento::vinculoAtual()
{
    QSqlQuery q = FConexao.executar(SqlVinculoAtual, {{QStringLiteral("cc"), FCursaCurso}});
    // The query sorts the bond itself after every other record (false before true) and newer ids
    // first. A first row equal to FCursaCurso therefore means no other active record exists. Both
    // that case and no row return the zero-filled NovoVinculo.
    if (!q.next() || q.value(0).toInt() == FCursaCurso)
        return {};
    // Column order follows the SELECT: id, rga, nome, curso.
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

void TProcessoAproveitamento::moverPara(int novoCursaCurso)
{
    // The same two bindings serve both moves.
    const Parametros p{{QStringLiteral("novo"), novoCursaCurso}, {QStringLiteral("velho"), FCursaCurso}};
    FConexao.executar(SqlMoverRequisicoes, p);
    FConexao.executar(SqlMoverResolucoes, p);
    // Set only after both updates have run, so gravarPorcentagem and encerrar then act on the new
    // bond.
    FCursaCurso = novoCursaCurso;
}

void TProcessoAproveitamento::reabrir()
{
    // The resolution fields are cleared first, then the request decisions. TDispensas then removes
    // what was credited, and progress is recomputed last from the reduced history.
    FConexao.executar(SqlLimparResolucao, {{QStringLiteral("resolucao_dispensa_id"), FResolucao}});
    FConexao.executar(SqlLimparRequisicao, {{QStringLiteral("rd"), FResolucao}});
    TDispensas(FConexao, FCursaCurso, FResolucao).excluirCreditadas();
    gravarPorcentagem();
}

void TProcessoAproveitamento::gravarPorcentagem()
{
    FConexao.executar(SqlGravarPorcentagem, {{QStringLiteral("cc"), FCursaCurso}});
}
