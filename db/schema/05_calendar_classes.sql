-- Academic calendar, class offering, groups, enrolments, grades and
-- attendance, teaching plans and the operation calendar.

CREATE TABLE secretaria.regimes (
    id                       serial PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    media_aprovacao          double precision NOT NULL,
    aplicacao_exame          integer NOT NULL DEFAULT 0,
    media_aprovacao_exame    double precision NOT NULL,
    limite_inferior_exame    double precision,
    limite_superior_exame    double precision,
    formula_media_final      varchar(100) NOT NULL,
    modulo                   integer NOT NULL,
    percentual_limite_faltas double precision,
    tipo_pi                  varchar(1),
    substitutiva_obrigatorio boolean NOT NULL DEFAULT false,
    substitutiva_automatico  boolean NOT NULL DEFAULT false,
    CONSTRAINT regimes_media_aprovacao_check CHECK (media_aprovacao >= 0 AND media_aprovacao < 10),
    CONSTRAINT regimes_media_aprovacao_exame_check CHECK (media_aprovacao_exame >= 0 AND media_aprovacao_exame < 10),
    CONSTRAINT regimes_aplicacao_exame_check CHECK (aplicacao_exame IN (0, 1)),
    CONSTRAINT regimes_modulo_check CHECK (modulo BETWEEN 0 AND 999)
);
CREATE UNIQUE INDEX regimes_descricao_key ON secretaria.regimes (upper(descricao));

ALTER TABLE secretaria.cursos
    ADD CONSTRAINT cursos_regime_id_fkey FOREIGN KEY (regime_id) REFERENCES secretaria.regimes (id);

CREATE TABLE secretaria.anos_letivos (
    id            serial PRIMARY KEY,
    regime_id     integer NOT NULL REFERENCES secretaria.regimes (id),
    ano           integer NOT NULL,
    data_inicio   date NOT NULL,
    data_fim      date NOT NULL,
    data_cadastro date DEFAULT CURRENT_DATE,
    CONSTRAINT anos_letivos_ano_regime_id_key UNIQUE (ano, regime_id),
    CONSTRAINT anos_letivos_datas_check CHECK (data_fim > data_inicio)
);

CREATE TABLE secretaria.periodos_letivos (
    id            serial PRIMARY KEY,
    ano_letivo_id integer NOT NULL REFERENCES secretaria.anos_letivos (id),
    nome          varchar(230),
    semestre      integer NOT NULL,
    tipo          varchar(2) NOT NULL DEFAULT 'RL',
    data_inicio   date,
    data_fim      date,
    data_cadastro date DEFAULT CURRENT_DATE,
    liberar_turno boolean NOT NULL DEFAULT false,
    CONSTRAINT periodos_letivos_ano_letivo_id_semestre_tipo_key UNIQUE (ano_letivo_id, semestre, tipo),
    CONSTRAINT periodos_letivos_semestre_check CHECK (semestre IN (1, 2)),
    CONSTRAINT periodos_letivos_tipo_check CHECK (tipo IN ('RL', 'ES'))
);

-- Recurring holidays; 29 February is refused (the date must exist in
-- every year). The day and month are the key; id names a row for the
-- register that edits them.
CREATE TABLE secretaria.feriados (
    id        serial NOT NULL,
    dia       integer NOT NULL,
    mes       integer NOT NULL,
    descricao varchar(100),
    CONSTRAINT feriados_pkey PRIMARY KEY (dia, mes),
    CONSTRAINT feriados_id_key UNIQUE (id),
    CONSTRAINT feriados_data_check CHECK (
        mes BETWEEN 1 AND 12
        AND dia BETWEEN 1 AND CASE WHEN mes = 2 THEN 28
                                   WHEN mes IN (4, 6, 9, 11) THEN 30
                                   ELSE 31 END)
);

CREATE TABLE secretaria.pontos_facultativos (
    data      date PRIMARY KEY,
    descricao varchar(50) NOT NULL DEFAULT 'Ponto Facultativo'
);

