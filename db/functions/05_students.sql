-- Students: occurrence order and bond situation, progress figures, the
-- performance index and the copies made when a student changes course.

-- An occurrence inserted without ordem goes after the bond's last one; the
-- bond row is locked so two inserts for one bond do not share a number.
CREATE FUNCTION secretaria.tg_ocorrencia_ordem() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.ordem IS NULL THEN
        PERFORM 1 FROM secretaria.cursa_curso WHERE id = NEW.cursa_curso_id FOR UPDATE;
        SELECT COALESCE(MAX(ordem), 0) + 1 INTO NEW.ordem
          FROM secretaria.ocorrencias WHERE cursa_curso_id = NEW.cursa_curso_id;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER ocorrencias_ordem BEFORE INSERT ON secretaria.ocorrencias
    FOR EACH ROW EXECUTE FUNCTION secretaria.tg_ocorrencia_ordem();

-- The bond's current occurrence is its latest (year, semester, date, order,
-- all descending), and its situation is that occurrence's type. Batch
-- processes write many occurrences in one statement, so this runs once per
-- statement over the bonds touched.
CREATE FUNCTION secretaria.atualizar_situacao_vinculos(p_vinculos integer[]) RETURNS void
LANGUAGE sql AS $$
    UPDATE secretaria.cursa_curso cc
       SET ocorrencia_atual_id = u.id,
           ultima_ocorrencia_id = COALESCE(u.tipo_ocorrencia_id, cc.ultima_ocorrencia_id)
      FROM (SELECT v.cc_id, o.id, o.tipo_ocorrencia_id
              FROM (SELECT DISTINCT unnest(p_vinculos) AS cc_id) v
              LEFT JOIN LATERAL (
                    SELECT o.id, o.tipo_ocorrencia_id FROM secretaria.ocorrencias o
                     WHERE o.cursa_curso_id = v.cc_id
                     ORDER BY o.ano DESC NULLS LAST, o.semestre DESC, o.data DESC NULLS LAST,
                              o.ordem DESC NULLS LAST, o.id DESC
                     LIMIT 1) o ON true) u
     WHERE cc.id = u.cc_id
       AND (cc.ocorrencia_atual_id IS DISTINCT FROM u.id
            OR cc.ultima_ocorrencia_id IS DISTINCT FROM COALESCE(u.tipo_ocorrencia_id, cc.ultima_ocorrencia_id))
$$;

CREATE FUNCTION secretaria.tg_ocorrencias_situacao() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_ids integer[] := '{}';
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        v_ids := v_ids || ARRAY(SELECT cursa_curso_id FROM novas);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        v_ids := v_ids || ARRAY(SELECT cursa_curso_id FROM antigas);
    END IF;
    PERFORM secretaria.atualizar_situacao_vinculos(v_ids);
    RETURN NULL;
END $$;

CREATE TRIGGER ocorrencias_situacao_ins AFTER INSERT ON secretaria.ocorrencias
    REFERENCING NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_ocorrencias_situacao();
CREATE TRIGGER ocorrencias_situacao_upd AFTER UPDATE ON secretaria.ocorrencias
    REFERENCING NEW TABLE AS novas OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_ocorrencias_situacao();
CREATE TRIGGER ocorrencias_situacao_del AFTER DELETE ON secretaria.ocorrencias
    REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_ocorrencias_situacao();

