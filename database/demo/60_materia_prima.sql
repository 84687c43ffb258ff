-- Raw materials: ranchers and cattle purchase orders behind the slaughter lots, their pens,
-- the permitted origins, weighing terminals, a traced reception with its items, the families'
-- raw materials and lots, and a cutting line that programs by cut mix.
SET ROLE telva;

UPDATE telva_pec.destino_abate SET ativo = 1, tipo_destino = 'P', prioridade = id_destino_abate;

INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome, nome_fantasia, cnpj_cpf, uf) VALUES
    (11, 6101, 'Fazenda Santa Rita - João Pedro Martins', 'Santa Rita', '123.456.789-01', 'RS'),
    (12, 6102, 'Estância Boa Vista - Maria Helena Costa', 'Boa Vista', '234.567.890-12', 'RS'),
    (13, 6103, 'Agropecuária Três Coxilhas Ltda', 'Três Coxilhas', '91.333.444/0001-55', 'RS'),
    (14, 6201, 'Escritório Rural Campanha (corretor)', 'Corretor Campanha', '92.111.222/0001-33', 'RS');
INSERT INTO telva_pec.pecuarista (id_pecuarista, id_entidade) VALUES (1, 11), (2, 12), (3, 13);
ALTER SEQUENCE telva_pec.sq_pecuarista RESTART WITH 4;

INSERT INTO telva_pec.especie_gado (id_especie_gado, descricao, sequencial_produto)
SELECT e.id, e.descricao, p.sequencial_produto
  FROM (VALUES (1, 'Bovino', 4001), (2, 'Suíno', 4004)) AS e(id, descricao, codigo)
  JOIN telva_ven.produto p ON p.codigo_produto = e.codigo;
ALTER SEQUENCE telva_pec.sq_especie_gado RESTART WITH 3;

-- Every slaughter lot's purchase order; a few lots have a rancher of their own.
INSERT INTO telva_pec.ordem_compra_gado
    (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade, id_entidade_corretor, id_pecuarista,
     id_especie_gado, quantidade, rastreado)
SELECT DISTINCT ON (la.id_ordem_compra_gado) la.id_ordem_compra_gado, la.codigo_empresa,
       CASE WHEN la.codigo_empresa = 1 THEN 1 ELSE 11 END,
       CASE WHEN la.numero_lote = 3 THEN NULL ELSE 11 + la.numero_lote % 3 END, 14,
       1 + la.id_ordem_compra_gado % 3, la.codigo_empresa, 30 + (la.id_ordem_compra_gado * 7) % 31,
       CASE WHEN la.numero_lote = 1 THEN 1 ELSE 0 END
  FROM telva_pec.lote_abate la
 WHERE la.id_ordem_compra_gado IS NOT NULL
 ORDER BY la.id_ordem_compra_gado;
UPDATE telva_pec.lote_abate SET id_pecuarista = 2 WHERE numero_lote = 2 AND codigo_empresa = 1;
UPDATE telva_pec.lote_abate SET observacao_recepcao = 'Lote com 2 animais de reserva.'
 WHERE numero_lote = 3 AND data_abate = current_date;

INSERT INTO telva_pec.curral (id_curral, codigo_empresa, numero)
SELECT row_number() OVER (ORDER BY e.c, n), e.c, lpad(n::text, 2, '0')
  FROM (VALUES (1), (2)) AS e(c) CROSS JOIN generate_series(1, 8) AS n;
ALTER SEQUENCE telva_pec.sq_curral RESTART WITH 17;
INSERT INTO telva_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, observacao)
SELECT la.id_lote_abate, c.id_curral, o.quantidade / 2 + k % 2,
       CASE WHEN k = 1 AND la.numero_lote = 2 THEN 'Curral lavado às 04:00.' END
  FROM telva_pec.lote_abate la
  JOIN telva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
 CROSS JOIN generate_series(0, 1) AS k
  JOIN telva_pec.curral c ON c.codigo_empresa = la.codigo_empresa
                         AND c.numero = lpad((1 + (la.numero_lote * 2 + k) % 8)::text, 2, '0');

