-- Credit transfer: resolutions, outside disciplines, their links to
-- history rows, and the requests the request system files.

CREATE TABLE secretaria.dispensas_resolucao (
    id                      serial PRIMARY KEY,
    cursa_curso_id          integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    situacao                integer NOT NULL DEFAULT 0,
    numero_analise          integer,
    resolucao               varchar(180),
    data_resolucao          date,
    resolucao_conselho      varchar(180),
    data_resolucao_conselho date,
    criado_em               timestamp DEFAULT now(),
    data_hora_finalizacao   timestamp,
    CONSTRAINT dispensas_resolucao_situacao_check CHECK (situacao BETWEEN 0 AND 4)
);
CREATE INDEX dispensas_resolucao_cursa_curso_id_idx ON secretaria.dispensas_resolucao (cursa_curso_id);

CREATE TABLE secretaria.dispensas (
    id                    serial PRIMARY KEY,
    dispensa_resolucao_id integer NOT NULL REFERENCES secretaria.dispensas_resolucao (id),
    instituicao           varchar(230),
    curso                 text,
    disciplina            varchar(180),
    ch_total              integer,
    ano                   integer,
    media_final           varchar(30)
);
CREATE INDEX dispensas_resolucao_idx ON secretaria.dispensas (dispensa_resolucao_id);

CREATE TABLE secretaria.dispensas_historico (
    id           serial PRIMARY KEY,
    dispensa_id  integer NOT NULL REFERENCES secretaria.dispensas (id),
    historico_id integer NOT NULL REFERENCES secretaria.historicos (id),
    CONSTRAINT dispensas_historico_dispensa_id_historico_id_key UNIQUE (dispensa_id, historico_id)
);
CREATE INDEX dispensas_historico_historico_id_idx ON secretaria.dispensas_historico (historico_id);

CREATE TABLE secretaria.requisicao_dispensa (
    id                    serial PRIMARY KEY,
    numero                integer,
    cursa_curso_id        integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    periodo_letivo_id     integer REFERENCES secretaria.periodos_letivos (id),
    dispensa_resolucao_id integer REFERENCES secretaria.dispensas_resolucao (id)
);
CREATE INDEX requisicao_dispensa_cursa_curso_id_idx ON secretaria.requisicao_dispensa (cursa_curso_id);

-- dispensa_id has no key: a credited discipline may be removed while the
-- request keeps its history.
CREATE TABLE secretaria.requisicao_disciplina (
    id                     serial PRIMARY KEY,
    requisicao_dispensa_id integer NOT NULL REFERENCES secretaria.requisicao_dispensa (id),
    ano                    integer,
    instituicao            varchar(230),
    curso                  varchar(150),
    disciplina             varchar(180),
    ch_total               integer,
    deferido               boolean,
    dispensa_id            integer
);
CREATE INDEX requisicao_disciplina_requisicao_idx ON secretaria.requisicao_disciplina (requisicao_dispensa_id);
