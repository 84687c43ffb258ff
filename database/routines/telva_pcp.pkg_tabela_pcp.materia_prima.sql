-- TELVA_PCP.PKG_TABELA_PCP (raw materials): raw materials generated from the items' technical
-- sheets and from the cut mix; TELVA_PEC.PKG_LOTE_ABATE.CURRAIS and the clock helpers of the
-- slaughter schedule.
SET ROLE telva;

-- One raw material (or item) a generation asks for.
CREATE TYPE telva_pcp.materia_prima_nova AS (
    sequencial_produto    numeric,
    quantidade            numeric,
    codigo_unidade_medida varchar,
    id_procedencia        numeric,
    id_parametro_lote     numeric,
    data_abate            timestamp(0)
);

-- A raw material the generation may rewrite or drop: not a leftover, never weighed, with no
-- slaughter lot, terminal or permitted origin attached.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__materia_prima_livre(p_id_ordem_producao numeric) RETURNS boolean
    LANGUAGE sql STABLE
AS $$
    SELECT NOT EXISTS (SELECT 1 FROM telva_pec.pesagem_desossa pd WHERE pd.id_ordem_producao = p_id_ordem_producao)
       AND NOT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_lote l WHERE l.id_ordem_producao = p_id_ordem_producao)
       AND NOT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_terminal t WHERE t.id_ordem_producao = p_id_ordem_producao)
       AND NOT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_procedencia p
                        WHERE p.id_ordem_producao = p_id_ordem_producao)
$$;

-- Writes the program's raw materials (leftover flag 0) from a set of (product, quantity, unit,
-- origin, lot, slaughter date) rows. The planner may have split a product over several rows
-- (by slaughter lot, origin, reception); the split is kept:
--   - a weighed row keeps its quantity (production has started on it);
--   - the other rows of the product share what remains of the quantity, each in proportion to
--     what it holds (all of it on the first when they hold nothing), rounded to 3 decimals with
--     the rounding left on the largest; nothing remains (0) when the weighed rows already
--     cover the quantity;
--   - a product with only weighed rows is left as it is; a missing product is added;
--   - a product of p_desconhecidos (its quantity cannot be computed) is left as it is, neither
--     added nor changed nor dropped;
--   - a product neither named nor unknown is dropped when nothing hangs on it.
-- Running it again with the same set changes nothing. Origin, lot and date of a new row fall
-- back on the program's first raw material.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__grava_materias_primas(p_id_tabela_pcp numeric,
    p_novas telva_pcp.materia_prima_nova[], p_origem text, p_desconhecidos numeric[] DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    t telva_pcp.tabela_pcp%ROWTYPE;
    v_procedencia numeric;
    v_nova telva_pcp.materia_prima_nova;
    v_pesado numeric;
    v_livres integer;
    v_soma numeric;
    v_resto numeric;
