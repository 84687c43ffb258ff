-- TELVA_PCP.PKG_TABELA_PCP: a program's inputs generated from the technical sheets of its items
-- (the program editor's "Outros Insumos"), and the ledger account of an input. The rules are
-- written out in docs/database.md ("Program inputs").
SET ROLE telva;

-- Ledger account of an input material for a cost object and company: the account registered
-- for the material, the company and that cost object, else the one registered for the material
-- and the company with no cost object; null when there is none.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__conta_contabil_insumo(p_codigo_material numeric,
                                                               p_codigo_objeto_custo numeric,
                                                               p_codigo_empresa numeric)
    RETURNS numeric
    LANGUAGE sql STABLE
AS $$
    SELECT mc.codigo_conta_contabil
      FROM telva_mat.material_conta_contabil mc
     WHERE mc.codigo_material = p_codigo_material
       AND mc.codigo_empresa = p_codigo_empresa
       AND (mc.codigo_objeto_custo = p_codigo_objeto_custo OR mc.codigo_objeto_custo IS NULL)
     ORDER BY mc.codigo_objeto_custo NULLS LAST
     LIMIT 1
$$;

-- How many units of p_para one p_de is, for a sheet's quantity: the sheet's own conversion
-- (p_id_ficha_tecnica, into its unit), else the material's, else the one for every material,
-- read either way. No unit on either side, or the same, is 1. A missing conversion is an error
-- naming the program's product and the units: a guess would put grams into kilograms.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__fator_unidade(p_de varchar, p_para varchar,
                                                        p_id_ficha_tecnica numeric, p_codigo_material numeric,
                                                        p_sequencial_produto numeric)
    RETURNS numeric
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_fator   numeric;
    v_produto text;
    v_objeto  text;
BEGIN
    IF p_de IS NULL OR p_para IS NULL OR p_de = p_para THEN
        RETURN 1;
    END IF;
    IF p_id_ficha_tecnica IS NOT NULL THEN
        SELECT cv.fator INTO v_fator
          FROM telva_pcp.ficha_tecnica_unidade cv
         WHERE cv.id_ficha_tecnica = p_id_ficha_tecnica
           AND cv.codigo_unidade_medida = p_de;
        IF FOUND THEN
            RETURN v_fator;
        END IF;
    END IF;
    SELECT CASE WHEN c.codigo_unidade_medida = p_de THEN c.fator ELSE 1 / c.fator END INTO v_fator
      FROM telva_mat.conversao_unidade_medida c
     WHERE ((c.codigo_unidade_medida = p_de AND c.codigo_unidade_medida_destino = p_para)
         OR (c.codigo_unidade_medida = p_para AND c.codigo_unidade_medida_destino = p_de))
       AND (c.codigo_material = p_codigo_material OR c.codigo_material IS NULL)
     ORDER BY c.codigo_material NULLS LAST, (c.codigo_unidade_medida = p_de) DESC
     LIMIT 1;
    IF FOUND THEN
        RETURN v_fator;
    END IF;

    SELECT concat(pr.codigo_produto, ' - ', pr.descricao) INTO v_produto
      FROM telva_ven.produto pr
     WHERE pr.sequencial_produto = p_sequencial_produto;
    IF p_id_ficha_tecnica IS NOT NULL THEN
        SELECT concat('na Ficha Técnica ', ft.id_ficha_tecnica, ' - ', ft.descricao) INTO v_objeto
          FROM telva_pcp.ficha_tecnica ft
         WHERE ft.id_ficha_tecnica = p_id_ficha_tecnica;
    ELSE
        SELECT concat('para o material ', m.codigo_material, ' - ', m.nome) INTO v_objeto
          FROM telva_mat.material m
         WHERE m.codigo_material = p_codigo_material;
    END IF;
    RAISE EXCEPTION 'Produto %: não há conversão de % para % %. Cadastre a conversão de unidades.',
        coalesce(v_produto, p_sequencial_produto::text), p_de, p_para, coalesce(v_objeto, '');
