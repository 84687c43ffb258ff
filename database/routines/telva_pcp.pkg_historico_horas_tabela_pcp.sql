-- TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP: the state of a program's production, read from its
-- time history (intervals in which entry and/or exit of production were switched on).
-- Both functions are called once per row of the program list: each answers from the program's
-- key and the history's (id_tabela_pcp, data_inicio) indexes, never by a scan, and is written
-- in PL/pgSQL, whose statements keep their plans from call to call (a SQL function with
-- subqueries is not inlined and sets its statement up again on every call, several times slower).
SET ROLE telva;

-- History situation: the situation of the open interval (A entry and exit on, E entry on,
-- S exit on); P when the program has intervals but none is open; null without history.
CREATE FUNCTION telva_pcp.pkg_historico_horas_tabela_pcp__situacao_historico(p_id_tabela_pcp numeric)
    RETURNS varchar
    LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
    v_situacao varchar;
BEGIN
    SELECT h.situacao
      INTO v_situacao
      FROM telva_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
       AND h.data_fim IS NULL
     ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1;
    IF FOUND THEN
        RETURN v_situacao;
    END IF;
    IF EXISTS (SELECT 1 FROM telva_pcp.historico_horas_tabela_pcp h WHERE h.id_tabela_pcp = p_id_tabela_pcp) THEN
        RETURN 'P';
    END IF;
    RETURN NULL;
END
$$;

-- Situation of the program's production, first rule that holds:
--   Cancelada   SITUACAO X
--   Fechada     finally closed (DATA_FECHAMENTO)
--   Encerrada   production ended (DATA_ENCERRAMENTO, or SITUACAO C)
--   Iniciada    an interval of the history is open
--   Finalizada  the history has intervals, all closed
--   Iniciada    no history, but production entries were weighed (lines that do not switch
--               entry and exit still start producing)
--   Programada  nothing of the above
-- Null for an unknown program. The list turns Iniciada/Finalizada into its own labels with the
-- history situation.
CREATE FUNCTION telva_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(p_id_tabela_pcp numeric)
    RETURNS varchar
    LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
    v_situacao          varchar;
    v_data_fechamento   timestamp;
    v_data_encerramento timestamp;
    v_intervalo_aberto  boolean;
BEGIN
    SELECT t.situacao, t.data_fechamento, t.data_encerramento
      INTO v_situacao, v_data_fechamento, v_data_encerramento
      FROM telva_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp;
    IF NOT FOUND THEN
        RETURN NULL;
    ELSIF v_situacao = 'X' THEN
        RETURN 'Cancelada';
    ELSIF v_data_fechamento IS NOT NULL THEN
        RETURN 'Fechada';
    ELSIF v_data_encerramento IS NOT NULL OR v_situacao = 'C' THEN
        RETURN 'Encerrada';
    END IF;

    -- null without history
    SELECT bool_or(h.data_fim IS NULL)
      INTO v_intervalo_aberto
      FROM telva_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp;
    IF v_intervalo_aberto THEN
        RETURN 'Iniciada';
    ELSIF v_intervalo_aberto IS NOT NULL THEN
        RETURN 'Finalizada';
    ELSIF EXISTS (SELECT 1
                    FROM telva_pcp.lote_entrada le
                   WHERE le.id_tabela_pcp = p_id_tabela_pcp
                     AND le.producao = 1
                     AND coalesce(le.cancelado, 0) = 0) THEN
        RETURN 'Iniciada';
    END IF;
    RETURN 'Programada';
END
$$;

RESET ROLE;
