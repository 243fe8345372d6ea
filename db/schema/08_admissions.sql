-- Admissions: selection processes, places, imports, classified
-- candidates, calls and call lists.

CREATE TABLE secretaria.tipos_vestibular (
    id        serial PRIMARY KEY,
    descricao varchar(120),
    sigla     varchar(10) NOT NULL,
    CONSTRAINT tipos_vestibular_sigla_key UNIQUE (sigla)
);

CREATE TABLE secretaria.vestibulares (
    id                          serial PRIMARY KEY,
    titulo                      varchar(80),
    tipo_vestibular_id          integer REFERENCES secretaria.tipos_vestibular (id),
    periodo_letivo_ingresso_id  integer REFERENCES secretaria.periodos_letivos (id),
    ano                         integer,
    semestre                    integer,
    periodo_prova               varchar(50),
    disciplinas                 text,
    area                        varchar(1),
    aberta_chamada              boolean NOT NULL DEFAULT true,
    processo_seletivo_id        integer REFERENCES centroselecao.selectiveprocess (id),
    tipo_ocorrencia_ingresso_id integer REFERENCES secretaria.tipos_ocorrencia (id),
    matricular_calouro          boolean NOT NULL DEFAULT false
);

ALTER TABLE secretaria.ingressos
    ADD CONSTRAINT ingressos_vestibular_id_fkey
    FOREIGN KEY (vestibular_id) REFERENCES secretaria.vestibulares (id);

CREATE TABLE secretaria.vestibulares_cursos (
    id                serial PRIMARY KEY,
    vestibular_id     integer NOT NULL REFERENCES secretaria.vestibulares (id),
    curso_id          integer NOT NULL REFERENCES secretaria.cursos (id),
    curso_polo_id     integer REFERENCES secretaria.curso_polo (id),
    vagas_universal   integer NOT NULL DEFAULT 0,
    vagas_cotas       integer NOT NULL DEFAULT 0,
    nome_curso_origem text
);
CREATE INDEX vestibulares_cursos_vestibular_id_idx ON secretaria.vestibulares_cursos (vestibular_id);

-- 1 UNIVERSAL; every other list is a quota list.
CREATE TABLE secretaria.tipos_lista (
    id        serial PRIMARY KEY,
    sigla     varchar(10) NOT NULL,
    tipo_kwen varchar(200),
    tipo_sisu varchar(200),
    CONSTRAINT tipos_lista_sigla_key UNIQUE (sigla)
);

-- Free places are handed out in id order.
CREATE TABLE secretaria.vagas (
    id                     serial PRIMARY KEY,
    registro_curso_id      integer NOT NULL REFERENCES secretaria.registros_curso (id),
    curso_polo_id          integer REFERENCES secretaria.curso_polo (id),
    periodo_letivo_id      integer REFERENCES secretaria.periodos_letivos (id),
    vestibular_id_origem   integer NOT NULL REFERENCES secretaria.vestibulares (id),
    tipo_lista_id_origem   integer NOT NULL REFERENCES secretaria.tipos_lista (id),
    vestibular_id_ocupacao integer NOT NULL REFERENCES secretaria.vestibulares (id),
    tipo_lista_id_ocupacao integer NOT NULL REFERENCES secretaria.tipos_lista (id),
    ocupada                boolean NOT NULL DEFAULT false,
    ingresso_id            integer REFERENCES secretaria.ingressos (id)
);
CREATE INDEX vagas_livres_idx
    ON secretaria.vagas (vestibular_id_ocupacao, registro_curso_id, tipo_lista_id_ocupacao, id)
    WHERE ingresso_id IS NULL;
CREATE INDEX vagas_ingresso_id_idx ON secretaria.vagas (ingresso_id);

CREATE TABLE secretaria.importacoes (
    id                serial PRIMARY KEY,
    vestibular_id     integer NOT NULL REFERENCES secretaria.vestibulares (id),
    numero_importacao integer NOT NULL,
    usuario           text,
    CONSTRAINT importacoes_numero_importacao_check CHECK (numero_importacao BETWEEN 1 AND 3)
);

CREATE TABLE secretaria.arquivos (
    id                        serial PRIMARY KEY,
    importacao_id             integer NOT NULL REFERENCES secretaria.importacoes (id),
    data                      date DEFAULT CURRENT_DATE,
    numero_arquivo            integer DEFAULT 1,
    nome_arquivo              text,
    tempo_importacao          time,
    quantidade_classificados  integer,
    quantidade_cursos         integer,
    quantidade_listas         integer,
    tipo_processo_seletivo_id integer REFERENCES secretaria.tipos_vestibular (id)
);

