-- Demo plant: the program inputs of the program editor ("Outros Insumos").
--   * ledger accounts of the input materials for the lines without a consumption account of
--     their own;
--   * a joint-production sausage line ("Salsicharia - Produção Conjunta") with today's program,
--     whose inputs are not split by product;
--   * the inputs generated from the technical sheets for every open program with items of the
--     lines that control their inputs and are not ended by partial closings (the past days
--     already have theirs, from the theoretical consumption).
SET ROLE telva;

INSERT INTO telva_mat.material_conta_contabil (codigo_material, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)
SELECT m.codigo_material, e.codigo_empresa, NULL,
       CASE m.tipo_material WHEN 'E' THEN 3110203 ELSE 3110202 END
  FROM telva_mat.material m
 CROSS JOIN (VALUES (1), (2)) AS e(codigo_empresa)
 WHERE m.tipo_material IN ('E', 'I');
-- The smoking firewood of the bacon line is booked to energy.
INSERT INTO telva_mat.material_conta_contabil (codigo_material, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)
VALUES (9030, 1, 1108, 3110310);

-- The joint-production line: the sausage line's settings, its processes and its planners.
INSERT INTO telva_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa, ativo)
VALUES (1115, 'Salsicharia - Produção Conjunta', 1, 1);
CREATE TEMPORARY TABLE demo_linha_conjunta ON COMMIT DROP AS
SELECT * FROM telva_pcp.linha_producao WHERE id_linha_producao = 6;
UPDATE demo_linha_conjunta
   SET id_linha_producao = 16, descricao = 'Salsicharia - Produção Conjunta', producao_conjunta = 1,
       codigo_objeto_custo = 1115, codigo_conta_contabil_consumo = NULL;
INSERT INTO telva_pcp.linha_producao SELECT * FROM demo_linha_conjunta;
ALTER SEQUENCE telva_pcp.sq_linha_producao RESTART WITH 17;
INSERT INTO telva_pcp.linha_producao_processo
    (id_linha_producao, id_processo, sequencia, codigo_almoxarifado, pesagem_entrada, pesagem_saida, agrupar,
     imprimir_etiqueta)
SELECT 16, id_processo, sequencia, codigo_almoxarifado, pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta
  FROM telva_pcp.linha_producao_processo
 WHERE id_linha_producao = 6;
INSERT INTO telva_pcp.usuario_linha_producao (usuario, id_linha_producao)
SELECT usuario, 16 FROM telva_pcp.usuario_linha_producao WHERE id_linha_producao = 6;

-- Today's program of the joint line: today's first sausage program, with its items.
CREATE TEMPORARY TABLE demo_programa_conjunto ON COMMIT DROP AS
SELECT * FROM telva_pcp.tabela_pcp
 WHERE id_tabela_pcp = (SELECT min(id_tabela_pcp) FROM telva_pcp.tabela_pcp
                         WHERE id_linha_producao = 6 AND data_programacao >= current_date
                           AND data_programacao < current_date + 1);
CREATE TEMPORARY TABLE demo_itens_conjuntos ON COMMIT DROP AS
SELECT i.* FROM telva_pcp.item_tabela_pcp i JOIN demo_programa_conjunto p ON p.id_tabela_pcp = i.id_tabela_pcp;
UPDATE demo_programa_conjunto
   SET id_tabela_pcp = nextval('telva_pcp.sq_tabela_pcp'), id_linha_producao = 16, producao_conjunta = 1,
       descricao = 'SALSICHAS E LINGUIÇAS - PRODUÇÃO CONJUNTA', liberado = 0;
UPDATE demo_itens_conjuntos
   SET id_item_tabela_pcp = nextval('telva_pcp.sq_item_tabela_pcp'),
       id_tabela_pcp = (SELECT id_tabela_pcp FROM demo_programa_conjunto),
       quantidade_produzida = NULL;
INSERT INTO telva_pcp.tabela_pcp SELECT * FROM demo_programa_conjunto;
INSERT INTO telva_pcp.item_tabela_pcp SELECT * FROM demo_itens_conjuntos;

-- The generated inputs of the open programs.
SELECT telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(t.id_tabela_pcp, 0)
  FROM telva_pcp.tabela_pcp t
  JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
 WHERE coalesce(l.controlar_insumo, 0) = 1
   AND coalesce(l.permite_fechar_op_elaboracao, 0) = 0
   AND t.data_fechamento IS NULL
   AND t.data_finalizacao_consumo IS NULL
   AND EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = t.id_tabela_pcp)
 ORDER BY t.id_tabela_pcp;

-- A planner discarded the shrink bags of today's joint program and added labels by hand.
UPDATE telva_pcp.item_tabela_pcp_insumo
   SET descartar = 1
 WHERE id_tabela_pcp = (SELECT id_tabela_pcp FROM demo_programa_conjunto) AND codigo_material = 9002;
INSERT INTO telva_pcp.item_tabela_pcp_insumo
    (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
     consumo_real, descartar, requisicao, codigo_almoxarifado, codigo_objeto_custo, codigo_conta_contabil, origem,
     especie, permite_alteracao, usuario, data_criacao)
SELECT id_tabela_pcp, NULL, 9004, 'UN', 0, 0, 0, 0, 1, 102, 1115, 3110203, 'M', 'E', 1, 'PLANEJADOR1',
       current_date + time '07:40'
  FROM demo_programa_conjunto;

RESET ROLE;
