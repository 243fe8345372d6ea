-- Shell mechanisms: rights rows follow groups, members and controls, and
-- name searches ignore accents.

-- New groups, members and controls of one system are written one transaction at a time: each
-- trigger below first locks the system's row (in id order, so two never wait for each other), and
-- its insert then sees what the transaction before it committed. Without it, a member added while
-- a control is created ends without that control's row.
CREATE FUNCTION secretaria.travar_sistemas(p_sistemas bigint[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM public.sistema WHERE id = ANY (p_sistemas) ORDER BY id FOR NO KEY UPDATE;
END $$;

-- The client never writes sys_permissoes rows itself: a new group gets a
-- template row (null member, no rights) per control of its system.
CREATE FUNCTION secretaria.tg_grupo_permissoes() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM secretaria.travar_sistemas(ARRAY(SELECT sistema FROM novos));
    INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape)
    SELECT sc.id, g.id, NULL
      FROM novos g
      JOIN secretaria.sys_controles sc ON sc.sistema_id = g.sistema
    ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key DO NOTHING;
    RETURN NULL;
END $$;

CREATE TRIGGER grupo_permissoes AFTER INSERT ON public.grupo
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_grupo_permissoes();

-- A new member starts with exactly the rights of the group's template rows.
CREATE FUNCTION secretaria.tg_membro_permissoes() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM secretaria.travar_sistemas(ARRAY(SELECT g.sistema FROM novos m JOIN public.grupo g ON g.id = m.grupo_id));
    INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape,
                                           consultar, novo, editar, excluir, senha_superior)
    SELECT sp.sys_controle_id, m.grupo_id, m.siape,
           sp.consultar, sp.novo, sp.editar, sp.excluir, sp.senha_superior
      FROM novos m
      JOIN secretaria.sys_permissoes sp
        ON sp.funcionario_grupo_grupo_id = m.grupo_id AND sp.funcionario_grupo_siape IS NULL
    ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key DO NOTHING;
    RETURN NULL;
END $$;

CREATE TRIGGER funcionario_grupo_permissoes AFTER INSERT ON public.funcionario_grupo
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_membro_permissoes();

-- A new control is denied to everybody until an administrator ticks it:
-- one row without rights for each group of its system and each member.
CREATE FUNCTION secretaria.tg_controle_permissoes() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM secretaria.travar_sistemas(ARRAY(SELECT sistema_id FROM novos));
    INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape)
    SELECT c.id, g.id, m.siape
      FROM novos c
      JOIN public.grupo g ON g.sistema = c.sistema_id
      CROSS JOIN LATERAL (
            SELECT NULL::varchar AS siape
            UNION ALL
            SELECT fg.siape FROM public.funcionario_grupo fg WHERE fg.grupo_id = g.id
      ) m
    ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key DO NOTHING;
    RETURN NULL;
END $$;

CREATE TRIGGER sys_controles_permissoes AFTER INSERT ON secretaria.sys_controles
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION secretaria.tg_controle_permissoes();

-- unaccent() is only STABLE (its dictionary could change); pinning the
-- dictionary makes it safe for expression indexes.
CREATE FUNCTION secretaria.f_unaccent(text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT public.unaccent('public.unaccent'::regdictionary, $1) $$;

-- Name lists search with f_unaccent(nome) ILIKE f_unaccent(:busca).
CREATE INDEX pessoas_nome_unaccent_trgm_idx
    ON public.pessoas USING gin (secretaria.f_unaccent(nome) public.gin_trgm_ops);
CREATE INDEX pessoas_nome_rg_unaccent_trgm_idx
    ON public.pessoas USING gin (secretaria.f_unaccent(nome_rg) public.gin_trgm_ops);
CREATE INDEX academicos_nome_unaccent_trgm_idx
    ON secretaria.academicos USING gin (secretaria.f_unaccent(nome) public.gin_trgm_ops);
CREATE INDEX academicos_nome_rg_unaccent_trgm_idx
    ON secretaria.academicos USING gin (secretaria.f_unaccent(nome_rg) public.gin_trgm_ops);
