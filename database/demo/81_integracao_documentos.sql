-- Integration documents: a hindquarter deboning program ended two days ago whose production
-- order fills every member (raw material weighed and quartered, general inputs withdrawn by
-- requisition, products from entry lots and from the manual deboning yields, inputs per
-- product), and the four kinds of reclassification: that program's own (EP), a reclassification
-- program of yesterday (OP), an entry invoice of a product composition (NF) and a shipment
-- served from another product's stock (FAT). Keys are fixed (810001...) so that the documents
-- in docs/integration name the same ids on any day; dates follow the day of the load.
SET ROLE telva;

-- Warehouses of products and materials (none were recorded before).
UPDATE telva_ven.produto p
   SET codigo_almoxarifado = CASE WHEN p.codigo_produto BETWEEN 5000 AND 6999 THEN 103 ELSE 101 END;
UPDATE telva_mat.material m
   SET codigo_almoxarifado = CASE m.tipo_material WHEN 'E' THEN 104 WHEN 'I' THEN 102 ELSE 101 END;

-- A manual deboning cut of the hindquarter with a standard yield, and a barbecue kit received
-- already assembled (its composition: picanha and trimmings).
INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material, codigo_almoxarifado) VALUES
    (8101, 'Músculo Bovino',       'KG', 'P', 101),
    (8102, 'Kit Churrasco Bovino', 'KG', 'P', 101);
INSERT INTO telva_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, apuracao_rendimento, rendimento_padrao) VALUES
    (81, 12, 'Músculo do Traseiro', 1, 'R', 4.500);
INSERT INTO telva_ven.produto
    (sequencial_produto, codigo_produto, descricao, sequencial_linha, id_grupo, codigo_material,
     codigo_unidade_medida, peso_liquido, peso_bruto, dias_validade, movimentacao_producao,
     id_idioma_etiqueta, codigo_almoxarifado) VALUES
    (8101, 8101, 'Músculo Bovino',       1, 81, 8101, 'KG', 20.000, 20.650, 30, 'M', 1, 101),
    (8102, 8102, 'Kit Churrasco Bovino', 1, NULL, 8102, 'KG', 2.500, 2.700, 20, 'A', 1, 101);
INSERT INTO telva_ven.composicao (id_composicao, sequencial_produto, codigo_material, quantidade) VALUES
    (810001, 8102, 1001, 0.5),
    (810002, 8102, 1020, 1.5),
    -- picanha is cut from the hindquarter: weighing quarters reclassifies them into it
    (810003, 1, 4002, 1);
ALTER SEQUENCE telva_ven.sq_composicao RESTART WITH 810004;

UPDATE telva_pec.especie_gado SET codigo_material_recebimento = 4001 WHERE id_especie_gado = 1;
UPDATE telva_pec.especie_gado SET codigo_material_recebimento = 4004 WHERE id_especie_gado = 2;

-- Program 810001 (hindquarter deboning, ended two days ago) and 810002 (a reclassification
-- of yesterday on the same line).
INSERT INTO telva_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, data_abertura, situacao, origem,
     operacao, descricao, id_familia, quantidade, liberado, data_encerramento, data_fechamento, usuario_fechamento) VALUES
    (810001, 1, 2, current_date - 2, current_date - 5 + time '08:15', 'C', 'P', 'P',
     'Desossa de traseiro - integração', 1, 4, 1, current_date - 2 + time '17:30',
     current_date - 2 + time '18:05', 'SUPERVISOR1'),
    (810002, 1, 2, current_date - 1, current_date - 1 + time '07:40', 'C', 'P', 'C',
     'Reclassificação de coxão mole em retalho', 1, 0, 1, current_date - 1 + time '16:00', NULL, NULL);
SELECT setval('telva_pcp.sq_tabela_pcp', greatest(810100, (SELECT last_value FROM telva_pcp.sq_tabela_pcp)));

