-- Rights rows the database creates, and accent-insensitive name search.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(7);

INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (900001, 'SECRETARIA', 9, 1);
SELECT is((SELECT count(*)::int FROM secretaria.sys_permissoes
            WHERE funcionario_grupo_grupo_id = 900001 AND funcionario_grupo_siape IS NULL
              AND NOT (consultar OR novo OR editar OR excluir)),
    (SELECT count(*)::int FROM secretaria.sys_controles WHERE sistema_id = 9),
    'a new group gets one template row without rights per control of its system');

UPDATE secretaria.sys_permissoes sp SET consultar = true, editar = true
  FROM secretaria.sys_controles sc
 WHERE sc.id = sp.sys_controle_id AND sc.nome = 'academicos' AND sp.funcionario_grupo_grupo_id = 900001;
INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (900001, '1111111'), (900001, '2222222');
SELECT results_eq(
    $$SELECT sp.funcionario_grupo_siape::text, sc.nome::text, sp.consultar, sp.editar, sp.excluir
        FROM secretaria.sys_permissoes sp JOIN secretaria.sys_controles sc ON sc.id = sp.sys_controle_id
       WHERE sp.funcionario_grupo_grupo_id = 900001 AND sp.funcionario_grupo_siape IS NOT NULL
         AND (sp.consultar OR sp.editar) ORDER BY 1$$,
    $$VALUES ('1111111', 'academicos', true, true, false), ('2222222', 'academicos', true, true, false)$$,
    'new members copy the rights of the group''s template rows');
SELECT is((SELECT count(*)::int FROM secretaria.sys_permissoes WHERE funcionario_grupo_siape = '1111111'),
    (SELECT count(*)::int FROM secretaria.sys_controles WHERE sistema_id = 9),
    'a new member has one row per control');

INSERT INTO secretaria.sys_controles (nome, area, descricao, sistema_id) VALUES ('NOVO_CONTROLE', 'Gerência', 'X', 9);
SELECT results_eq(
    $$SELECT sp.funcionario_grupo_siape::text, sp.consultar OR sp.novo OR sp.editar OR sp.excluir
        FROM secretaria.sys_permissoes sp JOIN secretaria.sys_controles sc ON sc.id = sp.sys_controle_id
       WHERE sc.nome = 'NOVO_CONTROLE' ORDER BY 1 NULLS FIRST$$,
    $$VALUES (NULL::text, false), ('1111111', false), ('2222222', false)$$,
    'a new control gets a row without rights for the group and each member');

-- Accent-insensitive search through the indexed wrapper.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES
    (900001, 'João da Conceição', 'João da Conceição', '52998224725', 'M'),
    (900002, 'Joana Silva', 'Joana Silva', '11144477735', 'F');
SELECT results_eq(
    $$SELECT id FROM public.pessoas WHERE secretaria.f_unaccent(nome) ILIKE secretaria.f_unaccent('%joao%')$$,
    $$VALUES (900001)$$, '"joao" finds "João"');
SELECT results_eq(
    $$SELECT id FROM public.pessoas WHERE secretaria.f_unaccent(nome) ILIKE secretaria.f_unaccent('%CONCEIÇAO%')$$,
    $$VALUES (900001)$$, 'accents on either side are ignored');
CREATE FUNCTION pg_temp.plano(q text) RETURNS text LANGUAGE plpgsql AS $f$
DECLARE r text; s text := '';
BEGIN FOR r IN EXECUTE 'EXPLAIN ' || q LOOP s := s || r || E'\n'; END LOOP; RETURN s; END $f$;
SET LOCAL enable_seqscan = off;
SELECT matches(pg_temp.plano($$SELECT id FROM secretaria.academicos
                               WHERE secretaria.f_unaccent(nome) ILIKE secretaria.f_unaccent('%joao%')$$),
    'academicos_nome_unaccent_trgm_idx', 'the student-name search can use the accent-insensitive index');

SELECT * FROM finish();
ROLLBACK;
