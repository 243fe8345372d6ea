-- The university itself: own faculties carry universidade_id 1, and
-- university-wide notices and operations use unit 67.
INSERT INTO secretaria.universidades (id, sigla, nome) VALUES (1, 'KWEN', 'UNIVERSIDADE KWEN');
ALTER SEQUENCE secretaria.universidades_id_seq RESTART WITH 2;

INSERT INTO secretaria.unidades_kwen (id, tipo, universidade_id) VALUES (67, 'U', 1);
ALTER SEQUENCE secretaria.unidades_kwen_id_seq RESTART WITH 100;
