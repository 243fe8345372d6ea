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

// Faculties of the statistics dialogs: ours (a unit row) with at least one course, of :regime unless it
// is 0; :excluida leaves one faculty out (0 leaves none).
inline const QString SqlFaculdadesEstatistica = QStringLiteral(
    "SELECT f.id, COALESCE(f.sigla, '') || ' - ' || f.nome AS texto FROM secretaria.faculdades f "
    "WHERE f.id <> :excluida AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.faculdade_id = f.id) "
    "AND EXISTS (SELECT 1 FROM secretaria.cursos c WHERE c.faculdade_id = f.id AND (:regime = 0 OR c.regime_id = :regime)) "
    "ORDER BY f.nome, texto, f.id");

// Courses of the statistics dialogs: with a registration still running today, of :regime and
// :faculdade unless 0, outside faculty :excluida.
inline const QString SqlCursosEstatistica = QStringLiteral(
    "SELECT DISTINCT c.id, c.codigo || ' - ' || r.nome AS texto, r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.curso_id = c.id "
    "WHERE (r.fim_funcionamento IS NULL OR r.fim_funcionamento >= CURRENT_DATE) "
    "AND (:regime = 0 OR c.regime_id = :regime) AND (:faculdade = 0 OR c.faculdade_id = :faculdade) "
    "AND c.faculdade_id IS DISTINCT FROM :excluida "
    "ORDER BY r.nome, texto, c.id");

// Courses of any registration, running or not, of :faculdade unless it is 0.
inline const QString SqlCursosQualquerRegistro = QStringLiteral(
    "SELECT DISTINCT c.id, c.codigo || ' - ' || r.nome AS texto, r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.curso_id = c.id WHERE (:faculdade = 0 OR c.faculdade_id = :faculdade) "
    "ORDER BY r.nome, texto, c.id");

// Periods of :regime, newest first, shown by name.
inline const QString SqlPeriodosDoRegime = QStringLiteral(
    "SELECT p.id, p.nome FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE a.regime_id = :regime ORDER BY a.ano DESC, p.semestre DESC, p.nome DESC, p.id DESC");

} // namespace TListasRelatorios
