-- Batch enrolment and the students who did not renew their enrolment.

-- One enrolment of a batch: a refusal of the enrolment rules comes back as
-- its message (NULL when the student was enrolled), and the block's own
-- savepoint undoes whatever the refused call had written, so the batch's
-- transaction goes on with the next pair. Any other failure still aborts.
CREATE FUNCTION secretaria.matricular_em_lote(p_cc integer, p_grupo integer, p_tipo varchar, p_justificativa text)
RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    PERFORM secretaria.matricular_aluno_2(p_cc, p_grupo, p_tipo, p_justificativa);
    RETURN NULL;
EXCEPTION WHEN raise_exception THEN
    RETURN SQLERRM;
END $$;

-- Students who did not renew their enrolment in period p_periodo (a regular
-- period of regime R), one row per bond:
--   1. the previous period is the newest regular period of R whose
--      year * 10 + semester is below p_periodo's;
--   2. candidates: bonds whose latest occurrence there (highest ordem) is
--      MAT or VSS; that occurrence gives ocorrencia and dt;
--   3. only bonds of courses of regime R;
--   4. minus bonds whose latest occurrence in p_periodo is MAT or of
--      category EXC, AFA or ING;
--   5. minus bonds whose current occurrence is of category EXC or VIN.
-- The list of students without enrolment, the course picker of its report
-- and the non-renewal processing all read this one rule.
CREATE FUNCTION secretaria.alunos_sem_renovacao(p_periodo integer)
RETURNS TABLE (curso text, curso_id integer, registro text, academico text, rga text, ocorrencia text,
               periodo_letivo_id integer, dt text, ccid integer, acdid integer)
LANGUAGE sql STABLE AS $$
    WITH p AS (
        SELECT pl.id, a.regime_id, a.ano * 10 + pl.semestre AS chave
          FROM secretaria.periodos_letivos pl
          JOIN secretaria.anos_letivos a ON a.id = pl.ano_letivo_id
         WHERE pl.id = p_periodo
    ), anterior AS (
        SELECT pl.id
          FROM p
          JOIN secretaria.anos_letivos a ON a.regime_id = p.regime_id
          JOIN secretaria.periodos_letivos pl ON pl.ano_letivo_id = a.id
         WHERE pl.tipo = 'RL' AND a.ano * 10 + pl.semestre < p.chave
         ORDER BY a.ano DESC, pl.semestre DESC, pl.id DESC
         LIMIT 1
    ), candidatos AS (
        SELECT DISTINCT ON (o.cursa_curso_id) o.cursa_curso_id, o.ano, o.semestre, t.sigla, t.nome
          FROM anterior
          JOIN secretaria.ocorrencias o ON o.periodo_letivo_id = anterior.id
          JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id
         ORDER BY o.cursa_curso_id, o.ordem DESC NULLS LAST, o.id DESC
    )
    SELECT ('[' || cu.codigo || '] ' || rc.nome)::text, cu.id, rc.nome::text, acd.nome::text,
           COALESCE(cc.rga, cc.rga_anterior)::text, c.nome::text, p.id, (c.semestre || ' / ' || c.ano)::text,
           cc.id, acd.id
      FROM candidatos c
      CROSS JOIN p
      JOIN secretaria.cursa_curso cc ON cc.id = c.cursa_curso_id
      JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id
      JOIN secretaria.cursos cu ON cu.id = rc.curso_id
      JOIN secretaria.academicos acd ON acd.id = cc.academico_id
      LEFT JOIN secretaria.ocorrencias atual ON atual.id = cc.ocorrencia_atual_id
      LEFT JOIN secretaria.tipos_ocorrencia ta ON ta.id = atual.tipo_ocorrencia_id
      LEFT JOIN LATERAL (
            SELECT t.sigla, t.tipo
              FROM secretaria.ocorrencias o
              JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id
             WHERE o.cursa_curso_id = cc.id AND o.periodo_letivo_id = p.id
             ORDER BY o.ordem DESC NULLS LAST, o.id DESC
             LIMIT 1) agora ON true
     WHERE c.sigla IN ('MAT', 'VSS')
       AND cu.regime_id = p.regime_id
       AND NOT COALESCE(agora.sigla = 'MAT' OR agora.tipo IN ('EXC', 'AFA', 'ING'), false)
       AND ta.tipo IS DISTINCT FROM 'EXC' AND ta.tipo IS DISTINCT FROM 'VIN'
     ORDER BY rc.nome, cu.id, acd.nome, cc.id
$$;

-- Registers the bonds as excluded for not renewing in p_periodo (occurrence
-- type 7, numbered after each bond's last occurrence); the caller passes the
-- bonds a few at a time so that a long run shows its progress. Returns the
-- occurrences written.
CREATE FUNCTION secretaria.registrar_nao_renovacao(p_periodo integer, p_vinculos integer[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    INSERT INTO secretaria.ocorrencias (cursa_curso_id, data, tipo_ocorrencia_id, obs, ano, semestre,
                                        periodo_letivo_id, ordem, data_cadastro)
    SELECT v.cc, CURRENT_DATE, 7,
           'Processamento realizado pelo sistema. Aluno não realizou renovação de matricula',
           a.ano, pl.semestre, pl.id,
           COALESCE((SELECT max(o.ordem) FROM secretaria.ocorrencias o WHERE o.cursa_curso_id = v.cc), 0) + 1,
           CURRENT_DATE
      FROM (SELECT DISTINCT unnest(p_vinculos) AS cc) v
      CROSS JOIN secretaria.periodos_letivos pl
      JOIN secretaria.anos_letivos a ON a.id = pl.ano_letivo_id
     WHERE pl.id = p_periodo;
    GET DIAGNOSTICS v_total = ROW_COUNT;
    RETURN v_total;
END $$;
