-- Constraints the client's messages and write orders depend on.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(10);

-- Minimal chain: person, student record, course and bond.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (900001, 900001, 2);
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) VALUES (900001, 900001, 'A');
INSERT INTO secretaria.faculdades (id, nome) VALUES (900001, 'F');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id) VALUES (900001, 'T01', 900001);
INSERT INTO secretaria.cursa_curso (id, academico_id) VALUES (900001, 900001);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES (900001, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre, tipo) VALUES (900001, 900001, 1, 'RL');
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, ano, semestre, periodo_letivo_id, ordem)
VALUES (900001, 42, 2024, 1, 900001, 1);

SELECT throws_like(
    $$INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, ano, semestre, periodo_letivo_id, ordem)
      VALUES (900001, 42, 2024, 1, 900001, 2)$$,
    '%"ocorrencias_cursa_curso_id_key"%',
    'a duplicate occurrence fails on the constraint the occurrence screen matches');

-- Positional insert of a history-equivalence link.
INSERT INTO secretaria.disciplinas (id, codigo, nome) VALUES (900001, 'D1', 'D');
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo) VALUES (900001, 900001, 'OBR');
INSERT INTO secretaria.historicos (id, cursa_curso_id, codigo_disciplina, ano, semestre, resultado)
VALUES (900001, 900001, 'D1', 2024, 1, 'AP');
INSERT INTO secretaria.historicos_equivalencia VALUES (900001, 900001);
SELECT results_eq(
    $$SELECT historico_id, grade_disciplinar_id FROM secretaria.historicos_equivalencia WHERE historico_id = 900001$$,
    $$VALUES (900001, 900001)$$,
    'a history-equivalence insert without a column list lands in historico_id, grade_disciplinar_id');

-- Prerequisites: the entry being somebody's prerequisite is reported by name.
INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero) VALUES (900001, 900001, 2024, 1);
INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES
    (900001, 900001, 900001), (900002, 900001, 900001);
INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001);
SELECT throws_like($$DELETE FROM secretaria.estruturas_grades WHERE id = 900001$$,
    '%"requisitos_grade_id_fkey" on table "requisitos"%',
    'removing a required entry names requisitos_grade_id_fkey on table requisitos');
SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900001, 900001)$$,
    '23514', NULL, 'an entry cannot require itself');
SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001)$$,
    '23505', NULL, 'a prerequisite is stored once');
SELECT throws_ok($$INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) VALUES (900001, 2024, 1)$$,
    '23505', NULL, 'a structure number is unique within course and year');

-- Holidays must exist in every year.
SELECT throws_ok($$INSERT INTO secretaria.feriados (dia, mes) VALUES (29, 2)$$, '23514', NULL,
    '29 February is refused as a recurring holiday');

-- Rights rows follow memberships; a group with members cannot go.
INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (900001, 'G', 9, 1);
INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (900001, '1234567');
SELECT throws_ok($$DELETE FROM public.grupo WHERE id = 900001$$, '23503', NULL,
    'a group that still has members cannot be removed');
DELETE FROM public.funcionario_grupo WHERE grupo_id = 900001 AND siape = '1234567';
SELECT is((SELECT count(*)::int FROM secretaria.sys_permissoes
            WHERE funcionario_grupo_grupo_id = 900001 AND funcionario_grupo_siape IS NOT NULL),
    0, 'removing a member removes that member''s rights rows');
SELECT lives_ok($$DELETE FROM public.grupo WHERE id = 900001$$, 'an empty group is removed with its template rows');

SELECT * FROM finish();
ROLLBACK;