INSERT INTO telva_pcp.item_tabela_pcp
    (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, quantidade_produzir,
     quantidade_produzida, tipo_unidade_medida, id_processo, id_parametro_lote, id_idioma, data_producao) VALUES
    (810001, 810001, 1, 1,    'C', 100, NULL, 'P',  2, 1, 1, current_date - 2),
    (810002, 810001, 1, 2,    'C',  60, NULL, 'P', 10, 1, 1, current_date - 2),
    (810003, 810001, 1, 10,   'C', 150, NULL, 'P',  2, 2, 1, current_date - 2),
    (810004, 810001, 1, 8101, 'C',  15, 14,   'P',  2, 1, 1, current_date - 2),
    (810005, 810002, 1, 10,   'C',  50, NULL, 'P',  2, 4, 1, current_date - 1),
    (810006, 810002, 1, 4,    'C',  10, NULL, 'P',  2, 4, 1, current_date - 1);
SELECT setval('telva_pcp.sq_item_tabela_pcp', greatest(810100, (SELECT last_value FROM telva_pcp.sq_item_tabela_pcp)));

-- Raw material: hindquarters, and yesterday's trimmings left over.
INSERT INTO telva_pcp.ordem_producao
    (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, id_processo, quantidade, data,
     sobra, situacao, id_parametro_lote, codigo_unidade_medida, usuario) VALUES
    (810001, 810001, 1, 23, 2,  4, current_date - 2, 0, 'P', 1, 'PC', 'SUPERVISOR1'),
    (810002, 810001, 1, 10, 2, 20, current_date - 2, 1, 'P', 2, 'KG', 'SUPERVISOR1'),
    (810003, 810002, 1, 4,  2, 50, current_date - 1, 0, 'P', 4, 'KG', 'SUPERVISOR1');
SELECT setval('telva_pcp.sq_ordem_producao', greatest(810100, (SELECT last_value FROM telva_pcp.sq_ordem_producao)));

-- Entry lots: the quarters in the frozen chamber (stock, no program), the program's boxes
-- (one cancelled), its leftover trimmings, and the reclassification's boxes.
INSERT INTO telva_pcp.lote_entrada
    (id_lote_entrada, codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto, id_parametro_lote,
     producao, especie_movimento, peso, quantidade, data_producao, cancelado, codigo_almoxarifado) VALUES
    (810001, 1, NULL,   NULL,   23,   1, 0, 'ENT', 71.000, 1, current_date - 4 + time '10:00', 0, 103),
    (810002, 1, NULL,   NULL,   23,   1, 0, 'ENT', 69.000, 1, current_date - 4 + time '10:05', 0, 101),
    (810003, 1, 810001, 810001, 1,    1, 1, 'PRD', 20.100, 8, current_date - 2 + time '07:10', 0, 101),
    (810004, 1, 810001, 810001, 1,    1, 1, 'PRD', 19.800, 8, current_date - 2 + time '07:20', 0, 101),
    (810005, 1, 810001, 810001, 1,    1, 1, 'PRD', 20.400, 8, current_date - 2 + time '07:30', 0, 101),
    (810006, 1, 810001, 810001, 1,    1, 1, 'PRD', 20.000, 8, current_date - 2 + time '07:40', 0, 101),
    (810007, 1, 810001, 810001, 1,    1, 1, 'PRD', 19.700, 8, current_date - 2 + time '07:50', 0, 101),
    (810008, 1, 810001, 810002, 2,    1, 1, 'PRD', 18.500, 6, current_date - 2 + time '09:10', 0, 103),
    (810009, 1, 810001, 810002, 2,    1, 1, 'PRD', 19.000, 6, current_date - 2 + time '09:25', 0, 103),
    (810010, 1, 810001, 810002, 2,    1, 1, 'PRD', 18.500, 6, current_date - 2 + time '09:40', 0, 103),
    (810011, 1, 810001, 810002, 2,    1, 1, 'PRD', 18.000, 6, current_date - 2 + time '09:55', 1, 103),
    (810012, 1, 810001, 810003, 10,   2, 1, 'PRD', 12.500, 1, current_date - 2 + time '16:40', 0, 101),
    (810013, 1, 810002, 810005, 10,   4, 1, 'PRD', 15.200, 1, current_date - 1 + time '10:00', 0, 101),
    (810014, 1, 810002, 810005, 10,   4, 1, 'PRD', 14.800, 1, current_date - 1 + time '10:20', 0, 101),
    (810015, 1, 810002, 810005, 10,   4, 1, 'PRD', 16.000, 1, current_date - 1 + time '10:40', 0, 101),
    (810016, 1, 810002, 810006, 4,    4, 1, 'PRD', 10.000, 1, current_date - 1 + time '11:00', 0, 101);
