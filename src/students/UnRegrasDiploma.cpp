/*
 * Implements the shared diploma checks: a test of date order, a query for another record holding
 * the same serial, and a test that recognises the server's unique-key error on the serial index.
 */
#include "UnRegrasDiploma.h"

#include "db/UnConexao.h"

namespace {
const QString SqlSerieEmUso = QStringLiteral(
    "SELECT 1 FROM secretaria.academicos WHERE id <> :id AND numero_serie_diploma IS NOT NULL "
    "AND numero_serie_diploma > 0 AND numero_serie_diploma = :nserie LIMIT 1");
const QString IndiceSerie = QStringLiteral("academicos_numero_serie_diploma_key");
} // namespace

namespace TRegrasDiploma {

bool datasValidas(const QDate &colacao, const QDate &diplomacao)
{
    // Passes when either date is invalid. A diploma date one day before the ceremony fails; the
    // same day passes.
    return !colacao.isValid() || !diplomacao.isValid() || diplomacao >= colacao;
}

bool serieEmUso(TConexao &conexao, int academicoId, const QVariant &serie)
{
    // A null, zero or negative serial is never reported as in use, which matches the query's > 0
    // filter.
    if (serie.isNull() || serie.toLongLong() <= 0)
        return false;
    return conexao.valor(SqlSerieEmUso, {{QStringLiteral("id"), academicoId}, {QStringLiteral("nserie"), serie}})
        .isValid();
}

bool violacaoSerie(const ErroBanco &erro)
{
    // 23505 is the SQLSTATE for a unique violation, and the message must also name the serial
    // index.
    return erro.sqlstate() == QLatin1String("23505") && erro.mensagem().contains(IndiceSerie);
}

} // namespace TRegrasDiploma
