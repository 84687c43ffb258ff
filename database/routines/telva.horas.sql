-- TELVA.DIFERENCA_DATA_HORA and TELVA.HORAS: the time between two date-times, in days (with
-- their fraction, as an Oracle date subtraction gives) and in hours. Null when either is null.
SET ROLE telva;

CREATE FUNCTION telva.diferenca_data_hora(p_inicio timestamp, p_fim timestamp)
    RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT extract(epoch FROM (p_fim - p_inicio)) / 86400 $$;

CREATE FUNCTION telva.horas(p_inicio timestamp, p_fim timestamp)
    RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT telva.diferenca_data_hora(p_inicio, p_fim) * 24 $$;

RESET ROLE;
