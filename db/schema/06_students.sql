-- Students: entry data, student records, course bonds, occurrences,
-- academic history and the smaller per-bond tables.

CREATE TABLE secretaria.ingressos (
    id                    serial PRIMARY KEY,
    tipo                  varchar(3) NOT NULL,
    ano                   integer,
    semestre              integer,
    vestibular_id         integer,
    chamada               integer,
    cota                  boolean,
    pontos                double precision,
    classificacao         integer,
    classificacao_cotista integer,
    vestibular_inicio     date,
    vestibular_fim        date,
    disciplinas           text,
    ano_origem            integer,
    semestre_origem       integer,
    ano_trancamento       integer,
    semestre_trancamento  integer,
    tempo_cursado         integer,
    instituicao_sigla     varchar(5),
    instituicao_nome      varchar(255),
    instituicao_tipo      varchar(5),
    instituicao_cidade_id integer REFERENCES public.cidade (id),
    instituicao_pais_id   integer REFERENCES public.pais (id),
    camiseta              varchar(3)
);
CREATE INDEX ingressos_ano_semestre_idx ON secretaria.ingressos (ano, semestre);

CREATE TABLE secretaria.academicos (
    id                           serial PRIMARY KEY,
    estatus_id                   integer REFERENCES public.estatus (id),
    ingresso_id                  integer REFERENCES secretaria.ingressos (id),
    nome                         varchar(230),
    nome_rg                      varchar(230) NOT NULL,
    possui_nome_social           boolean NOT NULL DEFAULT false,
    motivo_nome_social           text,
    documento                    varchar(30),
    tipo_documento               varchar(1),
    estado_civil_id              integer REFERENCES public.estado_civil (id),
    raca_cor_id                  integer REFERENCES public.raca_cor (id),
    necessidade_especial_id      integer REFERENCES public.necessidades_especiais (id),
    nacionalidade_id             integer REFERENCES public.nacionalidade (id),
    tipo_nacionalidade_id        integer REFERENCES public.tipos_nacionalidade (id),
    data_nascimento              date,
    sexo                         varchar(1),
    nome_pai                     varchar(230),
    nome_mae                     varchar(230),
    cidade_nascimento_id         integer REFERENCES public.cidade (id),
    cidade_origem_id             integer REFERENCES public.cidade (id),
    cidade_endereco_id           integer REFERENCES public.cidade (id),
    email                        varchar(250),
    email_alternativo            varchar(250),
    endereco                     varchar(200),
    numero                       varchar(8),
    bairro                       varchar(120),
    complemento                  varchar(150),
    cep                          varchar(15),
    fone_celular                 varchar(30),
    fone_res                     varchar(30),
    data_cadastro                date DEFAULT CURRENT_DATE,
    data_ultima_alteracao        date,
    data_conclusao               date,
    data_colacao_grau            date,
    data_diplomacao              date,
    numero_serie_diploma         integer,
    ano_termino                  varchar(5),
    acao_judicial_id             integer REFERENCES secretaria.tipos_acao_judicial (id),
    obs_judicial                 text,
    rg_numero                    text,
    rg_especie                   varchar(3),
    rg_data_emissao              date,
    rg_orgao_expedidor           text,
    rg_uf_expedidor              integer REFERENCES public.estado (id),
    doc_militar_numero           text,
    doc_militar_especie          varchar(3),
    doc_militar_data_emissao     date,
    doc_militar_orgao_expedidor  text,
    doc_militar_uf_expedidor     integer REFERENCES public.estado (id),
    titulo_eleitor_numero        text,
    titulo_eleitor_data_emissao  date,
    titulo_eleitor_uf_id         integer REFERENCES public.estado (id),
    titulo_eleitor_cidade_id     integer REFERENCES public.cidade (id),
    titulo_eleitor_zona          varchar(4),
    titulo_eleitor_secao         varchar(5),
    nivel_escolar                integer NOT NULL DEFAULT 0,
    ensino_medio_tipo_escola     varchar(1),
    ensino_medio_forma_curso     varchar(3),
    ensino_medio_nome_escola     varchar(150),
    ensino_medio_ano_conclusao   integer,
    ensino_medio_cidade_id       integer REFERENCES public.cidade (id),
    doc_estrangeiro_numero       varchar(30),
    doc_estrangeiro_pais_id      integer REFERENCES public.pais (id),
    doc_estrangeiro_data_emissao date,
    registro_nacional_estrangeiro varchar(30),
    passaporte                   varchar(30),
    transtorno_global_superdotacao boolean,
    quilombola                   boolean,
    CONSTRAINT academicos_tipo_documento_check CHECK (tipo_documento IN ('C', 'P')),
    CONSTRAINT academicos_sexo_check CHECK (sexo IN ('M', 'F')),
    CONSTRAINT academicos_nivel_escolar_check CHECK (nivel_escolar IN (0, 1)),
    CONSTRAINT academicos_rg_especie_check
        CHECK (rg_especie IN ('CID', 'CI', 'CRE', 'CDI', 'PAS', 'CAM', 'CMI', 'CSM', 'CIM')),
    CONSTRAINT academicos_doc_militar_especie_check
        CHECK (doc_militar_especie IN ('CID', 'CI', 'CRE', 'CDI', 'PAS', 'CAM', 'CMI', 'CSM'))
);
CREATE INDEX academicos_documento_idx ON secretaria.academicos (documento);
CREATE INDEX academicos_estatus_id_idx ON secretaria.academicos (estatus_id);
CREATE INDEX academicos_ingresso_id_idx ON secretaria.academicos (ingresso_id);
CREATE INDEX academicos_nome_trgm_idx ON secretaria.academicos USING gin (nome public.gin_trgm_ops);
CREATE INDEX academicos_nome_rg_trgm_idx ON secretaria.academicos USING gin (nome_rg public.gin_trgm_ops);
-- The student list's first screen walks the names in order.
CREATE INDEX academicos_nome_idx ON secretaria.academicos (nome);
-- A diploma serial belongs to one student; 0 or null means none yet.
CREATE UNIQUE INDEX academicos_numero_serie_diploma_key
    ON secretaria.academicos (numero_serie_diploma) WHERE numero_serie_diploma > 0;