-- Weighing terminals.
INSERT INTO telva_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, nome_alias, utiliza_terminal_desossa) VALUES
    (1, 1, 'DESOSSA-01', 1), (2, 1, 'DESOSSA-02', 1), (3, 1, 'EXPEDICAO-01', 0), (4, 2, 'DESOSSA-CH-01', 1);
ALTER SEQUENCE telva_pcp.sq_parametro_balanca RESTART WITH 5;
UPDATE telva_pcp.parametros SET controla_producao_terminal = 1, relaciona_recepcao_com_op = 1
 WHERE codigo_empresa = 1;

-- Suppliers' inspection.
INSERT INTO telva_mat.fornecedor (id_entidade, sif, orgao_sanitario) VALUES (2, 1940, 'SIF'), (3, 3012, NULL);

-- Reception 2 (finished-product traceability): two traced items of hindquarters and forequarters
-- with the boxes received on them.
UPDATE telva_ven.recepcao_produto SET tipo_certificado = 'CSN', nota_entrada = 88123, id_pecuarista = 1
 WHERE id_recepcao_produto = 2;
UPDATE telva_ven.recepcao_produto SET tipo_certificado = 'GTA', nota_entrada = 88101 WHERE id_recepcao_produto = 1;
INSERT INTO telva_pcp.recepcao_item_rastreado
    (id_recepcao_item_rastreado, id_recepcao_produto, sif, tipo_documento, documento, data_producao, data_validade, lote) VALUES
    (1, 2, 3012, 'CSN', 'CSN 014622-A', current_date - 2, current_date + 28, 'L2201'),
    (2, 2, 3012, 'CSN', 'CSN 014622-B', current_date - 2, current_date + 28, 'L2202');
ALTER SEQUENCE telva_pcp.sq_recepcao_item_rastreado RESTART WITH 3;
INSERT INTO telva_ven.item_recepcao_produto
    (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, id_recepcao_item_rastreado, peso, quantidade)
SELECT i.id, 2, p.sequencial_produto, i.rastreado, i.peso, i.pecas
  FROM (VALUES (1, 4002, 1, 2400.0, 24), (2, 4003, 2, 1800.0, 20)) AS i(id, codigo, rastreado, peso, pecas)
  JOIN telva_ven.produto p ON p.codigo_produto = i.codigo;
ALTER SEQUENCE telva_ven.sq_item_recepcao_produto RESTART WITH 3;
INSERT INTO telva_pcp.lote_entrada (codigo_empresa, sequencial_produto, producao, especie_movimento, peso, quantidade,
                                    data_producao, id_item_recepcao_produto, id_rastreio_origem)
SELECT 1, ir.sequencial_produto, 0, 'REC', ir.peso / ir.quantidade, 1, current_date - 1 + time '06:30',
       ir.id_item_recepcao_produto, ir.id_recepcao_item_rastreado
  FROM telva_ven.item_recepcao_produto ir
 CROSS JOIN LATERAL generate_series(1, ir.quantidade::int) AS n;

-- The families' raw materials and lots.
INSERT INTO telva_pcp.familia_materia_prima (id_familia, codigo_material) VALUES
    (1, 4002), (1, 4001), (2, 4003), (2, 4001), (3, 4004), (4, 4004), (5, 4001), (6, 4001), (7, 4004);
INSERT INTO telva_pcp.familia_lote (codigo_empresa, numero_lote, id_familia)
SELECT DISTINCT pl.codigo_empresa, pl.numero_lote, f.id_familia
  FROM telva_pcp.parametro_lote pl CROSS JOIN telva_pcp.familia f
 WHERE f.ativo = 1;

