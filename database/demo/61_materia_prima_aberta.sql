-- Raw materials of an open deboning program: the export deboning line's generic program takes
-- hindquarters from the traced reception (a share of its first traced item) and half
-- carcasses of yesterday's own slaughter, with their lots, origins, permitted origins,
-- slaughter lots and weighing terminals. The line validates origins and asks for the slaughter
-- lot on labels, so the dialog shows both lists.
SET ROLE telva;

INSERT INTO telva_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, codigo_almoxarifado_producao,
     codigo_almoxarifado_insumo, codigo_objeto_custo, operacao_producao, pesagem, forma_entrada_padrao,
     ativar_validacao_procedencia, lote_abate_etiqueta, dias_limite_data_abate)
VALUES (90, 1, 'Desossa Bovinos Exportação', 1, 'D', 101, 102, 1102, 1, 1, 'A', 1, 1, 5);
INSERT INTO telva_pcp.usuario_linha_producao (usuario, id_linha_producao)
VALUES ('PLANEJADOR1', 90), ('SUPERVISOR1', 90), ('POSTGRES', 90);
INSERT INTO telva_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, data_abertura, situacao, prioridade,
     origem, operacao, descricao, id_familia, quantidade, liberado)
VALUES (nextval('telva_pcp.sq_tabela_pcp'), 1, 90, NULL, current_date - 1 + time '16:40', 'A', 1, 'P', 'P',
        'Desossa genérica - traseiros para exportação', 1, 72, 0);

INSERT INTO telva_pcp.ordem_producao
    (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data, id_procedencia, id_recepcao_produto,
     id_recepcao_item_rastreado, sobra, situacao, numero_certificado, sif, placa, observacao, data_abate,
     ignora_pesagem_conferencia, ignora_leitura_etiqueta, id_parametro_lote, codigo_unidade_medida, usuario)
SELECT t.id_tabela_pcp, 1, p.sequencial_produto, m.quantidade, current_date, m.procedencia, m.recepcao, m.rastreado,
       0, 'P', m.certificado, m.sif, m.placa, m.observacao, current_date - m.dias_abate, 0, 0, 1, 'PC', 'PLANEJADOR1'
  FROM telva_pcp.tabela_pcp t
 CROSS JOIN (VALUES (1, 4002, 12.0, 2, 2, 1, 'CSN 014622-A', 3012, 'QRM-4B21',
                     'Traseiros resfriados do frigorífico parceiro, caixas lacradas.', 2),
                    (2, 4001, 60.0, 1, NULL, NULL, NULL, 1940, 'IJK-7315', 'Meias carcaças da câmara 2.', 1))
       AS m(ordem, codigo, quantidade, procedencia, recepcao, rastreado, certificado, sif, placa, observacao,
            dias_abate)
  JOIN telva_ven.produto p ON p.codigo_produto = m.codigo
 WHERE t.id_linha_producao = 90
 ORDER BY m.ordem;

-- The half carcasses come from yesterday's lots of the slaughter line; both raw materials are
-- weighed on the deboning terminals and accept the home market and the European Union.
INSERT INTO telva_pcp.ordem_producao_lote (id_ordem_producao, id_linha_producao, id_lote_abate)
SELECT op.id_ordem_producao, oc.id_linha_producao, la.id_lote_abate
  FROM telva_pcp.ordem_producao op
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
  JOIN telva_ven.produto p ON p.sequencial_produto = op.sequencial_produto AND p.codigo_produto = 4001
  JOIN telva_pec.lote_abate la ON la.codigo_empresa = 1 AND la.data_abate = current_date - 1
  JOIN telva_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
 WHERE t.id_linha_producao = 90 AND la.numero_lote IN (1, 2)
 ORDER BY la.sequencia;
INSERT INTO telva_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
SELECT op.id_ordem_producao, b.id
  FROM telva_pcp.ordem_producao op
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
 CROSS JOIN (VALUES (1), (2)) AS b(id)
 WHERE t.id_linha_producao = 90;
INSERT INTO telva_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate)
SELECT op.id_ordem_producao, d.id_destino_abate
  FROM telva_pcp.ordem_producao op
  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp
  JOIN telva_pec.destino_abate d ON d.sigla IN ('MI', 'UE')
 WHERE t.id_linha_producao = 90;

RESET ROLE;

-- What the program makes of them: three cuts of the hindquarter.
SET ROLE telva;
INSERT INTO telva_pcp.item_tabela_pcp
    (id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, quantidade_produzir, tipo_unidade_medida,
     id_parametro_lote, id_idioma, sif, prioridade_producao, turno1, turno2, turno3, turno4)
SELECT t.id_tabela_pcp, 1, p.sequencial_produto, 'A', c.quantidade, 'P', 1, p.id_idioma_etiqueta, 1940,
       c.prioridade, 1, 0, 0, 0
  FROM telva_pcp.tabela_pcp t
 CROSS JOIN (VALUES (1001, 180.0, 1), (1003, 420.0, 2), (1006, 90.0, 3)) AS c(codigo, quantidade, prioridade)
  JOIN telva_ven.produto p ON p.codigo_produto = c.codigo
 WHERE t.id_linha_producao = 90;
RESET ROLE;
