-- Admissions: call lists and the student-card calls of freshman
-- registration.

-- Builds the list of a call. Per course register and list type, the
-- places free for calling (no student, not reserved) are counted; the best
-- classified candidates not yet on any list of the process are called,
-- up to multiplicador times that count: the first ones as holders, each
-- given the next free place (in place id order, marked ocupada), the rest
-- as reserves without a place. Order: position in the course list, then
-- the higher score, then the older candidate (the legal tie-break), then
-- the earlier import row. The universal list is filled first, so a quota
-- candidate also classified there is called once, in the universal list.
CREATE FUNCTION secretaria.gerar_lista_chamada(p_chamada integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_chamada secretaria.chamadas;
    v_grupo record;
    v_total integer := 0;
    v_linhas integer;
BEGIN
    SELECT * INTO v_chamada FROM secretaria.chamadas WHERE id = p_chamada FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Chamada não encontrada (%).', p_chamada;
    END IF;
    -- Calls of one process share its places and candidates: their lists are built one at a time,
    -- each seeing what the one before handed out.
    PERFORM 1 FROM secretaria.vestibulares WHERE id = v_chamada.vestibular_id FOR NO KEY UPDATE;
    IF EXISTS (SELECT 1 FROM secretaria.lista_chamada WHERE chamada_id = p_chamada) THEN
        RAISE EXCEPTION 'A lista desta chamada já foi gerada.';
    END IF;

    FOR v_grupo IN
        SELECT v.registro_curso_id, v.curso_polo_id, v.tipo_lista_id_ocupacao AS tipo_lista, count(*) AS livres
          FROM secretaria.vagas v
         WHERE v.vestibular_id_ocupacao = v_chamada.vestibular_id
           AND v.ingresso_id IS NULL AND NOT COALESCE(v.ocupada, false)
         GROUP BY 1, 2, 3
         ORDER BY (v.tipo_lista_id_ocupacao <> 1), v.tipo_lista_id_ocupacao, v.registro_curso_id, v.curso_polo_id
    LOOP
        WITH candidatos AS (
            SELECT c.id, row_number() OVER (ORDER BY c.colocacao_curso NULLS LAST, c.nota_curso DESC NULLS LAST,
                                                     c.data_nasc NULLS LAST, c.id) AS ordem
              FROM secretaria.classificados c
              JOIN secretaria.importacoes i ON i.id = c.importacao_id AND i.vestibular_id = v_chamada.vestibular_id
              JOIN secretaria.vestibulares_cursos vc ON vc.id = c.vestibulares_cursos_id
              JOIN secretaria.registros_curso rc ON rc.id = v_grupo.registro_curso_id AND rc.curso_id = vc.curso_id
             WHERE c.tipo_lista_id = v_grupo.tipo_lista
               AND vc.curso_polo_id IS NOT DISTINCT FROM v_grupo.curso_polo_id
               AND COALESCE(c.aprovado, true)
               AND NOT EXISTS (
                    SELECT 1 FROM secretaria.lista_chamada lc
                      JOIN secretaria.chamadas ch ON ch.id = lc.chamada_id
                      JOIN secretaria.classificados c2 ON c2.id = lc.classificado_id
                     WHERE ch.vestibular_id = v_chamada.vestibular_id
                       AND (c2.id = c.id
                            OR regexp_replace(c2.cpf, '\D', '', 'g') = regexp_replace(c.cpf, '\D', '', 'g')))
        ),
        livres AS (
            SELECT v.id, row_number() OVER (ORDER BY v.id) AS ordem
              FROM secretaria.vagas v
             WHERE v.vestibular_id_ocupacao = v_chamada.vestibular_id
               AND v.registro_curso_id = v_grupo.registro_curso_id
               AND v.curso_polo_id IS NOT DISTINCT FROM v_grupo.curso_polo_id
               AND v.tipo_lista_id_ocupacao = v_grupo.tipo_lista
               AND v.ingresso_id IS NULL AND NOT COALESCE(v.ocupada, false)
        ),
        chamados AS (
            SELECT c.id AS classificado_id, l.id AS vaga_id, l.id IS NULL AS suplente
              FROM candidatos c
              LEFT JOIN livres l ON l.ordem = c.ordem
             WHERE c.ordem <= v_grupo.livres * GREATEST(v_chamada.multiplicador, 1)
        ),
        reservadas AS (
            UPDATE secretaria.vagas v SET ocupada = true
              FROM chamados ch WHERE v.id = ch.vaga_id
        )
        INSERT INTO secretaria.lista_chamada (chamada_id, classificado_id, vaga_id, tipo_cota_id, chamado_cota, suplente,
                                              matricula_efetivada, matricula_cancelada)
        SELECT p_chamada, ch.classificado_id, ch.vaga_id, v_grupo.tipo_lista, v_grupo.tipo_lista <> 1, ch.suplente,
               false, false
          FROM chamados ch;
        GET DIAGNOSTICS v_linhas = ROW_COUNT;
        v_total := v_total + v_linhas;
    END LOOP;
    RETURN v_total;
END $$;

-- First card of a new student record, valid while the record is; the
-- second argument is a card number when the card system hands one in.
-- Calling it again returns the card already current.
CREATE FUNCTION public.cartao_gerar_primeira_via(p_estatus integer, p_numero text, p_validade date) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_id integer;
BEGIN
    -- a simultaneous call waits here and then finds the card this one issued
    PERFORM 1 FROM public.estatus WHERE id = p_estatus FOR NO KEY UPDATE;
    SELECT id INTO v_id FROM public.cartoes WHERE estatus_id = p_estatus AND atual;
    IF FOUND THEN
        RETURN v_id;
    END IF;
    INSERT INTO public.cartoes (estatus_id, numero, estado, validade, atual, via, data_emissao)
    SELECT e.id, COALESCE(NULLIF(btrim(p_numero), ''), to_char(CURRENT_DATE, 'YYYY') || lpad(e.id::text, 8, '0')),
           2, COALESCE(p_validade, e.data_fim), true, 1, CURRENT_DATE
      FROM public.estatus e WHERE e.id = p_estatus
    RETURNING id INTO v_id;
    IF v_id IS NULL THEN
        RAISE EXCEPTION 'Registro de estatus % não encontrado.', p_estatus;
    END IF;
    RETURN v_id;
END $$;

-- Undoing a registration removes the record's current card.
CREATE FUNCTION public.cartao_remover_atual(p_estatus integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_total integer;
BEGIN
    DELETE FROM public.cartoes WHERE estatus_id = p_estatus AND atual;
    GET DIAGNOSTICS v_total = ROW_COUNT;
    RETURN v_total;
END $$;