END
$$;

-- What the technical sheets of a program's items consume: one row per product (none for a joint
-- production) and material, for the whole program (p_id_encerramento null) or for one of its
-- partial closings. Reads only; the consumption routines below write it.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__consumo_ficha_tecnica(p_id_tabela_pcp numeric,
                                                               p_id_encerramento numeric)
    RETURNS TABLE (sequencial_produto numeric, codigo_material numeric, codigo_unidade_medida varchar,
                   especie varchar, permite_alteracao numeric, requisicao numeric,
                   consumo_previsto numeric, consumo_teorico numeric)
    LANGUAGE sql STABLE
AS $$
    WITH RECURSIVE
    -- The days a partial closing covers: after the previous closing's day, up to its own.
    janela AS (
        SELECT date_trunc('day', te.data_encerramento) AS ate,
               (SELECT date_trunc('day', max(ta.data_encerramento))
                  FROM telva_pcp.tabela_pcp_encerramento ta
                 WHERE ta.id_tabela_pcp = te.id_tabela_pcp
                   AND ta.id_tabela_pcp_encerramento < te.id_tabela_pcp_encerramento) AS depois_de
          FROM telva_pcp.tabela_pcp_encerramento te
         WHERE te.id_tabela_pcp_encerramento = p_id_encerramento
           AND te.id_tabela_pcp = p_id_tabela_pcp
    ),
    item AS (
        SELECT CASE WHEN coalesce(t.producao_conjunta, 0) = 1 THEN NULL ELSE i.sequencial_produto END
                   AS sequencial_produto,
               i.sequencial_produto AS produto,
               pr.codigo_material AS material_produto,
               -- the item's quantities are boxes for unit items, kilograms otherwise
               CASE WHEN i.tipo_unidade_medida = 'U' THEN 'CX' ELSE 'KG' END AS unidade,
               CASE
                   WHEN p_id_encerramento IS NULL THEN
                       coalesce(i.quantidade_produzida,
                                (SELECT CASE WHEN i.tipo_unidade_medida = 'U' THEN count(*)
                                             ELSE coalesce(sum(le.peso), 0) END
                                   FROM telva_pcp.lote_entrada le
                                  WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp
                                    AND le.producao = 1
                                    AND coalesce(le.cancelado, 0) = 0))
                   ELSE
                       (SELECT CASE WHEN i.tipo_unidade_medida = 'U' THEN count(*)
                                    ELSE coalesce(sum(le.peso), 0) END
                          FROM telva_pcp.lote_entrada le, janela j
                         WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp
                           AND le.producao = 1
                           AND coalesce(le.cancelado, 0) = 0
                           AND date_trunc('day', le.data_producao) <= j.ate
                           AND (j.depois_de IS NULL OR date_trunc('day', le.data_producao) > j.depois_de))
               END AS produzido,
               -- an unlimited quantity plans nothing
               CASE WHEN i.quantidade_produzir < 999999999 THEN i.quantidade_produzir ELSE 0 END AS a_produzir,
               coalesce((SELECT ovi.id_ficha_tecnica
                           FROM telva_ven.ordem_venda_item ovi
                          WHERE ovi.id_ordem_venda = coalesce(i.id_ordem_venda, t.id_ordem_venda)
                            AND ovi.sequencial_produto = i.sequencial_produto
                            AND ovi.id_ficha_tecnica IS NOT NULL
                          ORDER BY ovi.id_ordem_venda_item
                          LIMIT 1),
                        pr.id_ficha_tecnica) AS id_ficha_tecnica
          FROM telva_pcp.tabela_pcp t
          JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
          JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
         WHERE t.id_tabela_pcp = p_id_tabela_pcp
           AND (p_id_encerramento IS NULL OR EXISTS (SELECT 1 FROM janela))
    ),
    -- Each item's sheet and the component sheets under it, with how many units of the sheet
    -- one unit of the item takes. A quantity in another unit than its sheet's is converted
    -- (fator_unidade); a sheet met again below itself is not expanded.
    explosao (sequencial_produto, produto, produzido, a_produzir, id_ficha_tecnica, por_unidade, caminho) AS (
        SELECT it.sequencial_produto, it.produto, it.produzido, it.a_produzir, ft.id_ficha_tecnica,
               telva_pcp.pkg_tabela_pcp__fator_unidade(it.unidade, ft.codigo_unidade_medida, ft.id_ficha_tecnica,
                                                       it.material_produto, it.produto) / ft.fator,
               ARRAY[ft.id_ficha_tecnica]::numeric[]
          FROM item it
          JOIN telva_pcp.ficha_tecnica ft ON ft.id_ficha_tecnica = it.id_ficha_tecnica
        UNION ALL
        SELECT e.sequencial_produto, e.produto, e.produzido, e.a_produzir, c.id_ficha_tecnica,
               e.por_unidade * fi.quantidade
               * telva_pcp.pkg_tabela_pcp__fator_unidade(fi.codigo_unidade_medida, c.codigo_unidade_medida,
                                                         c.id_ficha_tecnica, NULL, e.produto) / c.fator,
               e.caminho || c.id_ficha_tecnica
          FROM explosao e
          JOIN telva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = e.id_ficha_tecnica AND fi.tipo = 'C'
          JOIN telva_pcp.ficha_tecnica c ON c.id_ficha_tecnica = fi.id_ficha_tecnica_componente
         WHERE c.id_ficha_tecnica <> ALL (e.caminho)
    ),
    -- each material's quantity per unit of the item, in the material's own unit
    consumo AS (
        SELECT e.sequencial_produto, e.produzido, e.a_produzir, fi.codigo_material, m.codigo_unidade_medida,
               fi.especie, fi.permite_alteracao, fi.requisicao,
               e.por_unidade * fi.quantidade
               * telva_pcp.pkg_tabela_pcp__fator_unidade(coalesce(fi.codigo_unidade_medida, m.codigo_unidade_medida),
                                                         m.codigo_unidade_medida, NULL, fi.codigo_material,
                                                         e.produto) AS por_unidade
          FROM explosao e
          JOIN telva_pcp.ficha_tecnica_item fi
            ON fi.id_ficha_tecnica = e.id_ficha_tecnica
           AND fi.tipo = 'M'
           AND coalesce(fi.especie, 'I') <> 'M' -- raw material is not an input
          JOIN telva_mat.material m ON m.codigo_material = fi.codigo_material
    )
    SELECT c.sequencial_produto,
           c.codigo_material,
           max(c.codigo_unidade_medida)::varchar,
           max(coalesce(c.especie, 'I'))::varchar,
           max(coalesce(c.permite_alteracao, 0)),
           max(coalesce(c.requisicao, 1)),
           -- a partial closing plans what it produced
           round(sum(CASE WHEN p_id_encerramento IS NULL THEN c.a_produzir ELSE c.produzido END
                     * c.por_unidade), 5),
           round(sum(c.produzido * c.por_unidade), 5)
      FROM consumo c
     GROUP BY c.sequencial_produto, c.codigo_material
    -- what consumes nothing (a product not produced in a closing) is not an input
    HAVING sum(CASE WHEN p_id_encerramento IS NULL THEN c.a_produzir ELSE c.produzido END) <> 0
        OR sum(c.produzido) <> 0
