-- Foreign keys between schemas, after every schema file has run (so the order of the files
-- never matters). Keys within one schema stay in that schema's file.
SET ROLE telva;

ALTER TABLE telva.usuario_empresa
    ADD CONSTRAINT fk_usuario_empresa_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa) ON DELETE CASCADE;

ALTER TABLE telva_ven.layout_exp
    ADD CONSTRAINT fk_layout_exp_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);

RESET ROLE;

-- Production programming and the tables it reads.
SET ROLE telva;

-- Companies.
ALTER TABLE telva_pcp.linha_producao
    ADD CONSTRAINT fk_linha_producao_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pcp.parametros
    ADD CONSTRAINT fk_parametros_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pcp.parametro_lote
    ADD CONSTRAINT fk_parametro_lote_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pcp.tabela_pcp
    ADD CONSTRAINT fk_tabela_pcp_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pcp.tabela_pcp_mae
    ADD CONSTRAINT fk_tabela_pcp_mae_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ven.recepcao_produto
    ADD CONSTRAINT fk_recepcao_produto_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ven.ordem_venda
    ADD CONSTRAINT fk_ordem_venda_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ven.pedido
    ADD CONSTRAINT fk_pedido_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_mat.almoxarifado
    ADD CONSTRAINT fk_almoxarifado_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ger.objeto_custo
    ADD CONSTRAINT fk_objeto_custo_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_rh.funcionario
    ADD CONSTRAINT fk_funcionario_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pec.lote_abate
    ADD CONSTRAINT fk_lote_abate_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_pec.parametros
    ADD CONSTRAINT fk_parametros_pec_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);

-- Lines: warehouses and cost object.
ALTER TABLE telva_pcp.linha_producao
    ADD CONSTRAINT fk_linha_producao_almox_prod FOREIGN KEY (codigo_almoxarifado_producao)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado),
    ADD CONSTRAINT fk_linha_producao_almox_insumo FOREIGN KEY (codigo_almoxarifado_insumo)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado),
    ADD CONSTRAINT fk_linha_producao_objeto_custo FOREIGN KEY (codigo_objeto_custo)
        REFERENCES telva_ger.objeto_custo (codigo_objeto_custo);
ALTER TABLE telva_pcp.linha_producao_processo
    ADD CONSTRAINT fk_linha_producao_processo_almox FOREIGN KEY (codigo_almoxarifado)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE telva_pcp.parametros
    ADD CONSTRAINT fk_parametros_layout FOREIGN KEY (id_layout_exp)
        REFERENCES telva_ven.layout_exp (id_layout_exp);

-- The program header.
ALTER TABLE telva_pcp.tabela_pcp
    ADD CONSTRAINT fk_tabela_pcp_ordem_venda FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda),
    ADD CONSTRAINT fk_tabela_pcp_entidade FOREIGN KEY (id_entidade_terceira)
        REFERENCES telva_ven.entidade (id_entidade),
    ADD CONSTRAINT fk_tabela_pcp_recepcao FOREIGN KEY (id_recepcao_produto)
        REFERENCES telva_ven.recepcao_produto (id_recepcao_produto);

-- Items.
ALTER TABLE telva_pcp.item_tabela_pcp
    ADD CONSTRAINT fk_item_tabela_pcp_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    ADD CONSTRAINT fk_item_tabela_pcp_ordem_venda FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda),
    ADD CONSTRAINT fk_item_tabela_pcp_pedido FOREIGN KEY (sequencial_pedido)
        REFERENCES telva_ven.pedido (sequencial_pedido),
    ADD CONSTRAINT fk_item_tabela_pcp_layout FOREIGN KEY (id_layout_exp)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_layout_rep FOREIGN KEY (id_layout_exp_reprocesso)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_layout_sec FOREIGN KEY (id_layout_exp_secundario)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_layout_int FOREIGN KEY (id_layout_etq_interna)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_layout_isec FOREIGN KEY (id_layout_etq_interna_sec)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_layout_pal FOREIGN KEY (id_layout_etiqueta_pallet)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    ADD CONSTRAINT fk_item_tabela_pcp_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa),
    ADD CONSTRAINT fk_item_tabela_pcp_endereco FOREIGN KEY (id_endereco_almoxarifado)
        REFERENCES telva_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    ADD CONSTRAINT fk_item_tabela_pcp_contra_marca FOREIGN KEY (id_ov_contra_marca_item)
        REFERENCES telva_ven.ordem_venda_contra_marca_item (id_ov_contra_marca_item);
