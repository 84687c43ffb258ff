-- TELVA_PCP.PKG_TABELA_PCP, final closing: FECHAR_ORDEM_PRODUCAO hands a program (or one of
-- its partial closings) to costing, REABRIR_ORDEM_PRODUCAO takes it back. A closing followed
-- by its reopening leaves every table as it was (docs/database.md, "Costing").
--
-- Both run as telva (security definer): the costing entries and the stock are written only
-- here, never by the library's role. Neither commits; the caller's transaction decides.
SET ROLE telva;

-- The program's closing unit: the program itself (p_id_tabela_pcp_encerramento 0 or null) or
-- one of its partial closings. Locks the rows it answers about, so two sessions closing the
-- same program wait for each other instead of both passing the checks.
--   fechado      the unit is closed
--   tipo         the partial closing's type (null for the program)
--   data_custo   the day costing counts the unit on: the programmed day when the company's
--                cost base of today says so (criterio P), else the day production ended
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__unidade_fechamento(p_id_tabela_pcp numeric,
                                                             p_id_tabela_pcp_encerramento numeric,
                                                             OUT codigo_empresa numeric, OUT fechado boolean,
                                                             OUT tipo varchar, OUT data_custo timestamp)
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_programacao  timestamp;
    v_encerramento timestamp;
    v_criterio     varchar;
BEGIN
    SELECT t.codigo_empresa, t.data_fechamento IS NOT NULL, t.data_programacao, t.data_encerramento
      INTO codigo_empresa, fechado, v_programacao, v_encerramento
      FROM telva_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de Produção % não encontrada.', p_id_tabela_pcp;
    END IF;
    IF coalesce(p_id_tabela_pcp_encerramento, 0) <> 0 THEN
        SELECT e.data_fechamento IS NOT NULL, e.tipo_encerramento, e.data_encerramento
          INTO fechado, tipo, v_encerramento
          FROM telva_pcp.tabela_pcp_encerramento e
         WHERE e.id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento
           AND e.id_tabela_pcp = p_id_tabela_pcp
           FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'O encerramento parcial % não pertence à Ordem de Produção %.',
                p_id_tabela_pcp_encerramento, p_id_tabela_pcp;
        END IF;
    END IF;
    SELECT b.criterio_data_op
      INTO v_criterio
      FROM telva_cst.base_custo b
     WHERE codigo_empresa IN (b.id_unidade, b.id_unidade_abate)
       AND telva.sysdate() BETWEEN b.data_inicial AND b.data_final + interval '1 day' - interval '1 second'
     ORDER BY b.data_inicial DESC
     LIMIT 1;
    data_custo := date_trunc('day', CASE WHEN v_criterio = 'P' THEN v_programacao
                                         ELSE coalesce(v_encerramento, v_programacao, telva.sysdate()) END);
END
$$;
REVOKE EXECUTE ON FUNCTION telva_pcp.pkg_tabela_pcp__unidade_fechamento(numeric, numeric) FROM telva_user;

-- The inputs a closing hands to costing: the program's inputs (of the partial closing when one
-- is given) not to be discarded, their real consumption summed per material and warehouse.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__insumos_fechamento(p_id_tabela_pcp numeric,
                                                             p_id_tabela_pcp_encerramento numeric)
    RETURNS TABLE (codigo_material numeric, codigo_almoxarifado numeric, codigo_unidade_medida varchar, qtde numeric)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    SELECT i.codigo_material, i.codigo_almoxarifado, max(coalesce(i.codigo_unidade_medida, m.codigo_unidade_medida)),
           sum(i.consumo_real)
      FROM telva_pcp.item_tabela_pcp_insumo i
      LEFT JOIN telva_mat.material m ON m.codigo_material = i.codigo_material
     WHERE i.id_tabela_pcp = p_id_tabela_pcp
       AND (p_id_tabela_pcp_encerramento = 0 OR i.id_tabela_pcp_encerramento = p_id_tabela_pcp_encerramento)
       AND coalesce(i.descartar, 0) = 0
     GROUP BY i.codigo_material, i.codigo_almoxarifado
    HAVING sum(i.consumo_real) > 0
$$;
REVOKE EXECUTE ON FUNCTION telva_pcp.pkg_tabela_pcp__insumos_fechamento(numeric, numeric) FROM telva_user;