-- One permanent serial per document, the tail of registration numbers.
CREATE TABLE secretaria.serial (
    id        serial PRIMARY KEY,
    documento varchar(14) NOT NULL,
    CONSTRAINT serial_documento_key UNIQUE (documento)
);

CREATE TABLE secretaria.cursa_curso (
    id                            serial PRIMARY KEY,
    academico_id                  integer NOT NULL REFERENCES secretaria.academicos (id),
    registro_curso_id             integer REFERENCES secretaria.registros_curso (id),
    rga                           varchar(20),
    rga_anterior                  varchar(25),
    estrutura_curricular_id       integer REFERENCES secretaria.estruturas_curriculares (id),
    curso_formacao_id             integer REFERENCES secretaria.cursos_formacao (id),
    registro_formacao_conjunta_id integer REFERENCES secretaria.registro_formacao_conjunta (id),
    cursa_curso_anterior          integer REFERENCES secretaria.cursa_curso (id),
    ultima_ocorrencia_id          integer REFERENCES secretaria.tipos_ocorrencia (id),
    ocorrencia_atual_id           integer,
    possivel_formando             boolean NOT NULL DEFAULT false,
    prc_concluida_sem_mat         double precision,
    prc_concluida_com_mat         double precision
);
CREATE INDEX cursa_curso_academico_id_idx ON secretaria.cursa_curso (academico_id);
CREATE INDEX cursa_curso_registro_situacao_idx ON secretaria.cursa_curso (registro_curso_id, ultima_ocorrencia_id);
CREATE INDEX cursa_curso_ultima_ocorrencia_id_idx ON secretaria.cursa_curso (ultima_ocorrencia_id);
CREATE INDEX cursa_curso_estrutura_idx ON secretaria.cursa_curso (estrutura_curricular_id);
CREATE INDEX cursa_curso_rga_idx ON secretaria.cursa_curso (rga);
CREATE INDEX cursa_curso_rga_anterior_idx ON secretaria.cursa_curso (rga_anterior);
-- The student list finds bonds by any part of either registration number.
CREATE INDEX cursa_curso_rga_trgm_idx ON secretaria.cursa_curso USING gin (rga public.gin_trgm_ops);
CREATE INDEX cursa_curso_rga_anterior_trgm_idx ON secretaria.cursa_curso USING gin (rga_anterior public.gin_trgm_ops);

ALTER TABLE secretaria.matriculas
    ADD CONSTRAINT matriculas_cursa_curso_id_fkey
    FOREIGN KEY (cursa_curso_id) REFERENCES secretaria.cursa_curso (id);

