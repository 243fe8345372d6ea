-- Faculties, courses and their registrations, degrees, poles,
-- disciplines, syllabi and curriculum structures.

CREATE TABLE secretaria.faculdades (
    id                serial PRIMARY KEY,
    codigo            varchar(3),
    sigla             varchar(15),
    nome              varchar(180) NOT NULL,
    area_conhecimento varchar(100),
    diretor_id        integer,
    vice_diretor_id   integer,
    secretaria_id     integer,
    universidade_id   integer REFERENCES secretaria.universidades (id)
);

-- A faculty is one of ours exactly when it has a unit row of tipo F.
-- Units follow their faculty out, whatever order the register deletes in.
CREATE TABLE secretaria.unidades_kwen (
    id              serial PRIMARY KEY,
    tipo            varchar(1) NOT NULL,
    faculdade_id    integer REFERENCES secretaria.faculdades (id) ON DELETE CASCADE,
    curso_id        integer,
    universidade_id integer REFERENCES secretaria.universidades (id),
    CONSTRAINT unidades_kwen_tipo_check CHECK (tipo IN ('F', 'C', 'U'))
);
CREATE INDEX unidades_kwen_faculdade_id_idx ON secretaria.unidades_kwen (faculdade_id);
CREATE INDEX unidades_kwen_curso_id_idx ON secretaria.unidades_kwen (curso_id);

ALTER TABLE cogep.funcionarios
    ADD CONSTRAINT funcionarios_faculdade_id_fkey
    FOREIGN KEY (faculdade_id) REFERENCES secretaria.unidades_kwen (id);

CREATE TABLE secretaria.grau_formacao (
    id   serial PRIMARY KEY,
    nome varchar(180)
);

CREATE TABLE secretaria.qualificacoes (
    id      serial PRIMARY KEY,
    nome    varchar(180),
    sigla   varchar(15),
    tipo    varchar(1),
    grau_id integer REFERENCES secretaria.grau_formacao (id)
);

CREATE TABLE secretaria.cursos (
    id                          serial PRIMARY KEY,
    codigo                      varchar(10) NOT NULL,
    faculdade_id                integer REFERENCES secretaria.faculdades (id),
    registro_atual              integer,
    nivel                       integer NOT NULL DEFAULT 0,
    regime_id                   integer,
    area                        varchar(1),
    grande_area_conhecimento_id varchar(12) REFERENCES biblioteca.area_conhecimento (id),
    tipo_curso                  varchar(1),
    formato                     varchar(1),
    ativo                       boolean,
    curso_associado_id          integer REFERENCES secretaria.cursos (id),
    formacao_conjunta           boolean NOT NULL DEFAULT false,
    curso_formacao_id           integer,
    data_inicio                 date,
    curso_polo_id               integer,
    CONSTRAINT cursos_codigo_key UNIQUE (codigo)
);
CREATE INDEX cursos_faculdade_id_idx ON secretaria.cursos (faculdade_id);

ALTER TABLE secretaria.unidades_kwen
    ADD CONSTRAINT unidades_kwen_curso_id_fkey
    FOREIGN KEY (curso_id) REFERENCES secretaria.cursos (id) ON DELETE CASCADE;

CREATE TABLE secretaria.registros_curso (
    id                         serial PRIMARY KEY,
    curso_id                   integer NOT NULL REFERENCES secretaria.cursos (id),
    nome                       varchar(180),
    vagas                      smallint,
    ch_obrigatoria             smallint,
    ch_optativa                smallint,
    ch_eletiva                 smallint,
    ch_eixo                    smallint,
    ch_cfe                     smallint,
    ch_faculdade               smallint,
    ch_total                   numeric,
    inicio_funcionamento       date,
    fim_funcionamento          date,
    limite_minimo              numeric,
    limite_maximo              numeric,
    turno                      varchar(5),
    cod_turno                  varchar(1),
    enade                      boolean,
    modalidade                 varchar(3),
    eixo_tecnologico           varchar(255),
    competencias_profissionais text,
    tipo_integracao            varchar(1),
    cod_integracao             varchar(30),
    nivel_integracao           varchar(1),
    ncriacao_mec               varchar(150),
    nreconhecimento_mec        varchar(255),
    nreconhecimento_kwen       varchar(255),
    cod_instituicao_convenio   integer,
    -- A coordination term (coordenadores row), not a staff id.
    coordenador_id             integer,
    -- Diploma registry row; legacy rows carry 0, so no key here.
    curso_diploma_id           integer,
    ano_inicio                 integer,
    semestre_inicio            integer,
    ano_encerramento           integer,
    semestre_encerramento      integer
);
CREATE INDEX registros_curso_curso_id_idx ON secretaria.registros_curso (curso_id);
CREATE INDEX registros_curso_nome_trgm_idx ON secretaria.registros_curso USING gin (nome public.gin_trgm_ops);

