-- TELVA.PKG_ERRO: turns a server error, as the client library reports it, into the message
-- shown to the user. The texts are listed in docs/database.md; the patterns are the server's
-- English messages (lc_messages C or en).
SET ROLE telva;

CREATE FUNCTION telva.pkg_erro__mensagem_erro(p_texto text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
    v_msg     text;
    v_detalhe text;
    m         text[];
    d         text[];
BEGIN
    IF p_texto IS NULL THEN
        RETURN NULL;
    END IF;
    v_msg := replace(p_texto, E'\r\n', E'\n');
    v_detalhe := substring(v_msg FROM '\nDETAIL:\s+([^\n]*)');

    -- "ERROR:  " (and, in verbose reports, the SQLSTATE); texts that do not come from the
    -- server (the client's own errors) have no such prefix and pass unchanged.
    IF v_msg ~ '^(ERROR|FATAL|PANIC): ' THEN
        v_msg := regexp_replace(v_msg, '^(ERROR|FATAL|PANIC): {1,2}', '');
        v_msg := regexp_replace(v_msg, '^(?=[A-Z]*[0-9])[0-9A-Z]{5}: ', '');
    END IF;
    -- Everything from the first DETAIL/HINT/CONTEXT/... line on is for the technician.
    v_msg := regexp_replace(v_msg, '\n(DETAIL|HINT|CONTEXT|QUERY|STATEMENT|LOCATION|LINE [0-9]+):.*$', '');
    -- Only the line breaks the client adds; a message keeps its own spaces.
    v_msg := regexp_replace(v_msg, '\n+$', '');

    m := regexp_match(v_msg, '^duplicate key value violates unique constraint "(.*)"$');
    IF m IS NOT NULL THEN
        d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) already exists\.$');
        IF d IS NULL THEN
            RETURN 'Registro já existe (chave duplicada).';
        END IF;
        RETURN format('Registro já existe (chave duplicada: %s = %s).', upper(d[1]), d[2]);
    END IF;

    m := regexp_match(v_msg, '^insert or update on table "(.*)" violates foreign key constraint "(.*)"$');
    IF m IS NOT NULL THEN
        d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) is not present in table "(.*)"\.$');
        IF d IS NULL THEN
            RETURN 'Registro relacionado não encontrado.';
        END IF;
        RETURN format('Registro relacionado não encontrado em %s (%s = %s).', upper(d[3]), upper(d[1]), d[2]);
    END IF;

    m := regexp_match(v_msg, '^update or delete on table "(.*)" violates foreign key constraint "(.*)" on table "(.*)"$');
    IF m IS NOT NULL THEN
        RETURN format('Registro não pode ser excluído nem alterado: está sendo utilizado em %s.', upper(m[3]));
    END IF;

    m := regexp_match(v_msg, '^null value in column "([^"]*)".* violates not-null constraint$');
    IF m IS NOT NULL THEN
        RETURN format('Campo obrigatório não informado: %s.', upper(m[1]));
    END IF;

    m := regexp_match(v_msg, '^new row for relation "(.*)" violates check constraint "(.*)"$');
    IF m IS NOT NULL THEN
        RETURN format('Valor não permitido: a regra %s da tabela %s não foi atendida.', upper(m[2]), upper(m[1]));
    END IF;
    m := regexp_match(v_msg, '^value for domain .* violates check constraint "(.*)"$');
    IF m IS NOT NULL THEN
        RETURN format('Valor não permitido: a regra %s não foi atendida.', upper(m[1]));
    END IF;

    m := regexp_match(v_msg, '^value too long for type character(?: varying)?\(([0-9]+)\)$');
    IF m IS NOT NULL THEN
        RETURN format('Valor excede o tamanho máximo do campo (%s caracteres).', m[1]);
    END IF;

    m := regexp_match(v_msg, '^invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real): "(.*)"$');
    IF m IS NOT NULL THEN
        RETURN format('Número inválido: "%s".', m[2]);
    END IF;
    m := regexp_match(v_msg, '^invalid input syntax for type (date|time|timestamp|interval)[a-z ]*: "(.*)"$');
    IF m IS NULL THEN
        m := regexp_match(v_msg, '^(date/time field value out of range): "(.*)"$');
    END IF;
    IF m IS NOT NULL THEN
        RETURN format('Data inválida: "%s".', m[2]);
    END IF;
    m := regexp_match(v_msg, '^invalid input syntax for type .*: "(.*)"$');
    IF m IS NOT NULL THEN
        RETURN format('Valor inválido: "%s".', m[1]);
    END IF;

    IF v_msg ~ '^numeric field overflow$' OR v_msg ~ '^value ".*" is out of range for type ' THEN
        RETURN 'Valor numérico excede o limite do campo.';
    END IF;
    IF v_msg ~ '^division by zero$' THEN
        RETURN 'Divisão por zero.';
    END IF;

    IF v_msg ~ '^could not obtain lock on row in relation ' OR v_msg ~ '^canceling statement due to lock timeout$' THEN
        RETURN 'Registro em uso por outro usuário. Tente novamente.';
    END IF;
    IF v_msg ~ '^deadlock detected$' THEN
        RETURN 'Operação em conflito com a de outro usuário. Tente novamente.';
    END IF;

    m := regexp_match(v_msg, '^permission denied for .* ([^ ]+)$');
    IF m IS NOT NULL THEN
        RETURN format('Usuário sem permissão de acesso a %s.', upper(m[1]));
    END IF;

    -- Messages raised by the routines themselves (RAISE EXCEPTION) are meant for the user.
    RETURN v_msg;
END
$$;

RESET ROLE;