ALTER TABLE telva_pcp.impressao_etiqueta_interna
    ADD CONSTRAINT fk_impressao_etiqueta_int_layout FOREIGN KEY (id_layout_exp)
        REFERENCES telva_ven.layout_exp (id_layout_exp);

-- Raw materials.
ALTER TABLE telva_pcp.ordem_producao
    ADD CONSTRAINT fk_ordem_producao_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    ADD CONSTRAINT fk_ordem_producao_recepcao FOREIGN KEY (id_recepcao_produto)
        REFERENCES telva_ven.recepcao_produto (id_recepcao_produto),
    ADD CONSTRAINT fk_ordem_producao_lote_abate FOREIGN KEY (id_lote_abate)
        REFERENCES telva_pec.lote_abate (id_lote_abate),
    ADD CONSTRAINT fk_ordem_producao_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida);
ALTER TABLE telva_pcp.ordem_producao_lote
    ADD CONSTRAINT fk_ordem_producao_lote_abate FOREIGN KEY (id_lote_abate)
        REFERENCES telva_pec.lote_abate (id_lote_abate);

-- Inputs.
ALTER TABLE telva_pcp.item_tabela_pcp_insumo
    ADD CONSTRAINT fk_item_tabela_pcp_insumo_mat FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    ADD CONSTRAINT fk_item_tabela_pcp_insumo_prod FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    ADD CONSTRAINT fk_item_tabela_pcp_insumo_unid FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida),
    ADD CONSTRAINT fk_item_tabela_pcp_insumo_almox FOREIGN KEY (codigo_almoxarifado)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado),
    ADD CONSTRAINT fk_item_tabela_pcp_insumo_oc FOREIGN KEY (codigo_objeto_custo)
        REFERENCES telva_ger.objeto_custo (codigo_objeto_custo);

-- Production entries and pre-labels.
ALTER TABLE telva_pcp.lote_entrada
    ADD CONSTRAINT fk_lote_entrada_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    ADD CONSTRAINT fk_lote_entrada_almox FOREIGN KEY (codigo_almoxarifado)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado);
ALTER TABLE telva_pcp.pre_etiqueta
    ADD CONSTRAINT fk_pre_etiqueta_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);

-- Technical sheets.
ALTER TABLE telva_pcp.ficha_tecnica
    ADD CONSTRAINT fk_ficha_tecnica_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida);
ALTER TABLE telva_pcp.ficha_tecnica_item
    ADD CONSTRAINT fk_ficha_tecnica_item_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    ADD CONSTRAINT fk_ficha_tecnica_item_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida);
ALTER TABLE telva_pcp.ficha_tecnica_item_sub
    ADD CONSTRAINT fk_ficha_tecnica_item_sub_mat FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material);
ALTER TABLE telva_pcp.ficha_tecnica_unidade
    ADD CONSTRAINT fk_ficha_tecnica_unidade_unid FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida);

-- Products and sales.
ALTER TABLE telva_ven.produto
    ADD CONSTRAINT fk_produto_grupo FOREIGN KEY (id_grupo)
        REFERENCES telva_pcp.grupo (id_grupo),
    ADD CONSTRAINT fk_produto_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    ADD CONSTRAINT fk_produto_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida),
    ADD CONSTRAINT fk_produto_ficha_tecnica FOREIGN KEY (id_ficha_tecnica)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica),
    ADD CONSTRAINT fk_produto_idioma FOREIGN KEY (id_idioma_etiqueta)
        REFERENCES telva_pcp.idioma (id_idioma),
    ADD CONSTRAINT fk_produto_camara FOREIGN KEY (id_camara)
        REFERENCES telva_mat.camara (id_camara),
    ADD CONSTRAINT fk_produto_endereco FOREIGN KEY (id_endereco_almoxarifado)
        REFERENCES telva_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE telva_ven.produto_pcp
    ADD CONSTRAINT fk_produto_pcp_idioma FOREIGN KEY (id_idioma)
        REFERENCES telva_pcp.idioma (id_idioma);
