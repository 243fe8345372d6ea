-- Country 1 is the one the city register proposes for new cities.
INSERT INTO public.pais (id, nome, sigla, nacionalidade, iso, preposicao)
VALUES (1, 'BRASIL', 'BR', 'BRASILEIRA', 'BRA', 'do');
ALTER SEQUENCE public.pais_id_seq RESTART WITH 2;

-- Other countries people here come from.
INSERT INTO public.pais (nome, sigla, nacionalidade, iso, preposicao) VALUES
    ('ARGENTINA', 'AR', 'ARGENTINA', 'ARG', 'da'),
    ('BOLÍVIA', 'BO', 'BOLIVIANA', 'BOL', 'da'),
    ('CHILE', 'CL', 'CHILENA', 'CHL', 'do'),
    ('COLÔMBIA', 'CO', 'COLOMBIANA', 'COL', 'da'),
    ('PARAGUAI', 'PY', 'PARAGUAIA', 'PRY', 'do'),
    ('PERU', 'PE', 'PERUANA', 'PER', 'do'),
    ('URUGUAI', 'UY', 'URUGUAIA', 'URY', 'do'),
    ('VENEZUELA', 'VE', 'VENEZUELANA', 'VEN', 'da'),
    ('PORTUGAL', 'PT', 'PORTUGUESA', 'PRT', 'de'),
    ('ESPANHA', 'ES', 'ESPANHOLA', 'ESP', 'da'),
    ('ITÁLIA', 'IT', 'ITALIANA', 'ITA', 'da'),
    ('ALEMANHA', 'DE', 'ALEMÃ', 'DEU', 'da'),
    ('FRANÇA', 'FR', 'FRANCESA', 'FRA', 'da'),
    ('ESTADOS UNIDOS', 'US', 'ESTADUNIDENSE', 'USA', 'dos'),
    ('JAPÃO', 'JP', 'JAPONESA', 'JPN', 'do'),
    ('ANGOLA', 'AO', 'ANGOLANA', 'AGO', 'de'),
    ('MOÇAMBIQUE', 'MZ', 'MOÇAMBICANA', 'MOZ', 'de'),
    ('HAITI', 'HT', 'HAITIANA', 'HTI', 'do');

-- The Brazilian states, all of country 1.
INSERT INTO public.estado (nome, sigla, pais_id, regiao, preposicao) VALUES
    ('ACRE', 'AC', 1, 'Norte', 'do'),
    ('ALAGOAS', 'AL', 1, 'Nordeste', 'de'),
    ('AMAPÁ', 'AP', 1, 'Norte', 'do'),
    ('AMAZONAS', 'AM', 1, 'Norte', 'do'),
    ('BAHIA', 'BA', 1, 'Nordeste', 'da'),
    ('CEARÁ', 'CE', 1, 'Nordeste', 'do'),
    ('DISTRITO FEDERAL', 'DF', 1, 'Centro-Oeste', 'do'),
    ('ESPÍRITO SANTO', 'ES', 1, 'Sudeste', 'do'),
    ('GOIÁS', 'GO', 1, 'Centro-Oeste', 'de'),
    ('MARANHÃO', 'MA', 1, 'Nordeste', 'do'),
    ('MATO GROSSO', 'MT', 1, 'Centro-Oeste', 'de'),
    ('MATO GROSSO DO SUL', 'MS', 1, 'Centro-Oeste', 'de'),
    ('MINAS GERAIS', 'MG', 1, 'Sudeste', 'de'),
    ('PARÁ', 'PA', 1, 'Norte', 'do'),
    ('PARAÍBA', 'PB', 1, 'Nordeste', 'da'),
    ('PARANÁ', 'PR', 1, 'Sul', 'do'),
    ('PERNAMBUCO', 'PE', 1, 'Nordeste', 'de'),
    ('PIAUÍ', 'PI', 1, 'Nordeste', 'do'),
    ('RIO DE JANEIRO', 'RJ', 1, 'Sudeste', 'do'),
    ('RIO GRANDE DO NORTE', 'RN', 1, 'Nordeste', 'do'),
    ('RIO GRANDE DO SUL', 'RS', 1, 'Sul', 'do'),
    ('RONDÔNIA', 'RO', 1, 'Norte', 'de'),
    ('RORAIMA', 'RR', 1, 'Norte', 'de'),
    ('SANTA CATARINA', 'SC', 1, 'Sul', 'de'),
    ('SÃO PAULO', 'SP', 1, 'Sudeste', 'de'),
    ('SERGIPE', 'SE', 1, 'Nordeste', 'de'),
    ('TOCANTINS', 'TO', 1, 'Norte', 'do');

-- A few cities: the university's own region first (the demo's people live in the first one),
-- then the state capitals.
INSERT INTO public.cidade (nome, estado_id)
SELECT c.nome, e.id FROM (VALUES
    (1, 'CAMPO GRANDE', 'MS'),
    (2, 'DOURADOS', 'MS'),
    (3, 'TRÊS LAGOAS', 'MS'),
    (4, 'CORUMBÁ', 'MS'),
    (5, 'PONTA PORÃ', 'MS'),
    (6, 'AQUIDAUANA', 'MS'),
    (7, 'NAVIRAÍ', 'MS'),
    (8, 'COXIM', 'MS'),
    (9, 'RIO BRANCO', 'AC'),
    (10, 'MACEIÓ', 'AL'),
    (11, 'MACAPÁ', 'AP'),
    (12, 'MANAUS', 'AM'),
    (13, 'SALVADOR', 'BA'),
    (14, 'FORTALEZA', 'CE'),
    (15, 'BRASÍLIA', 'DF'),
    (16, 'VITÓRIA', 'ES'),
    (17, 'GOIÂNIA', 'GO'),
    (18, 'SÃO LUÍS', 'MA'),
    (19, 'CUIABÁ', 'MT'),
    (20, 'BELO HORIZONTE', 'MG'),
    (21, 'BELÉM', 'PA'),
    (22, 'JOÃO PESSOA', 'PB'),
    (23, 'CURITIBA', 'PR'),
    (24, 'RECIFE', 'PE'),
    (25, 'TERESINA', 'PI'),
    (26, 'RIO DE JANEIRO', 'RJ'),
    (27, 'NATAL', 'RN'),
    (28, 'PORTO ALEGRE', 'RS'),
    (29, 'PORTO VELHO', 'RO'),
    (30, 'BOA VISTA', 'RR'),
    (31, 'FLORIANÓPOLIS', 'SC'),
    (32, 'SÃO PAULO', 'SP'),
    (33, 'ARACAJU', 'SE'),
    (34, 'PALMAS', 'TO')
) AS c (ordem, nome, uf)
JOIN public.estado e ON e.sigla = c.uf AND e.pais_id = 1
ORDER BY c.ordem;

