-- Demo plant: programs to end, close and reopen today. On "Presuntaria" (closes whole
-- programs): one running, to be ended; one ended whose inputs the warehouse holds, to be
-- closed; one already closed (handed to costing by the closing routine), to be reopened; one
-- ended whose labels consumed more than the warehouse holds (its closing lists them in
-- "Insumos Sem Estoque"). On "Defumados e Bacon" (closes in elaboration): one with an open
-- closing in elaboration, to be closed partially. On "Desossa Bovinos": one ended today with
-- its raw material weighed, to be closed. Stock of the inputs and the cost bases of both
-- companies, with costing closed up to ten days ago.
SET ROLE telva;

INSERT INTO telva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, quantidade)
SELECT m.codigo_material, a.codigo_almoxarifado, CASE m.codigo_material WHEN 9004 THEN 40 ELSE 5000 END
  FROM telva_mat.material m
 CROSS JOIN telva_mat.almoxarifado a
 WHERE m.codigo_material BETWEEN 9001 AND 9011
ON CONFLICT DO NOTHING;

INSERT INTO telva_cst.base_custo (id_unidade, id_unidade_abate, data_inicial, data_final, criterio_data_op)
VALUES (1, 1, date_trunc('month', current_date) - interval '1 month', date_trunc('month', current_date) + interval '2 months', 'E'),
       (2, 2, date_trunc('month', current_date) - interval '1 month', date_trunc('month', current_date) + interval '2 months', 'P');
INSERT INTO telva_cst.industrial (id_unidade, data, data_fechamento, usuario_fechamento)
SELECT e.c, d::date, CASE WHEN d < current_date - 10 THEN d::date + 1 END, CASE WHEN d < current_date - 10 THEN 'CUSTOS' END
  FROM generate_series(current_date - 40, current_date + 5, interval '1 day') d
 CROSS JOIN (VALUES (1), (2)) e(c);
INSERT INTO telva_cst.abate (id_unidade, data, data_fechamento, usuario_fechamento)
SELECT 1, d::date, d::date + 1, 'CUSTOS'
  FROM generate_series(current_date - 40, current_date - 11, interval '1 day') d;

INSERT INTO telva_pcp.tabela_pcp (codigo_empresa, id_linha_producao, data_programacao, situacao, prioridade, origem,
                                  operacao, descricao, id_familia, quantidade, liberado, data_encerramento, turno1)
SELECT 1, l.id, current_date, p.situacao, p.prioridade, l.origem, 'P', p.descricao, NULL, p.quantidade, 1,
       CASE WHEN p.situacao = 'C' THEN current_date END, 1
  FROM (VALUES (7, 'I', 'Presunto cozido - a encerrar', 'A', 20, 1200),
               (7, 'I', 'Presunto defumado - encerrado, a fechar', 'C', 21, 800),
               (7, 'I', 'Apresuntado - fechado, a reabrir', 'C', 22, 600),
               (7, 'I', 'Lombo canadense - etiquetas sem estoque', 'C', 23, 500),
               (8, 'I', 'Bacon manta - fechamento parcial', 'A', 20, 900),
               (2, 'P', 'Desossa traseiro - encerrada, a fechar', 'C', 20, 40))
       AS p(linha, origem_linha, descricao, situacao, prioridade, quantidade)
  JOIN (VALUES (7, 'I'), (8, 'I'), (2, 'P')) AS l(id, origem) ON l.id = p.linha;

INSERT INTO telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, situacao, quantidade_produzir, tipo_unidade_medida,
                                       id_idioma)
SELECT t.id_tabela_pcp, pr.sequencial_produto, CASE t.situacao WHEN 'C' THEN 'C' ELSE 'A' END, 100, 'P',
       pr.id_idioma_etiqueta
  FROM telva_pcp.tabela_pcp t
 CROSS JOIN LATERAL (SELECT sequencial_produto, id_idioma_etiqueta FROM telva_ven.produto
                      ORDER BY sequencial_produto LIMIT 1) pr
 WHERE t.data_programacao = current_date AND t.prioridade BETWEEN 20 AND 23 AND t.id_linha_producao IN (2, 7, 8)
   AND NOT EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = t.id_tabela_pcp);

