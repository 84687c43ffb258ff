-- Demo plant: what the program items carry around their products, after the programs exist.
--   * the sales orders' quantities: the China contract fully allocated, the Chile contract
--     partly; the branch's German contract distributed between the two plants, the first plant's
--     share of the leg fully programmed, the branch's partly;
--   * label settings: the contract layouts, secondary, internal and pallet labels, the
--     reprocessing layout, counter-marks, storage addresses and a tare override;
--   * internal labels printed for produced industrialised items;
--   * traceability codes built by the database from SIF, slaughter date and slaughter lot.
SET ROLE telva;

-- The German contract: the next two weeks' pork leg and shoulder of both plants' deboning.
UPDATE telva_pcp.item_tabela_pcp i
   SET id_ordem_venda = 3,
       id_ov_contra_marca_item = NULL,
       contra_marca = NULL
  FROM telva_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = i.id_tabela_pcp
   AND t.id_linha_producao IN (3, 12)
   AND t.situacao = 'A'
   AND t.data_programacao BETWEEN current_date + 2 AND current_date + 14
   AND (i.sequencial_produto = 11 OR (i.sequencial_produto = 12 AND t.id_linha_producao = 12));

-- Distribution: the first plant produces the leg it has programmed and no shoulder; the branch
-- has 2000 kg of leg and 1500 kg of shoulder still to program.
INSERT INTO telva_ven.item_distribuicao_producao (id_ordem_venda, codigo_empresa, sequencial_produto, quantidade)
VALUES (3, 1, 11, telva_ven.pkg_ordem_venda__total_alocado(3, 11, 1)),
       (3, 1, 12, 0),
       (3, 2, 11, telva_ven.pkg_ordem_venda__total_alocado(3, 11, 2) + 2000),
       (3, 2, 12, telva_ven.pkg_ordem_venda__total_alocado(3, 12, 2) + 1500);
UPDATE telva_ven.ordem_venda_item ovi
   SET quantidade = (SELECT sum(d.quantidade) FROM telva_ven.item_distribuicao_producao d
                      WHERE d.id_ordem_venda = ovi.id_ordem_venda AND d.sequencial_produto = ovi.sequencial_produto)
 WHERE ovi.id_ordem_venda = 3;

-- Counter-marks: the leg goes under one buyer's mark, the shoulder under the other's, each
-- for the whole ordered quantity.
INSERT INTO telva_ven.ordem_venda_contra_marca_item
    (id_ov_contra_marca_item, id_ordem_venda_contra_marca, id_ordem_venda_item, quantidade_contra_marca)
SELECT ovi.id_ordem_venda_item, CASE ovi.sequencial_produto WHEN 11 THEN 1 ELSE 2 END, ovi.id_ordem_venda_item,
       ovi.quantidade
  FROM telva_ven.ordem_venda_item ovi
 WHERE ovi.id_ordem_venda = 3;
ALTER SEQUENCE telva_ven.sq_ordem_venda_contra_marca_item RESTART WITH 100;
UPDATE telva_pcp.item_tabela_pcp i
   SET id_ov_contra_marca_item = ovi.id_ordem_venda_item,
       contra_marca = cm.contra_marca,
       id_layout_exp = ovi.layout_testeira,
       id_idioma = 2
  FROM telva_ven.ordem_venda_item ovi
  JOIN telva_ven.ordem_venda_contra_marca_item cmi ON cmi.id_ordem_venda_item = ovi.id_ordem_venda_item
  JOIN telva_ven.ordem_venda_contra_marca cm ON cm.id_ordem_venda_contra_marca = cmi.id_ordem_venda_contra_marca
 WHERE i.id_ordem_venda = 3
   AND ovi.id_ordem_venda = 3
   AND ovi.sequencial_produto = i.sequencial_produto;

-- China is fully programmed; Chile has about half of its quantity still to program.
UPDATE telva_ven.ordem_venda_item ovi
   SET quantidade = telva_ven.pkg_ordem_venda__total_alocado(ovi.id_ordem_venda, ovi.sequencial_produto, 0)
 WHERE ovi.id_ordem_venda = 1;
