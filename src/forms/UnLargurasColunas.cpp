/*
 * Keeps one person's column widths for one window in a database table and mirrors them in a map.
 * ler replaces the map with the stored rows; gravar and remover change the table first and then
 * the map, so the map follows what was written.
 */
#include "UnLargurasColunas.h"

#include "core/UnSessao.h"

#include <QSqlQuery>

namespace {
const QString SqlColunas = QStringLiteral(
    "SELECT campo, largura FROM secretaria.sys_colunas_lista WHERE usuario = :usuario AND form = :form");
// An insert that becomes an update when the row for that user, window and column already exists,
// so saving a column twice replaces its width; PostgreSQL needs a unique index on (usuario, form,
// campo) for this ON CONFLICT target.
const QString SqlGravarColuna = QStringLiteral(
    "INSERT INTO secretaria.sys_colunas_lista (usuario, form, campo, largura) VALUES (:usuario, :form, :campo, "
    ":largura) "
    "ON CONFLICT (usuario, form, campo) DO UPDATE SET largura = EXCLUDED.largura");
const QString SqlExcluirColuna = QStringLiteral(
    "DELETE FROM secretaria.sys_colunas_lista WHERE usuario = :usuario AND form = :form AND campo = :campo");
} // namespace

void TLargurasColunas::ler()
{
    QSqlQuery q = FSessao.Conexao.executar(
        SqlColunas, {{QStringLiteral("usuario"), FSessao.Fusuario}, {QStringLiteral("form"), FForm}});
    // Cleared before reading so columns removed since the last reading drop out of the map.
    FLarguras.clear();
    while (q.next())
        FLarguras.insert(q.value(0).toString(), q.value(1).toInt());
}

void TLargurasColunas::gravar(const QString &campo, int largura)
{
    FSessao.Conexao.executar(SqlGravarColuna,
                             {{QStringLiteral("usuario"), FSessao.Fusuario},
                              {QStringLiteral("form"), FForm},
                              {QStringLiteral("campo"), campo},
                              {QStringLiteral("largura"), largura}});
    // The map changes only after the statement returns, so it matches the table.
    FLarguras.insert(campo, largura);
}

void TLargurasColunas::remover(const QString &campo)
{
    FSessao.Conexao.executar(SqlExcluirColuna,
                             {{QStringLiteral("usuario"), FSessao.Fusuario},
                              {QStringLiteral("form"), FForm},
                              {QStringLiteral("campo"), campo}});
    FLarguras.remove(campo);
}
