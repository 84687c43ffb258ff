-- Demo plant: production control on the "Presuntaria" (line 7). Today's whole hams injected
-- (process 11) go on to the cooking (process 8) of the same line, whose program with its
-- entry on takes them as raw material (consumed automatically), so a planner can tick the
-- injection programs, switch their shifts, switch the entry of the one not started yet on
-- and then its exit, which links its items to the cooking program's raw material. The same
-- cooking program also takes the hams massaged in process 12, the stage after injection.
SET ROLE telva;

-- Today's injection programs send their product to the cooking, consumed automatically.
UPDATE telva_pcp.item_tabela_pcp i
   SET id_linha_producao_destino = 7, id_processo_destino = 8, gera_consumo_auto_op_destino = 1
  FROM telva_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = i.id_tabela_pcp
   AND t.id_linha_producao = 7
   AND t.data_programacao = current_date
   AND i.id_processo = 11;

-- The cooking program with its entry on takes the injected ham in the next stage and in its own.
INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, sequencial_produto, id_processo, quantidade, data,
                                      id_procedencia, sobra, situacao, observacao, codigo_unidade_medida, usuario)
SELECT t.id_tabela_pcp, t.codigo_empresa, i.sequencial_produto, p.id_processo, 2400, current_date, 3, 0, 'P',
       'Presunto injetado da Presuntaria (consumo automático).', 'KG', 'PLANEJADOR1'
  FROM telva_pcp.tabela_pcp t
  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
 CROSS JOIN (VALUES (12), (8)) AS p(id_processo)
 WHERE t.id_linha_producao = 7
   AND t.data_programacao = current_date
   AND t.descricao = 'Presunto cozido peça - cozimento';

RESET ROLE;
