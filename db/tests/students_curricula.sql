-- How a bond's history meets its curriculum: equivalence links, discipline
-- kinds, completed hours, progress, performance index, occurrences and the
-- copies made on a course change.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(37);

-- Course with an old (2020) and a new (2024) structure.
INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (900001, 'Faculdade X', 'FX');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES (900001, 'T01', 900001, 3);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO VELHO'), (900002, 900001, 'CURSO NOVO');
UPDATE secretaria.cursos SET registro_atual = 900002 WHERE id = 900001;
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total, faculdade_id) VALUES
    (900001, 'D1', 'Cálculo I', 60, 900001), (900002, 'D2', 'Física', 60, 900001),
    (900003, 'D3', 'Optativa A', 30, 900001), (900004, 'D4', 'Eletiva B', 30, 900001),
    (900005, 'D5', 'Ética', 30, 900001), (900006, 'D6', 'Cálculo Antigo', 60, 900001),
    (900007, 'D7', 'Violão', 45, 900001);
INSERT INTO secretaria.ementas (id, disciplina_id) SELECT id, id FROM secretaria.disciplinas WHERE id BETWEEN 900001 AND 900007;
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica, ch_extensao) VALUES
    (900001, 900001, 'OBR', 'C', 60, 0, 0), (900002, 900002, 'OBR', 'C', 40, 0, 20),
    (900003, 900003, 'OPT', 'C', 30, 0, 0), (900004, 900004, 'ELT', 'C', 30, 0, 0),
    (900005, 900005, 'OBR', 'U', 30, 0, 0), (900006, 900006, 'OBR', 'C', 60, 0, 0),
    (900007, 900007, 'ELT', 'C', 45, 0, 0);
INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, estado) VALUES (900001, 900001, 2024, 1), (900002, 900001, 2020, 1);
INSERT INTO secretaria.estruturas_curriculares (curso_id, ano) VALUES (900001, 2024);
SELECT results_eq($$SELECT ano, numero FROM secretaria.estruturas_curriculares WHERE curso_id = 900001 ORDER BY ano, numero$$,
    $$VALUES (2020, 1), (2024, 1), (2024, 2)$$, 'a structure is numbered within its course and year');
INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES
    (900001, 900001, 900001), (900002, 900001, 900002), (900003, 900001, 900003),
    (900004, 900001, 900004), (900005, 900001, 900005), (900006, 900002, 900006);
INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001);
-- Old "Cálculo Antigo" (2020) counts for "Cálculo I" (2024).
INSERT INTO secretaria.equivalencias (id, tipo) VALUES (900001, 'OU');
INSERT INTO secretaria.equivalencias_de VALUES (900001, 900006);
INSERT INTO secretaria.equivalencias_para VALUES (900001, 900001);
INSERT INTO secretaria.grau_formacao (id, nome) VALUES (900001, 'BACHARELADO');
INSERT INTO secretaria.qualificacoes (id, nome, sigla, tipo, grau_id) VALUES (900001, 'COMUM', 'NC', 'C', 900001);
INSERT INTO secretaria.cursos_formacao (id, curso_id, qualificacao_id) VALUES (900001, 900001, 900001);
INSERT INTO secretaria.estruturas_carga_horaria (estrutura_curricular_id, curso_formacao_id, ch_total, ch_minima_obr,
        ch_minima_elt, ch_minima_opt, ch_minima_universidade, ch_minima_faculdade)
VALUES (900001, 900001, 210, 120, 30, 30, 30, 0);

-- Student and bonds.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (900001, 900001, 2);
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) VALUES (900001, 900001, 'A'), (900002, 900001, 'A');
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id, estrutura_curricular_id) VALUES
    (900001, 900001, 900001, 900001), (900002, 900002, 900001, NULL), (900003, 900002, 900002, 900001);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES
    (900023, 3, 2023, '2023-02-01', '2023-12-20'), (900024, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre) VALUES
    (902231, 900023, 1), (902232, 900023, 2), (902241, 900024, 1), (902242, 900024, 2);
