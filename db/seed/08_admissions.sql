-- Kinds of selection process; screens branch on the siglas, and ids 4
-- and 5 offer universal places only.
INSERT INTO secretaria.tipos_vestibular (id, descricao, sigla) VALUES
    (1, 'VESTIBULAR',                                  'PSV'),
    (2, 'SISTEMA DE SELEÇÃO UNIFICADA',                'SISU'),
    (3, 'VESTIBULAR DE EDUCAÇÃO A DISTÂNCIA',          'PSVEAD'),
    (4, 'PROCESSO SELETIVO DE TRANSFERÊNCIA',          'PSTE'),
    (5, 'PROCESSO SELETIVO DE PORTADORES DE DIPLOMA',  'PRD'),
    (6, 'VESTIBULAR EAD (ARQUIVO DE CURSOS)',          'EAD');
ALTER SEQUENCE secretaria.tipos_vestibular_id_seq RESTART WITH 7;

-- List types: 1 universal; 5-8 the quota lists the screens use by id.
INSERT INTO secretaria.tipos_lista (id, sigla, tipo_kwen, tipo_sisu) VALUES
    (1, 'UNIVERSAL', 'Ampla concorrência', 'Ampla concorrência'),
    (5, 'IPP MENOR', 'Cota: renda até 1,5 s.m., pretos, pardos ou indígenas',
        'Candidatos autodeclarados pretos, pardos ou indígenas, com renda familiar bruta per capita igual ou inferior a 1,5 salário mínimo'),
    (6, 'OUT MENOR', 'Cota: renda até 1,5 s.m., demais',
        'Candidatos com renda familiar bruta per capita igual ou inferior a 1,5 salário mínimo'),
    (7, 'IPP MAIOR', 'Cota: renda acima de 1,5 s.m., pretos, pardos ou indígenas',
        'Candidatos autodeclarados pretos, pardos ou indígenas que, independentemente da renda, tenham cursado integralmente o ensino médio em escolas públicas'),
    (8, 'OUT MAIOR', 'Cota: renda acima de 1,5 s.m., demais',
        'Candidatos que, independentemente da renda, tenham cursado integralmente o ensino médio em escolas públicas');
ALTER SEQUENCE secretaria.tipos_lista_id_seq RESTART WITH 9;
