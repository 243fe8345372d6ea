-- Offering views, enrolment rules, class closing and teaching-plan teachers.

-- A class shows as one line: under its practical group when it has one,
-- else its theory group, else its single group; named "theory - practical"
-- when both exist. Places left count the active enrolments of that group;
-- places for outsiders those of students of other courses.
CREATE VIEW secretaria.view_oferta AS
SELECT g.id,
       t.id AS turma_id,
       CASE WHEN gt.id IS NOT NULL AND gt.id <> g.id THEN gt.nome || ' - ' || g.nome ELSE g.nome END::text AS turma,
       d.codigo::text AS cd_disciplina,
       d.nome::text AS disciplina,
       c.codigo::text AS cd_curso,
       rc.nome::text AS curso,
       t.curso_resp_id AS curso_id,
       t.periodo_letivo_id,
       t.semestre_oferta,
       g.vagas AS tt_vagas,
       g.vagas_fora AS tt_vagas_fora,
       (g.vagas - ocup.geral)::bigint AS vagas_geral_sobrando,
       (g.vagas_fora - ocup.fora)::bigint AS vagas_fora_sobrando,
       hor.horarios AS horarios_por_grupo
  FROM secretaria.turmas t
  JOIN LATERAL (
        SELECT gg.* FROM secretaria.grupos gg WHERE gg.turma_id = t.id
         ORDER BY CASE gg.tipo WHEN 'P' THEN 0 WHEN 'T' THEN 1 ELSE 2 END, gg.id
         LIMIT 1) g ON true
  LEFT JOIN LATERAL (
        SELECT gg.id, gg.nome FROM secretaria.grupos gg WHERE gg.turma_id = t.id AND gg.tipo = 'T'
         ORDER BY gg.id LIMIT 1) gt ON true
  LEFT JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id
  LEFT JOIN secretaria.ementas em ON em.id = gd.ementa_id
  LEFT JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
  LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id
  LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual
  CROSS JOIN LATERAL (
        SELECT count(*) AS geral,
               count(*) FILTER (WHERE rm.curso_id IS DISTINCT FROM t.curso_resp_id) AS fora
          FROM secretaria.matriculas m
          JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id
          LEFT JOIN secretaria.registros_curso rm ON rm.id = cc.registro_curso_id
         WHERE m.grupo_id = g.id AND m.situacao = 1) ocup
  CROSS JOIN LATERAL (
        SELECT string_agg(x.dia || ' ' || x.horario, ', ' ORDER BY x.dia_semana, x.horario) AS horarios
          FROM (SELECT DISTINCT ma.dia_semana, ma.horario,
                       (ARRAY['Dom', 'Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb'])[ma.dia_semana] AS dia
                  FROM secretaria.modulos_aula ma
                 WHERE ma.grupo_id IN (g.id, gt.id) AND ma.horario IS NOT NULL) x) hor;

-- What may be enrolled: classes neither cancelled nor closed, groups not
-- finalised, with places left.
CREATE VIEW secretaria.view_oferta_matricula AS
SELECT v.*
  FROM secretaria.view_oferta v
  JOIN secretaria.turmas t ON t.id = v.turma_id
  JOIN secretaria.grupos g ON g.id = v.id
 WHERE NOT COALESCE(t.cancelada, false)
   AND NOT t.encerrado
   AND NOT g.finalizado
   AND v.vagas_geral_sobrando > 0;

-- Weekly slots a student of the group attends: the group's own and, for a
-- practical group, those of its class's theory group.
CREATE FUNCTION secretaria.modulos_frequentados(p_grupo integer)
RETURNS SETOF secretaria.modulos_aula
LANGUAGE sql STABLE AS $$
    SELECT ma.* FROM secretaria.modulos_aula ma
     WHERE ma.grupo_id = p_grupo
        OR ma.grupo_id IN (SELECT gt.id FROM secretaria.grupos g
                             JOIN secretaria.grupos gt ON gt.turma_id = g.turma_id AND gt.tipo = 'T'
                            WHERE g.id = p_grupo AND g.tipo = 'P')
$$;

