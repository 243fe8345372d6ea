#pragma once

#include <QString>

// Statement pieces the place screens share, so that "free" and "taken" mean one thing everywhere.
namespace TConsultasVagas {

// The place v has a call-list entry whose enrolment went through and was not cancelled.
inline const QString Matriculada = QStringLiteral(
    "EXISTS (SELECT 1 FROM secretaria.lista_chamada lc WHERE lc.vaga_id = v.id AND lc.matricula_efetivada "
    "AND NOT lc.matricula_cancelada)");

// The places of :registro held by :de under list type :tipo (held or first offered under it) that
// nobody has taken: not called, no entry, no enrolment; at pole :polo unless it is 0.
inline const QString Livres = QStringLiteral(
    "FROM secretaria.vagas v WHERE v.vestibular_id_ocupacao = :de AND v.registro_curso_id = :registro "
    "AND (v.tipo_lista_id_ocupacao = :tipo OR v.tipo_lista_id_origem = :tipo) AND NOT v.ocupada "
    "AND v.ingresso_id IS NULL AND (:polo = 0 OR v.curso_polo_id = :polo) AND NOT ")
    + Matriculada;

// The title a process is known by: its own, or the selection centre's when it has none.
inline const QString TituloProcesso = QStringLiteral(
    "COALESCE(vst.titulo, (SELECT sp.title FROM centroselecao.selectiveprocess sp "
    "WHERE sp.id = vst.processo_seletivo_id))");

} // namespace TConsultasVagas
