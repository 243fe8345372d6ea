-- Call lists and student cards.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(8);

INSERT INTO secretaria.faculdades (id, nome) VALUES (900001, 'F');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id) VALUES (900001, 'T01', 900001);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO');
INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id) VALUES (900001, 'SISU', 2);
INSERT INTO secretaria.vestibulares_cursos (id, vestibular_id, curso_id, vagas_universal, vagas_cotas) VALUES (900001, 900001, 900001, 2, 1);
INSERT INTO secretaria.vagas (id, registro_curso_id, vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao,
                              tipo_lista_id_ocupacao, ocupada) VALUES
    (900001, 900001, 900001, 1, 900001, 1, false), (900002, 900001, 900001, 1, 900001, 1, true),
    (900003, 900001, 900001, 1, 900001, 1, false), (900004, 900001, 900001, 5, 900001, 5, false);
INSERT INTO secretaria.importacoes (id, vestibular_id, numero_importacao) VALUES (900001, 900001, 1);
INSERT INTO secretaria.classificados (id, importacao_id, vestibulares_cursos_id, tipo_lista_id, colocacao_curso, nota_curso, cpf, data_nasc) VALUES
    (900001, 900001, 900001, 1, 1, 800, '111.111.111-11', '2000-01-01'),
    (900002, 900001, 900001, 1, 2, 790, '22222222222', '2000-01-01'),
    (900003, 900001, 900001, 1, 3, 780, '33333333333', '2001-01-01'),
    (900004, 900001, 900001, 1, 3, 780, '44444444444', '1999-01-01'),
    (900005, 900001, 900001, 1, 5, 700, '55555555555', '2000-01-01'),
    (900011, 900001, 900001, 5, 1, 800, '11111111111', '2000-01-01'),
    (900012, 900001, 900001, 5, 2, 600, '66666666666', '2000-01-01'),
    (900013, 900001, 900001, 5, 3, 590, '77777777777', '2000-01-01'),
    (900014, 900001, 900001, 5, 4, 580, '88888888888', '2000-01-01');
INSERT INTO secretaria.chamadas (id, vestibular_id, numero, tipo, multiplicador) VALUES (900001, 900001, 1, 'CSI', 2);

SELECT is(secretaria.gerar_lista_chamada(900001), 6, 'twice the free places are called per course and list');
SELECT results_eq($$SELECT classificado_id, vaga_id, tipo_cota_id, chamado_cota, suplente, matricula_efetivada, matricula_cancelada
                      FROM secretaria.lista_chamada WHERE chamada_id = 900001 ORDER BY tipo_cota_id, suplente, id$$,
    $$VALUES (900001, 900001, 1, false, false, false, false), (900002, 900003, 1, false, false, false, false),
             (900004, NULL, 1, false, true, false, false), (900003, NULL, 1, false, true, false, false),
             (900012, 900004, 5, true, false, false, false), (900013, NULL, 5, true, true, false, false)$$,
    'holders get the free places in id order; ties go to the older candidate; a quota candidate already called universally is skipped');
SELECT results_eq($$SELECT id FROM secretaria.vagas WHERE ocupada ORDER BY id$$, $$VALUES (900001), (900002), (900003), (900004)$$,
    'the places handed out are marked taken');
SELECT throws_like($$SELECT secretaria.gerar_lista_chamada(900001)$$, 'A lista desta chamada já foi gerada.',
    'a list is generated once');
INSERT INTO secretaria.vagas (id, registro_curso_id, vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao,
                              tipo_lista_id_ocupacao) VALUES (900005, 900001, 900001, 1, 900001, 1);
UPDATE secretaria.chamadas SET finalizada = true WHERE id = 900001;
INSERT INTO secretaria.chamadas (id, vestibular_id, numero, tipo, multiplicador) VALUES (900002, 900001, 2, 'CSI', 1);
SELECT secretaria.gerar_lista_chamada(900002);
SELECT results_eq($$SELECT classificado_id, vaga_id FROM secretaria.lista_chamada WHERE chamada_id = 900002$$,
    $$VALUES (900005, 900005)$$, 'the next call skips everybody already on a list of the process');
SELECT throws_ok($$INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo) VALUES (900001, 3, 'CVE')$$, '23505',
    NULL, 'a process has one open call at a time');

-- Cards.
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id, data_fim) VALUES (900001, 900001, '2030-12-31');
SELECT is(public.cartao_gerar_primeira_via(900001, '', NULL), public.cartao_gerar_primeira_via(900001, '', NULL),
    'the first card is issued once');
SELECT public.cartao_remover_atual(900001);
SELECT is((SELECT count(*)::int FROM public.cartoes WHERE estatus_id = 900001), 0, 'removing the current card leaves none');

SELECT * FROM finish();
ROLLBACK;
