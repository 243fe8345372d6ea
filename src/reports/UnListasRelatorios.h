#pragma once

#include <QString>

// Pick lists several report pickers share: first column the key, second the text shown.
namespace TListasRelatorios {

// Courses whose current registration is running, "[code]name", by name; :faculdade 0 takes every faculty.
inline const QString SqlCursosEmFuncionamento = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE r.fim_funcionamento IS NULL AND (:faculdade = 0 OR c.faculdade_id = :faculdade) "
    "ORDER BY r.nome, c.id");

// Running courses with at least one bond whose situation is "MAT"; course 83 is not offered here.
inline const QString SqlCursosComMatriculados = QStringLiteral(
    "SELECT c.id, left('[' || c.codigo || ']' || r.nome, 100) FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE r.fim_funcionamento IS NULL AND c.id <> 83 AND EXISTS ("
    "  SELECT 1 FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "  WHERE cc.registro_curso_id = r.id AND t.sigla = 'MAT') "
    "ORDER BY r.nome, c.id");

} // namespace TListasRelatorios