BEGIN
    SELECT * INTO t FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT coalesce((SELECT op.id_procedencia FROM telva_pcp.ordem_producao op
                      WHERE op.id_tabela_pcp = p_id_tabela_pcp AND coalesce(op.sobra, 0) = 0
                      ORDER BY op.id_ordem_producao LIMIT 1),
                    (SELECT min(id_procedencia) FROM telva_pcp.procedencia))
      INTO v_procedencia;

    FOR v_nova IN SELECT * FROM unnest(coalesce(p_novas, ARRAY[]::telva_pcp.materia_prima_nova[])) LOOP
        CONTINUE WHEN v_nova.sequencial_produto = ANY (coalesce(p_desconhecidos, ARRAY[]::numeric[]));
        SELECT coalesce(sum(coalesce(op.quantidade, 0)) FILTER (WHERE pesado), 0),
               count(*) FILTER (WHERE NOT pesado),
               coalesce(sum(coalesce(op.quantidade, 0)) FILTER (WHERE NOT pesado), 0)
          INTO v_pesado, v_livres, v_soma
          FROM (SELECT op.quantidade,
                       EXISTS (SELECT 1 FROM telva_pec.pesagem_desossa pd
                                WHERE pd.id_ordem_producao = op.id_ordem_producao) pesado
                  FROM telva_pcp.ordem_producao op
                 WHERE op.id_tabela_pcp = p_id_tabela_pcp AND coalesce(op.sobra, 0) = 0
                   AND op.sequencial_produto = v_nova.sequencial_produto) op;
        CONTINUE WHEN v_livres = 0;
        v_resto := greatest(v_nova.quantidade - v_pesado, 0);
        WITH livre AS (
            SELECT op.id_ordem_producao, coalesce(op.quantidade, 0) q,
                   row_number() OVER (ORDER BY op.id_ordem_producao) ordem,
                   row_number() OVER (ORDER BY coalesce(op.quantidade, 0) DESC, op.id_ordem_producao) maior
              FROM telva_pcp.ordem_producao op
             WHERE op.id_tabela_pcp = p_id_tabela_pcp AND coalesce(op.sobra, 0) = 0
               AND op.sequencial_produto = v_nova.sequencial_produto
               AND NOT EXISTS (SELECT 1 FROM telva_pec.pesagem_desossa pd
                                WHERE pd.id_ordem_producao = op.id_ordem_producao)
        ), parte AS (
            SELECT l.id_ordem_producao, l.maior,
                   CASE WHEN v_soma > 0 THEN round(v_resto * l.q / v_soma, 3)
                        WHEN l.ordem = 1 THEN v_resto ELSE 0 END quantidade
              FROM livre l
        )
        UPDATE telva_pcp.ordem_producao op
           SET quantidade = CASE WHEN p.maior = 1
                                 THEN v_resto - (SELECT coalesce(sum(o.quantidade), 0) FROM parte o WHERE o.maior > 1)
                                 ELSE p.quantidade END,
               codigo_unidade_medida = coalesce(op.codigo_unidade_medida, v_nova.codigo_unidade_medida)
          FROM parte p
         WHERE op.id_ordem_producao = p.id_ordem_producao;
    END LOOP;

    DELETE FROM telva_pcp.ordem_producao op
     WHERE op.id_tabela_pcp = p_id_tabela_pcp AND coalesce(op.sobra, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM unnest(coalesce(p_novas, ARRAY[]::telva_pcp.materia_prima_nova[])) n WHERE n.sequencial_produto = op.sequencial_produto)
       AND NOT coalesce(op.sequencial_produto = ANY (coalesce(p_desconhecidos, ARRAY[]::numeric[])), false)
       AND telva_pcp.pkg_tabela_pcp__materia_prima_livre(op.id_ordem_producao);

    INSERT INTO telva_pcp.ordem_producao
        (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data,
         id_procedencia, id_parametro_lote, data_abate, id_recepcao_produto, numero_certificado,
         situacao, sobra, ignora_pesagem_conferencia, ignora_leitura_etiqueta, codigo_unidade_medida,
         turno1, turno2, turno3, turno4, usuario, observacao)
    SELECT nextval('telva_pcp.sq_ordem_producao'), t.id_tabela_pcp, t.codigo_empresa, n.sequencial_produto,
           n.quantidade, t.data_programacao, coalesce(n.id_procedencia, v_procedencia), n.id_parametro_lote,
           n.data_abate, t.id_recepcao_produto, (SELECT r.certificado_sanitario FROM telva_ven.recepcao_produto r
                                                   WHERE r.id_recepcao_produto = t.id_recepcao_produto), 'P', 0, 0, 0,
           n.codigo_unidade_medida,
           CASE WHEN t.turno1 = 1 THEN 1 ELSE 0 END, CASE WHEN t.turno2 = 1 THEN 1 ELSE 0 END,
           CASE WHEN t.turno3 = 1 THEN 1 ELSE 0 END, CASE WHEN t.turno4 = 1 THEN 1 ELSE 0 END,
           telva.usuario(), p_origem
      FROM unnest(coalesce(p_novas, ARRAY[]::telva_pcp.materia_prima_nova[])) n
     WHERE NOT n.sequencial_produto = ANY (coalesce(p_desconhecidos, ARRAY[]::numeric[]))
       AND NOT EXISTS (SELECT 1 FROM telva_pcp.ordem_producao op
                        WHERE op.id_tabela_pcp = p_id_tabela_pcp AND coalesce(op.sobra, 0) = 0
                          AND op.sequencial_produto = n.sequencial_produto);
END;
$$;

