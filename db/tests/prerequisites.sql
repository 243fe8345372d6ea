-- Prerequisites: no entry requires itself, none is stored twice, and no chain leads back to its start.
BEGIN;
CREATE EXTENSION IF NOT EXISTS pgtap;
SELECT plan(7);

INSERT INTO secretaria.faculdades (id, nome) VALUES (900001, 'F');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id) VALUES (900001, 'T01', 900001);
INSERT INTO secretaria.disciplinas (id, codigo, nome) VALUES (900001, 'D1', 'D');
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo) VALUES (900001, 900001, 'OBR');
INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero) VALUES (900001, 900001, 2024, 1);
-- A <- B <- C (C requires B, B requires A); D stands apart.
INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES
    (900001, 900001, 900001), (900002, 900001, 900001), (900003, 900001, 900001), (900004, 900001, 900001);
INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001), (900003, 900002);

SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900001, 900001)$$,
    '23514', NULL, 'an entry cannot require itself');
SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900003, 900002)$$,
    '23505', NULL, 'a prerequisite is stored once');
SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900001, 900002)$$,
    '23514', NULL, 'a direct loop is refused');
SELECT throws_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900001, 900003)$$,
    '23514', NULL, 'a loop through a chain is refused');
SELECT throws_ok($$UPDATE secretaria.requisitos SET requisito_id = 900003 WHERE grade_id = 900002$$,
    '23514', NULL, 'changing a row into a loop is refused');
SELECT lives_ok($$INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900003, 900001), (900004, 900003)$$,
    'requiring an earlier entry of the chain again, or the chain''s end, is no loop');
SELECT results_eq($$SELECT grade_id, requisito_id FROM secretaria.requisitos
                     WHERE grade_id BETWEEN 900001 AND 900004 ORDER BY grade_id, requisito_id$$,
    $$VALUES (900002, 900001), (900003, 900001), (900003, 900002), (900004, 900003)$$,
    'only the sound rows are stored');

SELECT * FROM finish();
ROLLBACK;