ALTER TABLE telva_ven.produto_registro_rotulo
    ADD CONSTRAINT fk_produto_registro_rotulo_emp FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ven.embalagem
    ADD CONSTRAINT fk_embalagem_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material);
ALTER TABLE telva_mat.material
    ADD CONSTRAINT fk_material_layout FOREIGN KEY (id_layout_exp)
        REFERENCES telva_ven.layout_exp (id_layout_exp);
ALTER TABLE telva_ven.parametro_exportacao
    ADD CONSTRAINT fk_parametro_exportacao_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_ven.item_distribuicao_producao
    ADD CONSTRAINT fk_item_distribuicao_prod_emp FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_fin.ordem_pagamento
    ADD CONSTRAINT fk_ordem_pagamento_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);
ALTER TABLE telva_fin.ordem_pagamento_item
    ADD CONSTRAINT fk_ordem_pagamento_item_ov FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda),
    ADD CONSTRAINT fk_ordem_pagamento_item_invoice FOREIGN KEY (id_invoice)
        REFERENCES telva_ven.invoice (id_invoice);
ALTER TABLE telva_ven.ordem_venda
    ADD CONSTRAINT fk_ordem_venda_destino FOREIGN KEY (id_destino_abate)
        REFERENCES telva_pec.destino_abate (id_destino_abate);
ALTER TABLE telva_ven.ordem_venda_item
    ADD CONSTRAINT fk_ordem_venda_item_ficha FOREIGN KEY (id_ficha_tecnica)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica);
ALTER TABLE telva_ven.pedido
    ADD CONSTRAINT fk_pedido_cliente FOREIGN KEY (codigo_cliente)
        REFERENCES telva_fin.cliente (codigo_cliente);

-- Employees and cost objects.
ALTER TABLE telva_ger.objeto_custo_funcionario
    ADD CONSTRAINT fk_objeto_custo_funcionario_func FOREIGN KEY (id_funcionario)
        REFERENCES telva_rh.funcionario (id_funcionario) ON DELETE CASCADE;

-- Deboning weighings.
ALTER TABLE telva_pec.pesagem_desossa
    ADD CONSTRAINT fk_pesagem_desossa_op FOREIGN KEY (id_ordem_producao)
        REFERENCES telva_pcp.ordem_producao (id_ordem_producao),
    ADD CONSTRAINT fk_pesagem_desossa_encerramento FOREIGN KEY (id_tabela_pcp_encerramento)
        REFERENCES telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento),
    ADD CONSTRAINT fk_pesagem_desossa_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    ADD CONSTRAINT fk_pesagem_desossa_lote FOREIGN KEY (id_parametro_lote)
        REFERENCES telva_pcp.parametro_lote (id_parametro_lote),
    ADD CONSTRAINT fk_pesagem_desossa_lote_entrada FOREIGN KEY (id_lote_entrada)
        REFERENCES telva_pcp.lote_entrada (id_lote_entrada);

-- Inputs: ledger accounts of input materials.
ALTER TABLE telva_mat.material_conta_contabil
    ADD CONSTRAINT fk_material_conta_contabil_mat FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    ADD CONSTRAINT fk_material_conta_contabil_emp FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa),
    ADD CONSTRAINT fk_material_conta_contabil_oc FOREIGN KEY (codigo_objeto_custo)
        REFERENCES telva_ger.objeto_custo (codigo_objeto_custo);
-- Integration documents.
ALTER TABLE telva_mat.requisicao
    ADD CONSTRAINT fk_requisicao_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp);
ALTER TABLE telva_mat.item_nota_entrada
    ADD CONSTRAINT fk_item_nota_entrada_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);
ALTER TABLE telva_mat.movimentacao_estoque
    ADD CONSTRAINT fk_movimentacao_estoque_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp),
    ADD CONSTRAINT fk_movimentacao_estoque_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);
ALTER TABLE telva_ven.composicao
    ADD CONSTRAINT fk_composicao_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material);
ALTER TABLE telva_ven.romaneio_lote
    ADD CONSTRAINT fk_romaneio_lote_lote_entrada FOREIGN KEY (id_lote_entrada)
        REFERENCES telva_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE telva_pec.especie_gado
    ADD CONSTRAINT fk_especie_gado_material FOREIGN KEY (codigo_material_recebimento)
        REFERENCES telva_mat.material (codigo_material);
