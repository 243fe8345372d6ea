#pragma once

#include <QString>

// The faculty, course, regime and academic-period pick-lists the filters and pickers share: first
// column the key, second the text shown. Keys are bound (":faculdade 0" takes every faculty), and
// the fixed rows a list leaves out are bound from TIdsFixos.
namespace TListasReferencia {

// Every regime, by description.
inline const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");

// Regimes of the courses of :faculdade; "texto" and "rotulo" are both the description.
inline const QString SqlRegimesDaFaculdade = QStringLiteral(
    "SELECT DISTINCT r.id, r.descricao AS texto, r.descricao AS rotulo FROM secretaria.regimes r "
    "JOIN secretaria.cursos c ON c.regime_id = r.id WHERE c.faculdade_id = :faculdade ORDER BY texto, r.id");

// Every faculty, as stored.
inline const QString SqlFaculdades = QStringLiteral("SELECT id, nome FROM secretaria.faculdades");

// Faculties by name or abbreviation (:busca, upper case with its wildcards), by name.
inline const QString SqlFaculdadesPorNomeOuSigla = QStringLiteral(
    "SELECT id, sigla, nome FROM secretaria.faculdades f "
    "WHERE UPPER(f.nome) like :busca OR UPPER(f.sigla) like :busca ORDER BY f.nome");

// Faculties with a unit row, one line per unit, by name; "texto" the name, "rotulo" the abbreviation.
inline const QString SqlFaculdadesDasUnidades = QStringLiteral(
    "SELECT f.id, f.nome AS texto, f.sigla AS rotulo FROM secretaria.faculdades f "
    "JOIN secretaria.unidades_kwen u ON u.faculdade_id = f.id ORDER BY f.nome");

// Faculties a notice can target, with their faculty unit, outside faculty :excluida.
inline const QString SqlFaculdadesDosAvisos = QStringLiteral(
    "SELECT f.id, f.nome, min(u.id) AS unidade FROM secretaria.faculdades f "
    "JOIN secretaria.unidades_kwen u ON u.faculdade_id = f.id AND u.tipo = 'F' "
    "WHERE f.id <> :excluida GROUP BY f.id, f.nome ORDER BY f.nome, f.id");

// Faculties of the statistics dialogs: ours (a unit row) with at least one course, of :regime unless it
// is 0; :excluida leaves one faculty out (0 leaves none).
inline const QString SqlFaculdadesEstatistica = QStringLiteral(
    "SELECT f.id, COALESCE(f.sigla, '') || ' - ' || f.nome AS texto FROM secretaria.faculdades f "
    "WHERE f.id <> :excluida AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.faculdade_id = f.id) "
    "AND EXISTS (SELECT 1 FROM secretaria.cursos c WHERE c.faculdade_id = f.id AND (:regime = 0 OR c.regime_id = "
    ":regime)) "
    "ORDER BY f.nome, texto, f.id");

// Courses whose current registration is running, "[code]name", by name; :faculdade 0 takes every faculty.
inline const QString SqlCursosEmFuncionamento = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE r.fim_funcionamento IS NULL AND (:faculdade = 0 OR c.faculdade_id = :faculdade) "
    "ORDER BY r.nome, c.id");

// Running courses of :faculdade with their course unit, the notices' targets.
inline const QString SqlCursosDosAvisos = QStringLiteral(
    "SELECT '[' || c.codigo || ']' || r.nome AS nome, min(u.id) AS unidade FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "JOIN secretaria.unidades_kwen u ON u.curso_id = c.id AND u.tipo = 'C' "
    "WHERE c.faculdade_id = :faculdade AND r.fim_funcionamento IS NULL "
    "GROUP BY c.id, c.codigo, r.nome ORDER BY r.nome, c.id");

// Running courses with at least one bond whose situation is "MAT", outside course :excluido.
inline const QString SqlCursosComMatriculados = QStringLiteral(
    "SELECT c.id, left('[' || c.codigo || ']' || r.nome, 100) FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE r.fim_funcionamento IS NULL AND c.id <> :excluido AND EXISTS ("
    "  SELECT 1 FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "  WHERE cc.registro_curso_id = r.id AND t.sigla = 'MAT') "
    "ORDER BY r.nome, c.id");

// Courses of :regime by the name of their current registration, "[code]name".
inline const QString SqlCursosDoRegime = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE c.regime_id = :regime ORDER BY r.nome, c.id");

// Courses of :faculdade and :regime that have a course unit, "code - name".
inline const QString SqlCursosDasUnidades = QStringLiteral(
    "SELECT c.id, c.codigo || ' - ' || rc.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE c.faculdade_id = :faculdade AND c.regime_id = :regime "
    "AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.curso_id = c.id AND u.tipo = 'C') "
    "ORDER BY rc.nome, c.id");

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

// Periods of :regime, newest first, shown "regime-name [year/semester]".
inline const QString SqlPeriodosDoRegimeComRegime = QStringLiteral(
    "SELECT p.id, rgm.descricao || '-' || COALESCE(p.nome, '') || ' [' || a.ano || '/' || p.semestre || ']' "
    "  FROM secretaria.periodos_letivos p "
    "  JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "  JOIN secretaria.regimes rgm ON rgm.id = a.regime_id "
    " WHERE a.regime_id = :regime "
    " ORDER BY a.ano DESC, p.semestre DESC, p.id DESC");

// Periods of :regime, last created first, shown "[year/semester]Regular" or "...Especial".
inline const QString SqlPeriodosDoRegimePorTipo = QStringLiteral(
    "SELECT p.id, '[' || a.ano || '/' || p.semestre || ']' || CASE WHEN p.tipo = 'RL' THEN 'Regular' ELSE 'Especial' "
    "END "
    "FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE a.regime_id = :regime ORDER BY p.id DESC");

// The ten newest periods of :regime, shown "year/semester-Regular" or "...-Especial".
inline const QString SqlPeriodosRecentesDoRegime = QStringLiteral(
    "SELECT p.id, a.ano || '/' || p.semestre || '-' || CASE WHEN p.tipo = 'RL' THEN 'Regular' ELSE 'Especial' END "
    "FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE a.regime_id = :regime ORDER BY a.ano DESC, p.semestre DESC, p.id DESC LIMIT 10");

// Every period, newest first, shown "name - [regime]".
inline const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, COALESCE(p.nome, '') || ' - [' || r.descricao || ']' FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id JOIN secretaria.regimes r ON r.id = a.regime_id "
    "ORDER BY a.ano DESC, p.semestre DESC, p.id DESC");

// Periods of the regime of bond :cc, oldest first: id, year, semester, type.
inline const QString SqlPeriodosDoVinculo = QStringLiteral(
    "SELECT p.id, a.ano, p.semestre, p.tipo FROM secretaria.periodos_letivos p "
    "  JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    " WHERE a.regime_id = (SELECT c.regime_id FROM secretaria.cursa_curso cc "
    "                        JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "                        JOIN secretaria.cursos c ON c.id = r.curso_id WHERE cc.id = :cc) "
    " ORDER BY a.ano, p.semestre, p.tipo DESC");

} // namespace TListasReferencia
