-- TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP: switching the entry and the exit of a program's
-- production, and when its production ended. The time history keeps one open interval (no
-- DATA_FIM) while anything is switched on: A entry and exit, E entry only, S exit only.
SET ROLE telva;

-- Switches the entry (p_tipo E) or the exit (S) of the program's production on (p_ativar 1)
-- or off (0): the open interval is closed now and, while entry or exit stays on, a new one is
-- opened with the new situation. Switching the last side off closes the interval with the stop
-- reason. The program row's ATIVA_ENTRADA and ATIVA_SAIDA mirror the result. The row is locked
-- first, so two sessions switching the same program take turns; a side already as asked (another
-- session switched it since the caller read it) is left alone and the answer is false.
CREATE FUNCTION telva_pcp.pkg_historico_horas_tabela_pcp__ativa_desativa(p_id_tabela_pcp numeric,
                                                                          p_motivo_parada varchar,
                                                                          p_tipo varchar,
                                                                          p_ativar numeric)
    RETURNS boolean
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_situacao     varchar;
    v_encerramento timestamp;
    v_aberta       varchar;
    v_entrada      boolean;
    v_saida        boolean;
    v_nova         varchar;
    v_agora        timestamp := telva.sysdate();
    v_usuario      varchar := telva.usuario();
BEGIN
    IF p_tipo IS NULL OR p_tipo NOT IN ('E', 'S') THEN
        RAISE EXCEPTION 'Ativação inválida: "%"; informe E (entrada) ou S (saída).', p_tipo;
    ELSIF p_ativar IS NULL OR p_ativar NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Ativação inválida: "%"; informe 1 (ativar) ou 0 (desativar).', p_ativar;
    END IF;
    SELECT t.situacao, t.data_encerramento
      INTO v_situacao, v_encerramento
      FROM telva_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ATENÇÃO! A Ordem de Produção % não foi encontrada.', p_id_tabela_pcp;
    ELSIF v_encerramento IS NOT NULL THEN
        RAISE EXCEPTION 'ATENÇÃO! Não é possível Ativar/Desativar a Ordem de Produção % pois ela já foi encerrada. Por favor verifique.',
            p_id_tabela_pcp;
    ELSIF v_situacao = 'X' THEN
        RAISE EXCEPTION 'ATENÇÃO! A Ordem de Produção % está cancelada.', p_id_tabela_pcp;
    ELSIF v_situacao = 'W' THEN
        RAISE EXCEPTION 'ATENÇÃO! A Ordem de Produção % aguarda aprovação.', p_id_tabela_pcp;
    END IF;

    SELECT h.situacao
      INTO v_aberta
      FROM telva_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
       AND h.data_fim IS NULL
     ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1;
    v_entrada := coalesce(v_aberta IN ('A', 'E'), false);
    v_saida := coalesce(v_aberta IN ('A', 'S'), false);
    IF p_tipo = 'E' THEN
        IF v_entrada = (p_ativar = 1) THEN
            RETURN false;
        END IF;
        v_entrada := p_ativar = 1;
    ELSE
        IF v_saida = (p_ativar = 1) THEN
            RETURN false;
        END IF;
        v_saida := p_ativar = 1;
    END IF;
    v_nova := CASE WHEN v_entrada AND v_saida THEN 'A' WHEN v_entrada THEN 'E' WHEN v_saida THEN 'S' END;

    -- An interval opened ahead of the clock (planned starts) ends where it began, never before.
    UPDATE telva_pcp.historico_horas_tabela_pcp h
       SET data_fim = greatest(v_agora, h.data_inicio),
           usuario_fim = v_usuario,
           motivo_parada = CASE WHEN v_nova IS NULL THEN nullif(p_motivo_parada, '') ELSE h.motivo_parada END
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
       AND h.data_fim IS NULL;
    IF v_nova IS NOT NULL THEN
        INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, usuario_inicio, situacao)
        VALUES (p_id_tabela_pcp, v_agora, v_usuario, v_nova);
    END IF;
    UPDATE telva_pcp.tabela_pcp t
       SET ativa_entrada = CASE WHEN v_entrada THEN 1 ELSE 0 END,
           ativa_saida = CASE WHEN v_saida THEN 1 ELSE 0 END
     WHERE t.id_tabela_pcp = p_id_tabela_pcp;
    RETURN true;
END
$$;

-- End of the program's production: when its last interval closed; null while one is open or
-- without history.
CREATE FUNCTION telva_pcp.pkg_historico_horas_tabela_pcp__termino_producao(p_id_tabela_pcp numeric)
    RETURNS timestamp(0)
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN bool_or(h.data_fim IS NULL) THEN NULL ELSE max(h.data_fim) END
      FROM telva_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp
$$;

RESET ROLE;
