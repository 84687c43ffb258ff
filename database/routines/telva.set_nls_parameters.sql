-- TELVA.SET_NLS_PARAMETERS: session formats. Dates typed as text are read day first
-- (dd/mm/yyyy); output stays ISO, which is what the client parses.
SET ROLE telva;

CREATE FUNCTION telva.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('intervalstyle', 'postgres', false);
END
$$;

RESET ROLE;