-- Latest occurrence of the bond in the period; rows that carry only a
-- year and semester count for the period of that year and semester.
CREATE FUNCTION secretaria.ultima_ocorrencia_no_periodo(p_cc integer, p_periodo integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT t.sigla
      FROM secretaria.ocorrencias o
      JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id
      JOIN secretaria.periodos_letivos p ON p.id = p_periodo
      JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id
     WHERE o.cursa_curso_id = p_cc
       AND (o.periodo_letivo_id = p.id
            OR (o.periodo_letivo_id IS NULL AND o.ano = a.ano AND o.semestre = p.semestre))
     ORDER BY o.data DESC NULLS LAST, o.ordem DESC NULLS LAST, o.id DESC
     LIMIT 1
$$;

-- What the bond has completed, one row per unit of hours. An entry of the
-- bond's curriculum counts once, with the structure's hours, when an
-- approved row (AP, APE, DS) meets it; an approved row outside the
-- curriculum counts its own hours, once per discipline, as elective
-- (extension as extension; enrichment only in the total); with p_com_matriculas, active enrolments not yet in the
-- history count as completed.
CREATE FUNCTION secretaria.ch_cumprida_itens(p_cc integer, p_com_matriculas boolean)
RETURNS TABLE (categoria text, horas integer, extensao integer)
LANGUAGE plpgsql STABLE AS $f$
#variable_conflict use_column
BEGIN
    -- plpgsql keeps the plan for the session: progress batches call this per bond.
    RETURN QUERY
    WITH entradas AS (
        SELECT * FROM secretaria.entradas_do_vinculo(p_cc) WHERE da_formacao
    ),
    historico AS (
        SELECT h.* FROM secretaria.historicos h
         WHERE h.cursa_curso_id = p_cc AND h.resultado IN ('AP', 'APE', 'DS')
    ),
    atende AS (
        SELECT he.historico_id, he.estrutura_grade_id
          FROM secretaria.historico_entradas(p_cc) he
          JOIN entradas e ON e.estrutura_grade_id = he.estrutura_grade_id
    ),
    cursando AS (
        SELECT m.id, gd.id AS grade_id, gd.tipo, gd.tipo_unidade, d.id AS disciplina_id,
               secretaria.ch_oferta(gd, d) AS ch, COALESCE(gd.ch_extensao, 0)::integer AS ch_extensao
          FROM secretaria.matriculas m
          JOIN secretaria.grupos g ON g.id = m.grupo_id
          JOIN secretaria.turmas t ON t.id = g.turma_id
          JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id
          JOIN secretaria.ementas em ON em.id = gd.ementa_id
          JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
         WHERE p_com_matriculas AND m.cursa_curso_id = p_cc AND m.situacao = 1 AND m.resultado = 'MA'
           AND NOT EXISTS (SELECT 1 FROM secretaria.historicos h WHERE h.matricula_id = m.id AND h.cursa_curso_id = p_cc)
    ),
    cumpridas AS (
        SELECT e.* FROM entradas e
         WHERE EXISTS (SELECT 1 FROM atende a JOIN historico h ON h.id = a.historico_id
                        WHERE a.estrutura_grade_id = e.estrutura_grade_id)
            OR EXISTS (SELECT 1 FROM cursando c
                        WHERE c.grade_id = e.grade_disciplinar_id OR c.disciplina_id = e.disciplina_id)
    ),
    fora AS (
        SELECT DISTINCT ON (COALESCE(h.disciplina_id::text, upper(btrim(h.codigo_disciplina))))
               CASE WHEN EXISTS (SELECT 1 FROM secretaria.historicos_equivalencia x
                                   JOIN secretaria.grade_disciplinar xg ON xg.id = x.grade_disciplinar_id
                                  WHERE x.historico_id = h.id AND xg.tipo_unidade = 'U') THEN 'UNI'
                    WHEN h.tipo_disciplina = 'EXT' THEN 'EXT'
                    WHEN h.tipo_disciplina = 'ENR' THEN 'OUT'
                    ELSE 'ELT' END AS categoria,
               COALESCE(h.ch_total, 0) AS horas
          FROM historico h
         WHERE NOT EXISTS (SELECT 1 FROM atende a WHERE a.historico_id = h.id)
         ORDER BY COALESCE(h.disciplina_id::text, upper(btrim(h.codigo_disciplina))), h.ch_total DESC NULLS LAST
    )
    SELECT secretaria.categoria_oferta(tipo, tipo_unidade), ch,
           CASE WHEN tipo = 'EXT' THEN ch ELSE ch_extensao END
      FROM cumpridas
    UNION ALL
    SELECT categoria, horas, CASE WHEN categoria = 'EXT' THEN horas ELSE 0 END
      FROM fora
    UNION ALL
    SELECT secretaria.categoria_oferta(c.tipo, c.tipo_unidade), c.ch,
           CASE WHEN c.tipo = 'EXT' THEN c.ch ELSE c.ch_extensao END
      FROM cursando c
     WHERE NOT EXISTS (SELECT 1 FROM cumpridas e
                        WHERE c.grade_id = e.grade_disciplinar_id OR c.disciplina_id = e.disciplina_id);
END $f$;

-- "total;obrigatórias;optativas;eletivas;comuns da universidade;comuns da
-- área;extensão".
CREATE FUNCTION secretaria.calcular_ch_cursada(p_cc integer, p_com_matriculas boolean DEFAULT false) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT concat_ws(';',
        COALESCE(SUM(horas), 0),
        COALESCE(SUM(horas) FILTER (WHERE categoria = 'OBR'), 0),
        COALESCE(SUM(horas) FILTER (WHERE categoria = 'OPT'), 0),
        COALESCE(SUM(horas) FILTER (WHERE categoria = 'ELT'), 0),
        COALESCE(SUM(horas) FILTER (WHERE categoria = 'UNI'), 0),
        COALESCE(SUM(horas) FILTER (WHERE categoria = 'ARE'), 0),
        COALESCE(SUM(extensao), 0))
      FROM secretaria.ch_cumprida_itens(p_cc, p_com_matriculas));