CREATE TABLE secretaria.classificados (
    id                                 serial PRIMARY KEY,
    importacao_id                      integer NOT NULL REFERENCES secretaria.importacoes (id),
    vestibulares_cursos_id             integer REFERENCES secretaria.vestibulares_cursos (id),
    tipo_lista_id                      integer REFERENCES secretaria.tipos_lista (id),
    colocacao_curso                    integer,
    nota_curso                         double precision,
    nota_corte_curso                   double precision,
    nome                               varchar(180),
    cpf                                varchar(15),
    rg                                 varchar(15),
    data_nasc                          date,
    sexo                               varchar(1),
    nome_mae                           varchar(180),
    logradouro                         varchar(180),
    numero_logradouro                  varchar(10),
    complemento_logradouro             varchar(180),
    bairro                             varchar(100),
    cep                                text,
    municipio                          varchar(180),
    uf                                 varchar(2),
    telefone1                          varchar(15),
    telefone2                          varchar(15),
    email                              varchar(200),
    codigo_curso                       varchar(10),
    turno                              varchar(11),
    formacao                           varchar(50),
    vargas_curso                       integer,
    numero_inscricao_enem              varchar(50),
    numero_inscricao_processo_seletivo text,
    opcao_inscricao                    text,
    nota_enem_linguagem                double precision,
    nota_enem_humanas                  double precision,
    nota_enem_natureza                 double precision,
    nota_enem_matematica               double precision,
    nota_enem_redacao                  double precision,
    nota_curso_linguagem               double precision,
    nota_curso_humanas                 double precision,
    nota_curso_natureza                double precision,
    nota_curso_matematica              double precision,
    nota_curso_redacao                 double precision,
    acao_afirmativa                    boolean,
    nome_acao_afirmativa               varchar(255),
    bonus                              boolean,
    percentual_bonus                   double precision,
    acao_afirmativa_bonus              varchar(50),
    aprovado                           boolean,
    matriculado                        boolean,
    optante_pela_lei                   boolean,
    renda_inferior_a_1_5               boolean,
    etnia_pretos_ou_pardos             boolean,
    etnia_indigena                     boolean,
    modalidade_original                varchar(255),
    data_inscricao_processo_seletivo   date
);
CREATE INDEX classificados_importacao_id_idx ON secretaria.classificados (importacao_id);
CREATE INDEX classificados_vestibulares_cursos_idx ON secretaria.classificados (vestibulares_cursos_id, tipo_lista_id, colocacao_curso);
CREATE INDEX classificados_cpf_idx ON secretaria.classificados (cpf);

CREATE TABLE secretaria.chamadas (
    id            serial PRIMARY KEY,
    vestibular_id integer NOT NULL REFERENCES secretaria.vestibulares (id),
    numero        integer,
    tipo          varchar(4),
    data_inicio   date,
    data_fim      date,
    hora_inicio   varchar(5),
    hora_fim      varchar(5),
    multiplicador integer NOT NULL DEFAULT 1,
    finalizada    boolean NOT NULL DEFAULT false,
    titulo_edital varchar(230),
    texto_edital  text
);
CREATE INDEX chamadas_vestibular_id_idx ON secretaria.chamadas (vestibular_id);
-- A process has at most one open call: two clerks creating a call at once cannot both succeed.
CREATE UNIQUE INDEX chamadas_uma_aberta_idx ON secretaria.chamadas (vestibular_id) WHERE NOT finalizada;

CREATE TABLE secretaria.chamadas_curso (
    id                   serial PRIMARY KEY,
    chamada_id           integer NOT NULL REFERENCES secretaria.chamadas (id),
    curso_id             integer NOT NULL REFERENCES secretaria.cursos (id),
    curso_polo_id        integer REFERENCES secretaria.curso_polo (id),
    quantidade_cota      integer NOT NULL DEFAULT 0,
    quantidade_universal integer NOT NULL DEFAULT 0,
    finalizada           boolean NOT NULL DEFAULT false
);
CREATE INDEX chamadas_curso_chamada_id_idx ON secretaria.chamadas_curso (chamada_id);

-- tipo_cota_id points at tipos_lista or at the selection centre's lists
-- depending on the model, so it has no key.
CREATE TABLE secretaria.lista_chamada (
    id                  serial PRIMARY KEY,
    chamada_id          integer REFERENCES secretaria.chamadas (id),
    classificado_id     integer REFERENCES secretaria.classificados (id),
    vaga_id             integer REFERENCES secretaria.vagas (id),
    tipo_cota_id        integer,
    chamada_curso_id    integer REFERENCES secretaria.chamadas_curso (id),
    inscricao_id        integer REFERENCES centroselecao.subscription (id),
    chamado_cota        boolean NOT NULL DEFAULT false,
    suplente            boolean NOT NULL DEFAULT false,
    matricula_efetivada boolean NOT NULL DEFAULT false,
    matricula_cancelada boolean NOT NULL DEFAULT false,
    ingresso_id         integer REFERENCES secretaria.ingressos (id)
);
CREATE INDEX lista_chamada_chamada_id_idx ON secretaria.lista_chamada (chamada_id);
CREATE INDEX lista_chamada_chamada_curso_id_idx ON secretaria.lista_chamada (chamada_curso_id);
CREATE INDEX lista_chamada_classificado_id_idx ON secretaria.lista_chamada (classificado_id);
CREATE INDEX lista_chamada_vaga_id_idx ON secretaria.lista_chamada (vaga_id);
CREATE INDEX lista_chamada_ingresso_id_idx ON secretaria.lista_chamada (ingresso_id);

-- Remarks go with their call-list entry (a call is deleted with its list).
CREATE TABLE secretaria.observacao_lista_chamada (
    id               serial PRIMARY KEY,
    lista_chamada_id integer NOT NULL REFERENCES secretaria.lista_chamada (id) ON DELETE CASCADE,
    observacao       varchar(250)
);
CREATE INDEX observacao_lista_chamada_lista_idx ON secretaria.observacao_lista_chamada (lista_chamada_id);