-- Cut mixes and a cutting line that programs by them, with today's program.
INSERT INTO telva_pcp.mix_corte (id_mix_corte, descricao) VALUES
    (1, 'Mix Traseiro Exportação'), (2, 'Mix Dianteiro Mercado Interno');
ALTER SEQUENCE telva_pcp.sq_mix_corte RESTART WITH 3;
INSERT INTO telva_pcp.mix_corte_item (id_mix_corte, sequencial_produto, tipo, percentual)
SELECT m.mix, p.sequencial_produto, m.tipo, m.percentual
  FROM (VALUES (1, 4002, 'M', 100), (1, 1001, 'P', 4), (1, 1002, 'P', 9), (1, 1003, 'P', 7), (1, 1020, 'P', 12),
               (2, 4003, 'M', 100), (2, 1010, 'P', 14), (2, 1011, 'P', 12), (2, 1012, 'P', 9))
       AS m(mix, codigo, tipo, percentual)
  JOIN telva_ven.produto p ON p.codigo_produto = m.codigo;

INSERT INTO telva_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, codigo_almoxarifado_producao,
     codigo_almoxarifado_insumo, codigo_objeto_custo, operacao_producao, pesagem, forma_entrada_padrao,
     utiliza_mix_corte, dias_limite_data_abate)
VALUES (15, 1, 'Corte por Mix', 1, 'D', 101, 102, 1102, 1, 1, 'A', 1, 5);
ALTER SEQUENCE telva_pcp.sq_linha_producao RESTART WITH 16;
INSERT INTO telva_pcp.usuario_linha_producao (usuario, id_linha_producao)
VALUES ('PLANEJADOR1', 15), ('SUPERVISOR1', 15), ('POSTGRES', 15);
INSERT INTO telva_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, data_abertura, situacao, prioridade,
     origem, operacao, descricao, id_familia, quantidade, liberado)
SELECT nextval('telva_pcp.sq_tabela_pcp'), 1, 15, current_date, current_date - 1 + time '17:05', 'A', 1,
       'P', 'P', 'CORTE POR MIX - TRASEIROS', 1, 40, 0;
INSERT INTO telva_pcp.item_tabela_pcp_mix
    (id_tabela_pcp, id_mix_corte, id_procedencia, id_parametro_lote, data_abate, quantidade_programada)
SELECT t.id_tabela_pcp, 1, 1, 1, current_date - 1, 3800
  FROM telva_pcp.tabela_pcp t WHERE t.id_linha_producao = 15;
SELECT telva_pcp.pkg_tabela_pcp__atualizar_produtos_mix(t.id_tabela_pcp)
  FROM telva_pcp.tabela_pcp t WHERE t.id_linha_producao = 15;

-- Today's hindquarter deboning takes part of the traced reception.
INSERT INTO telva_pcp.ordem_producao
    (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data, id_procedencia, id_recepcao_produto,
     id_recepcao_item_rastreado, sobra, situacao, numero_certificado, sif, ignora_pesagem_conferencia,
     ignora_leitura_etiqueta, id_parametro_lote, codigo_unidade_medida, usuario)
SELECT t.id_tabela_pcp, 1, p.sequencial_produto, 10, t.data_programacao, 2, 2, 1, 0, 'P', 'CSN 014622-A', 3012,
       0, 0, 1, 'PC', 'PLANEJADOR1'
  FROM telva_pcp.tabela_pcp t
  JOIN telva_ven.produto p ON p.codigo_produto = 4002
 WHERE t.id_linha_producao = 2 AND t.data_programacao = current_date
 ORDER BY t.id_tabela_pcp LIMIT 1;
INSERT INTO telva_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
SELECT op.id_ordem_producao, b.id
  FROM telva_pcp.ordem_producao op CROSS JOIN (VALUES (1), (2)) AS b(id)
 WHERE op.id_recepcao_item_rastreado = 1;

RESET ROLE;