ALTER TABLE secretaria.cursos
    ADD CONSTRAINT cursos_registro_atual_fkey
    FOREIGN KEY (registro_atual) REFERENCES secretaria.registros_curso (id);

CREATE TABLE secretaria.cursos_formacao (
    id              serial PRIMARY KEY,
    curso_id        integer NOT NULL REFERENCES secretaria.cursos (id),
    qualificacao_id integer NOT NULL REFERENCES secretaria.qualificacoes (id),
    CONSTRAINT cursos_formacao_curso_id_qualificacao_id_key UNIQUE (curso_id, qualificacao_id)
);

ALTER TABLE secretaria.cursos
    ADD CONSTRAINT cursos_curso_formacao_id_fkey
    FOREIGN KEY (curso_formacao_id) REFERENCES secretaria.cursos_formacao (id);

-- One pole per city.
CREATE TABLE secretaria.polos_ead (
    id        serial PRIMARY KEY,
    cidade_id integer NOT NULL REFERENCES public.cidade (id),
    CONSTRAINT polos_ead_cidade_id_key UNIQUE (cidade_id)
);

CREATE TABLE secretaria.curso_polo (
    id            serial PRIMARY KEY,
    curso_id      integer NOT NULL REFERENCES secretaria.cursos (id),
    polo_id       integer NOT NULL REFERENCES secretaria.polos_ead (id),
    data_retirada date
);
CREATE INDEX curso_polo_curso_id_idx ON secretaria.curso_polo (curso_id);

ALTER TABLE secretaria.cursos
    ADD CONSTRAINT cursos_curso_polo_id_fkey
    FOREIGN KEY (curso_polo_id) REFERENCES secretaria.curso_polo (id);

CREATE TABLE secretaria.registro_formacao_conjunta (
    id                    serial PRIMARY KEY,
    curso_id              integer REFERENCES secretaria.cursos (id),
    modalidade            varchar(3),
    reconhecimento_mec    varchar(1024),
    aprovacao_kwen        varchar(1024),
    ano_inicio            integer,
    semestre_inicio       integer,
    ano_encerramento      integer,
    semestre_encerramento integer,
    descricao             varchar(100)
);

CREATE TABLE secretaria.disciplinas (
    id                 serial PRIMARY KEY,
    codigo             varchar(30),
    nome               varchar(250),
    ch_total           numeric,
    faculdade_id       integer REFERENCES secretaria.faculdades (id),
    tipo_disciplina_id integer REFERENCES secretaria.tipos_disciplina (id),
    disciplina_topico  boolean NOT NULL DEFAULT false
);
CREATE INDEX disciplinas_codigo_idx ON secretaria.disciplinas (codigo);
CREATE INDEX disciplinas_nome_trgm_idx ON secretaria.disciplinas USING gin (nome public.gin_trgm_ops);
CREATE INDEX disciplinas_faculdade_id_idx ON secretaria.disciplinas (faculdade_id);

CREATE TABLE secretaria.ementas (
    id            serial PRIMARY KEY,
    disciplina_id integer NOT NULL REFERENCES secretaria.disciplinas (id),
    ementa        text,
    vigencia_de   date,
    vigencia_ate  date,
    documento     varchar(150)
);
CREATE INDEX ementas_disciplina_id_idx ON secretaria.ementas (disciplina_id);

CREATE TABLE secretaria.ementas_topico (
    id     serial PRIMARY KEY,
    ementa text
);

CREATE TABLE secretaria.grade_disciplinar (
    id                     serial PRIMARY KEY,
    ementa_id              integer NOT NULL REFERENCES secretaria.ementas (id),
    tipo                   varchar(3),
    tipo_unidade           varchar(2),
    avaliacao              text NOT NULL DEFAULT 'nota',
    frequencia_obrigatoria boolean NOT NULL DEFAULT true,
    ch_teorica             numeric,
    ch_pratica             numeric,
    ch_extensao            numeric,
    unidade_id             integer REFERENCES secretaria.unidades_kwen (id)
);
CREATE INDEX grade_disciplinar_ementa_id_idx ON secretaria.grade_disciplinar (ementa_id);

-- numero is the structure's number within (course, year); the database
-- assigns it on insert.
CREATE TABLE secretaria.estruturas_curriculares (
    id                     serial PRIMARY KEY,
    curso_id               integer NOT NULL REFERENCES secretaria.cursos (id),
    ano                    integer NOT NULL,
    numero                 integer NOT NULL,
    estado                 numeric NOT NULL DEFAULT 0,
    observacao             text,
    resolucao_aprovacao    text,
    ch_minima_universidade integer,
    ch_minima_faculdade    integer,
    ch_minima_obr          integer,
    ch_minima_elt          integer,
    ch_minima_opt          integer,
    ch_minima_extensao     integer,
    ch_total               integer,
    CONSTRAINT estruturas_curriculares_curso_id_ano_numero_key UNIQUE (curso_id, ano, numero),
    CONSTRAINT estruturas_curriculares_estado_check CHECK (estado IN (0, 1))
);

