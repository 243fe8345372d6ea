-- Reference tables of people and places, and the small catalogues the
-- registers of the form framework maintain.

CREATE TABLE public.pais (
    id            serial PRIMARY KEY,
    nome          varchar(255) NOT NULL,
    sigla         varchar(3),
    nacionalidade varchar(50),
    iso           varchar(3),
    preposicao    varchar(10)
);

CREATE TABLE public.estado (
    id         serial PRIMARY KEY,
    nome       varchar(255) NOT NULL,
    sigla      varchar(10),
    pais_id    integer REFERENCES public.pais (id),
    regiao     text,
    preposicao varchar(10)
);
CREATE INDEX estado_pais_id_idx ON public.estado (pais_id);

CREATE TABLE public.cidade (
    id              serial PRIMARY KEY,
    nome            varchar(255) NOT NULL,
    estado_id       integer REFERENCES public.estado (id),
    codigo_pingifes integer
);
CREATE INDEX cidade_estado_id_idx ON public.cidade (estado_id);
CREATE INDEX cidade_nome_trgm_idx ON public.cidade USING gin (nome public.gin_trgm_ops);

CREATE TABLE public.nacionalidade (
    id        serial PRIMARY KEY,
    sigla     varchar(3),
    descricao text
);

CREATE TABLE public.tipos_nacionalidade (
    id        serial PRIMARY KEY,
    sigla     varchar(3),
    descricao varchar(255)
);

CREATE TABLE public.estado_civil (
    id        serial PRIMARY KEY,
    descricao varchar(100)
);

CREATE TABLE public.raca_cor (
    id     serial PRIMARY KEY,
    codigo varchar(2),
    nome   varchar(30)
);

CREATE TABLE public.necessidades_especiais (
    id        serial PRIMARY KEY,
    descricao varchar(150)
);

CREATE TABLE public.orgao_documento (
    id        serial PRIMARY KEY,
    sigla     varchar(10) NOT NULL,
    descricao varchar(100),
    CONSTRAINT orgao_documento_sigla_key UNIQUE (sigla)
);

CREATE TABLE secretaria.universidades (
    id    serial PRIMARY KEY,
    sigla varchar(20),
    nome  varchar(200)
);

CREATE TABLE secretaria.tipos_acao_judicial (
    id        serial PRIMARY KEY,
    descricao varchar(150)
);

CREATE TABLE secretaria.tipos_disciplina (
    id        serial PRIMARY KEY,
    descricao varchar(150),
    sigla     varchar(2)
);

-- Only rows of nivel 0 are this client's; other levels belong to
-- graduate systems sharing the catalogue.
CREATE TABLE secretaria.tipos_ocorrencia (
    id          serial PRIMARY KEY,
    sigla       varchar(5) NOT NULL,
    nome        varchar(80),
    tipo        varchar(3) NOT NULL,
    nivel       integer NOT NULL DEFAULT 0,
    ativa       boolean NOT NULL DEFAULT false,
    contabiliza boolean,
    reservada   boolean,
    CONSTRAINT tipos_ocorrencia_sigla_tipo_key UNIQUE (sigla, tipo),
    CONSTRAINT tipos_ocorrencia_tipo_check CHECK (tipo IN ('AFA', 'EXC', 'ING', 'MAT', 'OUT', 'VIN'))
);

-- Person references, now that their tables exist.
ALTER TABLE public.pessoas
    ADD CONSTRAINT pessoas_estado_civil_id_fkey FOREIGN KEY (estado_civil_id) REFERENCES public.estado_civil (id),
    ADD CONSTRAINT pessoas_cidade_titulo_eleitor_id_fkey FOREIGN KEY (cidade_titulo_eleitor_id) REFERENCES public.cidade (id),
    ADD CONSTRAINT pessoas_cidade_nascimento_id_fkey FOREIGN KEY (cidade_nascimento_id) REFERENCES public.cidade (id),
    ADD CONSTRAINT pessoas_cidade_endereco_id_fkey FOREIGN KEY (cidade_endereco_id) REFERENCES public.cidade (id),
    ADD CONSTRAINT pessoas_raca_cor_id_fkey FOREIGN KEY (raca_cor_id) REFERENCES public.raca_cor (id),
    ADD CONSTRAINT pessoas_necessidade_especial_id_fkey FOREIGN KEY (necessidade_especial_id) REFERENCES public.necessidades_especiais (id),
    ADD CONSTRAINT pessoas_nacionalidade_id_fkey FOREIGN KEY (nacionalidade_id) REFERENCES public.nacionalidade (id);
