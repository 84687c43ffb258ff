-- Schemas, default rights and the helpers every later file relies on: the dialect helpers of
-- docs/database.md and the session identity behind the session-private tables.

CREATE SCHEMA telva     AUTHORIZATION telva;
CREATE SCHEMA telva_pcp AUTHORIZATION telva;
CREATE SCHEMA telva_ven AUTHORIZATION telva;
CREATE SCHEMA telva_mat AUTHORIZATION telva;
CREATE SCHEMA telva_fis AUTHORIZATION telva;
CREATE SCHEMA telva_pec AUTHORIZATION telva;
CREATE SCHEMA telva_rh  AUTHORIZATION telva;
CREATE SCHEMA telva_ger AUTHORIZATION telva;
CREATE SCHEMA telva_fin AUTHORIZATION telva;
-- Storage of the session-private tables; nobody but telva reaches it (see telva.sql).
CREATE SCHEMA telva_sessao AUTHORIZATION telva;

GRANT USAGE ON SCHEMA telva, telva_pcp, telva_ven, telva_mat, telva_fis, telva_pec, telva_rh, telva_ger,
                      telva_fin
   TO telva_user;

-- Every object below is created by telva, so these defaults give telva_user read access to
-- every table, the use of every sequence and every routine. Tables the library writes get
-- INSERT/UPDATE/DELETE next to their definition; internal tables have SELECT taken back.
ALTER DEFAULT PRIVILEGES FOR ROLE telva REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE telva GRANT EXECUTE ON FUNCTIONS TO telva_user;
ALTER DEFAULT PRIVILEGES FOR ROLE telva GRANT SELECT ON TABLES TO telva_user;
ALTER DEFAULT PRIVILEGES FOR ROLE telva GRANT USAGE ON SEQUENCES TO telva_user;

SET ROLE telva;

-- SYSDATE: the server clock when called, to the second (truncated, as Oracle's). now() would
-- stop at the start of the transaction.
CREATE FUNCTION telva.sysdate() RETURNS timestamp(0)
    LANGUAGE sql VOLATILE PARALLEL SAFE
AS $$ SELECT date_trunc('second', clock_timestamp())::timestamp(0) $$;

-- USER: the login, not the role taken with SET ROLE.
CREATE FUNCTION telva.usuario() RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT upper(session_user::text)::varchar $$;

-- UID: the login's role oid, stable for the life of the role.
CREATE FUNCTION telva.uid() RETURNS integer
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$ SELECT r.oid::bigint::integer FROM pg_catalog.pg_roles r WHERE r.rolname = session_user $$;

-- date - date: days between a and b as a number, fractions of a day included.
CREATE FUNCTION telva.dias_entre(a timestamp, b timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT trim_scale(extract(epoch FROM a - b) / 86400) $$;

-- Identity of the calling backend: its pid plus its start time, so that a later backend that
-- gets the same pid is another session. Security definer because after SET ROLE the
-- caller may no longer read its own backend's start time (telva has pg_read_all_stats).
CREATE FUNCTION telva_sessao.identidade(pid integer, inicio timestamptz) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT pid::text || '@' || extract(epoch FROM inicio)::text $$;

CREATE FUNCTION telva_sessao.sessao_id() RETURNS text
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT telva_sessao.identidade(a.pid, a.backend_start)
      FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Identities of every backend alive now (fresh: the statistics snapshot is dropped first, so a
-- backend that started earlier in the caller's transaction is not taken for a dead one).
CREATE FUNCTION telva_sessao.sessoes_vivas() RETURNS text[]
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    PERFORM pg_stat_clear_snapshot();
    RETURN ARRAY(SELECT telva_sessao.identidade(a.pid, a.backend_start)
                   FROM pg_stat_get_activity(NULL) a
                  WHERE a.backend_start IS NOT NULL);
END
$$;

-- After-insert trigger of each session-private table: once per session, delete the rows left
-- by sessions that have ended. Rows of other sessions are never visible anyway; this only
-- reclaims space. Rows locked by a concurrent clean-up are skipped rather than waited for.
CREATE FUNCTION telva_sessao.limpa_sessoes_encerradas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_marca text := 'telva_sessao.limpo_' || TG_TABLE_NAME;
    v_sessao text := telva_sessao.sessao_id();
BEGIN
    IF current_setting(v_marca, true) IS DISTINCT FROM v_sessao THEN
        EXECUTE format('DELETE FROM %1$I.%2$I WHERE ctid IN (SELECT ctid FROM %1$I.%2$I'
                       ' WHERE sessao <> ALL ($1) FOR UPDATE SKIP LOCKED)',
                       TG_TABLE_SCHEMA, TG_TABLE_NAME)
            USING telva_sessao.sessoes_vivas();
        PERFORM set_config(v_marca, v_sessao, false);
    END IF;
    RETURN NULL;
END
$$;

RESET ROLE;
