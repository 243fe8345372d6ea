-- Regime 3 (credits) is the one whose structures carry university- and
-- area-common hours; screens and processes refer to these by id and name.
INSERT INTO secretaria.regimes (id, descricao, media_aprovacao, aplicacao_exame, media_aprovacao_exame,
                                limite_inferior_exame, limite_superior_exame, formula_media_final, modulo,
                                percentual_limite_faltas, tipo_pi, substitutiva_obrigatorio, substitutiva_automatico)
VALUES
    (1, 'SERIADO',  6.0, 1, 5.0, 4.0, 5.9, '(MA+EX)/2', 17, 25.0, NULL, false, false),
    (2, 'EAD',      6.0, 0, 6.0, NULL, NULL, 'EX',      15, 25.0, NULL, false, false),
    (3, 'CREDITOS', 5.0, 0, 5.0, NULL, NULL, 'EX',      16, 25.0, NULL, false, false);
ALTER SEQUENCE secretaria.regimes_id_seq RESTART WITH 4;

-- Operations of the calendar, with the names its list of kinds shows (an
-- operation without a name of its own shows its code). The course-wide
-- enrolment adjustment and the faculty/course stage 4 have codes of their
-- own, so the editor can store them.
INSERT INTO secretaria.sys_tipos_operacao (codigo, nome) VALUES
    ('AJUSTEMATRICULA',          'Ajuste de Matrícula-Coordenador'),
    ('APROVACAOMATRICULAETAPA4', 'APROVACAOMATRICULAETAPA4'),
    ('MATRICULAETAPA1',          'Matricula etapa 1'),
    ('MATRICULAETAPA2',          'Matricula Etapa 2'),
    ('MATRICULAETAPA3',          'MATRICULAETAPA3'),
    ('MATRICULAETAPA4',          'Ajuste de Matrícula-Alunos'),
    ('MATRICULAETAPA5',          'Cancelamento de Matrícula-Alunos'),
    ('LANCAMENTONOTAS',          'Lançamento de Notas'),
    ('LISTAOFERTA',              'LISTAOFERTA'),
    ('PLANOENSINO',              'Plano de Ensino'),
    ('DISPONIBILIZACAO',         'DISPONIBILIZACAO'),
    ('PEDIDO APROVEITAMENTO',    'PEDIDO APROVEITAMENTO'),
    ('ABERTURACHAMADA',          'Abertura de chamada '),
    ('REABERTURACHAMADA',        'Reabertura de chamada'),
    ('AJUSTEMATRICULACURSO',     'Ajuste de Matrícula'),
    ('MATRICULAETAPA4UNIDADE',   'Matricula Etapa 4');
