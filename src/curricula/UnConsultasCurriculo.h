#pragma once

#include <QString>

// Statements the curriculum screens share.
namespace TConsultasCurriculo {

// Every faculty as "abbreviation - name", the filters' way of naming them.
inline const QString SqlFaculdadesPorSigla = QStringLiteral(
    "SELECT id, COALESCE(sigla, '') || ' - ' || nome FROM secretaria.faculdades ORDER BY sigla, nome, id");

// The two sides of an equivalence, one entry per row.
inline const QString SqlEquivalenciaDe = QStringLiteral(
    "INSERT INTO secretaria.equivalencias_de (equivalencia_id, estrutura_grade_id) VALUES (:id, :estrutura)");
inline const QString SqlEquivalenciaPara = QStringLiteral(
    "INSERT INTO secretaria.equivalencias_para (equivalencia_id, estrutura_grade_id) VALUES (:id, :estrutura)");

} // namespace TConsultasCurriculo
