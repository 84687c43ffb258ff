-- Demo plant: registry data of production programming. Warehouses, cost objects, employees,
-- processes, production lines of every process type with their processes and users, shifts,
-- company parameters, yield families, product lines and products, materials and technical
-- sheets, lot parameters, suppliers, receptions, sales and customer orders, slaughter lots.
-- Dates are relative to the day the demo is loaded (current_date), so the screen, which opens
-- on the server date, always shows a plant at work (see docs/database.md).
SET ROLE telva;

INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('KG', 'Quilograma'),
    ('CX', 'Caixa'),
    ('UN', 'Unidade'),
    ('PC', 'Peça'),
    ('L',  'Litro'),
    ('M',  'Metro'),
    ('RL', 'Rolo');

INSERT INTO telva_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, ativo) VALUES
    (101, 1, 'Câmara de Resfriados', 1),
    (102, 1, 'Almoxarifado de Insumos', 1),
    (103, 1, 'Câmara de Congelados', 1),
    (104, 1, 'Almoxarifado de Embalagens', 1),
    (105, 1, 'Almoxarifado Antigo (desativado)', 0),
    (201, 2, 'Câmara de Resfriados Chapecó', 1),
    (202, 2, 'Almoxarifado de Insumos Chapecó', 1);

INSERT INTO telva_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa, ativo) VALUES
    (1101, 'Abate de Bovinos', 1, 1),
    (1102, 'Desossa de Bovinos', 1, 1),
    (1103, 'Desossa de Suínos', 1, 1),
    (1104, 'Miúdos Bovinos', 1, 1),
    (1105, 'Tendal', 1, 1),
    (1106, 'Salsicharia', 1, 1),
    (1107, 'Presuntaria', 1, 1),
    (1108, 'Defumados', 1, 1),
    (1199, 'Desossa de Ovinos (encerrado)', 1, 0),
    (2101, 'Abate de Suínos Chapecó', 2, 1),
    (2102, 'Desossa de Suínos Chapecó', 2, 1),
    (2103, 'Tendal Chapecó', 2, 1),
    (2104, 'Industrializados Chapecó', 2, 1);

-- The planners' employee records: who may end and reactivate production.
INSERT INTO telva_rh.funcionario (id_funcionario, nome, codigo_empresa, username, encerrar_ordem_producao, ativo) VALUES
    (1, 'Carlos Eduardo Schneider', 1, 'PLANEJADOR1', 1, 1),
    (2, 'Juliana Bortolini',        2, 'PLANEJADOR2', 0, 1),
    (3, 'Márcio Luiz Dalla Costa',  1, 'SUPERVISOR1', 1, 1),
    (4, 'Administrador do Sistema', 1, 'POSTGRES',    1, 1),
    (5, 'Rosane Kunzler',           1, NULL,          0, 1);
ALTER SEQUENCE telva_rh.sq_funcionario RESTART WITH 6;

INSERT INTO telva_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario)
SELECT oc.codigo_objeto_custo, f.id_funcionario
  FROM telva_ger.objeto_custo oc
  JOIN telva_rh.funcionario f ON f.codigo_empresa = oc.codigo_empresa OR f.username IN ('SUPERVISOR1', 'POSTGRES')
 WHERE f.username IS NOT NULL;

INSERT INTO telva_pcp.processo (id_processo, descricao) VALUES
    (1,  'Abate'),
    (2,  'Desossa'),
    (3,  'Miúdos e Vísceras'),
    (4,  'Resfriamento de Carcaças'),
    (5,  'Moagem'),
    (6,  'Mistura e Condimentação'),
    (7,  'Embutimento'),
    (8,  'Cozimento'),
    (9,  'Defumação'),
    (10, 'Embalagem'),
    (11, 'Injeção de Salmoura'),
    (12, 'Massageamento'),
    (13, 'Salga e Cura'),
    (14, 'Fatiamento');
ALTER SEQUENCE telva_pcp.sq_processo RESTART WITH 15;