UPDATE telva_ven.ordem_venda_item ovi
   SET quantidade = ceil(telva_ven.pkg_ordem_venda__total_alocado(ovi.id_ordem_venda, ovi.sequencial_produto, 0)
                         * 1.5 / 1000) * 1000
 WHERE ovi.id_ordem_venda = 2;

-- The China contract's items print its front label, the bilingual secondary one and the
-- internal labels, and are stored by address.
UPDATE telva_pcp.item_tabela_pcp i
   SET id_layout_exp = 8, id_layout_exp_secundario = 6, id_layout_etq_interna = 4, id_layout_etq_interna_sec = 5,
       enderecar_automaticamente = 1, id_endereco_almoxarifado = 6, limite_minimo_peso = 17.5,
       limite_maximo_peso = 18.5
 WHERE i.id_ordem_venda = 1 AND i.sequencial_produto = 6;

-- Industrialised items print internal labels and a pallet label every pallet of boxes (bacon,
-- which moves grouped by lot, must); the reprocessing programs name their layout.
UPDATE telva_pcp.item_tabela_pcp i
   SET id_layout_etq_interna = 4, imprime_etiqueta_pallet = 1, id_layout_etiqueta_pallet = 7,
       quantidade_produzida_pallet = p.quantidade_caixa_pallet, unidade_produzida_pallet = 'C',
       pallet_distinto = CASE WHEN i.sequencial_produto = 33 THEN 1 ELSE 0 END
  FROM telva_ven.produto p, telva_pcp.tabela_pcp t
 WHERE p.sequencial_produto = i.sequencial_produto
   AND t.id_tabela_pcp = i.id_tabela_pcp
   AND t.origem = 'I'
   AND (t.codigo_empresa = 1 OR i.sequencial_produto = 33);
UPDATE telva_pcp.item_tabela_pcp i
   SET id_layout_exp_reprocesso = 3
  FROM telva_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = i.id_tabela_pcp AND t.operacao = 'R' AND t.codigo_empresa = 1;

-- Carcasses are stored by address; today's carry a heavier rod than the registry's.
UPDATE telva_pcp.item_tabela_pcp i
   SET enderecar_automaticamente = 1, id_endereco_almoxarifado = 1, sexo = 'M'
 WHERE i.sequencial_produto IN (22, 23, 24)
   AND i.codigo_empresa = 1;
UPDATE telva_pcp.item_tabela_pcp i
   SET tara_ordem_producao = 3.100
  FROM telva_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = i.id_tabela_pcp AND t.id_linha_producao = 5 AND t.data_programacao = current_date;

-- Internal labels printed for the industrialised items produced in the last days.
INSERT INTO telva_pcp.impressao_etiqueta_interna (id_item_tabela_pcp, id_layout_exp, data, usuario, quantidade)
SELECT i.id_item_tabela_pcp, 4, t.data_programacao + time '06:30', 'PLANEJADOR1', 20 + i.id_item_tabela_pcp % 30
  FROM telva_pcp.item_tabela_pcp i
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
 WHERE t.origem = 'I' AND t.codigo_empresa = 1
   AND t.data_programacao BETWEEN current_date - 3 AND current_date
   AND EXISTS (SELECT 1 FROM telva_pcp.lote_entrada le WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp);

-- Traceability codes as the item dialog builds them: the first slaughter lot of the program's
-- raw materials, two characters wide.
UPDATE telva_pcp.item_tabela_pcp i
   SET rastreabilidade = telva_pcp.pkg_parametros__formata_cod_rastreabilidade(
           i.codigo_empresa, i.sif, i.data_abate,
           coalesce((SELECT lpad(l.numero_lote::text, 2, '0')
                       FROM telva_pcp.ordem_producao o
                       JOIN telva_pec.lote_abate l ON l.id_lote_abate = o.id_lote_abate
                      WHERE o.id_tabela_pcp = i.id_tabela_pcp
                      ORDER BY o.id_ordem_producao
                      LIMIT 1), ''))
 WHERE i.data_abate IS NOT NULL;

RESET ROLE;
