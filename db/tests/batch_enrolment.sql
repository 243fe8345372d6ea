-- Batch enrolment and the non-renewal rule.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(12);

INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (910001, 'Faculdade Y', 'FY');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES
    (910001, 'L01', 910001, 3), (910002, 'L02', 910001, 3), (910003, 'L03', 910001, 1);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES
    (910001, 910001, 'ARTES'), (910002, 910002, 'BIOLOGIA'), (910003, 910003, 'CIÊNCIAS');
UPDATE secretaria.cursos SET registro_atual = id WHERE id BETWEEN 910001 AND 910003;
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES
    (910023, 3, 2023, '2023-02-01', '2023-12-20'), (910024, 3, 2024, '2024-02-01', '2024-12-20');
-- 2023/2 regular is the previous period of 2024/1; the special 2023/2 period in between is not
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre, tipo) VALUES
    (910231, 910023, 1, 'RL'), (910232, 910023, 2, 'RL'), (910233, 910023, 2, 'ES'), (910241, 910024, 1, 'RL');

INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (910001, 'P', 'P', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id) VALUES (910001, 910001);
INSERT INTO secretaria.academicos (id, estatus_id, nome, nome_rg)
SELECT g, 910001, 'ALUNO ' || (g - 910000), 'A' FROM generate_series(910001, 910009) g;
-- 1..6 of ARTES, 7 of BIOLOGIA, 8 of CIÊNCIAS (another regime), 9 of ARTES
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id, rga) VALUES
    (910001, 910001, 910001, 'R1'), (910002, 910002, 910001, 'R2'), (910003, 910003, 910001, 'R3'),
    (910004, 910004, 910001, 'R4'), (910005, 910005, 910001, 'R5'), (910006, 910006, 910001, 'R6'),
    (910007, 910007, 910002, 'R7'), (910008, 910008, 910003, 'R8'), (910009, 910009, 910001, 'R9');
-- 1..8 enrolled (MAT, 42) in 2023/2, 9 only in 2023/1; then:
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id)
SELECT g, 42, date '2023-08-01', 2023, 2, 910232 FROM generate_series(910001, 910008) g
UNION ALL SELECT 910009, 42, date '2023-03-01', 2023, 1, 910231;
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id) VALUES
    (910002, 42, '2024-02-10', 2024, 1, 910241),  -- 2 renewed
    (910003, 4,  '2024-02-10', 2024, 1, 910241),  -- 3 took a leave (ARM, category AFA)
    (910004, 2,  '2024-02-10', 2024, 1, 910241),  -- 4 dropped out (EDE, category EXC)
    (910005, 24, '2024-02-10', 2024, 1, 910241);  -- 5 has some other occurrence (OUT): still listed
-- 6's later VSS in 2023/2 is its latest there and its current one (VIN): never listed
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id) VALUES
    (910006, 5, '2023-10-01', 2023, 2, 910232);

SELECT results_eq($$SELECT ccid, curso, ocorrencia, dt FROM secretaria.alunos_sem_renovacao(910241)$$,
    $$VALUES (910001, '[L01] ARTES', 'Matrícula', '2 / 2023'), (910005, '[L01] ARTES', 'Matrícula', '2 / 2023'),
             (910007, '[L02] BIOLOGIA', 'Matrícula', '2 / 2023')$$,
    'non-renewing bonds of the regime, by course and name: renewed, on leave, excluded, VIN-current, '
    'other-regime and older-period ones left out');
SELECT is_empty($$SELECT 1 FROM secretaria.alunos_sem_renovacao(910231)$$,
    'a period without a previous regular one lists nobody');

-- registering the non-renewal numbers each occurrence after the bond's last and updates its situation
SELECT is(secretaria.registrar_nao_renovacao(910241, ARRAY[910001, 910007, 910001]), 2, 'one occurrence per bond');
SELECT is((SELECT ordem FROM secretaria.ocorrencias WHERE cursa_curso_id = 910001 AND tipo_ocorrencia_id = 7), 2,
    'ordem follows the bond''s highest');
SELECT is((SELECT ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id = 910007), 7,
    'the bond''s situation becomes the exclusion');
SELECT results_eq($$SELECT ccid FROM secretaria.alunos_sem_renovacao(910241)$$, $$VALUES (910005)$$,
    'registered bonds leave the list');
INSERT INTO public.estatus (id, pessoa_id) VALUES (910002, 910001);
INSERT INTO secretaria.academicos (id, estatus_id, nome, nome_rg) VALUES (910010, 910002, 'SEM', 'S');
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id) VALUES (910010, 910010, 910001);
SELECT is(secretaria.registrar_nao_renovacao(910241, ARRAY[910010]), 1, 'a bond without occurrences');
SELECT is((SELECT ordem FROM secretaria.ocorrencias WHERE cursa_curso_id = 910010), 1, 'numbers its first occurrence 1');

-- batch enrolment: refusals come back as text and leave nothing behind
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES (910001, 'LD1', 'Desenho', 60);
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (910001, 910001);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) VALUES
    (910001, 910001, 'OBR', 'C', 60, 0);
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id, semestre_oferta) VALUES
    (910001, 910001, 910241, 910001, 1);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas) VALUES (910001, 910001, 'A', 'T', 1);
SELECT is(secretaria.matricular_em_lote(910002, 910001, 'S', 'lote'), NULL, 'an enrolment that passes returns nothing');
SELECT matches(secretaria.matricular_em_lote(910009, 910001, 'S', 'lote'), '^Não há vagas',
    'a refusal returns the rule''s message');
SELECT is((SELECT count(*)::int FROM secretaria.matriculas WHERE grupo_id = 910001), 1, 'only the enrolment that passed');
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas) VALUES (910002, 910001, 'B', 'T', 5);
SELECT throws_ok($$SELECT secretaria.matricular_em_lote(910009, 910002, 'LONGO DEMAIS', 'lote')$$,
    '22001', NULL, 'a failure that is not a refusal still aborts the batch');

SELECT * FROM finish();
ROLLBACK;
