-- Shell: people, staff, systems, groups, rights and the audit log.
-- Foreign keys into the reference tables (cities, states, ...) are added
-- where those tables are created.

-- Status kinds of a person's institutional record (2 = student).
CREATE TABLE public.tipo_estatus (
    id        serial PRIMARY KEY,
    descricao varchar(100) NOT NULL
);

CREATE TABLE public.pessoas (
    id                          serial PRIMARY KEY,
    nome                        text,
    nome_rg                     varchar(230) NOT NULL,
    possui_nome_social          boolean NOT NULL DEFAULT false,
    documento                   varchar(30) NOT NULL,
    tipo_documento              varchar(1),
    estado_civil_id             integer,
    data_nascimento             date,
    sexo                        varchar(1) NOT NULL,
    nome_pai                    text,
    nome_mae                    text,
    numero_titulo_eleitor       varchar(15),
    data_emissao_titulo_eleitor date,
    secao_titulo_eleitor        varchar(4),
    zona_titulo_eleitor         varchar(4),
    cidade_titulo_eleitor_id    integer,
    doc_militar                 varchar(50),
    cidade_nascimento_id        integer,
    cidade_endereco_id          integer,
    raca_cor_id                 integer,
    necessidade_especial_id     integer,
    nacionalidade_id            integer,
    email                       text,
    email_alternativo           text,
    endereco                    text,
    bairro                      text,
    complemento                 text,
    cep                         varchar(15),
    fone_celular                varchar(15),
    fone_res                    varchar(15),
    quilombola                  boolean,
    login                       varchar(255),
    foto                        text,
    hash                        text,
    CONSTRAINT pessoas_tipo_documento_check CHECK (tipo_documento IN ('C', 'P')),
    CONSTRAINT pessoas_sexo_check CHECK (sexo IN ('M', 'F'))
);
-- One person per document; every entry of the same CPF reuses the row.
CREATE UNIQUE INDEX pessoas_documento_key ON public.pessoas (documento);
-- Lists search names with ILIKE '%...%'.
CREATE INDEX pessoas_nome_trgm_idx ON public.pessoas USING gin (nome public.gin_trgm_ops);
CREATE INDEX pessoas_nome_rg_trgm_idx ON public.pessoas USING gin (nome_rg public.gin_trgm_ops);
CREATE INDEX pessoas_login_idx ON public.pessoas (upper(login));

CREATE TABLE public.estatus (
    id                      serial PRIMARY KEY,
    pessoa_id               integer NOT NULL REFERENCES public.pessoas (id),
    tipo_estatus_id         integer REFERENCES public.tipo_estatus (id),
    data_inicio             date,
    data_fim                date,
    categoria_biblioteca_id integer
);
CREATE INDEX estatus_pessoa_id_idx ON public.estatus (pessoa_id);

-- Employment bonds of staff (owned by the HR system).
CREATE TABLE cogep.vinculo (
    id        serial PRIMARY KEY,
    descricao varchar(100) NOT NULL
);

CREATE TABLE cogep.funcionarios (
    id                         serial PRIMARY KEY,
    estatus_id                 integer REFERENCES public.estatus (id),
    siape                      varchar(8),
    login                      text,
    ativo                      boolean NOT NULL DEFAULT true,
    tecnico_docente_estagiario varchar(1),
    faculdade_id               integer,
    vinculo_id                 integer REFERENCES cogep.vinculo (id),
    setor_funcional_setor_id   integer,
    data_saida                 date
);
CREATE INDEX funcionarios_login_idx ON cogep.funcionarios (upper(login));
CREATE INDEX funcionarios_siape_idx ON cogep.funcionarios (siape);
CREATE INDEX funcionarios_estatus_id_idx ON cogep.funcionarios (estatus_id);

CREATE TABLE public.sistema (
    id   bigserial PRIMARY KEY,
    nome varchar(255) NOT NULL
);

-- Groups draw from their own sequence: borrowing the systems' sequence
-- would let a group id collide with one drawn here.
CREATE TABLE public.grupo (
    id      bigserial PRIMARY KEY,
    nome    varchar(255),
    sistema bigint NOT NULL REFERENCES public.sistema (id),
    nivel   integer,
    versao  timestamp
);
CREATE INDEX grupo_sistema_idx ON public.grupo (sistema);

-- Membership has no id of its own: the login check selects "id" over a
-- join with grupo and must get the group's.
CREATE TABLE public.funcionario_grupo (
    grupo_id integer NOT NULL REFERENCES public.grupo (id),
    siape    varchar(8) NOT NULL,
    CONSTRAINT funcionario_grupo_pkey PRIMARY KEY (grupo_id, siape)
);
CREATE INDEX funcionario_grupo_siape_idx ON public.funcionario_grupo (siape);

CREATE TABLE secretaria.sys_controles (
    id         bigserial PRIMARY KEY,
    nome       varchar(100) NOT NULL,
    area       varchar(120) NOT NULL,
    descricao  varchar(180),
    sistema_id integer NOT NULL REFERENCES public.sistema (id),
    CONSTRAINT sys_controles_nome_area_sistema_key UNIQUE (nome, area, sistema_id)
);

-- A null member marks the group's own (template) row. Member rows go
-- with the membership; template rows go with the group, so a group that
-- still has members cannot be removed.
CREATE TABLE secretaria.sys_permissoes (
    id                         bigserial PRIMARY KEY,
    sys_controle_id            integer NOT NULL REFERENCES secretaria.sys_controles (id),
    funcionario_grupo_grupo_id integer NOT NULL REFERENCES public.grupo (id) ON DELETE CASCADE,
    funcionario_grupo_siape    varchar(8),
    consultar                  boolean NOT NULL DEFAULT false,
    novo                       boolean NOT NULL DEFAULT false,
    editar                     boolean NOT NULL DEFAULT false,
    excluir                    boolean NOT NULL DEFAULT false,
    senha_superior             boolean NOT NULL DEFAULT false,
    CONSTRAINT sys_permissoes_funcionario_grupo_fkey
        FOREIGN KEY (funcionario_grupo_grupo_id, funcionario_grupo_siape)
        REFERENCES public.funcionario_grupo (grupo_id, siape) ON DELETE CASCADE,
    CONSTRAINT sys_permissoes_controle_grupo_siape_key
        UNIQUE NULLS NOT DISTINCT (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape)
);
CREATE INDEX sys_permissoes_siape_idx ON secretaria.sys_permissoes (funcionario_grupo_siape);
CREATE INDEX sys_permissoes_grupo_idx ON secretaria.sys_permissoes (funcionario_grupo_grupo_id);

CREATE TABLE secretaria.sys_torvelo_log (
    id         serial PRIMARY KEY,
    usuario    text,
    conteudo   text,
    tabela     text,
    tipo       varchar(2),
    observacao text,
    data       date NOT NULL DEFAULT CURRENT_DATE,
    hora       varchar(5) NOT NULL DEFAULT to_char(CURRENT_TIMESTAMP, 'HH24:MI'),
    CONSTRAINT sys_torvelo_log_tipo_check CHECK (tipo IN ('IN', 'AL', 'EX', 'VI'))
);
CREATE INDEX sys_torvelo_log_tabela_data_idx ON secretaria.sys_torvelo_log (tabela, data);
