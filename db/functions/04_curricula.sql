-- Curricula: structure numbering, how a bond's history meets its
-- structure, discipline kinds and the equivalence links.

-- numero is the structure's number within (course, year): the next one.
-- The advisory lock keeps two simultaneous creations from taking the same.
CREATE FUNCTION secretaria.tg_estrutura_numero() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.numero IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('estruturas_curriculares'), hashtext(NEW.curso_id || '/' || NEW.ano));
        SELECT COALESCE(MAX(numero), 0) + 1 INTO NEW.numero
          FROM secretaria.estruturas_curriculares
         WHERE curso_id = NEW.curso_id AND ano = NEW.ano;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER estruturas_curriculares_numero BEFORE INSERT ON secretaria.estruturas_curriculares
    FOR EACH ROW EXECUTE FUNCTION secretaria.tg_estrutura_numero();

-- Course change looks a discipline up by its name without accents.
ALTER TABLE secretaria.disciplinas
    ADD COLUMN nome_sem_acento text GENERATED ALWAYS AS (secretaria.f_unaccent(nome)) STORED;

-- Hours of a curriculum offering: theory + practice + extension, which add
-- up to the discipline's total; the discipline's total when none are set.
CREATE FUNCTION secretaria.ch_oferta(gd secretaria.grade_disciplinar, d secretaria.disciplinas) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE(NULLIF(COALESCE(gd.ch_teorica, 0) + COALESCE(gd.ch_pratica, 0) + COALESCE(gd.ch_extensao, 0), 0),
                    d.ch_total, 0)::integer
$$;

