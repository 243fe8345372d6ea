-- Administration: coordination terms, faculty access of staff, system
-- properties and notices, per-user list layouts.

-- vice_coordenador_id is 0 when none was chosen, so it has no key.
CREATE TABLE secretaria.coordenadores (
    id                  serial PRIMARY KEY,
    registro_curso_id   integer NOT NULL REFERENCES secretaria.registros_curso (id),
    coordenador_id      integer NOT NULL REFERENCES cogep.funcionarios (id),
    vice_coordenador_id integer,
    data_inicio         date,
    data_fim            date
);
CREATE INDEX coordenadores_registro_curso_id_idx ON secretaria.coordenadores (registro_curso_id);

ALTER TABLE secretaria.registros_curso
    ADD CONSTRAINT registros_curso_coordenador_id_fkey
    FOREIGN KEY (coordenador_id) REFERENCES secretaria.coordenadores (id) ON DELETE SET NULL;

CREATE TABLE secretaria.faculdades_usuarios (
    id                serial PRIMARY KEY,
    funcionario_id    integer NOT NULL REFERENCES cogep.funcionarios (id),
    faculdade_id      integer NOT NULL REFERENCES secretaria.faculdades (id),
    data_inicio       date,
    data_fim          date,
    acesso            text,
    registro_curso_id integer REFERENCES secretaria.registros_curso (id)
);
CREATE INDEX faculdades_usuarios_funcionario_id_idx ON secretaria.faculdades_usuarios (funcionario_id);
CREATE INDEX faculdades_usuarios_faculdade_id_idx ON secretaria.faculdades_usuarios (faculdade_id);

CREATE TABLE secretaria.sys_propriedades (
    id          serial PRIMARY KEY,
    propriedade varchar(40) NOT NULL,
    valor       text
);
-- Readers look a setting up by name, some ignoring case.
CREATE UNIQUE INDEX sys_propriedades_propriedade_key ON secretaria.sys_propriedades (upper(propriedade));

CREATE TABLE secretaria.sys_mensagens (
    id            serial PRIMARY KEY,
    titulo        varchar(150),
    texto         text,
    data_cadastro date DEFAULT CURRENT_DATE,
    data_inicio   date,
    data_fim      date,
    hora_inicio   varchar(5),
    hora_fim      varchar(5),
    tipo          varchar(1),
    unidade_id    integer REFERENCES secretaria.unidades_kwen (id),
    sistema       varchar(80),
    tipo_mensagem varchar(10),
    docente_id    integer,
    turma_id      integer,
    CONSTRAINT sys_mensagens_tipo_check CHECK (tipo IN ('U', 'F', 'C'))
);

CREATE TABLE secretaria.sys_colunas_lista (
    id      serial PRIMARY KEY,
    usuario text NOT NULL,
    form    text NOT NULL,
    campo   text NOT NULL,
    largura integer,
    CONSTRAINT sys_colunas_lista_usuario_form_campo_key UNIQUE (usuario, form, campo)
);