END $$;

-- Percentage of the curriculum completed: the hours done in each required
-- kind (university-common, area-common, mandatory, elective, optional),
-- each capped at what the structure requires, over the required total.
-- The requirement is that of the bond's formation track, else the
-- structure's first. Without requirements by kind, the structure's total
-- hours are the measure. Rounded to two decimals; never above 100.
CREATE FUNCTION secretaria.calcular_porcentagem_cursada(p_cc integer, p_com_matriculas boolean DEFAULT false)
RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (WITH exigido AS (
        SELECT COALESCE(r.ch_minima_universidade, ec.ch_minima_universidade, 0) AS uni,
               COALESCE(r.ch_minima_faculdade, ec.ch_minima_faculdade, 0) AS are,
               COALESCE(r.ch_minima_obr, ec.ch_minima_obr, 0) AS obr,
               COALESCE(r.ch_minima_elt, ec.ch_minima_elt, 0) AS elt,
               COALESCE(r.ch_minima_opt, ec.ch_minima_opt, 0) AS opt,
               COALESCE(NULLIF(r.ch_total, 0), ec.ch_total, 0) AS total
          FROM secretaria.cursa_curso cc
          JOIN secretaria.estruturas_curriculares ec ON ec.id = cc.estrutura_curricular_id
          LEFT JOIN LATERAL (
                SELECT ech.* FROM secretaria.estruturas_carga_horaria ech
                 WHERE ech.estrutura_curricular_id = ec.id
                 ORDER BY (ech.curso_formacao_id = cc.curso_formacao_id) DESC NULLS LAST, ech.id
                 LIMIT 1) r ON true
         WHERE cc.id = p_cc
    ),
    feito AS (
        SELECT COALESCE(SUM(horas) FILTER (WHERE categoria = 'UNI'), 0) AS uni,
               COALESCE(SUM(horas) FILTER (WHERE categoria = 'ARE'), 0) AS are,
               COALESCE(SUM(horas) FILTER (WHERE categoria = 'OBR'), 0) AS obr,
               COALESCE(SUM(horas) FILTER (WHERE categoria = 'ELT'), 0) AS elt,
               COALESCE(SUM(horas) FILTER (WHERE categoria = 'OPT'), 0) AS opt,
               COALESCE(SUM(horas), 0) AS total
          FROM secretaria.ch_cumprida_itens(p_cc, p_com_matriculas)
    )
    SELECT COALESCE((
        SELECT round(LEAST(100,
                   CASE WHEN x.uni + x.are + x.obr + x.elt + x.opt > 0 THEN
                            100.0 * (LEAST(f.uni, x.uni) + LEAST(f.are, x.are) + LEAST(f.obr, x.obr)
                                     + LEAST(f.elt, x.elt) + LEAST(f.opt, x.opt))
                            / (x.uni + x.are + x.obr + x.elt + x.opt)
                        WHEN x.total > 0 THEN 100.0 * LEAST(f.total, x.total) / x.total
                        ELSE 0 END)::numeric, 2)::double precision
          FROM exigido x, feito f), 0));
END $$;