SELECT setval('telva_pcp.sq_lote_entrada', greatest(810100, (SELECT last_value FROM telva_pcp.sq_lote_entrada)));

-- Deboning weighings of the quarters (one at zero, the scale's tare, counts nothing).
INSERT INTO telva_pec.pesagem_desossa
    (id_pesagem_desossa, id_ordem_producao, numero, peso, usuario, sequencial_produto, id_parametro_lote,
     data_movimento, forma_entrada, id_lote_entrada) VALUES
    (810001, 810001, 1, 70.500, 'BALANCA01', 23, 1, current_date - 2 + time '06:00', 'A', 810001),
    (810002, 810001, 2, 72.250, 'BALANCA01', 23, 1, current_date - 2 + time '06:04', 'A', 810002),
    (810003, 810001, 3, 68.000, 'BALANCA01', 23, 1, current_date - 2 + time '06:08', 'A', NULL),
    (810004, 810001, 4, 71.750, 'BALANCA01', 23, 1, current_date - 2 + time '06:12', 'A', NULL),
    (810005, 810001, 5, 69.500, 'BALANCA01', 23, 1, current_date - 2 + time '06:16', 'A', NULL),
    (810006, 810001, 6,  0.000, 'BALANCA01', 23, 1, current_date - 2 + time '06:20', 'A', NULL);
SELECT setval('telva_pec.sq_pesagem_desossa', greatest(810100, (SELECT last_value FROM telva_pec.sq_pesagem_desossa)));

-- Carcasses quartered for the program: one named directly, one through its entry lot, one reversed.
INSERT INTO telva_pec.pesagem_carcaca
    (id_pesagem_carcaca, id_lote_abate, sequencial_produto, peso_banda_a, peso_banda_b, data_pesagem) VALUES
    (810001, NULL, 22, 135.200, 134.800, current_date - 3 + time '15:00'),
    (810002, NULL, 22, 131.500, 133.100, current_date - 3 + time '15:10'),
    (810003, NULL, 22, 128.000, 127.400, current_date - 3 + time '15:20');
INSERT INTO telva_pec.quarteamento
    (id_quarteamento, id_pesagem_carcaca, id_tabela_pcp, id_lote_entrada, estornado, data_quarteamento) VALUES
    (810001, 810001, 810001, NULL,   0, current_date - 2 + time '05:30'),
    (810002, 810002, NULL,   810003, 0, current_date - 2 + time '05:35'),
    (810003, 810003, 810001, NULL,   1, current_date - 2 + time '05:40');
SELECT setval('telva_pec.sq_pesagem_carcaca', 810100);
SELECT setval('telva_pec.sq_quarteamento', 810100);

-- General inputs withdrawn for the program (a return requisition, type D, is not one).
INSERT INTO telva_mat.requisicao (id_requisicao, codigo_empresa, tipo, id_tabela_pcp, data, usuario) VALUES
    (810001, 1, 'M', 810001, current_date - 2 + time '05:50', 'SUPERVISOR1'),
    (810002, 1, 'M', 810001, current_date - 2 + time '12:10', 'SUPERVISOR1'),
    (810003, 1, 'D', 810001, current_date - 2 + time '18:00', 'SUPERVISOR1');
INSERT INTO telva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, codigo_almoxarifado, quantidade_retirada) VALUES
    (810001, 810001, 9001, 104, 30),
    (810002, 810001, 9002, 104, 50),
    (810003, 810002, 9001, 104, 10),
    (810004, 810003, 9001, 104, 5);
SELECT setval('telva_mat.sq_requisicao', 810100);
SELECT setval('telva_mat.sq_item_requisicao', 810100);