INSERT INTO secretaria.historicos (id, cursa_curso_id, disciplina_id, codigo_disciplina, nome_disciplina, ch_total,
        tipo_disciplina, ano, semestre, nota, resultado) VALUES
    (900001, 900001, 900006, 'D6', 'Cálculo Antigo', 60, 'OBR', 2023, 1, 8, 'AP'),
    (900002, 900001, 900002, 'D2', 'Física', 60, 'OBR', 2023, 2, 3, 'RP'),
    (900003, 900001, NULL,   'D2', 'Física', 60, 'OBR', 2024, 1, 7, 'AP'),
    (900004, 900001, 900007, 'D7', 'Violão', 45, 'OBR', 2024, 1, 9, 'AP'),
    (900005, 900001, 900005, 'D5', 'Ética', 30, 'OBR', 2023, 1, 0, 'DS'),
    (900006, 900002, 900005, 'D5', 'Ética', 30, 'OBR', 2023, 1, 9, 'AP');
-- An optional discipline in progress in 2024/2.
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id) VALUES (900001, 900003, 902242, 900001);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas) VALUES (900001, 900001, 'A', 'T', 10);
INSERT INTO secretaria.matriculas (id, cursa_curso_id, grupo_id) VALUES (900001, 900001, 900001);

SELECT is(secretaria.calcular_porcentagem_cursada(900001, false), 57.14::float8,
    'before the links are built, only direct disciplines count: (30 + 60 + 30) / 210');
SELECT is(secretaria.gerar_equivalencia_por_aluno(900001) > 0, true, 'the rebuild adds links');
SELECT results_eq($$SELECT historico_id, grade_disciplinar_id FROM secretaria.historicos_equivalencia he
                     JOIN secretaria.historicos h ON h.id = he.historico_id WHERE h.cursa_curso_id = 900001 ORDER BY 1, 2$$,
    $$VALUES (900001, 900001), (900002, 900002), (900003, 900002), (900005, 900005)$$,
    'rows link to their discipline''s entry (by id or code, any result); an approved old discipline to its equivalent');
SELECT is(secretaria.gerar_equivalencia_por_aluno(900001), 0, 'a second rebuild changes nothing');
SELECT is(secretaria.disciplinas_historico_equivalencia(900001), 'D1 - Cálculo I', 'the row names what it substitutes');

SELECT is(secretaria.calcular_ch_cursada(900001), '195;120;0;45;30;0;20',
    'hours: entries once with the structure''s hours, an outside approval as elective, the common discipline apart');
SELECT is(secretaria.calcular_ch_cursada(900001, true), '225;120;30;45;30;0;20', 'with enrolments the optional in progress counts');
SELECT is(secretaria.calcular_porcentagem_cursada(900001, false), 85.71::float8,
    'progress caps each kind at the requirement: (30 + 120 + 30) / 210');
SELECT is(secretaria.calcular_porcentagem_cursada(900001), 85.71::float8, 'one argument means approved history only');
SELECT is(secretaria.calcular_porcentagem_cursada(900001, true), 100::float8, 'with the enrolment every kind is met');
SELECT is(secretaria.calcular_porcentagem_cursada(900002, false), 0::float8, 'a bond without structure has 0');

SELECT is(secretaria.calcular_ida(900001, false), 5.82353, 'IDA: (480 + 180 + 420 + 405 + 0) / 255, failures included');
SELECT is(secretaria.calcular_ida(900001, true), 6.60000, 'IDA without credit transfers leaves the DS row out');
UPDATE secretaria.historicos SET avaliacao = 'conceito' WHERE id = 900004;
SELECT is(secretaria.calcular_ida(900001, true), 6.00000, 'a row graded by concept carries no mark');
UPDATE secretaria.historicos SET avaliacao = NULL WHERE id = 900004;

SELECT results_eq($$SELECT estrutura_grade_id, tipo_disciplina, ch, possui_equivalencia, desempenho, estrutura, lotacao_disciplina
                      FROM secretaria.acompanhamento_academico(900001) ORDER BY 1$$,
    $$VALUES (900001, 'OBR', 60, 1, '[2023/1]AP', '2024/1', 'FX'), (900002, 'OBR', 60, 0, '[2023/2]RP [2024/1]AP', '2024/1', 'FX'),
             (900003, 'OPT', 30, 0, '[2024/2]MA', '2024/1', 'FX'), (900004, 'ELT', 30, 0, '', '2024/1', 'FX'),
             (900005, 'OBR', 30, 0, '[2023/1]DS', '2024/1', 'FX')$$,
    'follow-up: one row per entry with the attempts in order');

