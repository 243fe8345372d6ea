-- The demo staff member: directory login "demo", a technician in a group of this system with every
-- right on every control, so a person trying the program sees all of it.
WITH p AS (
    INSERT INTO public.pessoas (nome, nome_rg, documento, tipo_documento, sexo, email, login)
    VALUES ('Demonstração Secretaria', 'Demonstração Secretaria', '52998224725', 'C', 'F',
            'demo@torvelo.edu.br', 'demo')
    RETURNING id
), e AS (
    INSERT INTO public.estatus (pessoa_id, tipo_estatus_id, data_inicio)
    SELECT id, 1, DATE '2020-01-02' FROM p
    RETURNING id
)
INSERT INTO cogep.funcionarios (estatus_id, siape, login, ativo, tecnico_docente_estagiario)
SELECT id, '9000001', 'demo', true, 'T' FROM e;

WITH g AS (
    INSERT INTO public.grupo (nome, sistema, nivel) VALUES ('Administradores', 9, 1) RETURNING id
), m AS (
    INSERT INTO public.funcionario_grupo (grupo_id, siape) SELECT id, '9000001' FROM g RETURNING grupo_id, siape
)
-- the group's own rows and the member's; a database that fills member rows itself is updated instead
INSERT INTO secretaria.sys_permissoes
    (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape, consultar, novo, editar, excluir)
SELECT c.id, m.grupo_id, s.siape, true, true, true, true
FROM secretaria.sys_controles c
CROSS JOIN m
CROSS JOIN (SELECT NULL::varchar AS siape UNION ALL SELECT '9000001') s
ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key
DO UPDATE SET consultar = true, novo = true, editar = true, excluir = true;