-- Academic performance index: the mean of the final grades weighted by
-- workload over every attempt, failures included; rows graded by concept
-- and rows without workload carry no mark and are left out. p_sem_ds also
-- leaves out credit transfers (DS).
CREATE FUNCTION secretaria.calcular_ida(p_cc integer, p_sem_ds boolean) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(round(SUM(h.nota * h.ch_total)::numeric / NULLIF(SUM(h.ch_total), 0), 5), 0)
      FROM secretaria.historicos h
     WHERE h.cursa_curso_id = p_cc
       AND h.ch_total > 0
       AND COALESCE(lower(h.avaliacao), 'nota') <> 'conceito'
       AND (NOT p_sem_ds OR h.resultado <> 'DS')
$$;

-- One row per entry of the bond's structure with the bond's attempts at it,
-- each "[year/semester]RESULT", oldest first; an enrolment in progress shows
-- as "MA".
CREATE FUNCTION secretaria.acompanhamento_academico(p_cc integer)
RETURNS TABLE (estrutura_grade_id integer, disciplina text, codigo_disciplina text, ch integer,
               tipo_disciplina text, estrutura text, lotacao_disciplina text, curso_formacao_id integer,
               possui_equivalencia integer, desempenho text)
LANGUAGE sql STABLE AS $$
    WITH entradas AS (SELECT * FROM secretaria.entradas_do_vinculo(p_cc)),
    tentativas AS (
        SELECT he.estrutura_grade_id, h.ano, h.semestre, h.id AS ordem, h.resultado::text AS resultado
          FROM secretaria.historico_entradas(p_cc) he
          JOIN secretaria.historicos h ON h.id = he.historico_id
        UNION ALL
        SELECT e.estrutura_grade_id, a.ano, p.semestre, m.id, 'MA'
          FROM secretaria.matriculas m
          JOIN secretaria.grupos g ON g.id = m.grupo_id
          JOIN secretaria.turmas t ON t.id = g.turma_id
          JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id
          JOIN secretaria.ementas em ON em.id = gd.ementa_id
          JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id
          JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id
          JOIN entradas e ON e.grade_disciplinar_id = gd.id OR e.disciplina_id = em.disciplina_id
         WHERE m.cursa_curso_id = p_cc AND m.situacao = 1 AND m.resultado = 'MA'
           AND NOT EXISTS (SELECT 1 FROM secretaria.historicos h WHERE h.matricula_id = m.id AND h.cursa_curso_id = p_cc)
    )
    SELECT e.estrutura_grade_id, e.nome, e.codigo, e.ch, e.tipo, e.estrutura, e.lotacao, e.curso_formacao_id,
           CASE WHEN EXISTS (SELECT 1 FROM secretaria.equivalencias_para p
                              WHERE p.estrutura_grade_id = e.estrutura_grade_id) THEN 1 ELSE 0 END,
           COALESCE((SELECT string_agg('[' || t.ano || '/' || t.semestre || ']' || t.resultado, ' '
                                       ORDER BY t.ano, t.semestre, t.ordem)
                       FROM tentativas t WHERE t.estrutura_grade_id = e.estrutura_grade_id), '')
      FROM entradas e
     ORDER BY e.tipo, e.nome
$$;

-- Grades and absences follow the copied enrolments. The copy of an
-- enrolment is the new bond's enrolment in the same group, in the order
-- the copies were made (the k-th of the old bond in a group pairs with the
-- k-th of the new bond there).
CREATE FUNCTION secretaria.pares_matriculas(p_antigo integer, p_novo integer)
RETURNS TABLE (antiga integer, nova integer)
LANGUAGE sql STABLE AS $$
    SELECT a.id, n.id
      FROM (SELECT id, grupo_id, row_number() OVER (PARTITION BY grupo_id ORDER BY id) AS k
              FROM secretaria.matriculas WHERE cursa_curso_id = p_antigo) a
      JOIN (SELECT id, grupo_id, row_number() OVER (PARTITION BY grupo_id ORDER BY id) AS k
              FROM secretaria.matriculas WHERE cursa_curso_id = p_novo) n
        ON n.grupo_id = a.grupo_id AND n.k = a.k
$$;