SELECT results_eq($$VALUES (secretaria.conferir_tipo_disciplina(900001, 900004)::text),
                           (secretaria.conferir_tipo_disciplina(900001, 900003)::text),
                           (secretaria.conferir_tipo_disciplina(900001, 900001)::text)$$,
    $$VALUES ('ELT'), ('OBR'), ('OBR')$$, 'expected type: outside the structure elective, else the entry''s type');
SELECT results_eq($$VALUES (secretaria.get_tipo_disciplina(900003, 0, 'CALCULO I', 60, 'X9')::text),
                           (secretaria.get_tipo_disciplina(900003, 0, 'Outro nome', 30, 'd3')::text),
                           (secretaria.get_tipo_disciplina(900003, 900004, 'x', 1, 'x')::text),
                           (secretaria.get_tipo_disciplina(900003, 0, 'Cálculo I', 45, 'X9')::text)$$,
    $$VALUES ('OBR'), ('OPT'), ('ELT'), ('ELT')$$,
    'a copied row takes the type by name and workload, code or discipline id; else elective');
SELECT is((SELECT nome_sem_acento FROM secretaria.disciplinas WHERE id = 900001), 'Calculo I',
    'disciplines carry their name without accents');

-- Stale links go on a rebuild, unless the bond already has its diploma.
INSERT INTO secretaria.historicos_equivalencia VALUES (900004, 900006);
UPDATE secretaria.cursa_curso SET ultima_ocorrencia_id = 8 WHERE id = 900001;
SELECT is(secretaria.gerar_equivalencia_por_aluno(900001), 0, 'a diploma bond is left as it is');
SELECT is((SELECT count(*)::int FROM secretaria.historicos_equivalencia WHERE historico_id = 900004), 1, 'its stale link stays');
SELECT secretaria.gerar_equivalencia_por_aluno_ignora_edi(900001);
SELECT is((SELECT count(*)::int FROM secretaria.historicos_equivalencia WHERE historico_id = 900004), 0,
    'the variant for diploma bonds rebuilds and drops the link to an offering outside the structure');
UPDATE secretaria.cursa_curso SET ultima_ocorrencia_id = NULL WHERE id = 900001;

SELECT is(secretaria.gerar_historico_equivalencia_disciplinas_reuni(900002), 1, 'a university-common discipline is linked');
SELECT results_eq($$SELECT grade_disciplinar_id FROM secretaria.historicos_equivalencia WHERE historico_id = 900006$$,
    $$VALUES (900005)$$, 'to its university-common offering, once');
SELECT is(secretaria.gerar_historico_equivalencia_disciplinas_reuni(900002), 0, 'a second run adds nothing');

-- Occurrences: order, current occurrence and situation.
INSERT INTO secretaria.ocorrencias (id, cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id) VALUES
    (900001, 900001, 32, '2023-02-01', 2023, 1, 902231),
    (900002, 900001, 42, '2023-02-01', 2023, 1, 902231),
    (900003, 900001, 42, '2024-02-01', 2024, 1, 902241),
    (900004, 900002, 10, '2023-02-01', 2023, 1, 902231);
INSERT INTO secretaria.ocorrencias (id, cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre) VALUES
    (900005, 900001, 4, '2022-08-01', 2022, 2);
SELECT results_eq($$SELECT id, ordem FROM secretaria.ocorrencias WHERE cursa_curso_id = 900001 ORDER BY id$$,
    $$VALUES (900001, 1), (900002, 2), (900003, 3), (900005, 4)$$, 'occurrences without ordem are numbered in arrival order');
SELECT results_eq($$SELECT id, ocorrencia_atual_id, ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id IN (900001, 900002) ORDER BY id$$,
    $$VALUES (900001, 900003, 42), (900002, 900004, 10)$$,
    'each bond of a multi-row insert gets its latest occurrence by period, not by arrival');
