#pragma once

#include <QString>

// Statements the curriculum screens share.
namespace TConsultasCurriculo {

// Every faculty as "abbreviation - name", the filters' way of naming them.
inline const QString SqlFaculdadesPorSigla = QStringLiteral(
    "SELECT id, COALESCE(sigla, '') || ' - ' || nome FROM secretaria.faculdades ORDER BY sigla, nome, id");

} // namespace TConsultasCurriculo