-- Occurrence types the screens and processes refer to by id or sigla.
-- ativa: the occurrence leaves the student active (library and card
-- systems read it too).
INSERT INTO secretaria.tipos_ocorrencia (id, sigla, nome, tipo, nivel, ativa, contabiliza, reservada) VALUES
    ( 1, 'ECC',  'Conclusão de curso',                                   'EXC', 0, false, true,  false),
    ( 2, 'EDE',  'Desistência do curso',                                 'EXC', 0, false, true,  false),
    ( 3, 'ECH',  'Conclusão de habilitação',                             'EXC', 0, false, true,  false),
    ( 4, 'ARM',  'Trancamento de matrícula',                             'AFA', 0, true,  true,  false),
    ( 5, 'VSS',  'Vínculo sem matrícula no semestre',                    'VIN', 0, true,  true,  false),
    ( 6, 'VIN',  'Vínculo ativo',                                        'VIN', 0, true,  true,  false),
    ( 7, 'EAB',  'Exclusão por abandono de curso',                       'EXC', 0, false, true,  true),
    ( 8, 'EDI',  'Expedição de diploma',                                 'EXC', 0, false, true,  false),
    ( 9, 'REA',  'Reabertura de matrícula',                              'ING', 0, true,  true,  false),
    (10, 'REI',  'Reingresso',                                           'ING', 0, true,  true,  false),
    (11, 'MCA',  'Matrícula de calouro',                                 'MAT', 0, true,  true,  true),
    (12, 'ICG',  'Ingresso para complementação de grau',                 'ING', 0, true,  true,  false),
    (13, 'ICH',  'Ingresso para complementação de habilitação',          'ING', 0, true,  true,  false),
    (14, 'IAE',  'Ingresso como aluno especial',                         'ING', 0, true,  false, false),
    (15, 'ITC',  'Ingresso por transferência compulsória',               'ING', 0, true,  true,  false),
    (16, 'ITH',  'Ingresso por transferência com habilitação',           'ING', 0, true,  true,  false),
    (17, 'ITI',  'Ingresso por transferência internacional',             'ING', 0, true,  true,  false),
    (18, 'ITL',  'Ingresso por transferência por força de lei',          'ING', 0, true,  true,  false),
    (19, 'IVR',  'Ingresso por vestibular de reopção',                   'ING', 0, true,  true,  false),
    (20, 'IEV',  'Ingresso por convênio',                                'ING', 0, true,  true,  false),
    (21, 'DVS',  'Desvinculado',                                         'EXC', 0, false, true,  false),
    (22, 'EMAI', 'Exclusão por mobilidade acadêmica internacional',      'EXC', 0, false, true,  false),
    (23, 'AFT',  'Afastamento temporário',                               'AFA', 0, true,  true,  false),
    (24, 'OUT',  'Outras ocorrências',                                   'OUT', 0, true,  false, false),
    (28, 'PRD',  'Ingresso como portador de diploma (processo seletivo)', 'ING', 0, true,  true,  true),
    (31, 'ITV',  'Ingresso por transferência voluntária',                'ING', 0, true,  true,  false),
    (32, 'IVE',  'Ingresso por vestibular',                              'ING', 0, true,  true,  false),
    (38, 'IVC',  'Ingresso por complementação de vagas',                 'ING', 0, true,  true,  false),
    (42, 'MAT',  'Matrícula',                                            'MAT', 0, true,  true,  false),
    (44, 'IMC',  'Inclusão por mudança interna de curso',                'ING', 0, true,  true,  true),
    (45, 'EMC',  'Exclusão para mudança interna de curso',               'EXC', 0, false, true,  true),
    (62, 'DVV',  'Desistência da vaga do processo seletivo',             'EXC', 0, false, false, true),
    (74, 'IDI',  'Ingresso de portador de diploma',                      'ING', 0, true,  true,  false),
    (78, 'IVD',  'Ingresso por vestibular de curso a distância',         'ING', 0, true,  true,  false),
    (84, 'ISS',  'Ingresso pelo sistema de seleção unificada (SISU)',    'ING', 0, true,  true,  false),
    (88, 'EMIC', 'Exclusão por mobilidade acadêmica interna',            'EXC', 0, false, true,  true),
    (89, 'IMI',  'Ingresso por mobilidade acadêmica interna',            'ING', 0, true,  true,  true);
ALTER SEQUENCE secretaria.tipos_ocorrencia_id_seq RESTART WITH 100;

INSERT INTO secretaria.tipos_disciplina (sigla, descricao) VALUES
    ('OB', 'OBRIGATÓRIA'),
    ('OP', 'OPTATIVA'),
    ('EL', 'ELETIVA');
