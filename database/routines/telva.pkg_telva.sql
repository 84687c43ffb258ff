-- TELVA.PKG_TELVA: the session's current company and the login's rights in the screens.
-- The company is session state (a custom setting); like any SET it is undone if the
-- transaction that made it rolls back.
SET ROLE telva;

CREATE FUNCTION telva.pkg_telva__set_empresa(p_codigo_empresa numeric) RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM set_config('telva.empresa', coalesce(p_codigo_empresa::text, ''), false);
END
$$;

-- The same for a parameter bound as double precision, which does not convert to numeric
-- implicitly when a function is looked up.
CREATE FUNCTION telva.pkg_telva__set_empresa(p_codigo_empresa double precision) RETURNS void
    LANGUAGE sql VOLATILE
AS $$ SELECT telva.pkg_telva__set_empresa(p_codigo_empresa::numeric) $$;

-- Null until set_empresa has run in this session.
CREATE FUNCTION telva.pkg_telva__get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('telva.empresa', true), '')::numeric $$;

CREATE FUNCTION telva.pkg_telva__get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT d.no_insert FROM telva.direito_usuario d WHERE d.usuario = telva.usuario()), 0)
$$;

CREATE FUNCTION telva.pkg_telva__get_no_update() RETURNS numeric
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT d.no_update FROM telva.direito_usuario d WHERE d.usuario = telva.usuario()), 0)
$$;

CREATE FUNCTION telva.pkg_telva__get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT coalesce((SELECT d.no_delete FROM telva.direito_usuario d WHERE d.usuario = telva.usuario()), 0)
$$;

RESET ROLE;