-- Enrolment rules, in the order they are checked; each refusal is one
-- message the screens show as it is:
-- the class is open (not cancelled, not closed); the bond's situation is an
-- entry or an enrolment; no active enrolment in the same discipline in the
-- period; the prerequisites of the discipline's entry in the bond's
-- structure are met by approved history (equivalences included); places
-- are left in the group, and among those for other courses when the
-- student is of another course; and, when asked, no weekly slot clashes
-- with the student's other classes of the period (same day and time,
-- overlapping dates; slots that allow a clash, and Saturday times the
-- regime does not check, are exempt).
CREATE FUNCTION secretaria.matricular(p_cc integer, p_grupo integer, p_tipo varchar, p_justificativa text,
                                      p_verificar_choque boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_grupo secretaria.grupos;
    v_turma secretaria.turmas;
    v_disciplina secretaria.disciplinas;
    v_situacao record;
    v_curso_aluno integer;
    v_ocupadas integer;
    v_fora integer;
    v_falta text;
    v_choque text;
    v_tipo varchar;
    v_id integer;
BEGIN
    -- The bond is locked first, so two enrolments of one student (in groups that clash, or of one
    -- discipline) run one after the other and the second sees the first; then the group, so
    -- simultaneous enrolments see each other's places. Every caller takes them in this order.
    PERFORM 1 FROM secretaria.cursa_curso WHERE id = p_cc FOR NO KEY UPDATE;
    SELECT * INTO v_grupo FROM secretaria.grupos WHERE id = p_grupo FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Turma não encontrada (grupo %).', p_grupo;
    END IF;
    SELECT * INTO v_turma FROM secretaria.turmas WHERE id = v_grupo.turma_id;
    SELECT d.* INTO v_disciplina
      FROM secretaria.grade_disciplinar gd
      JOIN secretaria.ementas em ON em.id = gd.ementa_id
      JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
     WHERE gd.id = v_turma.grade_disciplinar_id;
    IF COALESCE(v_turma.cancelada, false) THEN
        RAISE EXCEPTION 'A turma % de % foi cancelada.', v_grupo.nome, v_disciplina.nome;
    END IF;
    IF v_turma.encerrado OR v_grupo.finalizado THEN
        RAISE EXCEPTION 'A turma % de % está encerrada.', v_grupo.nome, v_disciplina.nome;
    END IF;

    SELECT t.sigla, t.tipo, rc.curso_id INTO v_situacao
      FROM secretaria.cursa_curso cc
      LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id
      LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id
     WHERE cc.id = p_cc;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Vínculo do acadêmico não encontrado (cc %).', p_cc;
    END IF;
    IF v_situacao.tipo IS NULL OR v_situacao.tipo NOT IN ('ING', 'MAT') THEN
        RAISE EXCEPTION 'O acadêmico não possui vínculo ativo com o curso (situação atual: %).',
            COALESCE(v_situacao.sigla, 'sem ocorrência');
    END IF;
    v_curso_aluno := v_situacao.curso_id;

    IF EXISTS (SELECT 1 FROM secretaria.matriculas m
                 JOIN secretaria.grupos g ON g.id = m.grupo_id
                 JOIN secretaria.turmas t ON t.id = g.turma_id
                 JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id
                 JOIN secretaria.ementas em ON em.id = gd.ementa_id
                WHERE m.cursa_curso_id = p_cc AND m.situacao = 1
                  AND t.periodo_letivo_id = v_turma.periodo_letivo_id
                  AND em.disciplina_id = v_disciplina.id) THEN
        RAISE EXCEPTION 'O acadêmico já está matriculado na disciplina % - % neste período letivo.',
            v_disciplina.codigo, v_disciplina.nome;
    END IF;

    SELECT string_agg(DISTINCT r.codigo || ' - ' || r.nome, ', ') INTO v_falta
      FROM secretaria.entradas_do_vinculo(p_cc) e
      JOIN secretaria.requisitos rq ON rq.grade_id = e.estrutura_grade_id
      JOIN secretaria.entradas_do_vinculo(p_cc) r ON r.estrutura_grade_id = rq.requisito_id
     WHERE (e.grade_disciplinar_id = v_turma.grade_disciplinar_id OR e.disciplina_id = v_disciplina.id)
       AND NOT EXISTS (SELECT 1 FROM secretaria.historico_entradas(p_cc) he
                         JOIN secretaria.historicos h ON h.id = he.historico_id
                        WHERE he.estrutura_grade_id = r.estrutura_grade_id AND h.resultado IN ('AP', 'APE', 'DS'));
    IF v_falta IS NOT NULL THEN
        RAISE EXCEPTION 'Pré-requisito não cumprido para % - %: %.', v_disciplina.codigo, v_disciplina.nome, v_falta;
    END IF;

    SELECT count(*), count(*) FILTER (WHERE rc.curso_id IS DISTINCT FROM v_turma.curso_resp_id)
      INTO v_ocupadas, v_fora
      FROM secretaria.matriculas m
      JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id
      LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id
     WHERE m.grupo_id = p_grupo AND m.situacao = 1;
    IF v_ocupadas >= v_grupo.vagas THEN
        RAISE EXCEPTION 'Não há vagas disponíveis na turma % de %.', v_grupo.nome, v_disciplina.nome;
    END IF;
    IF v_curso_aluno IS DISTINCT FROM v_turma.curso_resp_id AND v_fora >= v_grupo.vagas_fora THEN
        RAISE EXCEPTION 'Não há vagas para alunos de outros cursos na turma % de %.', v_grupo.nome, v_disciplina.nome;
    END IF;

    IF p_verificar_choque THEN
        SELECT format('%s - %s (%s %s)', od.codigo, od.nome,
                      (ARRAY['Domingo', 'Segunda-Feira', 'Terça-Feira', 'Quarta-Feira', 'Quinta-Feira',
                             'Sexta-Feira', 'Sábado'])[novo.dia_semana], novo.horario)
          INTO v_choque
          FROM secretaria.modulos_frequentados(p_grupo) novo
          JOIN secretaria.matriculas m ON m.cursa_curso_id = p_cc AND m.situacao = 1
          JOIN secretaria.grupos og ON og.id = m.grupo_id
          JOIN secretaria.turmas ot ON ot.id = og.turma_id AND ot.periodo_letivo_id = v_turma.periodo_letivo_id
          JOIN secretaria.grade_disciplinar ogd ON ogd.id = ot.grade_disciplinar_id
          JOIN secretaria.ementas oem ON oem.id = ogd.ementa_id
          JOIN secretaria.disciplinas od ON od.id = oem.disciplina_id
          CROSS JOIN LATERAL secretaria.modulos_frequentados(og.id) velho
         WHERE velho.dia_semana = novo.dia_semana
           AND velho.horario = novo.horario
           AND NOT novo.permite_choque AND NOT velho.permite_choque
           AND COALESCE(novo.inicio, '-infinity') <= COALESCE(velho.fim, 'infinity')
           AND COALESCE(velho.inicio, '-infinity') <= COALESCE(novo.fim, 'infinity')
           AND (novo.dia_semana <> 7 OR EXISTS (
                    SELECT 1 FROM secretaria.periodos_letivos p
                      JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id
                      JOIN secretaria.horarios_aula ha ON ha.regime_id = a.regime_id AND ha.horario = novo.horario
                     WHERE p.id = v_turma.periodo_letivo_id AND ha.permite_choque))
         LIMIT 1;
        IF v_choque IS NOT NULL THEN
            RAISE EXCEPTION 'Choque de horário com a disciplina %.', v_choque;
        END IF;
    END IF;

    SELECT e.tipo INTO v_tipo FROM secretaria.entradas_do_vinculo(p_cc) e
     WHERE e.grade_disciplinar_id = v_turma.grade_disciplinar_id OR e.disciplina_id = v_disciplina.id
     ORDER BY e.da_formacao DESC, e.estrutura_grade_id LIMIT 1;

    INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, nota_fechada, resultado, nome_turma,
                                       tipo_matricula, tipo_disciplina, data_matricula, hora_matricula, justificativa)
    SELECT p_cc, p_grupo, 1, 0, 'MA', v.turma, p_tipo, COALESCE(v_tipo, 'ELT'), CURRENT_DATE,
           to_char(LOCALTIMESTAMP, 'HH24:MI'), p_justificativa
      FROM (SELECT (SELECT turma FROM secretaria.view_oferta WHERE turma_id = v_turma.id LIMIT 1) AS turma) v
    RETURNING id INTO v_id;
    RETURN v_id;