-- ordem is numbered by the database when an insert leaves it out.
CREATE TABLE secretaria.ocorrencias (
    id                 serial PRIMARY KEY,
    cursa_curso_id     integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    tipo_ocorrencia_id integer NOT NULL REFERENCES secretaria.tipos_ocorrencia (id),
    data               date,
    ano                integer,
    semestre           integer NOT NULL,
    periodo_letivo_id  integer REFERENCES secretaria.periodos_letivos (id),
    ordem              integer,
    obs                text,
    data_cadastro      date DEFAULT CURRENT_DATE,
    -- Screens match this name in the error text.
    CONSTRAINT ocorrencias_cursa_curso_id_key
        UNIQUE (cursa_curso_id, ano, semestre, periodo_letivo_id, tipo_ocorrencia_id)
);
CREATE INDEX ocorrencias_ultima_idx
    ON secretaria.ocorrencias (cursa_curso_id, ano DESC, semestre DESC, data DESC, ordem DESC);
CREATE INDEX ocorrencias_periodo_tipo_idx ON secretaria.ocorrencias (periodo_letivo_id, tipo_ocorrencia_id);

-- Kept by the database; a removed occurrence must not leave it dangling.
ALTER TABLE secretaria.cursa_curso
    ADD CONSTRAINT cursa_curso_ocorrencia_atual_id_fkey
    FOREIGN KEY (ocorrencia_atual_id) REFERENCES secretaria.ocorrencias (id) ON DELETE SET NULL;

CREATE TABLE secretaria.observacao_cursa_curso (
    id             serial PRIMARY KEY,
    cursa_curso_id integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    observacao     text,
    tipo           varchar(3) NOT NULL,
    CONSTRAINT observacao_cursa_curso_cursa_curso_id_tipo_key UNIQUE (cursa_curso_id, tipo),
    CONSTRAINT observacao_cursa_curso_tipo_check CHECK (tipo IN ('HST', 'DCG', 'DCC'))
);

CREATE TABLE secretaria.cursa_curso_polo (
    id             serial PRIMARY KEY,
    cursa_curso_id integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    curso_polo_id  integer NOT NULL REFERENCES secretaria.curso_polo (id),
    CONSTRAINT cursa_curso_polo_cursa_curso_id_key UNIQUE (cursa_curso_id)
);
CREATE INDEX cursa_curso_polo_curso_polo_id_idx ON secretaria.cursa_curso_polo (curso_polo_id);

CREATE TABLE public.nome_social_log (
    id             serial PRIMARY KEY,
    estatus_id     integer NOT NULL REFERENCES public.estatus (id),
    login          varchar(50),
    nome_rg        varchar(85),
    nome_social    varchar(85),
    motivo_mudanca varchar(250),
    data           timestamp DEFAULT now()
);
CREATE INDEX nome_social_log_estatus_id_idx ON public.nome_social_log (estatus_id);

-- matricula_id carries the source value on imports (0 when none), so it
-- has no key to matriculas.
CREATE TABLE secretaria.historicos (
    id                 serial PRIMARY KEY,
    cursa_curso_id     integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    matricula_id       integer,
    disciplina_id      integer,
    codigo_disciplina  text NOT NULL,
    nome_disciplina    varchar(180),
    ch_total           integer,
    tipo_disciplina    varchar(3),
    ano                integer NOT NULL,
    semestre           integer NOT NULL,
    nota               double precision NOT NULL DEFAULT 0,
    faltas             integer NOT NULL DEFAULT 0,
    resultado          varchar(3) NOT NULL,
    avaliacao          varchar(10),
    data_processamento date DEFAULT CURRENT_DATE,
    CONSTRAINT historicos_resultado_check CHECK (resultado IN ('AP', 'APE', 'RP', 'RF', 'DS')),
    CONSTRAINT historicos_nota_check CHECK (nota >= 0 AND nota <= 10),
    CONSTRAINT historicos_faltas_check CHECK (faltas >= 0)
);
CREATE INDEX historicos_cursa_curso_id_idx ON secretaria.historicos (cursa_curso_id, ano, semestre);
CREATE INDEX historicos_matricula_id_idx ON secretaria.historicos (matricula_id);
CREATE INDEX historicos_disciplina_id_idx ON secretaria.historicos (disciplina_id);