DELETE FROM secretaria.ocorrencias WHERE id = 900003;
SELECT results_eq($$SELECT ocorrencia_atual_id, ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id = 900001$$,
    $$VALUES (900002, 42)$$, 'after a removal the latest remaining one wins; on equal dates the higher ordem');
UPDATE secretaria.ocorrencias SET ordem = 9 WHERE id = 900001;
SELECT results_eq($$SELECT ocorrencia_atual_id, ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id = 900001$$,
    $$VALUES (900001, 32)$$, 'reordering changes the situation');
SELECT results_eq($$VALUES (secretaria.ultima_ocorrencia_no_periodo(900001, 902231)::text),
                           (secretaria.ultima_ocorrencia_no_periodo(900001, 902232)::text)$$,
    $$VALUES ('IVE'), (NULL)$$, 'latest occurrence in a period, none for an empty period');

-- A new registration: students still studying follow it.
UPDATE secretaria.cursa_curso SET ultima_ocorrencia_id = 1 WHERE id = 900002;
SELECT is(secretaria.atualizar_alunos_registro_curso(900001), 1, 'one bond re-pointed');
SELECT results_eq($$SELECT id, registro_curso_id FROM secretaria.cursa_curso WHERE id IN (900001, 900002) ORDER BY id$$,
    $$VALUES (900001, 900002), (900002, 900001)$$, 'a concluded bond keeps the registration it finished under');

-- Course change: grades, absences, links and complementary hours follow.
INSERT INTO secretaria.planos_ensino (id, turma_id) VALUES (900001, 900001);
INSERT INTO secretaria.variaveis (id, plano_ensino_id, nome) VALUES (900001, 900001, 'P1');
INSERT INTO secretaria.notas (matricula_id, variavel_id, valor) VALUES (900001, 900001, 7.5);
INSERT INTO secretaria.modulos_aula (id, grupo_id, dia_semana, horario) VALUES (900001, 900001, 2, '19:00');
INSERT INTO secretaria.aulas (id, modulo_aula_id, data) VALUES (900001, 900001, '2024-08-05'), (900002, 900001, '2024-08-12');
INSERT INTO secretaria.faltas (aula_id, matricula_id) VALUES (900001, 900001), (900002, 900001);
INSERT INTO secretaria.matriculas (id, cursa_curso_id, grupo_id) VALUES (900002, 900003, 900001);
SELECT is(secretaria.migrar_notas_faltas(900001, 900003), 3, 'one grade and two absences copied to the paired enrolment');
SELECT is(secretaria.migrar_notas_faltas(900001, 900003), 0, 'nothing is copied twice');
INSERT INTO secretaria.historicos (id, cursa_curso_id, codigo_disciplina, ch_total, ano, semestre, nota, resultado)
VALUES (900011, 900003, 'D6', 60, 2023, 1, 8, 'AP');
SELECT is(secretaria.importar_historico_equivalencia(900001, 900003) + secretaria.importar_historico_equivalencia(900001, 900003),
    1, 'the copied row gets the old row''s link once however often it is called');
INSERT INTO secretaria.horas_complementares (id, cursa_curso_id, horas_aprovadas) VALUES (900001, 900001, 40);
INSERT INTO secretaria.programas_complementares (horas_complementares_id, titulo, inicio, fim, carga_horaria) VALUES
    (900001, 'Monitoria', '2024-01-01', '2024-06-30', 30), (900001, 'Congresso', '2024-05-01', '2024-05-03', 10);
SELECT is(secretaria.migrar_horas_complementares(900001, 900003) + secretaria.migrar_horas_complementares(900001, 900003), 1,
    'complementary hours are copied once');
SELECT results_eq($$SELECT hc.horas_aprovadas, count(p.id)::int FROM secretaria.horas_complementares hc
                      JOIN secretaria.programas_complementares p ON p.horas_complementares_id = hc.id
                     WHERE hc.cursa_curso_id = 900003 GROUP BY 1$$,
    $$VALUES (40, 2)$$, 'with their programmes');

SELECT * FROM finish();
ROLLBACK;