-- Inputs consumed per product: one discarded (only in the consolidated consumption), raw
-- material and nothing consumed (in neither).
INSERT INTO telva_pcp.item_tabela_pcp_insumo
    (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
     consumo_real, descartar, codigo_almoxarifado, origem, especie, usuario) VALUES
    (810001, 1,  9001, 'UN', 12, 12,  12,    0, 104, 'A', 'E', 'SUPERVISOR1'),
    (810001, 1,  9004, 'UN', 60, 60,  60,    0, 104, 'A', 'E', 'SUPERVISOR1'),
    (810001, 1,  4002, 'PC',  4,  4,   4,    0, 101, 'M', 'M', 'SUPERVISOR1'),
    (810001, 2,  9002, 'UN', 30, 30,  30,    0, 104, 'A', 'E', 'SUPERVISOR1'),
    (810001, 2,  9003, 'KG',  2,  2,   1.5,  1, 104, 'M', 'E', 'SUPERVISOR1'),
    (810001, 2,  9005, 'UN', 10, 10,   0,    0, 104, 'A', 'E', 'SUPERVISOR1');

-- Picanha reclassified from the quarters it was cut from (stock movements of the program).
INSERT INTO telva_mat.movimentacao_estoque
    (id_movimentacao_estoque, codigo_empresa, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
     classificacao, peso, data_movimento) VALUES
    (810001, 1, 810001, 1, 101, 'R', 60.000, current_date - 2 + time '17:40'),
    (810002, 1, 810001, 1, 101, 'R', 40.000, current_date - 2 + time '17:41'),
    (810003, 1, 810001, 2, 103, 'P', 56.000, current_date - 2 + time '17:42');
SELECT setval('telva_mat.sq_movimentacao_estoque', 810100);

-- An entry invoice of assembled barbecue kits with loose trimmings.
INSERT INTO telva_mat.nota_entrada
    (sequencial_nota_entrada, codigo_empresa, numero_nota, data_emissao, data_entrada, situacao) VALUES
    (810001, 1, 45871, current_date - 4, current_date - 3 + time '09:30', 'F');
INSERT INTO telva_mat.item_nota_entrada
    (id_item_nota_entrada, sequencial_nota_entrada, codigo_material, sequencial_produto, codigo_almoxarifado,
     quantidade, peso) VALUES
    (810001, 810001, 8102, 8102, 101, 10, 25.000),
    (810002, 810001, 1020, NULL, 101, 15, 15.000);
SELECT setval('telva_mat.sq_nota_entrada', 810100);
SELECT setval('telva_mat.sq_item_nota_entrada', 810100);

-- A shipment of sirloin served from the rump steak's stock account.
INSERT INTO telva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao, data_entrega, situacao, situacao_producao) VALUES
    (810001, 1, 1004, current_date - 5, current_date - 1, 'A', 'FI');
INSERT INTO telva_ven.item_pedido
    (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, tipo_unidade_medida, sequencial_produto_estoque) VALUES
    (810001, 810001, 2, 37.5, 'P', 3),
    (810002, 810001, 1, 20.1, 'P', NULL);
INSERT INTO telva_ven.romaneio (id_romaneio, codigo_empresa, numero_romaneio, sequencial_pedido, data_embarque) VALUES
    (810001, 1, 3120, 810001, current_date - 1 + time '14:00');
INSERT INTO telva_ven.romaneio_lote (id_romaneio_lote, id_romaneio, sequencial_item_pedido, id_lote_entrada) VALUES
    (810001, 810001, 810001, 810008),
    (810002, 810001, 810001, 810009),
    (810003, 810001, 810002, 810003);
SELECT setval('telva_ven.sq_pedido', greatest(810100, (SELECT last_value FROM telva_ven.sq_pedido)));
SELECT setval('telva_ven.sq_item_pedido', greatest(810100, (SELECT last_value FROM telva_ven.sq_item_pedido)));
SELECT setval('telva_ven.sq_romaneio', 810100);
SELECT setval('telva_ven.sq_romaneio_lote', 810100);

RESET ROLE;