END $$;

CREATE FUNCTION secretaria.matricular_aluno_2(p_cc integer, p_grupo integer, p_tipo varchar, p_justificativa text)
RETURNS integer LANGUAGE sql AS $$ SELECT secretaria.matricular(p_cc, p_grupo, p_tipo, p_justificativa, true) $$;

CREATE FUNCTION secretaria.matricular_sem_choque_horario(p_cc integer, p_grupo integer, p_tipo varchar,
                                                         p_justificativa text)
RETURNS integer LANGUAGE sql AS $$ SELECT secretaria.matricular(p_cc, p_grupo, p_tipo, p_justificativa, false) $$;

-- Freshmen are enrolled in every first-semester class in one go inside the
-- registration: a refused class is reported as a notice and false, so the
-- caller's transaction goes on.
CREATE FUNCTION secretaria.matricular_calouro(p_cc integer, p_grupo integer, p_tipo varchar, p_justificativa text)
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    PERFORM secretaria.matricular(p_cc, p_grupo, p_tipo, p_justificativa, true);
    RETURN true;
EXCEPTION WHEN raise_exception THEN
    RAISE NOTICE '%', SQLERRM;
    RETURN false;
END $$;

-- Closing a class: every active enrolment of the class's groups gets its
-- result (secretaria.apuracao_matriculas) and a history row with a link to
-- the class's offering; a row already made for an enrolment is updated,
-- never duplicated.
CREATE FUNCTION secretaria.encerrar_turma_secretaria(p_grupo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    CREATE TEMP TABLE tmp_encerramento ON COMMIT DROP AS
    SELECT * FROM secretaria.apuracao_matriculas(p_grupo);

    UPDATE secretaria.matriculas m
       SET resultado = x.resultado, faltas = x.faltas,
           nota_fechada = CASE WHEN m.nota_fechada = 0 THEN 2 ELSE m.nota_fechada END
      FROM tmp_encerramento x
     WHERE m.id = x.matricula_id;

    UPDATE secretaria.historicos h
       SET nota = x.nota, faltas = x.faltas, resultado = x.resultado, data_processamento = CURRENT_DATE
      FROM tmp_encerramento x
     WHERE h.matricula_id = x.matricula_id AND h.cursa_curso_id = x.cursa_curso_id;

    WITH novos AS (
        INSERT INTO secretaria.historicos (cursa_curso_id, matricula_id, disciplina_id, codigo_disciplina, nome_disciplina,
                    ch_total, tipo_disciplina, ano, semestre, nota, faltas, resultado, avaliacao, data_processamento)
        SELECT x.cursa_curso_id, x.matricula_id, x.disciplina_id, x.codigo, x.nome, x.ch, x.tipo, x.ano, x.semestre,
               x.nota, x.faltas, x.resultado, x.avaliacao, CURRENT_DATE
          FROM tmp_encerramento x
         WHERE NOT EXISTS (SELECT 1 FROM secretaria.historicos h
                            WHERE h.matricula_id = x.matricula_id AND h.cursa_curso_id = x.cursa_curso_id)
        RETURNING id, matricula_id
    )
    INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
    SELECT n.id, x.grade_disciplinar_id FROM novos n JOIN tmp_encerramento x ON x.matricula_id = n.matricula_id;
    GET DIAGNOSTICS v_total = ROW_COUNT;

    UPDATE secretaria.grupos g SET finalizado = true
      FROM secretaria.grupos g0 WHERE g0.id = p_grupo AND g.turma_id = g0.turma_id;
    DROP TABLE tmp_encerramento;
    RETURN v_total;
END $$;

-- Teachers of a plan's class: the responsible teacher and the teachers of
-- its slots, by name.
CREATE FUNCTION secretaria.professores_plano_ensino(p_plano integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(string_agg(DISTINCT pe.nome, ', ' ORDER BY pe.nome), '')
      FROM secretaria.planos_ensino pl
      JOIN secretaria.turmas t ON t.id = pl.turma_id
      JOIN cogep.funcionarios f
        ON f.id = t.docente_resp_id
        OR f.id IN (SELECT ma.docente_id FROM secretaria.modulos_aula ma
                      JOIN secretaria.grupos g ON g.id = ma.grupo_id WHERE g.turma_id = t.id)
      JOIN public.estatus e ON e.id = f.estatus_id
      JOIN public.pessoas pe ON pe.id = e.pessoa_id
     WHERE pl.id = p_plano
$$;
