-- Offering views, enrolment rules and class closing.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(22);

INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (900001, 'Faculdade X', 'FX');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES (900001, 'T01', 900001, 3), (900002, 'T02', 900001, 3);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO UM'), (900002, 900002, 'CURSO DOIS');
UPDATE secretaria.cursos SET registro_atual = id WHERE id IN (900001, 900002);
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES
    (900001, 'D1', 'Cálculo I', 60), (900002, 'D2', 'Cálculo II', 60), (900003, 'D3', 'Química', 60);
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001), (900002, 900002), (900003, 900003);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) VALUES
    (900001, 900001, 'OBR', 'C', 40, 20), (900002, 900002, 'OBR', 'C', 60, 0), (900003, 900003, 'OPT', 'C', 60, 0);
INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, estado) VALUES (900001, 900001, 2024, 1);
INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES
    (900001, 900001, 900001), (900002, 900001, 900002), (900003, 900001, 900003);
INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES (900024, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre) VALUES (902241, 900024, 1);
-- Cálculo I: theory group A and practical group A1; Cálculo II and Química: one theory group each.
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id, semestre_oferta) VALUES
    (900001, 900001, 902241, 900001, 1), (900002, 900002, 902241, 900001, 2), (900003, 900003, 902241, 900001, 1);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas, vagas_fora) VALUES
    (900001, 900001, 'A', 'T', 40, 0), (900002, 900001, 'A1', 'P', 2, 0),
    (900003, 900002, 'B', 'T', 30, 0), (900004, 900003, 'C', 'T', 30, 5);
INSERT INTO secretaria.modulos_aula (grupo_id, dia_semana, horario) VALUES
    (900001, 2, '19:00'), (900002, 4, '21:00'), (900003, 3, '19:00'), (900004, 2, '19:00');

SELECT results_eq($$SELECT id, turma_id, turma, cd_disciplina, curso, tt_vagas, vagas_geral_sobrando, horarios_por_grupo
                      FROM secretaria.view_oferta WHERE periodo_letivo_id = 902241 ORDER BY turma_id$$,
    $$VALUES (900002, 900001, 'A - A1', 'D1', 'CURSO UM', 2, 2::bigint, 'Seg 19:00, Qua 21:00'),
             (900003, 900002, 'B', 'D2', 'CURSO UM', 30, 30::bigint, 'Ter 19:00'),
             (900004, 900003, 'C', 'D3', 'CURSO UM', 30, 30::bigint, 'Seg 19:00')$$,
    'one line per class, under the practical group, named with both groups, with the theory times too');

-- Students: three of course 1, one of course 2, one who dropped out.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id) VALUES (900001, 900001);
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) SELECT g, 900001, 'A' FROM generate_series(900001, 900005) g;
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id, estrutura_curricular_id) VALUES
    (900001, 900001, 900001, 900001), (900002, 900002, 900001, 900001), (900003, 900003, 900001, 900001),
    (900004, 900004, 900002, NULL), (900005, 900005, 900001, 900001);
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id)
SELECT g, 42, date '2024-02-01', 2024, 1, 902241 FROM generate_series(900001, 900004) g
UNION ALL SELECT 900005, 2, '2024-02-01', 2024, 1, 902241;

SELECT ok(secretaria.matricular_aluno_2(900001, 900002, 'S', 'pedido') > 0, 'a student of the course enrols');
SELECT results_eq($$SELECT situacao, resultado, nome_turma, tipo_matricula, tipo_disciplina, justificativa
                      FROM secretaria.matriculas WHERE cursa_curso_id = 900001$$,
    $$VALUES (1, 'MA'::varchar, 'A - A1', 'S'::varchar, 'OBR'::varchar, 'pedido')$$, 'the enrolment is active and typed by the structure');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900001, 900001, 'S', '')$$,
    'O acadêmico já está matriculado na disciplina D1 - Cálculo I neste período letivo.', 'no second enrolment in the discipline');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900005, 900001, 'S', '')$$,
    'O acadêmico não possui vínculo ativo com o curso (situação atual: EDE).', 'a student who dropped out is refused');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900001, 900003, 'S', '')$$,
    'Pré-requisito não cumprido para D2 - Cálculo II: D1 - Cálculo I.', 'prerequisites come from approved history');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900001, 900004, 'S', '')$$,
    'Choque de horário com a disciplina D1 - Cálculo I (Segunda-Feira 19:00).',
    'the practical group''s student also attends the theory slot, which clashes');
