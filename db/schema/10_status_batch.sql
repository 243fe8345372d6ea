-- Jubilation decisions: at most one per bond (the screen replaces it).
CREATE TABLE secretaria.jubilantes (
    id                serial PRIMARY KEY,
    cursa_curso_id    integer NOT NULL REFERENCES secretaria.cursa_curso (id),
    login_funcionario text,
    data              timestamp NOT NULL DEFAULT now(),
    situacao          text,
    CONSTRAINT jubilantes_cursa_curso_id_key UNIQUE (cursa_curso_id)
);
