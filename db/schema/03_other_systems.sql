-- Tables owned by other institutional systems, with the columns this
-- client reads (or, where stated, writes), so tests and the demo can
-- fill them.

-- HR: functional sectors of staff.
CREATE TABLE public.setor (
    id        serial PRIMARY KEY,
    set_sigla varchar(60),
    set_nome  varchar(255)
);
ALTER TABLE cogep.funcionarios
    ADD CONSTRAINT funcionarios_setor_funcional_setor_id_fkey
    FOREIGN KEY (setor_funcional_setor_id) REFERENCES public.setor (id);

-- Applications a login may use (teachers' web system, e-mail).
CREATE TABLE public.userapp (
    id     serial PRIMARY KEY,
    "user" varchar(255) NOT NULL,
    app    varchar(100) NOT NULL,
    CONSTRAINT userapp_user_app_key UNIQUE ("user", app)
);

-- Access groups of the people registry (35 e-mail, 58 teachers' system).
CREATE TABLE kwennet.pessoa_grupo (
    id        serial PRIMARY KEY,
    grupo_id  integer NOT NULL,
    pessoa_id integer NOT NULL REFERENCES public.pessoas (id),
    CONSTRAINT pessoa_grupo_grupo_id_pessoa_id_key UNIQUE (grupo_id, pessoa_id)
);

-- Student cards (card system). estado 2 = card in use.
CREATE TABLE public.cartoes (
    id         serial PRIMARY KEY,
    estatus_id integer NOT NULL REFERENCES public.estatus (id),
    numero     varchar(30),
    estado     integer,
    validade   date,
    atual      boolean NOT NULL DEFAULT false,
    via        integer,
    data_emissao date
);
CREATE INDEX cartoes_estatus_id_idx ON public.cartoes (estatus_id);
-- A record has one card in use at a time.
CREATE UNIQUE INDEX cartoes_um_atual_idx ON public.cartoes (estatus_id) WHERE atual;

-- Per-student settings of the student portal.
CREATE TABLE public.sys_configuracao (
    id           serial PRIMARY KEY,
    academico_id integer NOT NULL,
    chave        varchar(100),
    valor        text
);
CREATE INDEX sys_configuracao_academico_id_idx ON public.sys_configuracao (academico_id);

-- Diploma course names and degree titles.
CREATE TABLE registro_diploma.curso_diploma (
    id                   serial PRIMARY KEY,
    curso_frente_diploma varchar(255),
    titulo_masculino     varchar(255),
    titulo_feminino      varchar(255)
);
-- Some screens read the same rows under the academic schema.
CREATE VIEW academico.curso_diploma AS
    SELECT id, curso_frente_diploma, titulo_masculino, titulo_feminino
    FROM registro_diploma.curso_diploma;

-- Scholarship system: both follow a student's status record.
CREATE TABLE bolsas.questionario_socio_economico (
    id          serial PRIMARY KEY,
    estatus_id  integer REFERENCES public.estatus (id),
    data_resposta date
);
CREATE TABLE bolsas.bolsa_inscricao (
    id         serial PRIMARY KEY,
    estatus_id integer REFERENCES public.estatus (id),
    data_inscricao date
);

-- Library: areas of knowledge, catalogue, copies and loans.
CREATE TABLE biblioteca.area_conhecimento (
    id          varchar(12) PRIMARY KEY,
    descricao   varchar(255) NOT NULL,
    grande_area boolean NOT NULL DEFAULT false
);
CREATE TABLE biblioteca.materiais (
    id         serial PRIMARY KEY,
    titulo     text,
    forma_abnt text
);
CREATE TABLE biblioteca.exemplares (
    id          serial PRIMARY KEY,
    material_id integer NOT NULL REFERENCES biblioteca.materiais (id)
);
-- estado 1/2 = loan still open.
CREATE TABLE biblioteca.emprestimos (
    id              serial PRIMARY KEY,
    estatus_id      integer NOT NULL REFERENCES public.estatus (id),
    exemplar_id     integer NOT NULL REFERENCES biblioteca.exemplares (id),
    data_emprestimo date,
    data_previsao   date,
    data_devolucao  date,
    estado          integer
);
CREATE INDEX emprestimos_estatus_id_idx ON biblioteca.emprestimos (estatus_id) WHERE data_devolucao IS NULL;

-- Selection centre (read only for this client).
CREATE TABLE centroselecao.selectiveprocess (
    id           serial PRIMARY KEY,
    title        varchar(255),
    descricao    text,
    ano          integer,
    semestre     integer,
    process_type varchar(20),
    categoria    varchar(50)
);
CREATE TABLE centroselecao.processoseletivo_opcoes (
    id                  serial PRIMARY KEY,
    processoseletivo_id integer NOT NULL REFERENCES centroselecao.selectiveprocess (id),
    curso_id            integer,
    polo_id             integer,
    vagas_cotistas      integer,
    vagas_universal     integer
);
CREATE TABLE centroselecao.candidate (
    id       serial PRIMARY KEY,
    fullname varchar(255),
    rg       varchar(30),
    cpf      varchar(15)
);
CREATE TABLE centroselecao.subscription (
    id                  serial PRIMARY KEY,
    candidate_id        integer NOT NULL REFERENCES centroselecao.candidate (id),
    selectiveprocess_id integer NOT NULL REFERENCES centroselecao.selectiveprocess (id),
    opcao_id            integer REFERENCES centroselecao.processoseletivo_opcoes (id),
    subscription_number varchar(30),
    cotista             boolean
);
CREATE INDEX subscription_selectiveprocess_id_idx ON centroselecao.subscription (selectiveprocess_id);
CREATE TABLE centroselecao.resultados (
    id              serial PRIMARY KEY,
    inscricao_id    integer NOT NULL REFERENCES centroselecao.subscription (id),
    classificado    boolean,
    posicao         integer,
    posicaocotista  integer,
    score           double precision
);
-- id 1 is the universal list.
CREATE TABLE centroselecao.tipos_lista_resultado (
    id        serial PRIMARY KEY,
    descricao varchar(50)
);
CREATE TABLE centroselecao.listas_vestibular (
    id            serial PRIMARY KEY,
    resultado_id  integer NOT NULL REFERENCES centroselecao.resultados (id),
    tipo_lista_id integer NOT NULL REFERENCES centroselecao.tipos_lista_resultado (id),
    posicao       integer
);
CREATE TABLE centroselecao.avaliacoes (
    id                  serial PRIMARY KEY,
    processoseletivo_id integer NOT NULL REFERENCES centroselecao.selectiveprocess (id),
    data                date
);
CREATE TABLE centroselecao.disciplinas (
    id        serial PRIMARY KEY,
    descricao varchar(150)
);
CREATE TABLE centroselecao.processoseletivo_disciplinas (
    id                  serial PRIMARY KEY,
    processoseletivo_id integer NOT NULL REFERENCES centroselecao.selectiveprocess (id),
    disciplina_id       integer NOT NULL REFERENCES centroselecao.disciplinas (id)
);