SELECT ok(secretaria.matricular_sem_choque_horario(900001, 900004, 'S', '') > 0, 'without the clash test the enrolment goes through');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900004, 900002, 'S', '')$$,
    'Não há vagas para alunos de outros cursos na turma A1 de Cálculo I.', 'outsiders are held to their places');
SELECT ok(secretaria.matricular_aluno_2(900002, 900002, 'S', '') > 0, 'the second place is taken');
SELECT throws_like($$SELECT secretaria.matricular_aluno_2(900003, 900002, 'S', '')$$,
    'Não há vagas disponíveis na turma A1 de Cálculo I.', 'a full group refuses');
SELECT is((SELECT vagas_geral_sobrando FROM secretaria.view_oferta WHERE id = 900002), 0::bigint, 'the view counts the places taken');
SELECT is((SELECT count(*)::int FROM secretaria.view_oferta_matricula WHERE periodo_letivo_id = 902241), 2,
    'a full class is not offered for enrolment');
SELECT is(secretaria.matricular_calouro(900005, 900003, 'S', ''), false, 'a refused freshman enrolment answers false');
SELECT lives_ok($$SELECT 1$$, 'and leaves the transaction usable');

-- Closing: results by the regime's rules (pass 5, absences up to 25% of 60 = 15).
UPDATE secretaria.matriculas SET nota_final = 4.6, faltas = 2 WHERE cursa_curso_id = 900001 AND grupo_id = 900002;
UPDATE secretaria.matriculas SET nota_final = 9, faltas = 16 WHERE cursa_curso_id = 900002;
INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, nota_final, nota_exame, faltas) VALUES
    (900003, 900001, 1, 5.2, 6, 0), (900005, 900001, 2, 10, NULL, 0);
SELECT is(secretaria.encerrar_turma_secretaria(900002), 3, 'closing writes one history row per active enrolment of the class');
SELECT results_eq($$SELECT cursa_curso_id, resultado::text, nota, faltas, ch_total, ano, semestre FROM secretaria.historicos ORDER BY 1$$,
    $$VALUES (900001, 'AP', 4.6::float8, 2, 60, 2024, 1), (900002, 'RF', 9::float8, 16, 60, 2024, 1),
             (900003, 'APE', 5.2::float8, 0, 60, 2024, 1)$$,
    'rounded 4.6 passes; 16 absences fail; an exam taken at the pass mark passes with exam; a cancelled enrolment is left out');
SELECT is((SELECT count(*)::int FROM secretaria.historicos_equivalencia he JOIN secretaria.historicos h ON h.id = he.historico_id
            WHERE he.grade_disciplinar_id = 900001), 3, 'each row is linked to the class''s offering');
SELECT is((SELECT string_agg(DISTINCT nota_fechada::text, ',') FROM secretaria.matriculas WHERE grupo_id IN (900001, 900002) AND situacao = 1),
    '2', 'the enrolments are closed by the registrar');
UPDATE secretaria.matriculas SET nota_final = 8, resultado = 'MA' WHERE cursa_curso_id = 900002;
UPDATE secretaria.matriculas SET faltas = 1 WHERE cursa_curso_id = 900002;
SELECT is(secretaria.encerrar_turma_secretaria(900001), 0, 'a second closing writes no new rows');
SELECT results_eq($$SELECT count(*)::int, max(resultado) FILTER (WHERE cursa_curso_id = 900002)::text FROM secretaria.historicos$$,
    $$VALUES (3, 'AP')$$, 'it updates the existing rows instead');

-- Teachers of a plan.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900010, 'Zélia', 'Z', '11144477735', 'F'), (900011, 'Bruno', 'B', '39053344705', 'M');
INSERT INTO public.estatus (id, pessoa_id) VALUES (900010, 900010), (900011, 900011);
INSERT INTO cogep.funcionarios (id, estatus_id, siape) VALUES (900010, 900010, '1'), (900011, 900011, '2');
UPDATE secretaria.turmas SET docente_resp_id = 900010 WHERE id = 900001;
UPDATE secretaria.modulos_aula SET docente_id = 900011 WHERE grupo_id = 900002;
INSERT INTO secretaria.planos_ensino (id, turma_id) VALUES (900001, 900001);
SELECT is(secretaria.professores_plano_ensino(900001), 'Bruno, Zélia', 'the plan names the responsible teacher and the slot teachers');

SELECT * FROM finish();
ROLLBACK;