-- Lines of both companies, one or more of every process type, and a deactivated one.
INSERT INTO telva_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
     codigo_almoxarifado_producao, codigo_almoxarifado_insumo, codigo_objeto_custo,
     tipo_movimentacao_requisicao, codigo_conta_contabil_consumo,
     utiliza_turno_producao, operacao_producao, operacao_reprocesso, operacao_reclassificacao,
     possui_etapas_producao, dias_limite_data_abate, dias_futuro_data_etiqueta,
     permite_fechar_op_elaboracao, pre_etiqueta_id_tabela_pcp, pesagem, gera_requisicao_automatica,
     forma_entrada_padrao, data_producao_igual_program, valida_data_encerramento_op,
     obriga_ordem_recebimento_op, reabertura_producao, controlar_insumo, producao_conjunta,
     lote_abate_etiqueta, lote_abate_etiqueta_op, lote_abate_etiqueta_op_default,
     informar_qtde_pecas, gera_materia_prima_produto, utiliza_un_medida_insumo_cons,
     utiliza_mix_corte, editar_modificar_tara, permite_informar_dias_validade,
     ativar_validacao_procedencia) VALUES
    ( 1, 1, 'Abate Bovinos',                    1, 'M', 101, 102, 1101, NULL, NULL,
     0, 1, 0, 0,  0, 3, 0,  0, 0, 0, 0, 'A', 1, 'I', 0, 2, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    ( 2, 1, 'Desossa Bovinos',                  1, 'D', 101, 102, 1102, 501, 3110201,
     1, 1, 1, 1,  0, 5, 2,  0, 0, 1, 0, 'A', 0, 'M', 0, 3, 0, 0,  1, 1, 1,  1, 1, 0,  0, 1, 1, 1),
    ( 3, 1, 'Desossa Suínos',                   1, 'D', 101, 102, 1103, 501, 3110201,
     1, 1, 1, 0,  0, 5, 2,  0, 0, 1, 0, 'M', 0, 'M', 1, 3, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    ( 4, 1, 'Miúdos Bovinos',                   1, 'M', 101, 102, 1104, NULL, NULL,
     0, 1, 0, 0,  0, 3, 0,  0, 0, 0, 0, 'A', 1, 'I', 0, 1, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 0),
    ( 5, 1, 'Tendal - Carcaças Bovinas',        1, 'T', 101, 102, 1105, NULL, NULL,
     0, 1, 1, 0,  0, 4, 0,  0, 0, 1, 0, 'A', 1, 'I', 0, 2, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    ( 6, 1, 'Salsicharia',                      1, 'E', 101, 102, 1106, 502, 3110202,
     1, 1, 1, 0,  1, 0, 1,  0, 0, 1, 1, 'A', 1, 'M', 0, 5, 1, 0,  0, 0, 0,  0, 1, 1,  0, 0, 1, 0),
    ( 7, 1, 'Presuntaria',                      1, 'I', 101, 102, 1107, 502, 3110202,
     1, 1, 1, 0,  1, 0, 1,  0, 1, 1, 1, 'A', 1, 'M', 0, 5, 1, 0,  0, 0, 0,  0, 1, 1,  0, 1, 1, 0),
    ( 8, 1, 'Defumados e Bacon',                1, 'I', 101, 102, 1108, 502, 3110202,
     1, 1, 1, 1,  1, 0, 1,  1, 0, 1, 1, 'A', 0, 'M', 0, 5, 1, 0,  0, 0, 0,  0, 1, 1,  0, 0, 1, 0),
    ( 9, 1, 'Desossa Ovinos (desativada)',      0, 'D', 101, 102, 1199, NULL, NULL,
     0, 1, 0, 0,  0, 5, 0,  0, 0, 1, 0, 'A', 0, 'M', 0, 1, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0, 0),
    (11, 2, 'Abate Suínos Chapecó',             1, 'M', 201, 202, 2101, NULL, NULL,
     0, 1, 0, 0,  0, 2, 0,  0, 0, 0, 0, 'A', 1, 'I', 0, 2, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    (12, 2, 'Desossa Suínos Chapecó',           1, 'D', 201, 202, 2102, 601, 3110201,
     1, 1, 1, 0,  0, 4, 2,  0, 0, 1, 0, 'A', 0, 'M', 0, 3, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    (13, 2, 'Tendal - Carcaças Suínas Chapecó', 1, 'T', 201, 202, 2103, NULL, NULL,
     0, 1, 0, 0,  0, 3, 0,  0, 0, 1, 0, 'A', 1, 'I', 0, 2, 0, 0,  0, 0, 0,  1, 0, 0,  0, 0, 0, 0),
    (14, 2, 'Industrializados Chapecó',         1, 'I', 201, 202, 2104, 602, 3110202,
     1, 1, 1, 0,  1, 0, 1,  0, 0, 1, 1, 'A', 1, 'I', 0, 4, 1, 0,  0, 0, 0,  0, 1, 1,  0, 1, 1, 0);
ALTER SEQUENCE telva_pcp.sq_linha_producao RESTART WITH 15;

-- Processes of each line in their order; industrialised and sausage lines work in stages.
INSERT INTO telva_pcp.linha_producao_processo
    (id_linha_producao, id_processo, sequencia, codigo_almoxarifado, pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
    ( 1,  1, 1, 101, 'A', 'A', NULL,     1),
    ( 2,  2, 1, 101, 'A', 'A', NULL,     1),
    ( 2, 10, 2, 101, 'M', 'A', NULL,     1),
    ( 3,  2, 1, 101, 'M', 'A', NULL,     1),
    ( 4,  3, 1, 101, 'M', 'A', NULL,     1),
    ( 5,  4, 1, 101, 'A', 'A', NULL,     1),
    ( 6,  5, 1, 101, 'A', 'M', 'MASSA',  0),
    ( 6,  6, 2, 101, 'M', 'M', 'MASSA',  0),
    ( 6,  7, 3, 101, 'M', 'A', 'EMBUT',  0),
    ( 6,  8, 4, 101, 'A', 'A', 'EMBUT',  0),
    ( 6, 10, 5, 101, 'A', 'A', 'EMBUT',  1),
    ( 7, 11, 1, 101, 'A', 'A', 'PRESUNTO', 0),
    ( 7, 12, 2, 101, 'A', 'A', 'PRESUNTO', 0),
    ( 7,  8, 3, 101, 'A', 'A', 'PRESUNTO', 1),
    ( 7, 14, 4, 101, 'A', 'A', 'FATIADO',  1),
    ( 7, 10, 5, 101, 'A', 'A', 'FATIADO',  1),
    ( 8, 13, 1, 101, 'A', 'A', 'DEFUMADO', 0),
    ( 8,  7, 2, 101, 'M', 'A', 'EMBUTIDO', 0),
    ( 8,  9, 3, 101, 'A', 'A', 'DEFUMADO', 1),
    ( 8, 10, 4, 101, 'A', 'A', 'DEFUMADO', 1),
    (11,  1, 1, 201, 'A', 'A', NULL,     1),
    (12,  2, 1, 201, 'A', 'A', NULL,     1),
    (13,  4, 1, 201, 'A', 'A', NULL,     1),
    (14,  8, 1, 201, 'A', 'A', 'INDUSTR', 1),
    (14,  9, 2, 201, 'A', 'A', 'INDUSTR', 1),
    (14, 10, 3, 201, 'A', 'A', 'INDUSTR', 1);

-- planejador1 programs the first company's lines, planejador2 the second's, supervisor1 and
-- postgres every line.
INSERT INTO telva_pcp.usuario_linha_producao (usuario, id_linha_producao)
SELECT u.usuario, l.id_linha_producao
  FROM telva_pcp.linha_producao l
  JOIN (VALUES ('PLANEJADOR1', 1), ('PLANEJADOR2', 2), ('SUPERVISOR1', NULL), ('POSTGRES', NULL))
       AS u(usuario, codigo_empresa)
    ON u.codigo_empresa IS NULL OR u.codigo_empresa = l.codigo_empresa;

-- The first company uses generic programs; the second produces to order.
INSERT INTO telva_pcp.parametros
    (codigo_empresa, finaliza_ordem_automatico, usa_ordem_producao_generica, filtrar_ordem_venda_linha,
     localiza_materia_prima_desossa, dias_limite_prod_retroativa, utiliza_producao_encomenda,
     relaciona_recepcao_com_op, exige_produto_materia_prima_op, imprime_lote_abate_testeira,
     controla_producao_terminal, certificado_recepcao_etiqueta, id_layout_exp, lote_producao,
     percentual_variacao_peso, informar_layout_reprocesso, exibir_fator_ficha) VALUES
    (1, 1, 1, 0, 1, 5, 0, 1, 1, 0, 0, 1, 1, 1, 2.50, 1, 1),
    (2, 0, 0, 1, 0, 3, 1, 0, 0, 0, 1, 0, NULL, 1, 3.00, 0, 0);

INSERT INTO telva_pcp.turno_producao (id_turno_producao, descricao) VALUES
    (1, '1º Turno (05:00 às 13:20)'),
    (2, '2º Turno (13:20 às 21:40)'),
    (3, '3º Turno (21:40 às 05:00)');

INSERT INTO telva_pcp.parametro_usuario_liberacao (usuario, tipo_permissao) VALUES
    ('SUPERVISOR1', 'A'),
    ('PLANEJADOR1', 'L'),
    ('POSTGRES', 'A');

INSERT INTO telva_pcp.idioma (id_idioma, descricao) VALUES
    (1, 'Português'),
    (2, 'Inglês'),
    (3, 'Espanhol'),
    (4, 'Chinês');

INSERT INTO telva_pcp.procedencia (id_procedencia, descricao, metodo_custo_mp) VALUES
    (1, 'Abate Próprio', 'ABATE DO DIA SELECIONADO'),
    (2, 'Compra de Terceiros', 'NOTA FISCAL DE COMPRA'),
    (3, 'Transferência Interna', 'CUSTO MÉDIO'),
    (4, 'Sobra de Produção', 'CUSTO MÉDIO');
ALTER SEQUENCE telva_pcp.sq_procedencia RESTART WITH 5;

-- Yield families: average weight of one animal or piece (kg) and yield (%).
INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total, tipo_processo, ativo) VALUES
    ( 1, 100, 'Traseiro Bovino',       95.000, 71.500, 'D', 1),
    ( 2, 101, 'Dianteiro Bovino',      78.000, 68.000, 'D', 1),
    ( 3, 110, 'Pernil Suíno',          13.500, 78.500, 'D', 1),
    ( 4, 111, 'Paleta Suína',           8.200, 74.000, 'D', 1),
    ( 5, 120, 'Miúdos Bovinos',        22.000, 96.000, 'M', 1),
    ( 6, 130, 'Carcaça Bovina',       270.000, 98.600, 'T', 1),
    ( 7, 131, 'Carcaça Suína',         92.000, 98.200, 'T', 1),
    ( 8, 140, 'Massa de Embutidos',     1.000, 97.000, 'E', 1),
    ( 9, 150, 'Presunto Cozido',        9.500, 88.000, 'I', 1),
    (10, 151, 'Bacon e Defumados',      6.000, 82.000, 'I', 1),
    (11, 199, 'Cordeiro (inativa)',    18.000, 45.000, 'D', 0);
ALTER SEQUENCE telva_pcp.sq_familia RESTART WITH 12;

INSERT INTO telva_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, apuracao_rendimento, rendimento_padrao) VALUES
    ( 1, 10, 'Cortes Nobres do Traseiro', 1, 'R', 45.000),
    ( 2, 11, 'Retalhos do Traseiro',      1, 'D', NULL),
    ( 3, 20, 'Cortes do Dianteiro',       2, 'R', 50.000),
    ( 4, 30, 'Cortes do Pernil',          3, 'R', 60.000),
    ( 5, 31, 'Cortes da Paleta',          4, 'R', 55.000),
    ( 6, 40, 'Miúdos',                    5, 'P', NULL),
    ( 7, 50, 'Carcaças e Quartos',        6, 'P', NULL),
    ( 8, 51, 'Carcaças Suínas',           7, 'P', NULL),
    ( 9, 60, 'Embutidos Cozidos',         8, 'P', NULL),
    (10, 70, 'Presuntos',                 9, 'P', NULL),
    (11, 80, 'Defumados',                10, 'P', NULL);
ALTER SEQUENCE telva_pcp.sq_grupo RESTART WITH 12;

INSERT INTO telva_ven.linha (sequencial_linha, codigo_linha, descricao, produto_exportacao, origem) VALUES
    (1, '01', 'Cortes Bovinos Resfriados', 0, 'P'),
    (2, '02', 'Cortes Suínos',             0, 'P'),
    (3, '03', 'Miúdos',                    0, 'M'),
    (4, '04', 'Carcaças',                  0, 'T'),
    (5, '05', 'Embutidos',                 0, 'E'),
    (6, '06', 'Presuntaria',               0, 'I'),
    (7, '07', 'Defumados',                 0, 'I'),
    (8, '10', 'Exportação Bovinos',        1, 'P');
ALTER SEQUENCE telva_ven.sq_linha RESTART WITH 9;

-- Materials: one per product (same code) and the packaging and inputs the sheets consume.
INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) VALUES
    (9001, 'Caixa de papelão ondulado 20 kg',  'UN', 'E'),
    (9002, 'Saco plástico termoencolhível',    'UN', 'E'),
    (9003, 'Filme stretch 500 mm',             'KG', 'E'),
    (9004, 'Etiqueta térmica 100x80',          'UN', 'E'),
    (9005, 'Bandeja de poliestireno',          'UN', 'E'),
    (9006, 'Rede elástica para presunto',      'UN', 'E'),
    (9010, 'Sal refinado',                     'KG', 'I'),
    (9011, 'Nitrito de sódio (sal de cura)',   'KG', 'I'),
    (9012, 'Açúcar cristal',                   'KG', 'I'),
    (9013, 'Tripolifosfato de sódio',          'KG', 'I'),
    (9014, 'Condimento para salsicha',         'KG', 'I'),
    (9015, 'Fécula de mandioca',               'KG', 'I'),
    (9016, 'Proteína isolada de soja',         'KG', 'I'),
    (9017, 'Fumaça líquida',                   'L',  'I'),
    (9018, 'Tripa celulósica calibre 22',      'M',  'I'),
    (9019, 'Tripa natural suína',              'M',  'I'),
    (9020, 'Condimento para linguiça',         'KG', 'I'),
    (9030, 'Lenha de eucalipto',               'KG', 'I');

INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
SELECT p.codigo, p.nome, p.unidade, 'P'
  FROM (VALUES
    (1001, 'Picanha Bovina Resfriada', 'KG'), (1002, 'Contrafilé Bovino Resfriado', 'KG'),
    (1003, 'Alcatra Bovina sem Picanha', 'KG'), (1004, 'Coxão Mole Bovino', 'KG'),
    (1005, 'Patinho Bovino', 'KG'), (1006, 'Filé Mignon Bovino - Exportação', 'KG'),
    (1010, 'Acém Bovino', 'KG'), (1011, 'Paleta Bovina', 'KG'), (1012, 'Peito Bovino', 'KG'),
    (1020, 'Retalho Bovino 80/20', 'KG'),
    (2001, 'Pernil Suíno sem Osso', 'KG'), (2002, 'Paleta Suína sem Osso', 'KG'),
    (2003, 'Lombo Suíno', 'KG'), (2004, 'Costela Suína', 'KG'), (2005, 'Toucinho Suíno', 'KG'),
    (2006, 'Barriga Suína', 'KG'),
    (3001, 'Fígado Bovino', 'KG'), (3002, 'Coração Bovino', 'KG'), (3003, 'Língua Bovina', 'KG'),
    (3004, 'Rabo Bovino', 'KG'), (3005, 'Bucho Bovino Cozido', 'KG'),
    (4001, 'Meia Carcaça Bovina', 'PC'), (4002, 'Quarto Traseiro Bovino', 'PC'),
    (4003, 'Quarto Dianteiro Bovino', 'PC'), (4004, 'Carcaça Suína Resfriada', 'PC'),
    (5001, 'Salsicha Hot Dog 3 kg', 'KG'), (5002, 'Linguiça Toscana 5 kg', 'KG'),
    (5003, 'Linguiça Calabresa Defumada', 'KG'), (5004, 'Mortadela Tradicional', 'KG'),
    (5005, 'Salsicha Viena 5 kg', 'KG'),
    (6001, 'Presunto Cozido Fatiado 200 g', 'CX'), (6002, 'Presunto Cozido Peça', 'KG'),
    (6003, 'Apresuntado', 'KG'), (6004, 'Bacon Defumado em Manta', 'KG'),
    (6005, 'Lombo Canadense Defumado', 'KG')) AS p(codigo, nome, unidade);

-- Technical sheets, per FATOR kg (or boxes) of product. The brine is a component shared by the
-- hams; the packaging of the cooked ham hangs under a group item.
INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, codigo_unidade_medida, fator) VALUES
    ( 1, 'Salmoura de injeção para presuntos', 'C', 'KG', 100),
    ( 2, 'Presunto Cozido Peça',                'P', 'KG', 100),
    ( 3, 'Presunto Cozido Fatiado 200 g',       'P', 'CX', 10),
    ( 4, 'Apresuntado',                         'P', 'KG', 100),
    ( 5, 'Salsicha Hot Dog',                    'P', 'KG', 100),
    ( 6, 'Linguiça Toscana',                    'P', 'KG', 100),
    ( 7, 'Bacon Defumado em Manta',             'P', 'KG', 100),
    ( 8, 'Lombo Canadense Defumado',            'P', 'KG', 100),
    ( 9, 'Linguiça Calabresa Defumada',         'P', 'KG', 100),
    (10, 'Filé Mignon - padrão China',          'P', 'KG', 1000);
-- The emulsified mass is a component shared by the mortadella and the Vienna sausage, and has a
-- component of its own (the seasoning): those sheets are three levels deep.
INSERT INTO telva_pcp.cor (id_cor, descricao) VALUES
    (1, 'Rosado'), (2, 'Vermelho'), (3, 'Dourado'), (4, 'Natural');
ALTER SEQUENCE telva_pcp.sq_cor RESTART WITH 5;
INSERT INTO telva_pcp.ficha_tecnica (id_ficha_tecnica, descricao, tipo, codigo_unidade_medida, fator, id_cor) VALUES
    (11, 'Condimento base para embutidos emulsionados', 'C', 'KG', 10, NULL),
    (12, 'Massa emulsionada base',                       'C', 'KG', 100, 1),
    (13, 'Mortadela Tradicional',                        'P', 'KG', 100, 1),
    (14, 'Salsicha Viena',                               'P', 'KG', 100, 2);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica RESTART WITH 15;

INSERT INTO telva_pcp.ficha_tecnica_item
    (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo, codigo_material,
     id_ficha_tecnica_componente, descricao, quantidade, especie, id_processo, codigo_unidade_medida,
     sequencia, permite_alteracao, requisicao) VALUES
    -- brine (per 100 kg of brine)
    (101, 1, NULL, 'M', 9010, NULL, NULL,  6.000, 'I', 11, 'KG', 1, 0, 1),
    (102, 1, NULL, 'M', 9012, NULL, NULL,  1.500, 'I', 11, 'KG', 2, 0, 1),
    (103, 1, NULL, 'M', 9013, NULL, NULL,  2.000, 'I', 11, 'KG', 3, 0, 1),
    (104, 1, NULL, 'M', 9011, NULL, NULL,  0.150, 'I', 11, 'KG', 4, 0, 1),
    -- cooked ham (per 100 kg)
    (201, 2, NULL, 'M', 2001, NULL, NULL, 110.000, 'M', 11, 'KG', 1, 0, 0),
    (202, 2, NULL, 'C', NULL, 1,    NULL,  20.000, NULL, 11, 'KG', 2, 0, 1),
    (203, 2, NULL, 'G', NULL, NULL, 'Embalagens', 0, NULL, 10, NULL, 3, 0, 0),
    (204, 2, 203,  'M', 9006, NULL, NULL,  28.000, 'E', 10, 'UN', 1, 1, 1),
    (205, 2, 203,  'M', 9002, NULL, NULL,  28.000, 'E', 10, 'UN', 2, 1, 1),
    (206, 2, 203,  'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 3, 1, 1),
    -- sliced ham (per 10 boxes of 20 trays)
    (301, 3, NULL, 'M', 6002, NULL, NULL,  41.600, 'M', 14, 'KG', 1, 0, 0),
    (302, 3, NULL, 'M', 9005, NULL, NULL, 200.000, 'E', 14, 'UN', 2, 1, 1),
    (303, 3, NULL, 'M', 9003, NULL, NULL,   0.800, 'E', 10, 'KG', 3, 1, 1),
    (304, 3, NULL, 'M', 9001, NULL, NULL,  10.000, 'E', 10, 'UN', 4, 1, 1),
    -- pressed ham (per 100 kg)
    (401, 4, NULL, 'M', 2002, NULL, NULL,  95.000, 'M', 8, 'KG', 1, 0, 0),
    (402, 4, NULL, 'C', NULL, 1,    NULL,  18.000, NULL, 8, 'KG', 2, 0, 1),
    (403, 4, NULL, 'M', 9015, NULL, NULL,   3.000, 'I', 8, 'KG', 3, 0, 1),
    (404, 4, NULL, 'M', 9016, NULL, NULL,   2.000, 'I', 8, 'KG', 4, 0, 1),
    (405, 4, NULL, 'M', 9002, NULL, NULL,  30.000, 'E', 10, 'UN', 5, 1, 1),
    (406, 4, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 6, 1, 1),
    -- hot dog sausage (per 100 kg)
    (501, 5, NULL, 'M', 1020, NULL, NULL,  40.000, 'M', 5, 'KG', 1, 0, 0),
    (502, 5, NULL, 'M', 2005, NULL, NULL,  25.000, 'M', 5, 'KG', 2, 0, 0),
    (503, 5, NULL, 'M', 9014, NULL, NULL,   2.500, 'I', 6, 'KG', 3, 0, 1),
    (504, 5, NULL, 'M', 9010, NULL, NULL,   1.800, 'I', 6, 'KG', 4, 0, 1),
    (505, 5, NULL, 'M', 9011, NULL, NULL,   0.015, 'I', 6, 'KG', 5, 0, 1),
    (506, 5, NULL, 'M', 9015, NULL, NULL,   5.000, 'I', 6, 'KG', 6, 0, 1),
    (507, 5, NULL, 'M', 9018, NULL, NULL, 1900.000, 'I', 7, 'M', 7, 0, 1),
    (508, 5, NULL, 'M', 9002, NULL, NULL,  33.000, 'E', 10, 'UN', 8, 1, 1),
    (509, 5, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 9, 1, 1),
    -- Tuscan sausage (per 100 kg)
    (601, 6, NULL, 'M', 2001, NULL, NULL,  70.000, 'M', 5, 'KG', 1, 0, 0),
    (602, 6, NULL, 'M', 2005, NULL, NULL,  28.000, 'M', 5, 'KG', 2, 0, 0),
    (603, 6, NULL, 'M', 9010, NULL, NULL,   1.800, 'I', 6, 'KG', 3, 0, 1),
    (604, 6, NULL, 'M', 9020, NULL, NULL,   1.200, 'I', 6, 'KG', 4, 0, 1),
    (605, 6, NULL, 'M', 9019, NULL, NULL, 180.000, 'I', 7, 'M', 5, 0, 1),
    (606, 6, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 6, 1, 1),
    -- smoked bacon (per 100 kg)
    (701, 7, NULL, 'M', 2006, NULL, NULL, 118.000, 'M', 13, 'KG', 1, 0, 0),
    (702, 7, NULL, 'M', 9010, NULL, NULL,   3.000, 'I', 13, 'KG', 2, 0, 1),
    (703, 7, NULL, 'M', 9011, NULL, NULL,   0.020, 'I', 13, 'KG', 3, 0, 1),
    (704, 7, NULL, 'M', 9012, NULL, NULL,   1.000, 'I', 13, 'KG', 4, 0, 1),
    (705, 7, NULL, 'M', 9017, NULL, NULL,   0.500, 'I', 9, 'L', 5, 1, 1),
    (706, 7, NULL, 'M', 9030, NULL, NULL,  15.000, 'I', 9, 'KG', 6, 1, 1),
    (707, 7, NULL, 'M', 9002, NULL, NULL,  25.000, 'E', 10, 'UN', 7, 1, 1),
    (708, 7, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 8, 1, 1),
    -- Canadian bacon (per 100 kg)
    (801, 8, NULL, 'M', 2003, NULL, NULL, 105.000, 'M', 13, 'KG', 1, 0, 0),
    (802, 8, NULL, 'C', NULL, 1,    NULL,  15.000, NULL, 13, 'KG', 2, 0, 1),
    (803, 8, NULL, 'M', 9017, NULL, NULL,   0.400, 'I', 9, 'L', 3, 1, 1),
    (804, 8, NULL, 'M', 9002, NULL, NULL,  40.000, 'E', 10, 'UN', 4, 1, 1),
    (805, 8, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 5, 1, 1),
    -- smoked pepperoni sausage (per 100 kg)
    (901, 9, NULL, 'M', 2001, NULL, NULL,  60.000, 'M', 7, 'KG', 1, 0, 0),
    (902, 9, NULL, 'M', 2005, NULL, NULL,  35.000, 'M', 7, 'KG', 2, 0, 0),
    (903, 9, NULL, 'M', 9010, NULL, NULL,   2.000, 'I', 7, 'KG', 3, 0, 1),
    (904, 9, NULL, 'M', 9011, NULL, NULL,   0.015, 'I', 7, 'KG', 4, 0, 1),
    (905, 9, NULL, 'M', 9020, NULL, NULL,   1.500, 'I', 7, 'KG', 5, 0, 1),
    (906, 9, NULL, 'M', 9019, NULL, NULL, 150.000, 'I', 7, 'M', 6, 0, 1),
    (907, 9, NULL, 'M', 9017, NULL, NULL,   0.300, 'I', 9, 'L', 7, 1, 1),
    (908, 9, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 8, 1, 1),
    -- beef tenderloin for China (per 1000 kg): only packaging
    (1001, 10, NULL, 'M', 9002, NULL, NULL, 420.000, 'E', 10, 'UN', 1, 0, 1),
    (1002, 10, NULL, 'M', 9001, NULL, NULL,  50.000, 'E', 10, 'UN', 2, 0, 1),
    -- seasoning (per 10 kg)
    (1101, 11, NULL, 'M', 9010, NULL, NULL,   4.000, 'I', 6, 'KG', 1, 0, 1),
    (1102, 11, NULL, 'M', 9014, NULL, NULL,   5.000, 'I', 6, 'KG', 2, 0, 1),
    (1103, 11, NULL, 'M', 9011, NULL, NULL,   0.150, 'I', 6, 'KG', 3, 0, 1),
    (1104, 11, NULL, 'M', 9012, NULL, NULL,   0.850, 'I', 6, 'KG', 4, 0, 1),
    -- emulsified mass (per 100 kg)
    (1201, 12, NULL, 'M', 1020, NULL, NULL,  55.000, 'M', 5, 'KG', 1, 0, 0),
    (1202, 12, NULL, 'M', 2005, NULL, NULL,  30.000, 'M', 5, 'KG', 2, 0, 0),
    (1203, 12, NULL, 'C', NULL, 11,   NULL,   3.000, NULL, 6, 'KG', 3, 0, 1),
    (1204, 12, NULL, 'M', 9015, NULL, NULL,   5.000, 'I', 6, 'KG', 4, 0, 1),
    (1205, 12, NULL, 'M', 9016, NULL, NULL,   2.000, 'I', 6, 'KG', 5, 0, 1),
    -- mortadella (per 100 kg)
    (1301, 13, NULL, 'C', NULL, 12,   NULL, 102.000, NULL, 7, 'KG', 1, 0, 1),
    (1302, 13, NULL, 'G', NULL, NULL, 'Embalagens', 0, NULL, 10, NULL, 2, 0, 0),
    (1303, 13, 1302, 'M', 9002, NULL, NULL,  25.000, 'E', 10, 'UN', 1, 1, 1),
    (1304, 13, 1302, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 2, 1, 1),
    -- Vienna sausage (per 100 kg)
    (1401, 14, NULL, 'C', NULL, 12,   NULL,  98.000, NULL, 7, 'KG', 1, 0, 1),
    (1402, 14, NULL, 'M', 9018, NULL, NULL, 2100.000, 'I', 7, 'M', 2, 0, 1),
    (1403, 14, NULL, 'M', 9002, NULL, NULL,  30.000, 'E', 10, 'UN', 3, 1, 1),
    (1404, 14, NULL, 'M', 9001, NULL, NULL,   5.000, 'E', 10, 'UN', 4, 1, 1);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica_item RESTART WITH 1500;
-- What was measured in practice on the seasoning and the mass, and the colours of the mass.
UPDATE telva_pcp.ficha_tecnica_item SET consumo_real = quantidade * 1.02 WHERE id_ficha_tecnica IN (11, 12) AND tipo = 'M';
UPDATE telva_pcp.ficha_tecnica_item SET id_cor = 1 WHERE id_ficha_tecnica_item IN (1201, 1301);
UPDATE telva_pcp.ficha_tecnica_item SET id_cor = 2 WHERE id_ficha_tecnica_item = 1401;

INSERT INTO telva_pcp.ficha_tecnica_processo (id_ficha_tecnica, id_processo, ordem) VALUES
    (11, 6, 1),
    (12, 5, 1), (12, 6, 2),
    (13, 5, 1), (13, 6, 2), (13, 7, 3), (13, 8, 4), (13, 10, 5),
    (14, 5, 1), (14, 6, 2), (14, 7, 3), (14, 8, 4), (14, 10, 5),
    (2, 11, 1), (2, 12, 2), (2, 8, 3), (2, 10, 4);

-- A box of mortadella holds 15 kg (5 pieces of 3 kg); a box of Vienna sausage 5 kg.
INSERT INTO telva_pcp.ficha_tecnica_unidade (id_ficha_tecnica, codigo_unidade_medida, fator) VALUES
    (13, 'CX', 15), (13, 'PC', 3),
    (14, 'CX', 5),
    (2, 'PC', 4.5);

-- Tuscan sausage may use the synthetic casing when natural casing runs short.
INSERT INTO telva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item, codigo_material) VALUES (605, 9018);

-- Products; the material of each has the product's code.
INSERT INTO telva_ven.produto
    (sequencial_produto, codigo_produto, descricao, sequencial_linha, id_grupo, codigo_material,
     codigo_unidade_medida, id_ficha_tecnica, peso_liquido, peso_bruto, dias_validade,
     movimentacao_producao, rendimento_padrao, permite_producao_encomenda, fator_rastreabilidade_desossa,
     calcula_validade_sobre, embalagem_individual, quantidade_embalagem, embalagem_coletiva,
     limite_peso_minimo, limite_peso_maximo, quantidade_minima_pecas, quantidade_maxima_pecas,
     quantidade_caixa_pallet, registro_rotulo, formato_padrao_data, id_idioma_etiqueta, utiliza_pre_pesagem)
SELECT p.seq, p.codigo, m.nome, p.linha, p.grupo, p.codigo, m.codigo_unidade_medida, p.ficha,
       p.peso, p.peso + 0.650, p.validade, p.movimentacao, p.rendimento, p.encomenda, 1,
       CASE WHEN p.linha IN (1, 8) THEN 'A' ELSE 'E' END, 0.020, 10, 0.600, NULL, NULL, 1, 999, 48,
       'SIF/DIPOA 0' || (1200 + p.seq)::text || '/2026', 'DD/MM/YYYY', 1, p.pre_pesagem
  FROM (VALUES
    ( 1, 1001, 1, 1, NULL, 20.000,  30, 'A', 3.2, 0, 0),
    ( 2, 1002, 1, 1, NULL, 20.000,  30, 'A', 6.5, 0, 0),
    ( 3, 1003, 1, 1, NULL, 20.000,  30, 'A', 5.8, 0, 0),
    ( 4, 1004, 1, 1, NULL, 20.000,  30, 'A', 8.1, 0, 0),
    ( 5, 1005, 1, 1, NULL, 20.000,  30, 'A', 6.0, 0, 0),
    ( 6, 1006, 8, 1, 10,   18.000,  90, 'A', 2.1, 0, 1),
    ( 7, 1010, 1, 3, NULL, 20.000,  30, 'A', 9.0, 0, 0),
    ( 8, 1011, 1, 3, NULL, 20.000,  30, 'A', 8.4, 0, 0),
    ( 9, 1012, 1, 3, NULL, 20.000,  30, 'A', 7.2, 0, 0),
    (10, 1020, 1, 2, NULL, 25.000,  20, 'M', 12.0, 0, 0),
    (11, 2001, 2, 4, NULL, 20.000,  20, 'A', 28.0, 0, 0),
    (12, 2002, 2, 5, NULL, 20.000,  20, 'A', 30.0, 0, 0),
    (13, 2003, 2, 4, NULL, 18.000,  20, 'A', 9.5, 0, 0),
    (14, 2004, 2, 4, NULL, 18.000,  20, 'A', 11.0, 0, 0),
    (15, 2005, 2, 4, NULL, 25.000,  20, 'M', 8.0, 0, 0),
    (16, 2006, 2, 4, NULL, 20.000,  20, 'A', 10.0, 0, 0),
    (17, 3001, 3, 6, NULL, 15.000,  15, 'A', NULL, 0, 0),
    (18, 3002, 3, 6, NULL, 15.000,  15, 'A', NULL, 0, 0),
    (19, 3003, 3, 6, NULL, 15.000,  15, 'A', NULL, 0, 0),
    (20, 3004, 3, 6, NULL, 15.000,  15, 'A', NULL, 0, 0),
    (21, 3005, 3, 6, NULL, 12.000,  10, 'M', NULL, 0, 0),
    (22, 4001, 4, 7, NULL, 135.000,  7, 'A', NULL, 0, 0),
    (23, 4002, 4, 7, NULL, 70.000,   7, 'A', NULL, 0, 0),
    (24, 4003, 4, 7, NULL, 65.000,   7, 'A', NULL, 0, 0),
    (25, 4004, 4, 8, NULL, 90.000,   5, 'A', NULL, 0, 0),
    (26, 5001, 5, 9, 5,    3.000,   45, 'A', NULL, 1, 0),
    (27, 5002, 5, 9, 6,    5.000,   30, 'A', NULL, 1, 0),
    (28, 5003, 7, 11, 9,   2.500,   60, 'A', NULL, 1, 0),
    (29, 5004, 5, 9, 13,   5.000,   60, 'A', NULL, 1, 0),
    (30, 6001, 6, 10, 3,   4.000,   45, 'A', NULL, 1, 1),
    (31, 6002, 6, 10, 2,   3.500,   90, 'A', NULL, 1, 1),
    (32, 6003, 6, 10, 4,   3.500,   90, 'A', NULL, 1, 0),
    (33, 6004, 7, 11, 7,   2.000,   60, 'A', NULL, 1, 0),
    (34, 6005, 7, 11, 8,   1.800,   60, 'A', NULL, 1, 0),
    (35, 5005, 5, 9, 14,   5.000,   30, 'A', NULL, 0, 0))
    AS p(seq, codigo, linha, grupo, ficha, peso, validade, movimentacao, rendimento, encomenda, pre_pesagem)
  JOIN telva_mat.material m ON m.codigo_material = p.codigo;
ALTER SEQUENCE telva_ven.sq_produto RESTART WITH 36;

-- Lot parameters: production, leftovers, reprocessing and reclassification.
INSERT INTO telva_pcp.parametro_lote
    (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao, sobra_producao, rendimento, ativo) VALUES
    (1, 1,  1, 'Produção Normal',            'P', 'PR', 0, 1, 1),
    (2, 1,  1, 'Sobra de Produção',          'P', 'PR', 1, 1, 1),
    (3, 1,  2, 'Reprocesso',                 'P', 'RP', 0, 0, 1),
    (4, 1,  3, 'Reclassificação',            'P', 'RC', 0, 0, 1),
    (5, 1, 10, 'Exportação China',           'P', 'PR', 0, 1, 1),
    (6, 2,  1, 'Produção Normal Chapecó',    'P', 'PR', 0, 1, 1),
    (7, 2,  1, 'Sobra de Produção Chapecó',  'P', 'PR', 1, 1, 1),
    (8, 2,  2, 'Reprocesso Chapecó',         'P', 'RP', 0, 0, 1);
ALTER SEQUENCE telva_pcp.sq_parametro_lote RESTART WITH 9;

-- Suppliers, a third party that processes for the plant, and their receptions.
INSERT INTO telva_ven.entidade (id_entidade, codigo_entidade, nome, nome_fantasia, cnpj_cpf, uf) VALUES
    (1, 5001, 'Agropecuária Serra Gaúcha Ltda',           'Serra Gaúcha',  '88.123.456/0001-10', 'RS'),
    (2, 5002, 'Frigorífico Pampa Sul S.A.',               'Pampa Sul',     '90.222.333/0001-44', 'RS'),
    (3, 5003, 'Cooperativa Agroindustrial Alto Uruguai',  'Coop Alto Uruguai', '83.555.777/0001-02', 'SC'),
    (4, 5004, 'Charqueada Santa Clara Ltda',              'Santa Clara',   '87.456.123/0001-65', 'RS');
ALTER SEQUENCE telva_ven.sq_entidade RESTART WITH 5;

INSERT INTO telva_ven.recepcao_produto
    (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, certificado_sanitario,
     utiliza_rastreabilidade_abate, tipo_rastreabilidade) VALUES
    (1, 1, 2, current_date - 3 + time '07:40', 'CSN 014587/2026', 0, NULL),
    (2, 1, 3, current_date - 1 + time '06:15', 'CSN 014622/2026', 1, 'P'),
    (3, 2, 3, current_date - 2 + time '08:05', 'CSN 778102/2026', 0, NULL);
ALTER SEQUENCE telva_ven.sq_recepcao_produto RESTART WITH 4;

-- Slaughter destinations; China asks for the slaughter date and lot samples.
INSERT INTO telva_pec.destino_abate
    (id_destino_abate, sigla, descricao, data_abate, exige_controle_contra_marca, utiliza_coleta_lote,
     coleta_primeira_caixa_lote, coleta_aleatoria_caixa_lote, coleta_ultima_caixa_lote, qtde_caixa_coleta_lote) VALUES
    (1, 'MI',  'Mercado Interno', 0, 0, 0, 0, 0, 0, 0),
    (2, 'UE',  'União Europeia',  1, 1, 0, 0, 0, 0, 0),
    (3, 'CHN', 'China',           1, 0, 1, 1, 1, 1, 3);
ALTER SEQUENCE telva_pec.sq_destino_abate RESTART WITH 4;

INSERT INTO telva_ven.ordem_venda
    (id_ordem_venda, codigo_empresa, descricao, pais_destino, numero_referencia_cliente,
     numero_referencia_frigorifico, id_destino_abate, situacao_conclusao_expedicao) VALUES
    (1, 1, 'Contrato 2026/118 - Filé Mignon China', 'China', 'SH-77812', 'VT-2026/118', 3, 0),
    (2, 1, 'Contrato 2026/124 - Cortes Chile',      'Chile', 'CL-5521',  'VT-2026/124', 1, 0);
ALTER SEQUENCE telva_ven.sq_ordem_venda RESTART WITH 3;

INSERT INTO telva_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade, id_ficha_tecnica) VALUES
    (1, 1, 6, 24000.000, 10),
    (2, 2, 2, 18000.000, NULL),
    (3, 2, 1,  6000.000, NULL);
ALTER SEQUENCE telva_ven.sq_ordem_venda_item RESTART WITH 4;

INSERT INTO telva_fin.cliente (codigo_cliente, razao_social, cnpj_cpf, uf) VALUES
    (1001, 'Supermercados Bom Preço Ltda',               '01.234.567/0001-89', 'SC'),
    (1002, 'Rede Oeste de Supermercados S.A.',           '02.345.678/0001-90', 'SC'),
    (1003, 'Distribuidora de Alimentos Vale Verde Ltda', '03.456.789/0001-01', 'PR'),
    (1004, 'Churrascaria Gaúcha Ltda',                   '04.567.890/0001-12', 'RS');

-- Customer orders of the branch, which produces to order: one to program, two in production
-- (one fully produced, ready for expedition) and one already shipped.
INSERT INTO telva_ven.pedido
    (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao, data_entrega, situacao, situacao_producao) VALUES
    (1, 2, 1002, current_date - 5,  current_date + 3, 'A', 'PL'),
    (2, 2, 1003, current_date - 8,  current_date + 1, 'A', 'PR'),
    (3, 2, 1001, current_date - 12, current_date - 1, 'A', 'PR'),
    (4, 2, 1004, current_date - 20, current_date - 9, 'A', 'FI');
ALTER SEQUENCE telva_ven.sq_pedido RESTART WITH 5;

INSERT INTO telva_ven.item_pedido
    (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, tipo_unidade_medida, produto_encomenda) VALUES
    (1, 1, 31, 850.000, 'P', 1),
    (2, 1, 33, 400.000, 'P', 1),
    (3, 1, 13, 300.000, 'P', 0),
    (4, 2, 32, 1200.000, 'P', 1),
    (5, 2, 31, 600.000, 'P', 1),
    (6, 3, 33, 180.000, 'P', 1),
    (7, 4, 31, 300.000, 'P', 1);
ALTER SEQUENCE telva_ven.sq_item_pedido RESTART WITH 8;

-- Slaughter parameters and the slaughter lots of the last days.
INSERT INTO telva_pec.parametros (codigo_empresa, habilitado_ue, hora_inicio_abate, quantidade_cabeca_abate_hora) VALUES
    (1, 0, '05:30', 45),
    (2, 0, '06:00', 120);

INSERT INTO telva_pec.lote_abate (codigo_empresa, numero_lote, data_abate, sequencia, id_ordem_compra_gado, id_destino_abate)
SELECT e.codigo_empresa, n.numero, current_date + g.d, n.numero, 7000 + (g.d + 60) * 10 + n.numero,
       CASE WHEN n.numero = 1 THEN 3 ELSE 1 END
  FROM generate_series(-45, 0) AS g(d)
 CROSS JOIN (VALUES (1), (2)) AS e(codigo_empresa)
 CROSS JOIN generate_series(1, 3) AS n(numero)
 WHERE extract(isodow FROM current_date + g.d) <> 7;

-- Storage: chambers and addresses of the production warehouses (the chamber code 1 exists in
-- both plants), an inactive chamber and address, a blocked address and one blocked and freed.
INSERT INTO telva_mat.camara (id_camara, codigo_camara, descricao, numero_camara, ativo) VALUES
    (1, 1, 'Câmara 01 - Resfriados', 1, 1),
    (2, 2, 'Câmara 02 - Congelados', 2, 1),
    (3, 3, 'Câmara 03 - Estocagem (desativada)', 3, 0),
    (4, 1, 'Câmara 01 - Resfriados Chapecó', 1, 1);
ALTER SEQUENCE telva_mat.sq_camara RESTART WITH 5;

INSERT INTO telva_mat.endereco_almoxarifado
    (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, busca, descricao, situacao, ativo) VALUES
    ( 1, 101, 1, '01-A-01', 'Câmara 01, rua A, posição 01', 'L', 1),
    ( 2, 101, 1, '01-A-02', 'Câmara 01, rua A, posição 02', 'L', 1),
    ( 3, 101, 1, '01-A-03', 'Câmara 01, rua A, posição 03', 'B', 1),
    ( 4, 101, 1, '01-B-01', 'Câmara 01, rua B, posição 01', 'L', 1),
    ( 5, 101, 1, '01-B-02', 'Câmara 01, rua B, posição 02 (desativada)', 'L', 0),
    ( 6, 101, 2, '02-A-01', 'Câmara 02, rua A, posição 01', 'L', 1),
    ( 7, 101, 2, '02-A-02', 'Câmara 02, rua A, posição 02', 'L', 1),
    ( 8, 101, 3, '03-A-01', 'Câmara 03, rua A, posição 01', 'L', 1),
    ( 9, 103, 2, '02-C-01', 'Câmara 02, rua C (congelados), posição 01', 'L', 1),
    (10, 201, 4, '01-A-01', 'Câmara 01 Chapecó, rua A, posição 01', 'L', 1),
    (11, 201, 4, '01-A-02', 'Câmara 01 Chapecó, rua A, posição 02', 'L', 1);
ALTER SEQUENCE telva_mat.sq_endereco_almoxarifado RESTART WITH 12;

INSERT INTO telva_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES
    (1, 'Manutenção do piso'),
    (2, 'Temperatura fora do padrão');
ALTER SEQUENCE telva_mat.sq_motivo_bloqueio_endereco RESTART WITH 3;

INSERT INTO telva_mat.historico_bloqueio_endereco
    (id_endereco_almoxarifado, data, tipo, id_motivo_bloqueio_endereco, usuario, observacao) VALUES
    (2, current_date - 9 + time '07:10', 'B', 2, 'SUPERVISOR1', 'Evaporador com defeito'),
    (2, current_date - 8 + time '15:30', 'D', NULL, 'SUPERVISOR1', NULL),
    (3, current_date - 2 + time '06:45', 'B', 1, 'SUPERVISOR1', 'Troca do piso da rua A');

-- Materials: the front label of each product's material; Patinho is blocked, Coxão Mole was
-- blocked and freed again.
UPDATE telva_mat.material m SET id_layout_exp = CASE WHEN m.codigo_material = 1006 THEN 8 ELSE 1 END
 WHERE m.tipo_material = 'P' AND m.codigo_material < 9000;
UPDATE telva_mat.material m SET id_layout_exp = 2 WHERE m.codigo_material = 3005;
INSERT INTO telva_mat.historico_bloqueio_material (codigo_material, data, tipo, motivo, usuario) VALUES
    (1004, current_date - 20 + time '10:00', 'B', 'Rotulagem em revisão', 'SUPERVISOR1'),
    (1004, current_date - 15 + time '11:30', 'D', NULL, 'SUPERVISOR1'),
    (1005, current_date - 4 + time '08:20', 'B', 'Produto descontinuado', 'SUPERVISOR1');

-- Packages and their tares.
INSERT INTO telva_ven.embalagem (id_embalagem, descricao, peso, codigo_material) VALUES
    (1, 'Caixa de papelão 20 kg', 0.650, 9001),
    (2, 'Caixa de papelão 10 kg', 0.420, 9001),
    (3, 'Caixa térmica exportação', 0.900, 9001),
    (4, 'Caixa de bandejas (presunto fatiado)', 0.350, 9001);
ALTER SEQUENCE telva_ven.sq_embalagem RESTART WITH 5;

-- Product registry: packages, the label layouts a new item takes, storage and tares.
UPDATE telva_ven.produto p
   SET id_embalagem = CASE WHEN p.sequencial_produto = 6 THEN 3
                           WHEN p.sequencial_produto = 30 THEN 4
                           WHEN p.peso_liquido <= 10 THEN 2 ELSE 1 END,
       id_layout_test_padrao = CASE WHEN p.sequencial_produto = 6 THEN 8 ELSE 1 END,
       forma_movimentacao = CASE WHEN p.sequencial_produto = 33 THEN 'L' ELSE 'C' END;
-- The China tenderloin carries every label the items can print.
UPDATE telva_ven.produto p
   SET id_idioma_etiqueta = 2, id_layout_test_secundario = 6, id_layout_etq_interna = 4,
       id_layout_etq_interna_sec = 5, id_layout_etq_pallet = 7, formato_padrao_data = 'YYYY/MM/DD',
       enderecar_automaticamente = 1, id_camara = 2, id_endereco_almoxarifado = 6,
       limite_peso_minimo = 17.5, limite_peso_maximo = 18.5, quantidade_caixa_pallet = 40
 WHERE p.sequencial_produto = 6;
-- Industrialised products: internal and pallet labels; bacon moves grouped by lot.
UPDATE telva_ven.produto p
   SET id_layout_etq_interna = 4, id_layout_etq_pallet = 7
 WHERE p.sequencial_produto BETWEEN 30 AND 34;
-- Carcasses hang on hooks, trolleys and rods, and are stored by address in chamber 1.
UPDATE telva_ven.produto p
   SET tara_gancheira = 1.200, tara_carretilha = 0.800, tara_vara = 2.500,
       enderecar_automaticamente = 1, id_camara = 1, id_endereco_almoxarifado = 1
 WHERE p.sequencial_produto IN (22, 23, 24);
UPDATE telva_ven.produto p SET id_camara = 1, id_endereco_almoxarifado = 4 WHERE p.sequencial_produto = 11;

-- Label languages besides each product's own: the cuts of the export contracts.
INSERT INTO telva_ven.produto_pcp (sequencial_produto, id_idioma) VALUES
    (6, 1), (6, 4), (2, 4), (10, 4),
    (1, 3), (2, 3),
    (11, 2), (12, 2);

-- The branch registers its own labels of the products it produces.
INSERT INTO telva_ven.produto_registro_rotulo (sequencial_produto, codigo_empresa, registro_rotulo)
SELECT p.sequencial_produto, 2, 'SIF/DIPOA 4321/' || lpad(p.sequencial_produto::text, 4, '0') || '/2026'
  FROM telva_ven.produto p
 WHERE p.sequencial_produto IN (11, 12, 13, 14, 15, 16, 25, 31, 32, 33);

-- Export: the branch's sales orders are produced by both plants, each its distributed share.
INSERT INTO telva_ven.parametro_exportacao (codigo_empresa, distribui_producao_encomendada) VALUES
    (1, 0),
    (2, 1);

INSERT INTO telva_ven.forma_pagamento_exportacao (id_forma_pagamento_exportacao, descricao, percentual_adiantamento) VALUES
    (1, 'Carta de crédito à vista', 0),
    (2, '30% antecipado, saldo contra documentos', 30),
    (3, '50% antecipado, saldo no embarque', 50);
ALTER SEQUENCE telva_ven.sq_forma_pagamento_exportacao RESTART WITH 4;

-- China pays 30 % before production; Chile pays by letter of credit. The branch's German
-- contract marks its boxes with the buyer's counter-mark, pays half in advance, and its
-- destination takes lots of at most 5000 kg per item.
UPDATE telva_pec.destino_abate SET controle_lote_por_op = 1, qtde_maxima_kg_lote = 5000 WHERE id_destino_abate = 2;
UPDATE telva_ven.ordem_venda SET pre_pagamento = 'P', id_forma_pagamento_exportacao = 2 WHERE id_ordem_venda = 1;
UPDATE telva_ven.ordem_venda SET pre_pagamento = 'F', id_forma_pagamento_exportacao = 1 WHERE id_ordem_venda = 2;
INSERT INTO telva_ven.ordem_venda
    (id_ordem_venda, codigo_empresa, descricao, pais_destino, numero_referencia_cliente,
     numero_referencia_frigorifico, id_destino_abate, situacao_conclusao_expedicao, pre_pagamento,
     id_forma_pagamento_exportacao) VALUES
    (3, 2, 'Contrato 2026/131 - Pernil e paleta suína Alemanha', 'Alemanha', 'DE-30917', 'VTC-2026/131', 2, 0, 'P', 3),
    (4, 1, 'Contrato 2025/377 - Cortes Chile (embarcado)', 'Chile', 'CL-5188', 'VT-2025/377', 1, 1, 'F', 1);
ALTER SEQUENCE telva_ven.sq_ordem_venda RESTART WITH 5;

UPDATE telva_ven.ordem_venda_item SET layout_testeira = 8, layout_interna = 4, tipo_unidade = 'P', valor_unitario = 14.8000
 WHERE id_ordem_venda_item = 1;
UPDATE telva_ven.ordem_venda_item SET tipo_unidade = 'P', valor_unitario = 6.2000 WHERE id_ordem_venda_item = 2;
UPDATE telva_ven.ordem_venda_item SET tipo_unidade = 'P', valor_unitario = 5.1000 WHERE id_ordem_venda_item = 3;
-- Quantities of the branch's contract are the sum of its distribution (demo/50_itens.sql).
INSERT INTO telva_ven.ordem_venda_item
    (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade, layout_testeira, tipo_unidade, valor_unitario) VALUES
    (4, 3, 11, 0, 10, 'P', 4.9000),
    (5, 3, 12, 0, 10, 'P', 4.3000),
    (6, 4, 2, 12000.000, NULL, 'P', 5.9000);
ALTER SEQUENCE telva_ven.sq_ordem_venda_item RESTART WITH 7;

INSERT INTO telva_ven.ordem_venda_contra_marca (id_ordem_venda_contra_marca, id_ordem_venda, contra_marca) VALUES
    (1, 3, 'KAUFHOF-DE/131'),
    (2, 3, 'METRO-DE/131');
ALTER SEQUENCE telva_ven.sq_ordem_venda_contra_marca RESTART WITH 3;

-- An invoice of the Chile contract, the advance the China contract paid (120 000) and the
-- settlement of the Chile invoice.
INSERT INTO telva_ven.invoice (id_invoice, id_ordem_venda, numero_invoice, data_emissao) VALUES
    (1, 2, 'INV-2026/0451', current_date - 6);
ALTER SEQUENCE telva_ven.sq_invoice RESTART WITH 2;
INSERT INTO telva_fin.ordem_pagamento (id_ordem_pagamento, codigo_empresa, data_emissao, descricao) VALUES
    (1, 1, current_date - 25, 'Adiantamento contrato 2026/118'),
    (2, 1, current_date - 2,  'Liquidação invoice INV-2026/0451');
ALTER SEQUENCE telva_fin.sq_ordem_pagamento RESTART WITH 3;
INSERT INTO telva_fin.ordem_pagamento_item (id_ordem_pagamento, tipo, id_ordem_venda, id_invoice, valor_vinculado) VALUES
    (1, 'A', 1, NULL, 120000.00),
    (2, 'F', NULL, 1, 96500.00);

RESET ROLE;