-- Kind in which an offering's hours are counted: university- and
-- area-common offerings by their unit, the rest by their type; "LEG"
-- counts as mandatory.
CREATE FUNCTION secretaria.categoria_oferta(tipo text, tipo_unidade text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN tipo_unidade = 'U' THEN 'UNI'
        WHEN tipo_unidade = 'F' THEN 'ARE'
        WHEN tipo IN ('OBR', 'LEG') THEN 'OBR'
        WHEN tipo IN ('OPT', 'ELT', 'EXT') THEN tipo
        ELSE 'OUT' END
$$;

-- Active entries of the bond's structure.
CREATE FUNCTION secretaria.entradas_do_vinculo(p_cc integer)
RETURNS TABLE (estrutura_grade_id integer, grade_disciplinar_id integer, disciplina_id integer,
               codigo text, nome text, ch integer, ch_extensao integer, tipo text, tipo_unidade text,
               curso_formacao_id integer, da_formacao boolean, estrutura text, lotacao text)
LANGUAGE sql STABLE AS $$
    SELECT eg.id, gd.id, d.id, d.codigo::text, d.nome::text, secretaria.ch_oferta(gd, d),
           COALESCE(gd.ch_extensao, 0)::integer, gd.tipo::text, gd.tipo_unidade::text,
           eg.curso_formacao_qualificacao_id,
           -- entries of another formation track are not the bond's curriculum
           (cc.curso_formacao_id IS NULL OR eg.curso_formacao_qualificacao_id IS NULL
            OR eg.curso_formacao_qualificacao_id = cc.curso_formacao_id),
           ec.ano || '/' || ec.numero, f.sigla::text
      FROM secretaria.cursa_curso cc
      JOIN secretaria.estruturas_curriculares ec ON ec.id = cc.estrutura_curricular_id
      JOIN secretaria.estruturas_grades eg ON eg.estrutura_curricular_id = ec.id AND eg.ativa
      JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id
      JOIN secretaria.ementas em ON em.id = gd.ementa_id
      JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
      LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id
     WHERE cc.id = p_cc
$$;

-- A history row meets a structure entry when it is linked to the entry's
-- offering, or is the same discipline (by id, or by code when the row has
-- no discipline id); the workload may differ between curriculum versions.
CREATE FUNCTION secretaria.historico_entradas(p_cc integer)
RETURNS TABLE (historico_id integer, estrutura_grade_id integer)
LANGUAGE sql STABLE AS $$
    SELECT h.id, e.estrutura_grade_id
      FROM secretaria.historicos h
      JOIN secretaria.entradas_do_vinculo(p_cc) e
        ON h.disciplina_id = e.disciplina_id
        OR (h.disciplina_id IS NULL AND upper(btrim(h.codigo_disciplina)) = upper(btrim(e.codigo)))
     WHERE h.cursa_curso_id = p_cc
    UNION
    SELECT h.id, e.estrutura_grade_id
      FROM secretaria.historicos h
      JOIN secretaria.historicos_equivalencia he ON he.historico_id = h.id
      JOIN secretaria.entradas_do_vinculo(p_cc) e ON e.grade_disciplinar_id = he.grade_disciplinar_id
     WHERE h.cursa_curso_id = p_cc
$$;

-- Type a history row should have under the bond's structure: that of the
-- entry it meets; outside the structure a discipline is an elective, except
-- extension and enrichment activities, which keep their own type.
CREATE FUNCTION secretaria.conferir_tipo_disciplina(p_cc integer, p_historico integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(
        (SELECT e.tipo FROM secretaria.historico_entradas(p_cc) he
           JOIN secretaria.entradas_do_vinculo(p_cc) e ON e.estrutura_grade_id = he.estrutura_grade_id
          WHERE he.historico_id = p_historico
          ORDER BY e.da_formacao DESC, (e.tipo IN ('OBR', 'LEG')) DESC, e.estrutura_grade_id
          LIMIT 1),
        (SELECT CASE WHEN h.tipo_disciplina IN ('EXT', 'ENR') THEN h.tipo_disciplina ELSE 'ELT' END
           FROM secretaria.historicos h WHERE h.id = p_historico AND h.cursa_curso_id = p_cc))::varchar
$$;

-- Type a copied history row takes under the new bond's structure: the
-- entry with the same discipline id, else the same code, else the same
-- name (accents and case ignored) and workload; otherwise an elective.
CREATE FUNCTION secretaria.get_tipo_disciplina(p_cc integer, p_disciplina integer, p_nome text, p_ch integer,
                                               p_codigo text) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(
        (SELECT e.tipo FROM secretaria.entradas_do_vinculo(p_cc) e
          WHERE (p_disciplina > 0 AND e.disciplina_id = p_disciplina)
             OR upper(btrim(e.codigo)) = upper(btrim(p_codigo))
             OR (upper(secretaria.f_unaccent(btrim(e.nome))) = upper(secretaria.f_unaccent(btrim(p_nome)))
                 AND e.ch = p_ch)
          ORDER BY (p_disciplina > 0 AND e.disciplina_id = p_disciplina) DESC,
                   (upper(btrim(e.codigo)) = upper(btrim(p_codigo))) DESC,
                   e.da_formacao DESC, e.estrutura_grade_id
          LIMIT 1),
        'ELT')::varchar
$$;

-- Rebuilds the bond's links: stale links (to offerings that are neither in
-- the bond's structure, nor university-common, nor the row's own class)
-- go; every row is linked to the entries of its discipline; equivalences
-- add links from approved rows to the "para" entries, chained up to ten
-- levels. "OU" needs one approved "de" entry, "E" needs all of them. A row
-- that is itself a discipline of the structure is not spent again on an
-- equivalence. Diploma bonds are frozen unless p_ignora_edi.
CREATE FUNCTION secretaria.gerar_equivalencias(p_cc integer, p_ignora_edi boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer := 0;
    v_novos integer;
    v_nivel integer := 0;
BEGIN
    PERFORM 1 FROM secretaria.cursa_curso WHERE id = p_cc FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF NOT p_ignora_edi AND EXISTS (
        SELECT 1 FROM secretaria.cursa_curso cc
          JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id
         WHERE cc.id = p_cc AND t.sigla = 'EDI') THEN
        RETURN 0;
    END IF;

    DELETE FROM secretaria.historicos_equivalencia he
     USING secretaria.historicos h
     WHERE he.historico_id = h.id AND h.cursa_curso_id = p_cc
       AND NOT EXISTS (SELECT 1 FROM secretaria.entradas_do_vinculo(p_cc) e WHERE e.grade_disciplinar_id = he.grade_disciplinar_id)
       AND NOT EXISTS (SELECT 1 FROM secretaria.grade_disciplinar gd
                        WHERE gd.id = he.grade_disciplinar_id AND gd.tipo_unidade = 'U')
       AND NOT EXISTS (SELECT 1 FROM secretaria.matriculas m
                         JOIN secretaria.grupos g ON g.id = m.grupo_id
                         JOIN secretaria.turmas t ON t.id = g.turma_id
                        WHERE m.id = h.matricula_id AND t.grade_disciplinar_id = he.grade_disciplinar_id);

    INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
    SELECT DISTINCT h.id, e.grade_disciplinar_id
      FROM secretaria.historicos h
      JOIN secretaria.entradas_do_vinculo(p_cc) e
        ON h.disciplina_id = e.disciplina_id
        OR (h.disciplina_id IS NULL AND upper(btrim(h.codigo_disciplina)) = upper(btrim(e.codigo)))
     WHERE h.cursa_curso_id = p_cc
       AND NOT EXISTS (SELECT 1 FROM secretaria.historicos_equivalencia x
                        WHERE x.historico_id = h.id AND x.grade_disciplinar_id = e.grade_disciplinar_id);
    GET DIAGNOSTICS v_total = ROW_COUNT;

    LOOP
        v_nivel := v_nivel + 1;
        WITH aprovados AS (
            SELECT h.id, h.disciplina_id, upper(btrim(h.codigo_disciplina)) AS codigo
              FROM secretaria.historicos h
             WHERE h.cursa_curso_id = p_cc AND h.resultado IN ('AP', 'APE', 'DS')
               AND NOT EXISTS (SELECT 1 FROM secretaria.entradas_do_vinculo(p_cc) e
                                WHERE h.disciplina_id = e.disciplina_id
                                   OR (h.disciplina_id IS NULL AND upper(btrim(h.codigo_disciplina)) = upper(btrim(e.codigo))))
        ),
        equivalencias AS (
            SELECT DISTINCT eq.id, eq.tipo
              FROM secretaria.equivalencias_para p
              JOIN secretaria.entradas_do_vinculo(p_cc) e ON e.estrutura_grade_id = p.estrutura_grade_id
              JOIN secretaria.equivalencias eq ON eq.id = p.equivalencia_id
        ),
        de_cumprido AS (
            SELECT q.id AS equivalencia_id, q.tipo, de.estrutura_grade_id, a.id AS historico_id
              FROM equivalencias q
              JOIN secretaria.equivalencias_de de ON de.equivalencia_id = q.id
              JOIN secretaria.estruturas_grades eg ON eg.id = de.estrutura_grade_id
              JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id
              JOIN secretaria.ementas em ON em.id = gd.ementa_id
              JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
              JOIN aprovados a
                ON a.disciplina_id = d.id
                OR (a.disciplina_id IS NULL AND a.codigo = upper(btrim(d.codigo)))
                OR EXISTS (SELECT 1 FROM secretaria.historicos_equivalencia x
                            WHERE x.historico_id = a.id AND x.grade_disciplinar_id = gd.id)
        ),
        satisfeitas AS (
            SELECT q.id
              FROM equivalencias q
             WHERE (q.tipo = 'OU' AND EXISTS (SELECT 1 FROM de_cumprido c WHERE c.equivalencia_id = q.id))
                OR (q.tipo = 'E' AND NOT EXISTS (
                        SELECT 1 FROM secretaria.equivalencias_de de
                         WHERE de.equivalencia_id = q.id
                           AND NOT EXISTS (SELECT 1 FROM de_cumprido c
                                            WHERE c.equivalencia_id = q.id
                                              AND c.estrutura_grade_id = de.estrutura_grade_id)))
        )
        INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
        SELECT DISTINCT c.historico_id, e.grade_disciplinar_id
          FROM satisfeitas s
          JOIN de_cumprido c ON c.equivalencia_id = s.id
          JOIN secretaria.equivalencias_para p ON p.equivalencia_id = s.id
          JOIN secretaria.entradas_do_vinculo(p_cc) e ON e.estrutura_grade_id = p.estrutura_grade_id
         WHERE NOT EXISTS (SELECT 1 FROM secretaria.historicos_equivalencia x
                            WHERE x.historico_id = c.historico_id AND x.grade_disciplinar_id = e.grade_disciplinar_id);
        GET DIAGNOSTICS v_novos = ROW_COUNT;
        v_total := v_total + v_novos;
        EXIT WHEN v_novos = 0 OR v_nivel >= 10;
    END LOOP;

    RETURN v_total;
END $$;

CREATE FUNCTION secretaria.gerar_equivalencia_por_aluno(p_cc integer) RETURNS integer
LANGUAGE sql AS $$ SELECT secretaria.gerar_equivalencias(p_cc, false) $$;

CREATE FUNCTION secretaria.gerar_equivalencia_por_aluno_ignora_edi(p_cc integer) RETURNS integer
LANGUAGE sql AS $$ SELECT secretaria.gerar_equivalencias(p_cc, true) $$;

-- Links rows of university-common disciplines that have no such link yet
-- to one university-common offering of their discipline: the one in the
-- bond's structure, else the one with the row's workload, else the oldest.
CREATE FUNCTION secretaria.gerar_historico_equivalencia_disciplinas_reuni(p_cc integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    -- one call per bond at a time: the second sees the links the first made
    PERFORM 1 FROM secretaria.cursa_curso WHERE id = p_cc FOR NO KEY UPDATE;
    INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id)
    SELECT DISTINCT ON (h.id) h.id, gd.id
      FROM secretaria.historicos h
      JOIN secretaria.disciplinas d
        ON d.id = h.disciplina_id
        OR (h.disciplina_id IS NULL AND upper(btrim(d.codigo)) = upper(btrim(h.codigo_disciplina)))
      JOIN secretaria.ementas em ON em.disciplina_id = d.id
      JOIN secretaria.grade_disciplinar gd ON gd.ementa_id = em.id AND gd.tipo_unidade = 'U'
     WHERE h.cursa_curso_id = p_cc
       AND NOT EXISTS (SELECT 1 FROM secretaria.historicos_equivalencia x
                         JOIN secretaria.grade_disciplinar xg ON xg.id = x.grade_disciplinar_id
                        WHERE x.historico_id = h.id AND xg.tipo_unidade = 'U')
     ORDER BY h.id,
              EXISTS (SELECT 1 FROM secretaria.cursa_curso cc
                        JOIN secretaria.estruturas_grades eg ON eg.estrutura_curricular_id = cc.estrutura_curricular_id
                       WHERE cc.id = p_cc AND eg.grade_disciplinar_id = gd.id) DESC,
              (secretaria.ch_oferta(gd, d) = h.ch_total) DESC,
              gd.id
    ON CONFLICT ON CONSTRAINT historicos_equivalencia_historico_grade_key DO NOTHING;
    GET DIAGNOSTICS v_total = ROW_COUNT;
    RETURN v_total;
END $$;

-- Text naming the offerings a history row stands for.
CREATE FUNCTION secretaria.disciplinas_historico_equivalencia(p_historico integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(string_agg(DISTINCT d.codigo || ' - ' || d.nome, ', '), '')
      FROM secretaria.historicos_equivalencia he
      JOIN secretaria.grade_disciplinar gd ON gd.id = he.grade_disciplinar_id
      JOIN secretaria.ementas em ON em.id = gd.ementa_id
      JOIN secretaria.disciplinas d ON d.id = em.disciplina_id
     WHERE he.historico_id = p_historico
$$;

-- After a new registration of a course, the bonds still studying follow
-- it; bonds that have ended (latest occurrence of category "EXC") keep the
-- registration they finished under.
CREATE FUNCTION secretaria.atualizar_alunos_registro_curso(p_curso integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    UPDATE secretaria.cursa_curso cc
       SET registro_curso_id = c.registro_atual
      FROM secretaria.cursos c, secretaria.registros_curso rc
     WHERE c.id = p_curso AND c.registro_atual IS NOT NULL
       AND rc.curso_id = c.id AND cc.registro_curso_id = rc.id
       AND cc.registro_curso_id <> c.registro_atual
       AND NOT EXISTS (SELECT 1 FROM secretaria.tipos_ocorrencia t
                        WHERE t.id = cc.ultima_ocorrencia_id AND t.tipo = 'EXC');
    GET DIAGNOSTICS v_total = ROW_COUNT;
    RETURN v_total;
END $$;

-- A prerequisite may not lead back to the entry that requires it: the
-- chain would have no start and nobody could ever take those disciplines.
-- Self and duplicate rows are refused by the table's own constraints. The
-- lock makes two people closing the same loop from both ends wait for each
-- other, so the second sees the first's row.
CREATE FUNCTION secretaria.tg_requisito_sem_ciclo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.grade_id = NEW.requisito_id THEN
        RETURN NEW; -- the table's check names this case
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('requisitos'));
    IF EXISTS (WITH RECURSIVE exigidos(id) AS (
                   SELECT NEW.requisito_id
                   UNION
                   SELECT r.requisito_id FROM secretaria.requisitos r JOIN exigidos e ON r.grade_id = e.id)
               SELECT 1 FROM exigidos WHERE id = NEW.grade_id) THEN
        RAISE EXCEPTION 'O pré-requisito % depende, direta ou indiretamente, da disciplina % (ciclo de pré-requisitos).',
            NEW.requisito_id, NEW.grade_id
            USING ERRCODE = 'check_violation', CONSTRAINT = 'requisitos_sem_ciclo_check', TABLE = 'requisitos';
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER requisitos_sem_ciclo BEFORE INSERT OR UPDATE OF grade_id, requisito_id ON secretaria.requisitos
    FOR EACH ROW EXECUTE FUNCTION secretaria.tg_requisito_sem_ciclo();