CREATE FUNCTION secretaria.migrar_notas_faltas(p_antigo integer, p_novo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_notas integer;
    v_faltas integer;
BEGIN
    INSERT INTO secretaria.notas (matricula_id, variavel_id, valor)
    SELECT p.nova, n.variavel_id, n.valor
      FROM secretaria.pares_matriculas(p_antigo, p_novo) p
      JOIN secretaria.notas n ON n.matricula_id = p.antiga
    ON CONFLICT (matricula_id, variavel_id) DO NOTHING;
    GET DIAGNOSTICS v_notas = ROW_COUNT;
    INSERT INTO secretaria.faltas (aula_id, matricula_id)
    SELECT f.aula_id, p.nova
      FROM secretaria.pares_matriculas(p_antigo, p_novo) p
      JOIN secretaria.faltas f ON f.matricula_id = p.antiga
    ON CONFLICT (aula_id, matricula_id) DO NOTHING;
    GET DIAGNOSTICS v_faltas = ROW_COUNT;
    RETURN v_notas + v_faltas;
END $$;

-- The new bond gets copies of the complementary hours with their
-- programmes and situations, once: nothing is copied when it has some.
CREATE FUNCTION secretaria.migrar_horas_complementares(p_antigo integer, p_novo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    v_novo integer;
    v_total integer := 0;
BEGIN
    -- copies to one bond are made one at a time, so the test below sees a simultaneous copy
    PERFORM 1 FROM secretaria.cursa_curso WHERE id = p_novo FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM secretaria.horas_complementares WHERE cursa_curso_id = p_novo) THEN
        RETURN 0;
    END IF;
    FOR r IN SELECT * FROM secretaria.horas_complementares WHERE cursa_curso_id = p_antigo ORDER BY id LOOP
        INSERT INTO secretaria.horas_complementares (cursa_curso_id, horas_aprovadas)
        VALUES (p_novo, r.horas_aprovadas) RETURNING id INTO v_novo;
        INSERT INTO secretaria.programas_complementares (horas_complementares_id, titulo, inicio, fim, carga_horaria,
                    justificativa, utilizado, tipo_programa_projeto_id, descricao)
        SELECT v_novo, titulo, inicio, fim, carga_horaria, justificativa, utilizado, tipo_programa_projeto_id, descricao
          FROM secretaria.programas_complementares WHERE horas_complementares_id = r.id ORDER BY id;
        INSERT INTO secretaria.situacao_horas_complementares (horas_complementares_id, tipo_situacao_id, estatus_id,
                    data_movimento)
        SELECT v_novo, tipo_situacao_id, estatus_id, data_movimento
          FROM secretaria.situacao_horas_complementares WHERE horas_complementares_id = r.id ORDER BY id;
        v_total := v_total + 1;
    END LOOP;
    RETURN v_total;
END $$;

-- Copies the links of the old bond's rows to their copies on the new bond.
-- A copy is the new row with the same code, period, result, grade and
-- absences (paired in id order when several match); links already there
-- are kept, so the copying screen may call this after every row.
CREATE FUNCTION secretaria.importar_historico_equivalencia(p_antigo integer, p_novo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    PERFORM 1 FROM secretaria.cursa_curso WHERE id = p_novo FOR NO KEY UPDATE;
    WITH antigos AS (
        SELECT id, row_number() OVER (PARTITION BY upper(btrim(codigo_disciplina)), ano, semestre, resultado, nota, faltas
                                      ORDER BY id) AS k,
               upper(btrim(codigo_disciplina)) AS codigo, ano, semestre, resultado, nota, faltas
          FROM secretaria.historicos WHERE cursa_curso_id = p_antigo
    ),
    novos AS (
        SELECT id, row_number() OVER (PARTITION BY upper(btrim(codigo_disciplina)), ano, semestre, resultado, nota, faltas
                                      ORDER BY id) AS k,
               upper(btrim(codigo_disciplina)) AS codigo, ano, semestre, resultado, nota, faltas
          FROM secretaria.historicos WHERE cursa_curso_id = p_novo
    )
    INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
    SELECT DISTINCT n.id, he.grade_disciplinar_id
      FROM antigos a
      JOIN novos n USING (codigo, ano, semestre, resultado, nota, faltas, k)
      JOIN secretaria.historicos_equivalencia he ON he.historico_id = a.id
    ON CONFLICT ON CONSTRAINT historicos_equivalencia_historico_grade_key DO NOTHING;
    GET DIAGNOSTICS v_total = ROW_COUNT;
    RETURN v_total;
END $$;