-- Final closing. When any input (above) needs more than the warehouse holds today, the session's
-- telva_pcp.temp_item_consumo_sem_estoque lists them and nothing else is written: the caller
-- shows the list and rolls back. Otherwise costing gets one entry per input (TIPO I) and per
-- raw material weighed into the program (TIPO M, the deboning weighings' weight per product),
-- the inputs leave the stock, and the program (or the partial closing; a finished partial
-- closing closes the program too) is stamped closed by the session's user.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(p_id_tabela_pcp numeric,
                                                                p_id_tabela_pcp_encerramento numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_enc     numeric := coalesce(p_id_tabela_pcp_encerramento, 0);
    v_unidade record;
    v_agora   timestamp := telva.sysdate();
    v_usuario varchar := telva.usuario();
BEGIN
    v_unidade := telva_pcp.pkg_tabela_pcp__unidade_fechamento(p_id_tabela_pcp, v_enc);
    IF v_unidade.fechado THEN
        IF v_enc = 0 THEN
            RAISE EXCEPTION 'A Ordem de Produção % já está fechada.', p_id_tabela_pcp;
        END IF;
        RAISE EXCEPTION 'O encerramento parcial % já está fechado.', v_enc;
    END IF;

    DELETE FROM telva_sessao.temp_item_consumo_sem_estoque WHERE sessao = telva_sessao.sessao_id();

    INSERT INTO telva_sessao.temp_item_consumo_sem_estoque
        (id_tabela_pcp, codigo_material, descricao, codigo_almoxarifado, codigo_unidade_medida, qtde, qtde_estoque)
    SELECT p_id_tabela_pcp, c.codigo_material, m.nome, c.codigo_almoxarifado, c.codigo_unidade_medida, c.qtde,
           coalesce(s.quantidade, 0)
      FROM telva_pcp.pkg_tabela_pcp__insumos_fechamento(p_id_tabela_pcp, v_enc) c
      LEFT JOIN telva_mat.material m ON m.codigo_material = c.codigo_material
      LEFT JOIN telva_mat.saldo_estoque s
             ON s.codigo_material = c.codigo_material AND s.codigo_almoxarifado = c.codigo_almoxarifado
     WHERE c.qtde > coalesce(s.quantidade, 0);
    IF FOUND THEN
        RETURN;
    END IF;

    INSERT INTO telva_cst.custo_ordem_producao
        (id_tabela_pcp, id_tabela_pcp_encerramento, codigo_empresa, tipo, codigo_material, codigo_almoxarifado,
         codigo_unidade_medida, quantidade, data_custo, data_lancamento, usuario_lancamento)
    SELECT p_id_tabela_pcp, v_enc, v_unidade.codigo_empresa, 'I', c.codigo_material, c.codigo_almoxarifado,
           c.codigo_unidade_medida, c.qtde, v_unidade.data_custo, v_agora, v_usuario
      FROM telva_pcp.pkg_tabela_pcp__insumos_fechamento(p_id_tabela_pcp, v_enc) c;

    INSERT INTO telva_cst.custo_ordem_producao
        (id_tabela_pcp, id_tabela_pcp_encerramento, codigo_empresa, tipo, sequencial_produto, quantidade, data_custo,
         data_lancamento, usuario_lancamento)
    SELECT p_id_tabela_pcp, v_enc, v_unidade.codigo_empresa, 'M', coalesce(p.sequencial_produto, o.sequencial_produto),
           sum(p.peso), v_unidade.data_custo, v_agora, v_usuario
      FROM telva_pcp.ordem_producao o
      JOIN telva_pec.pesagem_desossa p ON p.id_ordem_producao = o.id_ordem_producao
     WHERE o.id_tabela_pcp = p_id_tabela_pcp
       AND (v_enc = 0 OR p.id_tabela_pcp_encerramento = v_enc)
       AND coalesce(p.sequencial_produto, o.sequencial_produto) IS NOT NULL
     GROUP BY coalesce(p.sequencial_produto, o.sequencial_produto)
    HAVING sum(p.peso) IS NOT NULL;

    UPDATE telva_mat.saldo_estoque s
       SET quantidade = s.quantidade - c.qtde
      FROM telva_pcp.pkg_tabela_pcp__insumos_fechamento(p_id_tabela_pcp, v_enc) c
     WHERE s.codigo_material = c.codigo_material
       AND s.codigo_almoxarifado = c.codigo_almoxarifado;

    IF v_enc <> 0 THEN
        UPDATE telva_pcp.tabela_pcp_encerramento
           SET data_fechamento = v_agora, usuario_fechamento = v_usuario
         WHERE id_tabela_pcp_encerramento = v_enc;
    END IF;
    IF v_enc = 0 OR v_unidade.tipo = 'F' THEN
        UPDATE telva_pcp.tabela_pcp
           SET data_fechamento = v_agora, usuario_fechamento = v_usuario
         WHERE id_tabela_pcp = p_id_tabela_pcp;
    END IF;
END
$$;

-- Reopening: the exact reverse of the closing of the same unit. The inputs go back to the
-- stock they left, the unit's costing entries are deleted and its closing stamp cleared.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__reabrir_ordem_producao(p_id_tabela_pcp numeric,
                                                                 p_id_tabela_pcp_encerramento numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_enc     numeric := coalesce(p_id_tabela_pcp_encerramento, 0);
    v_unidade record;
BEGIN
    v_unidade := telva_pcp.pkg_tabela_pcp__unidade_fechamento(p_id_tabela_pcp, v_enc);
    IF NOT v_unidade.fechado THEN
        IF v_enc = 0 THEN
            RAISE EXCEPTION 'A Ordem de Produção % não está fechada.', p_id_tabela_pcp;
        END IF;
        RAISE EXCEPTION 'O encerramento parcial % não está fechado.', v_enc;
    END IF;

    UPDATE telva_mat.saldo_estoque s
       SET quantidade = s.quantidade + c.qtde
      FROM (SELECT codigo_material, codigo_almoxarifado, sum(quantidade) qtde
              FROM telva_cst.custo_ordem_producao
             WHERE id_tabela_pcp = p_id_tabela_pcp
               AND id_tabela_pcp_encerramento = v_enc
               AND tipo = 'I'
             GROUP BY codigo_material, codigo_almoxarifado) c
     WHERE s.codigo_material = c.codigo_material
       AND s.codigo_almoxarifado = c.codigo_almoxarifado;

    DELETE FROM telva_cst.custo_ordem_producao
     WHERE id_tabela_pcp = p_id_tabela_pcp
       AND id_tabela_pcp_encerramento = v_enc;

    IF v_enc <> 0 THEN
        UPDATE telva_pcp.tabela_pcp_encerramento
           SET data_fechamento = NULL, usuario_fechamento = NULL
         WHERE id_tabela_pcp_encerramento = v_enc;
    END IF;
    IF v_enc = 0 OR v_unidade.tipo = 'F' THEN
        UPDATE telva_pcp.tabela_pcp
           SET data_fechamento = NULL, usuario_fechamento = NULL
         WHERE id_tabela_pcp = p_id_tabela_pcp;
    END IF;
END
$$;

RESET ROLE;
