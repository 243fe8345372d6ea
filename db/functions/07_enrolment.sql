-- The result of an enrolment, and the grade of one enrolment processed into the history.

-- The result rule, for the active enrolments of the class a group belongs to; class closing and the
-- processing of a single enrolment both read it. A result the teacher already gave stands;
-- otherwise: absences above the regime's limit (when attendance is mandatory) fail by absence (RF);
-- without an exam a rounded final grade at the pass mark passes (AP); after an exam a final grade at
-- the exam pass mark passes with exam (APE); anything else fails (RP).
CREATE FUNCTION secretaria.apuracao_matriculas(p_grupo integer)
RETURNS TABLE (matricula_id integer, cursa_curso_id integer, grade_disciplinar_id integer, disciplina_id integer,
               codigo text, nome varchar, ch integer, tipo varchar, avaliacao varchar, ano integer,
               semestre integer, faltas integer, nota double precision, resultado varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.id, m.cursa_curso_id, t.grade_disciplinar_id, d.id, d.codigo::text, d.nome::varchar,
           secretaria.ch_oferta(gd, d), COALESCE(m.tipo_disciplina, gd.tipo)::varchar, gd.avaliacao::varchar,
           a.ano, p.semestre,
           GREATEST(COALESCE(m.faltas, (SELECT count(*) FROM secretaria.faltas f WHERE f.matricula_id = m.id)), 0)::integer,
           LEAST(GREATEST(COALESCE(m.nota_final, 0), 0), 10)::double precision,
           (CASE
               WHEN m.resultado IN ('AP', 'APE', 'RP', 'RF', 'DS') THEN m.resultado
               WHEN gd.frequencia_obrigatoria
                    AND COALESCE(m.faltas, (SELECT count(*) FROM secretaria.faltas f WHERE f.matricula_id = m.id))
                    > floor(COALESCE(r.percentual_limite_faltas, 100) * (COALESCE(gd.ch_teorica, 0) + COALESCE(gd.ch_pratica, 0)) / 100)
                   THEN 'RF'
               WHEN m.nota_exame IS NULL AND round(COALESCE(m.nota_final, 0)) >= COALESCE(r.media_aprovacao, 0) THEN 'AP'
               WHEN m.nota_exame IS NOT NULL AND COALESCE(m.nota_final, 0) >= COALESCE(r.media_aprovacao_exame, 0) THEN 'APE'
               ELSE 'RP'
           END)::varchar
      FROM secretaria.grupos g0
      JOIN secretaria.grupos g ON g.turma_id = g0.turma_id
      JOIN secretaria.turmas t ON t.id = g.turma_id
      JOIN secretaria.matriculas m ON m.grupo_id = g.id AND m.situacao = 1
      JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id
      JOIN secretaria.ementas em ON em.id = gd.ementa_id
      JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
      JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id
      JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id
      LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id
      LEFT JOIN secretaria.regimes r ON r.id = COALESCE(c.regime_id, a.regime_id)
     WHERE g0.id = p_grupo
$$;

-- The registrar's office closes one enrolment: its result by the rule above, and its history entry
-- (written, or brought up to date when one exists) linked to the class's offering. False, and
-- nothing written, when the enrolment is not active and open. The enrolment is locked first, so a
-- class closing or a second processing running at the same time waits and then finds it closed.
CREATE FUNCTION secretaria.processar_nota_matricula(p_matricula integer, p_usuario text) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    v_grupo integer;
    v record;
    v_historico integer;
BEGIN
    SELECT m.grupo_id INTO v_grupo FROM secretaria.matriculas m
     WHERE m.id = p_matricula AND m.situacao = 1 AND m.nota_fechada = 0
       FOR UPDATE;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    SELECT * INTO v FROM secretaria.apuracao_matriculas(v_grupo) x WHERE x.matricula_id = p_matricula;

    UPDATE secretaria.matriculas m
       SET resultado = v.resultado, nota_fechada = 2, faltas = v.faltas,
           observacao = 'Nota processada pela secretaria(' || p_usuario || ')'
     WHERE m.id = p_matricula;

    UPDATE secretaria.historicos h
       SET faltas = v.faltas, nota = v.nota, resultado = v.resultado, data_processamento = CURRENT_DATE
     WHERE h.matricula_id = p_matricula AND h.cursa_curso_id = v.cursa_curso_id;
    IF NOT FOUND THEN
        INSERT INTO secretaria.historicos (id, cursa_curso_id, matricula_id, disciplina_id, codigo_disciplina,
                    nome_disciplina, ch_total, tipo_disciplina, ano, semestre, nota, faltas, resultado, avaliacao,
                    data_processamento)
        VALUES (nextval('secretaria.historicos_id_seq'), v.cursa_curso_id, p_matricula, v.disciplina_id, v.codigo,
                v.nome, v.ch, v.tipo, v.ano, v.semestre, v.nota, v.faltas, v.resultado, v.avaliacao, CURRENT_DATE)
        RETURNING id INTO v_historico;
        INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
        VALUES (v_historico, v.grade_disciplinar_id);
    END IF;
    RETURN true;
END $$;
