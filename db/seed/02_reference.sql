-- Country 1 is the one the city register proposes for new cities.
INSERT INTO public.pais (id, nome, sigla, nacionalidade, iso, preposicao)
VALUES (1, 'BRASIL', 'BR', 'BRASILEIRA', 'BRA', 'do');
ALTER SEQUENCE public.pais_id_seq RESTART WITH 2;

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