CREATE TABLE secretaria.horarios_aula (
    id             serial NOT NULL,
    regime_id      integer NOT NULL REFERENCES secretaria.regimes (id),
    horario        varchar(5) NOT NULL,
    periodo_dia    varchar(5),
    permite_choque boolean NOT NULL DEFAULT false,
    CONSTRAINT horarios_aula_pkey PRIMARY KEY (regime_id, horario),
    CONSTRAINT horarios_aula_id_key UNIQUE (id),
    CONSTRAINT horarios_aula_horario_check CHECK (horario ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'),
    CONSTRAINT horarios_aula_periodo_dia_check CHECK (periodo_dia IN ('MANHA', 'TARDE', 'NOITE'))
);

CREATE TABLE secretaria.turmas (
    id                   serial PRIMARY KEY,
    grade_disciplinar_id integer REFERENCES secretaria.grade_disciplinar (id),
    periodo_letivo_id    integer REFERENCES secretaria.periodos_letivos (id),
    curso_resp_id        integer REFERENCES secretaria.cursos (id),
    docente_resp_id      integer REFERENCES cogep.funcionarios (id),
    semestre_oferta      integer,
    encerrado            boolean NOT NULL DEFAULT false,
    data_encerramento    date,
    hora_encerramento    varchar(5),
    tipo_encerramento    varchar(1),
    cancelada            boolean
);
CREATE INDEX turmas_periodo_curso_idx ON secretaria.turmas (periodo_letivo_id, curso_resp_id);
CREATE INDEX turmas_grade_disciplinar_id_idx ON secretaria.turmas (grade_disciplinar_id);

CREATE TABLE secretaria.turmas_cancelamento (
    id                serial PRIMARY KEY,
    turma_id          integer NOT NULL REFERENCES secretaria.turmas (id),
    numero_resolucao  text,
    data_resolucao    date,
    data_cancelamento date DEFAULT CURRENT_DATE,
    hora_cancelamento time DEFAULT LOCALTIME(0),
    usuario           text
);

CREATE TABLE secretaria.locais_aula (
    id         serial PRIMARY KEY,
    predio     text,
    sala       text,
    local_aula text,
    unidade_id integer REFERENCES secretaria.unidades_kwen (id)
);

-- vagas / vagas_fora: places of the group (total, and those open to
-- students of other courses); the offering views count against them.
CREATE TABLE secretaria.grupos (
    id            serial PRIMARY KEY,
    turma_id      integer NOT NULL REFERENCES secretaria.turmas (id),
    nome          varchar(180),
    tipo          varchar(1),
    local_aula_id integer REFERENCES secretaria.locais_aula (id),
    finalizado    boolean NOT NULL DEFAULT false,
    vagas         integer NOT NULL DEFAULT 0,
    vagas_fora    integer NOT NULL DEFAULT 0,
    CONSTRAINT grupos_tipo_check CHECK (tipo IN ('T', 'P', 'E'))
);
CREATE INDEX grupos_turma_id_idx ON secretaria.grupos (turma_id);

CREATE TABLE secretaria.modulos_aula (
    id             serial PRIMARY KEY,
    grupo_id       integer NOT NULL REFERENCES secretaria.grupos (id),
    dia_semana     integer,
    horario        varchar(5),
    inicio         date,
    fim            date,
    docente_id     integer REFERENCES cogep.funcionarios (id),
    permite_choque boolean NOT NULL DEFAULT false,
    CONSTRAINT modulos_aula_dia_semana_check CHECK (dia_semana BETWEEN 1 AND 7)
);
CREATE INDEX modulos_aula_grupo_id_idx ON secretaria.modulos_aula (grupo_id);
CREATE INDEX modulos_aula_docente_id_idx ON secretaria.modulos_aula (docente_id);

-- cursa_curso_id gets its key where the bonds are defined.
CREATE TABLE secretaria.matriculas (
    id                     serial PRIMARY KEY,
    cursa_curso_id         integer NOT NULL,
    grupo_id               integer NOT NULL REFERENCES secretaria.grupos (id),
    situacao               integer NOT NULL DEFAULT 1,
    nota_fechada           integer NOT NULL DEFAULT 0,
    resultado              varchar(3) DEFAULT 'MA',
    media_anual            double precision,
    nota_exame             double precision,
    nota_final             double precision,
    faltas                 integer,
    nome_turma             text,
    tipo_matricula         varchar(5),
    tipo_disciplina        varchar(3),
    etapa                  varchar(2),
    data_matricula         date DEFAULT CURRENT_DATE,
    hora_matricula         varchar(5),
    data_solicitacao       date,
    justificativa          text,
    justificativa_aluno    text,
    observacao             text,
    data_cancelamento      timestamp,
    tipo_cancelamento      varchar(1),
    data_remocao           date,
    hora_remocao_matricula varchar(5),
    CONSTRAINT matriculas_situacao_check CHECK (situacao BETWEEN 0 AND 7),
    CONSTRAINT matriculas_nota_fechada_check CHECK (nota_fechada IN (0, 1, 2))
);
CREATE INDEX matriculas_cursa_curso_id_idx ON secretaria.matriculas (cursa_curso_id, situacao);
CREATE INDEX matriculas_grupo_id_idx ON secretaria.matriculas (grupo_id, situacao);

-- Change log of the online enrolment system; goes with its enrolment.
CREATE TABLE secretaria.matricula_acoes (
    id           serial PRIMARY KEY,
    matricula_id integer NOT NULL REFERENCES secretaria.matriculas (id) ON DELETE CASCADE,
    acao         varchar(30),
    data         timestamp DEFAULT now(),
    usuario      text
);
CREATE INDEX matricula_acoes_matricula_id_idx ON secretaria.matricula_acoes (matricula_id);

CREATE TABLE secretaria.planos_ensino (
    id                        serial PRIMARY KEY,
    turma_id                  integer NOT NULL REFERENCES secretaria.turmas (id),
    status                    integer NOT NULL DEFAULT 0,
    data_cadastro             date DEFAULT CURRENT_DATE,
    data_aprovacao            date,
    objetivo                  text,
    programa                  text,
    bibliografia_complementar text,
    avaliacao                 text,
    procedimento_ensino       text,
    recursos                  text,
    formula                   text,
    ementa_topico_id          integer REFERENCES secretaria.ementas_topico (id),
    CONSTRAINT planos_ensino_turma_id_key UNIQUE (turma_id),
    CONSTRAINT planos_ensino_status_check CHECK (status BETWEEN 0 AND 3)
);

CREATE TABLE secretaria.variaveis (
    id              serial PRIMARY KEY,
    plano_ensino_id integer NOT NULL REFERENCES secretaria.planos_ensino (id),
    nome            varchar(80) NOT NULL,
    descricao       text,
    tipo_variavel   varchar(1),
    publicar        boolean NOT NULL DEFAULT false,
    tem_notas       boolean NOT NULL DEFAULT false,
    ordem           integer
);
CREATE INDEX variaveis_plano_ensino_id_idx ON secretaria.variaveis (plano_ensino_id);

CREATE TABLE secretaria.notas (
    id           serial PRIMARY KEY,
    matricula_id integer NOT NULL REFERENCES secretaria.matriculas (id),
    variavel_id  integer NOT NULL REFERENCES secretaria.variaveis (id),
    valor        double precision,
    CONSTRAINT notas_matricula_id_variavel_id_key UNIQUE (matricula_id, variavel_id)
);

CREATE TABLE secretaria.registros_aula (
    id       serial PRIMARY KEY,
    conteudo text
);

CREATE TABLE secretaria.aulas (
    id               serial PRIMARY KEY,
    modulo_aula_id   integer NOT NULL REFERENCES secretaria.modulos_aula (id),
    data             date,
    hora             varchar(5),
    registro_aula_id integer REFERENCES secretaria.registros_aula (id)
);
CREATE INDEX aulas_modulo_aula_id_idx ON secretaria.aulas (modulo_aula_id);

-- One row per absence; presence is the absence of a row.
CREATE TABLE secretaria.faltas (
    id           serial PRIMARY KEY,
    aula_id      integer NOT NULL REFERENCES secretaria.aulas (id),
    matricula_id integer NOT NULL REFERENCES secretaria.matriculas (id),
    CONSTRAINT faltas_aula_id_matricula_id_key UNIQUE (aula_id, matricula_id)
);
CREATE INDEX faltas_matricula_id_idx ON secretaria.faltas (matricula_id);

CREATE TABLE secretaria.livros (
    id              serial PRIMARY KEY,
    plano_ensino_id integer NOT NULL REFERENCES secretaria.planos_ensino (id),
    material_id     integer NOT NULL REFERENCES biblioteca.materiais (id)
);

-- The operations the web systems know how to open; a row of the calendar
-- names one of them, and the calendar's list of kinds shows its name.
CREATE TABLE secretaria.sys_tipos_operacao (
    codigo varchar(30) PRIMARY KEY,
    nome   varchar(80) NOT NULL
);

CREATE TABLE secretaria.sys_operacoes (
    id                serial PRIMARY KEY,
    periodo_letivo_id integer NOT NULL REFERENCES secretaria.periodos_letivos (id),
    tipo              varchar(30) NOT NULL,
    tipo_operacao     varchar(30) NOT NULL REFERENCES secretaria.sys_tipos_operacao (codigo),
    unidade_id        integer REFERENCES secretaria.unidades_kwen (id),
    docente_id        integer REFERENCES cogep.funcionarios (id),
    turma_id          integer REFERENCES secretaria.turmas (id),
    data_inicio       date,
    data_fim          date,
    hora_inicio       varchar(5),
    hora_fim          varchar(5),
    data_cadastro     date DEFAULT CURRENT_DATE
);
CREATE INDEX sys_operacoes_periodo_idx ON secretaria.sys_operacoes (periodo_letivo_id);
