-- Complementary hours are approved on insert with situation APR.
INSERT INTO secretaria.tipos_situacoes (sigla, descricao) VALUES
    ('APR', 'APROVADO'),
    ('PEN', 'PENDENTE'),
    ('REP', 'REPROVADO');