$$;

-- (Re)builds the program's inputs of the sheets for the whole program (p_id_encerramento null)
-- or one partial closing; p_encerrando 1 at the end of production. Nothing happens for an
-- unknown program, a line that does not control its inputs, or when the program (or the
-- closing) is closed or its consumption entry finished. A reclassification is worked like any
-- program: its ending asks for its inputs, and only the editor's regeneration leaves it alone.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__gera_insumos(p_id_tabela_pcp numeric, p_encerrando numeric,
                                                      p_id_encerramento numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_almoxarifado numeric;
    v_objeto_custo numeric;
    v_conta        numeric;
    v_empresa      numeric;
BEGIN
    IF p_id_encerramento IS NOT NULL THEN
        PERFORM 1 FROM telva_pcp.tabela_pcp_encerramento te
         WHERE te.id_tabela_pcp_encerramento = p_id_encerramento;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Encerramento parcial % não cadastrado.', p_id_encerramento;
        END IF;
        PERFORM 1 FROM telva_pcp.tabela_pcp_encerramento te
         WHERE te.id_tabela_pcp_encerramento = p_id_encerramento
           AND te.id_tabela_pcp = p_id_tabela_pcp;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Encerramento parcial % não pertence à Ordem de Produção %.', p_id_encerramento,
                p_id_tabela_pcp;
        END IF;
        PERFORM 1 FROM telva_pcp.tabela_pcp_encerramento te
         WHERE te.id_tabela_pcp_encerramento = p_id_encerramento
           AND te.data_fechamento IS NULL
           AND te.data_finalizacao_consumo IS NULL;
        IF NOT FOUND THEN
            RETURN;
        END IF;
    END IF;

    SELECT l.codigo_almoxarifado_insumo, l.codigo_objeto_custo, l.codigo_conta_contabil_consumo, l.codigo_empresa
      INTO v_almoxarifado, v_objeto_custo, v_conta, v_empresa
      FROM telva_pcp.tabela_pcp t
      JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
       AND coalesce(l.controlar_insumo, 0) = 1
       AND (p_id_encerramento IS NOT NULL OR (t.data_fechamento IS NULL AND t.data_finalizacao_consumo IS NULL));
    IF NOT FOUND THEN
        RETURN;
    END IF;

    -- Generated inputs the sheets no longer give go, unless something was recorded on them
    -- (real consumption, tracing): those keep their history with no consumption planned.
    DELETE FROM telva_pcp.item_tabela_pcp_insumo d
     WHERE d.id_tabela_pcp = p_id_tabela_pcp
       AND d.id_tabela_pcp_encerramento IS NOT DISTINCT FROM p_id_encerramento
       AND d.origem = 'A'
       AND coalesce(d.consumo_real, 0) = 0
       AND coalesce(d.insumo_rastreado, 0) = 0
       AND NOT EXISTS (SELECT 1
                         FROM telva_pcp.pkg_tabela_pcp__consumo_ficha_tecnica(p_id_tabela_pcp, p_id_encerramento) c
                        WHERE c.sequencial_produto IS NOT DISTINCT FROM d.sequencial_produto
                          AND c.codigo_material = d.codigo_material);
    UPDATE telva_pcp.item_tabela_pcp_insumo d
       SET consumo_previsto = 0, consumo_teorico = 0
     WHERE d.id_tabela_pcp = p_id_tabela_pcp
       AND d.id_tabela_pcp_encerramento IS NOT DISTINCT FROM p_id_encerramento
       AND d.origem = 'A'
       AND (d.consumo_previsto IS DISTINCT FROM 0 OR d.consumo_teorico IS DISTINCT FROM 0)
       AND NOT EXISTS (SELECT 1
                         FROM telva_pcp.pkg_tabela_pcp__consumo_ficha_tecnica(p_id_tabela_pcp, p_id_encerramento) c
                        WHERE c.sequencial_produto IS NOT DISTINCT FROM d.sequencial_produto
                          AND c.codigo_material = d.codigo_material);

    -- An input of the same product and material (whatever its origin) takes the figures; what
    -- the planner chose on it (discard, kind, requisition, warehouse, accounts) stays.
    MERGE INTO telva_pcp.item_tabela_pcp_insumo d
    USING telva_pcp.pkg_tabela_pcp__consumo_ficha_tecnica(p_id_tabela_pcp, p_id_encerramento) c
       ON d.id_tabela_pcp = p_id_tabela_pcp
      AND d.id_tabela_pcp_encerramento IS NOT DISTINCT FROM p_id_encerramento
      AND d.sequencial_produto IS NOT DISTINCT FROM c.sequencial_produto
      AND d.codigo_material = c.codigo_material
    WHEN MATCHED THEN
        UPDATE SET consumo_previsto = c.consumo_previsto,
                   consumo_teorico = c.consumo_teorico,
                   codigo_unidade_medida = CASE WHEN d.origem = 'A' THEN c.codigo_unidade_medida
                                                ELSE d.codigo_unidade_medida END,
                   permite_alteracao = CASE WHEN d.origem = 'A' THEN c.permite_alteracao
                                            ELSE d.permite_alteracao END,
                   codigo_almoxarifado = coalesce(d.codigo_almoxarifado, v_almoxarifado),
                   codigo_objeto_custo = coalesce(d.codigo_objeto_custo, v_objeto_custo),
                   codigo_conta_contabil = coalesce(d.codigo_conta_contabil, v_conta,
                       telva_pcp.pkg_tabela_pcp__conta_contabil_insumo(c.codigo_material, v_objeto_custo, v_empresa))
    WHEN NOT MATCHED THEN
        INSERT (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida,
                consumo_previsto, consumo_teorico, consumo_real, descartar, requisicao,
                codigo_almoxarifado, codigo_objeto_custo, codigo_conta_contabil, origem, especie,
                permite_alteracao, insumo_rastreado, usuario, data_criacao, id_tabela_pcp_encerramento)
        VALUES (p_id_tabela_pcp, c.sequencial_produto, c.codigo_material, c.codigo_unidade_medida,
                c.consumo_previsto, c.consumo_teorico, 0, 0, c.requisicao,
                v_almoxarifado, v_objeto_custo,
                coalesce(v_conta, telva_pcp.pkg_tabela_pcp__conta_contabil_insumo(c.codigo_material, v_objeto_custo,
                                                                                  v_empresa)),
                'A', c.especie, c.permite_alteracao, 0, telva.usuario(), telva.sysdate(), p_id_encerramento);

    -- At the end of production the inputs nobody requisitions are consumed as the sheets say
    -- (their real consumption is never typed); a discarded one consumes nothing.
    IF coalesce(p_encerrando, 0) = 1 THEN
        UPDATE telva_pcp.item_tabela_pcp_insumo d
           SET consumo_real = CASE WHEN coalesce(d.descartar, 0) = 1 THEN 0 ELSE coalesce(d.consumo_teorico, 0) END
         WHERE d.id_tabela_pcp = p_id_tabela_pcp
           AND d.id_tabela_pcp_encerramento IS NOT DISTINCT FROM p_id_encerramento
           AND coalesce(d.requisicao, 0) = 0
           AND coalesce(d.insumo_rastreado, 0) = 0;
    END IF;
END
$$;

-- CALC_FICHA_TECNICA_CONSUMIDO: the inputs of the whole program (those of no partial closing).
-- The ending of a reclassification calls it with the program alone.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(p_id_tabela_pcp numeric,
                                                                      p_encerrando numeric DEFAULT 0)
    RETURNS void
    LANGUAGE sql VOLATILE
AS $$
    SELECT telva_pcp.pkg_tabela_pcp__gera_insumos(p_id_tabela_pcp, p_encerrando, NULL)
$$;

-- CALC_FICHA_TECNICA_CONSUM_PARC: the inputs of one partial closing of the program.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consum_parc(p_id_tabela_pcp numeric,
                                                                        p_encerrando numeric,
                                                                        p_id_encerramento numeric)
    RETURNS void
    LANGUAGE sql VOLATILE
AS $$
    SELECT telva_pcp.pkg_tabela_pcp__gera_insumos(p_id_tabela_pcp, p_encerrando, coalesce(p_id_encerramento, 0))
$$;

RESET ROLE;
