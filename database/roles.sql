-- Cluster-wide roles. Several databases share one cluster, so this runs against the
-- postgres database and must be idempotent (and tolerate a concurrent load doing the same).
--   telva       owner of every schema and routine; never logs in
--   telva_user  the application role: holds exactly the rights the library needs
--   planners    logins that only get those rights after SET ROLE telva_user (NOINHERIT); each
--               has a password (the same as in demo.pgpass), which the cluster asks for on the
--               demo plant and when a release permission is verified (scripts/pg)
-- The rights of telva_user on each table are granted next to the table in schema/ (on tables
-- the library updates only in part, just the columns it writes); docs/database.md lists them
-- all for a DBA granting them on a real host database.
SET password_encryption = 'scram-sha-256';
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT *
          FROM (VALUES ('telva',       false, true,  NULL),
                       ('telva_user',  false, true,  NULL),
                       ('planejador1', true,  false, 'Plan1.Senha'),
                       ('planejador2', true,  false, 'Plan2.Senha'),
                       ('supervisor1', true,  false, 'Super1.Senha')) AS v(nome, login, herda, senha)
    LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r.nome) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I', r.nome);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN
                NULL; -- created meanwhile by a concurrent load
            END;
        END IF;
        EXECUTE format('ALTER ROLE %I %s %s NOSUPERUSER NOCREATEDB NOCREATEROLE NOBYPASSRLS',
                       r.nome,
                       CASE WHEN r.login THEN 'LOGIN' ELSE 'NOLOGIN' END,
                       CASE WHEN r.herda THEN 'INHERIT' ELSE 'NOINHERIT' END);
        IF r.login THEN
            -- Statements of the library pass dates as dd/mm/yyyy text and parse ISO output; a
            -- session that never calls telva.set_nls_parameters (the integration connection)
            -- must read them the same way.
            EXECUTE format('ALTER ROLE %I SET datestyle = %L', r.nome, 'ISO, DMY');
            -- Set once: a password changed on a kept cluster stays as it was changed.
            IF r.senha IS NOT NULL AND (SELECT rolpassword IS NULL FROM pg_authid WHERE rolname = r.nome) THEN
                EXECUTE format('ALTER ROLE %I PASSWORD %L', r.nome, r.senha);
            END IF;
            IF NOT pg_has_role(r.nome, 'telva_user', 'MEMBER') THEN
                EXECUTE format('GRANT telva_user TO %I', r.nome);
            END IF;
        END IF;
    END LOOP;

    -- The session identity of the session-private tables reads the backend start time of the
    -- caller's own backend, which after SET ROLE is hidden unless the reader has this role.
    IF NOT pg_has_role('telva', 'pg_read_all_stats', 'MEMBER') THEN
        GRANT pg_read_all_stats TO telva;
    END IF;
END
$$;