INSERT INTO telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio, usuario_inicio, situacao)
SELECT id_tabela_pcp, current_date + interval '6 hours', 'PLANEJADOR1', 'A'
  FROM telva_pcp.tabela_pcp
 WHERE descricao = 'Presunto cozido - a encerrar' AND data_programacao = current_date;

-- Inputs consumed: the warehouse of the line's inputs holds them, except the thermal labels.
INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_unidade_medida, codigo_almoxarifado,
                                              consumo_previsto, consumo_real, origem)
SELECT t.id_tabela_pcp, i.material, 'UN', 101, i.quantidade, i.quantidade, 'M'
  FROM telva_pcp.tabela_pcp t
  JOIN (VALUES ('Presunto defumado - encerrado, a fechar', 9001, 80), ('Presunto defumado - encerrado, a fechar', 9006, 800),
               ('Apresuntado - fechado, a reabrir', 9001, 60), ('Apresuntado - fechado, a reabrir', 9002, 600),
               ('Lombo canadense - etiquetas sem estoque', 9004, 500), ('Lombo canadense - etiquetas sem estoque', 9001, 50),
               ('Desossa traseiro - encerrada, a fechar', 9001, 35))
       AS i(descricao, material, quantidade) ON i.descricao = t.descricao
 WHERE t.data_programacao = current_date;

-- The open closing in elaboration of the bacon, with its inputs of the month.
INSERT INTO telva_pcp.tabela_pcp_encerramento (id_tabela_pcp, data_encerramento, usuario_encerramento, tipo_encerramento)
SELECT id_tabela_pcp, current_date, 'PLANEJADOR1', 'E'
  FROM telva_pcp.tabela_pcp WHERE descricao = 'Bacon manta - fechamento parcial' AND data_programacao = current_date;
INSERT INTO telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, codigo_material, codigo_unidade_medida, codigo_almoxarifado,
                                              consumo_real, origem, id_tabela_pcp_encerramento)
SELECT e.id_tabela_pcp, 9002, 'UN', 101, 450, 'M', e.id_tabela_pcp_encerramento
  FROM telva_pcp.tabela_pcp_encerramento e
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = e.id_tabela_pcp
 WHERE t.descricao = 'Bacon manta - fechamento parcial' AND t.data_programacao = current_date;

-- The deboning program's raw material, weighed today.
INSERT INTO telva_pcp.ordem_producao (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data)
SELECT t.id_tabela_pcp, 1, pr.sequencial_produto, 40, current_date
  FROM telva_pcp.tabela_pcp t
 CROSS JOIN LATERAL (SELECT sequencial_produto FROM telva_ven.produto ORDER BY sequencial_produto LIMIT 1) pr
 WHERE t.descricao = 'Desossa traseiro - encerrada, a fechar' AND t.data_programacao = current_date;
INSERT INTO telva_pec.pesagem_desossa (id_ordem_producao, numero, peso, usuario, data_movimento)
SELECT o.id_ordem_producao, g, 98.5 + g, 'PLANEJADOR1', current_date + interval '7 hours'
  FROM telva_pcp.ordem_producao o
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
 CROSS JOIN generate_series(1, 4) g
 WHERE t.descricao = 'Desossa traseiro - encerrada, a fechar' AND t.data_programacao = current_date;

-- Already closed: handed to costing as the closing does it.
SELECT telva_pcp.pkg_tabela_pcp__fechar_ordem_producao(id_tabela_pcp, 0)
  FROM telva_pcp.tabela_pcp
 WHERE descricao = 'Apresuntado - fechado, a reabrir' AND data_programacao = current_date;

RESET ROLE;