ALTER TABLE telva_pec.pesagem_carcaca
    ADD CONSTRAINT fk_pesagem_carcaca_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);
ALTER TABLE telva_pec.quarteamento
    ADD CONSTRAINT fk_quarteamento_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp),
    ADD CONSTRAINT fk_quarteamento_lote_entrada FOREIGN KEY (id_lote_entrada)
        REFERENCES telva_pcp.lote_entrada (id_lote_entrada);
ALTER TABLE telva_pcp.tabela_pcp_rem_beneficiamento
    ADD CONSTRAINT fk_tabela_pcp_rem_benef_nota FOREIGN KEY (sequencial_nota_saida)
        REFERENCES telva_mat.nota_saida (sequencial_nota_saida);
-- Raw materials: purchase orders, traced reception items, links of a raw material.
ALTER TABLE telva_pec.pecuarista
    ADD CONSTRAINT fk_pecuarista_entidade FOREIGN KEY (id_entidade) REFERENCES telva_ven.entidade (id_entidade);
ALTER TABLE telva_pec.especie_gado
    ADD CONSTRAINT fk_especie_gado_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);
ALTER TABLE telva_ven.recepcao_produto
    ADD CONSTRAINT fk_recepcao_produto_pecuarista FOREIGN KEY (id_pecuarista)
        REFERENCES telva_pec.pecuarista (id_pecuarista);
ALTER TABLE telva_pcp.recepcao_item_rastreado
    ADD CONSTRAINT fk_recepcao_item_rastreado_rec FOREIGN KEY (id_recepcao_produto)
        REFERENCES telva_ven.recepcao_produto (id_recepcao_produto);
ALTER TABLE telva_ven.item_recepcao_produto
    ADD CONSTRAINT fk_item_recepcao_produto_rastreado FOREIGN KEY (id_recepcao_item_rastreado)
        REFERENCES telva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado);
ALTER TABLE telva_pcp.ordem_producao
    ADD CONSTRAINT fk_ordem_producao_rastreado FOREIGN KEY (id_recepcao_item_rastreado)
        REFERENCES telva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado);
ALTER TABLE telva_pcp.ordem_producao_procedencia
    ADD CONSTRAINT fk_ordem_producao_procedencia_dest FOREIGN KEY (id_destino_abate)
        REFERENCES telva_pec.destino_abate (id_destino_abate);
ALTER TABLE telva_pcp.familia_materia_prima
    ADD CONSTRAINT fk_familia_materia_prima_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material);
ALTER TABLE telva_pcp.mix_corte_item
    ADD CONSTRAINT fk_mix_corte_item_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto);
ALTER TABLE telva_pcp.lote_entrada
    ADD CONSTRAINT fk_lote_entrada_item_recepcao FOREIGN KEY (id_item_recepcao_produto)
        REFERENCES telva_ven.item_recepcao_produto (id_item_recepcao_produto),
    ADD CONSTRAINT fk_lote_entrada_rastreio FOREIGN KEY (id_rastreio_origem)
        REFERENCES telva_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado);
ALTER TABLE telva_pcp.lote_entrada_lote_abate
    ADD CONSTRAINT fk_lote_entrada_lote_abate_la FOREIGN KEY (id_lote_abate)
        REFERENCES telva_pec.lote_abate (id_lote_abate);
ALTER TABLE telva_pec.ordem_compra_gado
    ADD CONSTRAINT fk_ordem_compra_gado_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao),
    ADD CONSTRAINT fk_ordem_compra_gado_entidade FOREIGN KEY (id_entidade)
        REFERENCES telva_ven.entidade (id_entidade),
    ADD CONSTRAINT fk_ordem_compra_gado_corretor FOREIGN KEY (id_entidade_corretor)
        REFERENCES telva_ven.entidade (id_entidade),
    ADD CONSTRAINT fk_ordem_compra_gado_pecuarista FOREIGN KEY (id_pecuarista)
        REFERENCES telva_pec.pecuarista (id_pecuarista),
    ADD CONSTRAINT fk_ordem_compra_gado_especie FOREIGN KEY (id_especie_gado)
        REFERENCES telva_pec.especie_gado (id_especie_gado);

RESET ROLE;