-- One writer inserts without a column list: keep the first two columns.
CREATE TABLE secretaria.historicos_equivalencia (
    historico_id         integer NOT NULL REFERENCES secretaria.historicos (id),
    grade_disciplinar_id integer NOT NULL REFERENCES secretaria.grade_disciplinar (id),
    id                   serial PRIMARY KEY,
    -- a row stands for an offering once; simultaneous copies must not link it twice
    CONSTRAINT historicos_equivalencia_historico_grade_key UNIQUE (historico_id, grade_disciplinar_id)
);
CREATE INDEX historicos_equivalencia_grade_idx ON secretaria.historicos_equivalencia (grade_disciplinar_id);

-- Frozen at conclusion.
CREATE TABLE secretaria.carga_horaria_consolidada (
    id                  serial PRIMARY KEY,
    cursa_curso_id      integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    total               integer,
    obrigatorias        integer,
    optativas           integer,
    eletivas            integer,
    comuns_universidade integer,
    comuns_area         integer,
    extensao            integer,
    CONSTRAINT carga_horaria_consolidada_cursa_curso_id_key UNIQUE (cursa_curso_id)
);

CREATE TABLE secretaria.tipos_programas_projetos (
    id        serial PRIMARY KEY,
    sigla     varchar(10),
    descricao varchar(255)
);

CREATE TABLE secretaria.tipos_situacoes (
    id        serial PRIMARY KEY,
    sigla     varchar(10) NOT NULL,
    descricao varchar(255)
);

CREATE TABLE secretaria.horas_complementares (
    id              serial PRIMARY KEY,
    cursa_curso_id  integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    horas_aprovadas integer NOT NULL DEFAULT 0
);
CREATE INDEX horas_complementares_cursa_curso_id_idx ON secretaria.horas_complementares (cursa_curso_id);

CREATE TABLE secretaria.programas_complementares (
    id                       serial PRIMARY KEY,
    horas_complementares_id  integer NOT NULL REFERENCES secretaria.horas_complementares (id),
    titulo                   text NOT NULL,
    inicio                   date NOT NULL,
    fim                      date NOT NULL,
    carga_horaria            integer NOT NULL,
    justificativa            text,
    utilizado                boolean NOT NULL DEFAULT true,
    tipo_programa_projeto_id integer REFERENCES secretaria.tipos_programas_projetos (id),
    descricao                varchar(255)
);
CREATE INDEX programas_complementares_horas_idx ON secretaria.programas_complementares (horas_complementares_id);

CREATE TABLE secretaria.situacao_horas_complementares (
    id                      serial PRIMARY KEY,
    horas_complementares_id integer NOT NULL REFERENCES secretaria.horas_complementares (id),
    tipo_situacao_id        integer REFERENCES secretaria.tipos_situacoes (id),
    estatus_id              integer REFERENCES public.estatus (id),
    data_movimento          date DEFAULT CURRENT_DATE
);
CREATE INDEX situacao_horas_complementares_horas_idx ON secretaria.situacao_horas_complementares (horas_complementares_id);

CREATE TABLE secretaria.disciplinas_complementares_formacao_professores (
    id                   serial PRIMARY KEY,
    cursa_curso_id       integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    grade_disciplinar_id integer NOT NULL REFERENCES secretaria.grade_disciplinar (id),
    periodo_letivo_id    integer REFERENCES secretaria.periodos_letivos (id),
    observacao           text
);
CREATE INDEX dcfp_cursa_curso_id_idx ON secretaria.disciplinas_complementares_formacao_professores (cursa_curso_id);

-- ENADE editions (one per course and year) and participations.
CREATE TABLE secretaria.enades (
    id                    serial PRIMARY KEY,
    curso_id              integer NOT NULL REFERENCES secretaria.cursos (id),
    ano                   integer NOT NULL,
    data_prova            date,
    encerrado             boolean NOT NULL DEFAULT false,
    coordenador_finalizou boolean NOT NULL DEFAULT false,
    CONSTRAINT enades_curso_id_ano_key UNIQUE (curso_id, ano)
);

CREATE TABLE secretaria.enades_cursa_curso (
    id                 serial PRIMARY KEY,
    enade_id           integer NOT NULL REFERENCES secretaria.enades (id),
    cursa_curso_id     integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    primeira_prova     boolean NOT NULL DEFAULT false,
    situacao           varchar(255),
    situacao_inscricao text DEFAULT 'Regular',
    justificativa      varchar(255),
    CONSTRAINT enades_cursa_curso_enade_id_cursa_curso_id_key UNIQUE (enade_id, cursa_curso_id)
);
CREATE INDEX enades_cursa_curso_cursa_curso_id_idx ON secretaria.enades_cursa_curso (cursa_curso_id);
