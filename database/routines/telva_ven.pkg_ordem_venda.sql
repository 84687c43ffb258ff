-- TELVA_VEN.PKG_ORDEM_VENDA: what the program items read about a sales order.
SET ROLE telva;

-- Quantity of a product already allocated (programmed) on a sales order: the quantities to
-- produce of the program items that serve the order with that product. An item serves the
-- order it names, else its program's (the screens write the program's order into the item on
-- save). Cancelled programs (situation X) allocate nothing; with p_codigo_empresa other than 0
-- only that company's programs count (a plant's share of a distributed order). An unlimited item
-- (999999999 or more) allocates what it has produced so far: its typed produced quantity, else
-- its production entries (boxes for unit items, weight otherwise, cancelled entries left out).
-- 0 when the order or the product is null or nothing is allocated.
CREATE FUNCTION telva_ven.pkg_ordem_venda__total_alocado(p_id_ordem_venda numeric,
                                                         p_sequencial_produto numeric,
                                                         p_codigo_empresa numeric)
    RETURNS numeric
    LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
    v_total numeric;
BEGIN
    IF p_id_ordem_venda IS NULL OR p_sequencial_produto IS NULL THEN
        RETURN 0;
    END IF;
    SELECT coalesce(sum(CASE
                            WHEN i.quantidade_produzir >= 999999999 THEN
                                coalesce(i.quantidade_produzida,
                                         (SELECT CASE WHEN i.tipo_unidade_medida = 'U' THEN count(*)
                                                      ELSE coalesce(sum(le.peso), 0) END
                                            FROM telva_pcp.lote_entrada le
                                           WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp
                                             AND le.producao = 1
                                             AND coalesce(le.cancelado, 0) = 0))
                            ELSE coalesce(i.quantidade_produzir, 0)
                        END), 0)
      INTO v_total
      FROM (SELECT i.* -- items naming the order
              FROM telva_pcp.item_tabela_pcp i
             WHERE i.id_ordem_venda = p_id_ordem_venda
               AND i.sequencial_produto = p_sequencial_produto
            UNION ALL
            SELECT i.* -- items of programs made for the order
              FROM telva_pcp.tabela_pcp t
              JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
             WHERE t.id_ordem_venda = p_id_ordem_venda
               AND i.id_ordem_venda IS NULL
               AND i.sequencial_produto = p_sequencial_produto) i
      JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
     WHERE t.situacao <> 'X'
       AND (coalesce(p_codigo_empresa, 0) = 0 OR t.codigo_empresa = p_codigo_empresa);
    RETURN v_total;
END
$$;

-- 1 when the order's payment form asks for an advance (a percentage above 0), which the
-- program items then require to be paid before they are produced (unless the order takes the
-- advance at invoicing, PRE_PAGAMENTO F); 0 otherwise, also for an unknown order.
CREATE FUNCTION telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(p_id_ordem_venda numeric)
    RETURNS numeric
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT coalesce((SELECT CASE WHEN f.percentual_adiantamento > 0 THEN 1 ELSE 0 END
                       FROM telva_ven.ordem_venda ov
                       JOIN telva_ven.forma_pagamento_exportacao f
                         ON f.id_forma_pagamento_exportacao = ov.id_forma_pagamento_exportacao
                      WHERE ov.id_ordem_venda = p_id_ordem_venda), 0)::numeric
$$;

RESET ROLE;