-- CALC_FICHA_TECNICA_MAT_PRIMA: the raw materials a program needs to produce its items.
--
-- For every item the sheet is the one its sales order line names for the product, else the
-- product's own. A sheet describes FATOR units of its product; a component item (TIPO C)
-- brings in its component sheet for QUANTIDADE units, to any depth (a sheet met again on the
-- way down is not expanded twice). Every raw-material item (ESPECIE M) needs
--     quantity to produce x QUANTIDADE / FATOR (multiplied down the components)
-- of the product made of that material. Quantities are summed per product and rounded to 3
-- decimals, then written as the program's raw materials (grava_materias_primas, which keeps the
-- planner's split). An item still at the open quantity (999999999) has no computable need: the
-- raw materials it calls for are left as the planner entered them.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_mat_prima(p_id_tabela_pcp numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_novas telva_pcp.materia_prima_nova[];
    v_desconhecidos numeric[];
BEGIN
    WITH RECURSIVE item AS (
        SELECT i.sequencial_produto,
               CASE WHEN i.quantidade_produzir >= 999999999 THEN 0 ELSE coalesce(i.quantidade_produzir, 0) END qtd,
               coalesce(i.quantidade_produzir >= 999999999, false) aberto,
               coalesce((SELECT ovi.id_ficha_tecnica FROM telva_ven.ordem_venda_item ovi
                          WHERE ovi.id_ordem_venda = coalesce(i.id_ordem_venda, t.id_ordem_venda)
                            AND ovi.sequencial_produto = i.sequencial_produto
                            AND ovi.id_ficha_tecnica IS NOT NULL
                          ORDER BY ovi.id_ordem_venda_item LIMIT 1),
                        p.id_ficha_tecnica) id_ficha_tecnica
          FROM telva_pcp.item_tabela_pcp i
          JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
          JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
         WHERE i.id_tabela_pcp = p_id_tabela_pcp
    ), arvore AS (
        SELECT fi.tipo, fi.especie, fi.codigo_material, fi.id_ficha_tecnica_componente,
               item.qtd * fi.quantidade / f.fator necessidade, item.aberto, ARRAY[f.id_ficha_tecnica]::numeric[] caminho
          FROM item
          JOIN telva_pcp.ficha_tecnica f ON f.id_ficha_tecnica = item.id_ficha_tecnica
          JOIN telva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
        UNION ALL
        SELECT fi.tipo, fi.especie, fi.codigo_material, fi.id_ficha_tecnica_componente,
               a.necessidade * fi.quantidade / f.fator, a.aberto, a.caminho || f.id_ficha_tecnica::numeric
          FROM arvore a
          JOIN telva_pcp.ficha_tecnica f ON f.id_ficha_tecnica = a.id_ficha_tecnica_componente
          JOIN telva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
         WHERE a.tipo = 'C' AND NOT f.id_ficha_tecnica = ANY (a.caminho)
    )
    SELECT array_agg(ROW(x.sequencial_produto, x.quantidade, x.codigo_unidade_medida, NULL, NULL, NULL)
                     ::telva_pcp.materia_prima_nova),
           array_agg(x.sequencial_produto) FILTER (WHERE x.aberto)
      INTO v_novas, v_desconhecidos
      FROM (
    SELECT pr.sequencial_produto, round(sum(a.necessidade), 3) quantidade,
           min(pr.codigo_unidade_medida) codigo_unidade_medida, bool_or(a.aberto) aberto
      FROM arvore a
      JOIN LATERAL (SELECT p.sequencial_produto, coalesce(p.codigo_unidade_medida, m.codigo_unidade_medida)
                           codigo_unidade_medida
                      FROM telva_ven.produto p
                      JOIN telva_mat.material m ON m.codigo_material = p.codigo_material
                     WHERE p.codigo_material = a.codigo_material
                     ORDER BY p.ativo DESC, p.sequencial_produto LIMIT 1) pr ON true
     WHERE a.tipo = 'M' AND a.especie = 'M'
     GROUP BY pr.sequencial_produto) x;
    PERFORM telva_pcp.pkg_tabela_pcp__grava_materias_primas(p_id_tabela_pcp, v_novas, 'Gerada pela ficha técnica.',
                                                            v_desconhecidos);
END;
$$;

-- ATUALIZAR_PRODUTOS_MIX: the program's raw materials and items from its cut mix. Each mix row
-- of the program consumes each of its mix's raw materials (TIPO M) and produces each of its
-- products (TIPO P) at PERCENTUAL of its programmed quantity, with the row's origin, lot and
-- slaughter date. Raw materials are written as grava_materias_primas does; an item of a product
-- gets the quantity to produce, a missing one is added (in the product's label language), one the
-- mix no longer names is dropped when it has produced nothing.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__atualizar_produtos_mix(p_id_tabela_pcp numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    t telva_pcp.tabela_pcp%ROWTYPE;
    v_novas telva_pcp.materia_prima_nova[];
    v_itens telva_pcp.materia_prima_nova[];
BEGIN
    SELECT * INTO t FROM telva_pcp.tabela_pcp WHERE id_tabela_pcp = p_id_tabela_pcp;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT array_agg(ROW(x.*)::telva_pcp.materia_prima_nova) INTO v_novas FROM (
    SELECT mi.sequencial_produto, round(sum(m.quantidade_programada * mi.percentual / 100), 3) quantidade,
           min(p.codigo_unidade_medida) codigo_unidade_medida, min(m.id_procedencia) id_procedencia,
           min(m.id_parametro_lote) id_parametro_lote, min(m.data_abate) data_abate
      FROM telva_pcp.item_tabela_pcp_mix m
      JOIN telva_pcp.mix_corte_item mi ON mi.id_mix_corte = m.id_mix_corte AND mi.tipo = 'M'
      JOIN telva_ven.produto p ON p.sequencial_produto = mi.sequencial_produto
     WHERE m.id_tabela_pcp = p_id_tabela_pcp
     GROUP BY mi.sequencial_produto) x;
    PERFORM telva_pcp.pkg_tabela_pcp__grava_materias_primas(p_id_tabela_pcp, v_novas, 'Gerada pelo mix de corte.');

    SELECT array_agg(ROW(x.*)::telva_pcp.materia_prima_nova) INTO v_itens FROM (
    SELECT mi.sequencial_produto, round(sum(m.quantidade_programada * mi.percentual / 100), 3) quantidade,
           NULL::varchar codigo_unidade_medida, NULL::numeric id_procedencia,
           min(m.id_parametro_lote) id_parametro_lote, min(m.data_abate) data_abate
      FROM telva_pcp.item_tabela_pcp_mix m
      JOIN telva_pcp.mix_corte_item mi ON mi.id_mix_corte = m.id_mix_corte AND mi.tipo = 'P'
     WHERE m.id_tabela_pcp = p_id_tabela_pcp
     GROUP BY mi.sequencial_produto) x;
    UPDATE telva_pcp.item_tabela_pcp i
       SET quantidade_produzir = n.quantidade
      FROM unnest(coalesce(v_itens, ARRAY[]::telva_pcp.materia_prima_nova[])) n
     WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.sequencial_produto = n.sequencial_produto;
    DELETE FROM telva_pcp.item_tabela_pcp i
     WHERE i.id_tabela_pcp = p_id_tabela_pcp
       AND NOT EXISTS (SELECT 1 FROM unnest(coalesce(v_itens, ARRAY[]::telva_pcp.materia_prima_nova[])) n WHERE n.sequencial_produto = i.sequencial_produto)
       AND coalesce(i.quantidade_produzida, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM telva_pcp.lote_entrada l WHERE l.id_item_tabela_pcp = i.id_item_tabela_pcp);
    INSERT INTO telva_pcp.item_tabela_pcp
        (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, id_parametro_lote, situacao,
         tipo_unidade_medida, quantidade_produzir, data_abate, qtd_minima_pecas, qtd_maxima_pecas, id_idioma)
    SELECT nextval('telva_pcp.sq_item_tabela_pcp'), t.id_tabela_pcp, t.codigo_empresa, n.sequencial_produto,
           n.id_parametro_lote, 'A', 'P', n.quantidade, n.data_abate, 1, 1,
           (SELECT p.id_idioma_etiqueta FROM telva_ven.produto p WHERE p.sequencial_produto = n.sequencial_produto)
      FROM unnest(coalesce(v_itens, ARRAY[]::telva_pcp.materia_prima_nova[])) n
     WHERE NOT EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp i
                        WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.sequencial_produto = n.sequencial_produto);
END;
$$;

-- TELVA_PEC.PKG_LOTE_ABATE.CURRAIS: the pens a slaughter lot was drawn from, "12, 14".
CREATE FUNCTION telva_pec.pkg_lote_abate__currais(p_id_lote_abate numeric) RETURNS varchar
    LANGUAGE sql STABLE
AS $$
    SELECT string_agg(c.numero, ', ' ORDER BY c.numero)
      FROM telva_pec.lote_abate_curral lc
      JOIN telva_pec.curral c ON c.id_curral = lc.id_curral
     WHERE lc.id_lote_abate = p_id_lote_abate
$$;

-- Hours as a number (1.5) to clock text ('01:30:00'); hours past a day keep counting ('26:00:00').
CREATE FUNCTION telva.transforma_numero_hora(p_horas numeric) RETURNS varchar
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN p_horas IS NULL THEN NULL ELSE
           lpad((floor(round(p_horas * 3600) / 3600))::text, 2, '0') || ':' ||
           lpad((floor(mod(round(p_horas * 3600), 3600) / 60))::text, 2, '0') || ':' ||
           lpad((mod(round(p_horas * 3600), 60))::text, 2, '0') END
$$;

-- Clock text ('05:30' or '05:30:15') to seconds.
CREATE FUNCTION telva.transforma_hora_segundos(p_hora varchar) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT CASE WHEN p_hora IS NULL OR p_hora !~ '^\d+:\d{2}(:\d{2})?$' THEN NULL ELSE
           split_part(p_hora, ':', 1)::numeric * 3600 + split_part(p_hora, ':', 2)::numeric * 60 +
           coalesce(nullif(split_part(p_hora, ':', 3), '')::numeric, 0) END
$$;

-- Clock text to minutes (seconds dropped).
CREATE FUNCTION telva.transforma_hora_minuto(p_hora varchar) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT floor(telva.transforma_hora_segundos(p_hora) / 60)
$$;

RESET ROLE;
