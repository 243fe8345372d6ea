-- The grade of one enrolment processed into the history by the registrar's office.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(10);

INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (900001, 'Faculdade X', 'FX');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES (900001, 'T01', 900001, 3);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO UM');
UPDATE secretaria.cursos SET registro_atual = id WHERE id = 900001;
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES (900001, 'D1', 'Cálculo I', 60);
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) VALUES
    (900001, 900001, 'OBR', 'C', 40, 20);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES (900024, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre) VALUES (902241, 900024, 1);
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id, semestre_oferta) VALUES
    (900001, 900001, 902241, 900001, 1);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas) VALUES (900001, 900001, 'A', 'T', 40), (900002, 900001, 'A1', 'P', 40);
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id) VALUES (900001, 900001);
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) SELECT g, 900001, 'A' FROM generate_series(900001, 900004) g;
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id) SELECT g, g, 900001 FROM generate_series(900001, 900004) g;
-- pass mark 5, up to 15 absences; a high grade with too many absences, a pass, an exam taker, one already closed
INSERT INTO secretaria.matriculas (id, cursa_curso_id, grupo_id, situacao, nota_fechada, nota_final, nota_exame, faltas) VALUES
    (900001, 900001, 900002, 1, 0, 9.5, NULL, 16), (900002, 900002, 900001, 1, 0, 4.6, NULL, 2),
    (900003, 900003, 900001, 1, 0, 5.2, 6, 0), (900004, 900004, 900001, 1, 1, 8, NULL, 0);

SELECT ok(secretaria.processar_nota_matricula(900001, 'ana'), 'an open enrolment is processed');
SELECT ok(secretaria.processar_nota_matricula(900002, 'ana') AND secretaria.processar_nota_matricula(900003, 'ana'),
    'and so are the others of the class, one at a time');
SELECT results_eq($$SELECT cursa_curso_id, resultado::text, nota, faltas, ch_total, ano, semestre, codigo_disciplina
                      FROM secretaria.historicos ORDER BY 1$$,
    $$VALUES (900001, 'RF', 9.5::float8, 16, 60, 2024, 1, 'D1'), (900002, 'AP', 4.6::float8, 2, 60, 2024, 1, 'D1'),
             (900003, 'APE', 5.2::float8, 0, 60, 2024, 1, 'D1')$$,
    'absences above the limit fail even with a high grade; the closing''s rule gives the other results');
SELECT results_eq($$SELECT m.resultado::text, m.nota_fechada, m.observacao FROM secretaria.matriculas m WHERE m.id = 900001$$,
    $$VALUES ('RF', 2, 'Nota processada pela secretaria(ana)')$$, 'the enrolment is closed by the registrar, who is named');
SELECT is((SELECT count(*)::int FROM secretaria.historicos_equivalencia WHERE grade_disciplinar_id = 900001), 3,
    'each entry is linked to the offering');
SELECT is(secretaria.processar_nota_matricula(900004, 'ana'), false, 'an enrolment already closed is not processed');
SELECT is(secretaria.processar_nota_matricula(900001, 'ana'), false, 'nor one processed before');
SELECT is((SELECT count(*)::int FROM secretaria.historicos WHERE cursa_curso_id = 900004), 0, 'and nothing is written for it');

-- processed first, then the whole class closed: the entries are updated, never doubled
SELECT is(secretaria.encerrar_turma_secretaria(900001), 1, 'closing adds the entry only of the enrolment not processed');
SELECT is((SELECT count(*)::int FROM secretaria.historicos h GROUP BY h.matricula_id ORDER BY 1 DESC LIMIT 1), 1,
    'no enrolment has two entries');

SELECT * FROM finish();
ROLLBACK;
