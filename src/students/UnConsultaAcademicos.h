#pragma once

#include "db/UnConexao.h"
#include "forms/UnTemplateFiltro.h"

#include <QList>
#include <QString>

// The statement of the student list, rebuilt for each search: the typed text and the active filters
// become conditions with bound values; the sort comes from the list's fixed column map.
namespace TConsultaAcademicos {

struct Consulta
{
    QString sql;
    QString ordem; // "ORDER BY ...", apart from the statement (TLista::definirOrdem)
    Parametros parametros;
};

// The order before any header click.
inline const QString OrdemPadrao = QStringLiteral("a.nome");

// "%" + the words joined by "%" + "%"; each word's own % _ \ are taken literally.
QString padraoBusca(const QString &texto);

// The caption of an entry filter: "INGRESSO:" + sigla, " " + year when given, "/" + semester when given.
QString textoIngresso(const QString &sigla, int ano, int semestre);
struct Ingresso
{
    QString sigla;
    int ano = 0;
    int semestre = 0;
};
// Year and semester back out of an entry filter's caption (0 when absent).
Ingresso lerIngresso(const QString &descricao);

// The list's statement: search by RGA, name (accents and case ignored) or a whole CPF, then one
// condition per active filter in array order; its order is ordenacao (an "ORDER BY ..." built from
// the fixed column map) and the bond's id, so every row has one place and the list can read it a
// page at a time. Throws std::logic_error on a filter code it does not know.
Consulta montar(const QString &busca, const QList<TTipoFiltro> &filtros, const QString &ordenacao);

} // namespace TConsultaAcademicos