CREATE TABLE secretaria.estruturas_carga_horaria (
    id                      serial PRIMARY KEY,
    estrutura_curricular_id integer NOT NULL REFERENCES secretaria.estruturas_curriculares (id) ON DELETE CASCADE,
    curso_formacao_id       integer NOT NULL REFERENCES secretaria.cursos_formacao (id),
    ch_total                integer NOT NULL DEFAULT 0,
    ch_minima_obr           integer NOT NULL DEFAULT 0,
    ch_minima_elt           integer NOT NULL DEFAULT 0,
    ch_minima_opt           integer NOT NULL DEFAULT 0,
    ch_minima_universidade  integer NOT NULL DEFAULT 0,
    ch_minima_faculdade     integer NOT NULL DEFAULT 0,
    ch_minima_extensao      integer NOT NULL DEFAULT 0,
    ch_minima_leg           integer NOT NULL DEFAULT 0,
    CONSTRAINT estruturas_carga_horaria_estrutura_formacao_key UNIQUE (estrutura_curricular_id, curso_formacao_id)
);

CREATE TABLE secretaria.estruturas_grades (
    id                                serial PRIMARY KEY,
    estrutura_curricular_id           integer NOT NULL REFERENCES secretaria.estruturas_curriculares (id),
    grade_disciplinar_id              integer NOT NULL REFERENCES secretaria.grade_disciplinar (id),
    ativa                             boolean NOT NULL DEFAULT true,
    grupo                             varchar(2) DEFAULT '',
    curso_formacao_qualificacao_id    integer REFERENCES secretaria.cursos_formacao (id),
    complementar_formacao_professores boolean NOT NULL DEFAULT false
);
CREATE INDEX estruturas_grades_estrutura_idx ON secretaria.estruturas_grades (estrutura_curricular_id);
CREATE INDEX estruturas_grades_grade_idx ON secretaria.estruturas_grades (grade_disciplinar_id);

-- The editor tells "is somebody's prerequisite" by the constraint name
-- on the required side, so that side carries requisitos_grade_id_fkey.
CREATE TABLE secretaria.requisitos (
    grade_id     integer NOT NULL,
    requisito_id integer NOT NULL,
    id           serial PRIMARY KEY,
    CONSTRAINT requisitos_grade_id_fkey
        FOREIGN KEY (requisito_id) REFERENCES secretaria.estruturas_grades (id),
    CONSTRAINT requisitos_dependente_fkey
        FOREIGN KEY (grade_id) REFERENCES secretaria.estruturas_grades (id),
    CONSTRAINT requisitos_grade_id_requisito_id_key UNIQUE (grade_id, requisito_id),
    CONSTRAINT requisitos_auto_requisito_check CHECK (grade_id <> requisito_id)
);
CREATE INDEX requisitos_requisito_id_idx ON secretaria.requisitos (requisito_id);

CREATE TABLE secretaria.equivalencias (
    id   serial PRIMARY KEY,
    tipo varchar(2) NOT NULL,
    CONSTRAINT equivalencias_tipo_check CHECK (tipo IN ('E', 'OU'))
);

-- Both sides are inserted positionally: keep the first two columns.
CREATE TABLE secretaria.equivalencias_de (
    equivalencia_id    integer NOT NULL REFERENCES secretaria.equivalencias (id),
    estrutura_grade_id integer NOT NULL,
    id                 serial PRIMARY KEY,
    CONSTRAINT equivalencias_de_estrutura_grade_id_fkey
        FOREIGN KEY (estrutura_grade_id) REFERENCES secretaria.estruturas_grades (id),
    CONSTRAINT equivalencias_de_equivalencia_grade_key UNIQUE (equivalencia_id, estrutura_grade_id)
);
CREATE INDEX equivalencias_de_grade_idx ON secretaria.equivalencias_de (estrutura_grade_id);

CREATE TABLE secretaria.equivalencias_para (
    equivalencia_id    integer NOT NULL REFERENCES secretaria.equivalencias (id),
    estrutura_grade_id integer NOT NULL,
    id                 serial PRIMARY KEY,
    CONSTRAINT equivalencias_para_estrutura_grade_id_fkey
        FOREIGN KEY (estrutura_grade_id) REFERENCES secretaria.estruturas_grades (id),
    CONSTRAINT equivalencias_para_equivalencia_grade_key UNIQUE (equivalencia_id, estrutura_grade_id)
);
CREATE INDEX equivalencias_para_grade_idx ON secretaria.equivalencias_para (estrutura_grade_id);
