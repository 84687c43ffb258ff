-- TELVA_PCP.PKG_FICHA_TECNICA: consumption of inputs computed from the technical sheets.
SET ROLE telva;

-- Theoretical consumption of a company's production day ("&Gerar Consumo" of the programming
-- screen, for the selected line's company and the base date).
--
-- Programs: those of the company programmed on the day of p_data_base, on lines that control
-- their inputs, neither cancelled, finally closed, with their consumption entry finished, nor
-- reclassifications (which consume no inputs).
--
-- For every item of those programs the sheet is the one named by the item's sales order line
-- for its product, else the product's own. A sheet describes FATOR units of its product; a
-- component item (TIPO C) brings in its component sheet for QUANTIDADE units, to any depth.
-- Every packaging or input material (ESPECIE E or I; raw material is not an input) consumes
--     produced quantity x QUANTIDADE / FATOR (multiplied down the components)
-- where the produced quantity is the item's typed QUANTIDADE_PRODUZIDA, else what its entry
-- lots weighed (boxes counted for unit items, weight summed otherwise). Quantities in another
-- unit than their sheet's or their material's are converted as the program's inputs are
-- (pkg_tabela_pcp__fator_unidade; a missing conversion is an error). Sums per program, product
-- and material, in the material's unit, rounded to 5 decimals.
--
-- The result is written to the programs' inputs outside partial closings: an input of that
-- program, product and material gets the value as CONSUMO_TEORICO (whatever its origin; its
-- real consumption is left alone); a missing one is added as generated (ORIGEM A) with the
-- line's inputs warehouse and cost object and its planned consumption from the quantity to
-- produce; inputs the sheets no longer give get 0. Running it again gives the same rows.
CREATE FUNCTION telva_pcp.pkg_ficha_tecnica__consumo_teorico(p_codigo_empresa numeric, p_data_base timestamp)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_dia timestamp := date_trunc('day', p_data_base);
BEGIN
    IF p_codigo_empresa IS NULL OR p_data_base IS NULL THEN
        RETURN;
    END IF;

    UPDATE telva_pcp.item_tabela_pcp_insumo d
       SET consumo_teorico = 0
      FROM telva_pcp.tabela_pcp t
      JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE d.id_tabela_pcp = t.id_tabela_pcp
       AND d.id_tabela_pcp_encerramento IS NULL
       AND d.consumo_teorico IS DISTINCT FROM 0
       AND t.codigo_empresa = p_codigo_empresa
       AND t.data_programacao >= v_dia
       AND t.data_programacao < v_dia + interval '1 day'
       AND t.situacao <> 'X'
       AND t.data_fechamento IS NULL
       AND t.data_finalizacao_consumo IS NULL
       AND coalesce(t.operacao, 'P') <> 'C'
       AND coalesce(l.controlar_insumo, 0) = 1;

    MERGE INTO telva_pcp.item_tabela_pcp_insumo d
    USING (
        WITH RECURSIVE item AS (
            SELECT t.id_tabela_pcp,
                   i.sequencial_produto,
                   pr.codigo_material AS material_produto,
                   -- the item's quantities are boxes for unit items, kilograms otherwise
                   CASE WHEN i.tipo_unidade_medida = 'U' THEN 'CX' ELSE 'KG' END AS unidade,
                   l.codigo_almoxarifado_insumo,
                   l.codigo_objeto_custo,
                   coalesce(i.quantidade_produzida,
                            (SELECT CASE WHEN i.tipo_unidade_medida = 'U' THEN count(*)
                                         ELSE coalesce(sum(le.peso), 0) END
                               FROM telva_pcp.lote_entrada le
                              WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp
                                AND le.producao = 1
                                AND coalesce(le.cancelado, 0) = 0)) AS produzido,
                   -- an unlimited quantity plans nothing
                   CASE WHEN i.quantidade_produzir < 999999999 THEN i.quantidade_produzir ELSE 0 END AS previsto,
                   coalesce((SELECT ovi.id_ficha_tecnica
                               FROM telva_ven.ordem_venda_item ovi
                              WHERE ovi.id_ordem_venda = coalesce(i.id_ordem_venda, t.id_ordem_venda)
                                AND ovi.sequencial_produto = i.sequencial_produto
                                AND ovi.id_ficha_tecnica IS NOT NULL
                              ORDER BY ovi.id_ordem_venda_item
                              LIMIT 1),
                            pr.id_ficha_tecnica) AS id_ficha_tecnica
              FROM telva_pcp.tabela_pcp t
              JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
              JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
              JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
             WHERE t.codigo_empresa = p_codigo_empresa
               AND t.data_programacao >= v_dia
               AND t.data_programacao < v_dia + interval '1 day'
               AND t.situacao <> 'X'
               AND t.data_fechamento IS NULL
               AND t.data_finalizacao_consumo IS NULL
               AND coalesce(t.operacao, 'P') <> 'C'
               AND coalesce(l.controlar_insumo, 0) = 1
        ),
        -- each item's sheet and the component sheets under it, with what one produced unit
        -- takes of each
        explosao (id_tabela_pcp, sequencial_produto, codigo_almoxarifado_insumo, codigo_objeto_custo,
                  produzido, previsto, id_ficha_tecnica, por_unidade, nivel) AS (
            SELECT it.id_tabela_pcp, it.sequencial_produto, it.codigo_almoxarifado_insumo,
                   it.codigo_objeto_custo, it.produzido, it.previsto, ft.id_ficha_tecnica,
                   telva_pcp.pkg_tabela_pcp__fator_unidade(it.unidade, ft.codigo_unidade_medida, ft.id_ficha_tecnica,
                                                           it.material_produto, it.sequencial_produto) / ft.fator,
                   1
              FROM item it
              JOIN telva_pcp.ficha_tecnica ft ON ft.id_ficha_tecnica = it.id_ficha_tecnica
            UNION ALL
            SELECT e.id_tabela_pcp, e.sequencial_produto, e.codigo_almoxarifado_insumo,
                   e.codigo_objeto_custo, e.produzido, e.previsto, c.id_ficha_tecnica,
                   e.por_unidade * fi.quantidade
                   * telva_pcp.pkg_tabela_pcp__fator_unidade(fi.codigo_unidade_medida, c.codigo_unidade_medida,
                                                             c.id_ficha_tecnica, NULL, e.sequencial_produto)
                   / c.fator,
                   e.nivel + 1
              FROM explosao e
              JOIN telva_pcp.ficha_tecnica_item fi
                ON fi.id_ficha_tecnica = e.id_ficha_tecnica AND fi.tipo = 'C'
              JOIN telva_pcp.ficha_tecnica c ON c.id_ficha_tecnica = fi.id_ficha_tecnica_componente
             WHERE e.nivel < 10 -- a sheet that contains itself stops here
        )
        SELECT e.id_tabela_pcp,
               e.sequencial_produto,
               fi.codigo_material,
               max(m.codigo_unidade_medida) AS codigo_unidade_medida,
               max(coalesce(fi.especie, 'I')) AS especie,
               max(coalesce(fi.permite_alteracao, 0)) AS permite_alteracao,
               max(coalesce(fi.requisicao, 1)) AS requisicao,
               max(e.codigo_almoxarifado_insumo) AS codigo_almoxarifado,
               max(e.codigo_objeto_custo) AS codigo_objeto_custo,
               round(sum(e.produzido * e.por_unidade * fi.quantidade * u.fator), 5) AS consumo_teorico,
               round(sum(e.previsto * e.por_unidade * fi.quantidade * u.fator), 5) AS consumo_previsto
          FROM explosao e
          JOIN telva_pcp.ficha_tecnica_item fi
            ON fi.id_ficha_tecnica = e.id_ficha_tecnica
           AND fi.tipo = 'M'
           AND coalesce(fi.especie, 'I') <> 'M'
          JOIN telva_mat.material m ON m.codigo_material = fi.codigo_material
          -- in the material's own unit, so that quantities in several units add up
          CROSS JOIN LATERAL (SELECT telva_pcp.pkg_tabela_pcp__fator_unidade(
                                         coalesce(fi.codigo_unidade_medida, m.codigo_unidade_medida),
                                         m.codigo_unidade_medida, NULL, fi.codigo_material,
                                         e.sequencial_produto) AS fator) u
         GROUP BY e.id_tabela_pcp, e.sequencial_produto, fi.codigo_material
    ) c
       ON d.id_tabela_pcp = c.id_tabela_pcp
      AND d.sequencial_produto = c.sequencial_produto
      AND d.codigo_material = c.codigo_material
      AND d.id_tabela_pcp_encerramento IS NULL
    WHEN MATCHED THEN
        UPDATE SET consumo_teorico = c.consumo_teorico
    WHEN NOT MATCHED THEN
        INSERT (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida,
                consumo_previsto, consumo_teorico, consumo_real, descartar, requisicao,
                codigo_almoxarifado, codigo_objeto_custo, origem, especie, permite_alteracao,
                insumo_rastreado, usuario, data_criacao)
        VALUES (c.id_tabela_pcp, c.sequencial_produto, c.codigo_material, c.codigo_unidade_medida,
                c.consumo_previsto, c.consumo_teorico, 0, 0, c.requisicao,
                c.codigo_almoxarifado, c.codigo_objeto_custo, 'A', c.especie, c.permite_alteracao,
                0, telva.usuario(), telva.sysdate());
END
$$;

RESET ROLE;
