/*
 * Reads the working year and semester from the calendar's regular periods, or from today's date
 * when the query returns no row.
 */
#include "UnPeriodoAberto.h"

#include "db/UnConexao.h"

#include <QDate>

namespace {
// A null start date counts as not begun; negating year and semester for begun rows sorts them
// newest first, while rows to come sort earliest first.
const QString SqlPeriodoAberto = QStringLiteral(
    "SELECT ano, semestre FROM (SELECT al.ano, pl.semestre, COALESCE(pl.data_inicio <= CURRENT_DATE, false) AS comecou "
    "FROM secretaria.periodos_letivos pl JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "WHERE pl.tipo = 'RL') p "
    "ORDER BY comecou DESC, CASE WHEN comecou THEN -ano ELSE ano END, "
    "CASE WHEN comecou THEN -semestre ELSE semestre END "
    "LIMIT 1");
} // namespace

TPeriodoAberto TPeriodoAberto::ler(TConexao &conexao)
{
    QSqlQuery q = conexao.executar(SqlPeriodoAberto);
    if (q.next())
        return {q.value(0).toInt(), q.value(1).toInt()};
    const QDate hoje = QDate::currentDate();
    return {hoje.year(), hoje.month() <= 6 ? 1 : 2};
}
