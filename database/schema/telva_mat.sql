-- Materials, warehouses, stock and the integration console.
SET ROLE telva;

-- Integration console: endpoints, the documents (resources) each accepts, and the log of
-- every exchange. The library reads the registry, writes the log and records on the
-- resource the time and outcome of its last exchange.
CREATE SEQUENCE telva_mat.sq_integracao_api;
CREATE TABLE telva_mat.integracao_api (
    id_integracao_api numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_integracao_api'),
    nome              varchar(100) NOT NULL,
    url               varchar(500),
    usuario           varchar(100),
    senha             varchar(100),
    CONSTRAINT pk_integracao_api PRIMARY KEY (id_integracao_api),
    CONSTRAINT uk_integracao_api_nome UNIQUE (nome)
);
ALTER SEQUENCE telva_mat.sq_integracao_api OWNED BY telva_mat.integracao_api.id_integracao_api;

CREATE SEQUENCE telva_mat.sq_integracao_recurso;
CREATE TABLE telva_mat.integracao_recurso (
    id_integracao_recurso numeric(10)   NOT NULL DEFAULT nextval('telva_mat.sq_integracao_recurso'),
    id_integracao_api     numeric(10)   NOT NULL,
    nome_recurso          varchar(100)  NOT NULL,
    -- procedure that queues the resource; also the service path of the resource
    stored_procedure      varchar(200),
    -- minutes between runs of the console's job
    frequencia            numeric(10),
    id_job                numeric(10),
    -- time of the last exchange
    ponteiro_integracao   timestamp(0),
    ultima_mensagem       varchar(4000),
    resolve_automatico    numeric(1)    DEFAULT 0,
    CONSTRAINT pk_integracao_recurso PRIMARY KEY (id_integracao_recurso),
    CONSTRAINT fk_integracao_recurso_api FOREIGN KEY (id_integracao_api)
        REFERENCES telva_mat.integracao_api (id_integracao_api),
    CONSTRAINT uk_integracao_recurso_nome UNIQUE (id_integracao_api, nome_recurso)
);
ALTER SEQUENCE telva_mat.sq_integracao_recurso OWNED BY telva_mat.integracao_recurso.id_integracao_recurso;
-- The library records only the outcome of its last exchange; the registry itself (above all
-- the procedure the library runs) is the console's.
GRANT UPDATE (ponteiro_integracao, ultima_mensagem) ON telva_mat.integracao_recurso TO telva_user;

CREATE SEQUENCE telva_mat.sq_integracao_log;
CREATE TABLE telva_mat.integracao_log (
    id_integracao_log     numeric(12)   NOT NULL,
    id_integracao_recurso numeric(10)   NOT NULL,
    timestamp_log         timestamp(0)  NOT NULL,
    identificador         varchar(200),
    chave                 varchar(200),
    situacao              varchar(100),
    json_envio            text,
    json_retorno          text,
    mensagem_retorno      text,
    -- 1 = still to be resolved by a later exchange
    resolve_integracao    numeric(1)    NOT NULL DEFAULT 0,
    id_resolve_integracao numeric(12),
    CONSTRAINT pk_integracao_log PRIMARY KEY (id_integracao_log),
    CONSTRAINT fk_integracao_log_recurso FOREIGN KEY (id_integracao_recurso)
        REFERENCES telva_mat.integracao_recurso (id_integracao_recurso),
    CONSTRAINT fk_integracao_log_resolve FOREIGN KEY (id_resolve_integracao)
        REFERENCES telva_mat.integracao_log (id_integracao_log),
    CONSTRAINT ck_integracao_log_resolve CHECK (resolve_integracao IN (0, 1))
);
-- The pending exchanges of one document are looked up on every new exchange.
CREATE INDEX ix_integracao_log_pendente
    ON telva_mat.integracao_log (id_integracao_recurso, identificador, chave)
    WHERE resolve_integracao = 1;
CREATE INDEX ix_integracao_log_resolve ON telva_mat.integracao_log (id_resolve_integracao);
-- New exchanges are written whole; an earlier one is only marked as resolved by a later one.
GRANT INSERT ON telva_mat.integracao_log TO telva_user;
GRANT UPDATE (resolve_integracao, id_resolve_integracao) ON telva_mat.integracao_log TO telva_user;

RESET ROLE;

SET ROLE telva;

-- Units of measure, materials (products and inputs) and warehouses.
CREATE TABLE telva_mat.unidade_medida (
    codigo_unidade_medida varchar(6)  NOT NULL,
    descricao             varchar(60) NOT NULL,
    CONSTRAINT pk_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);

-- TIPO_MATERIAL: P a product's material, I input, E packaging. ID_LAYOUT_EXP is the front label
-- a product's material prints when neither the sales order nor the item names one.
CREATE TABLE telva_mat.material (
    codigo_material       numeric(10)  NOT NULL,
    nome                  varchar(120) NOT NULL,
    codigo_unidade_medida varchar(6)   NOT NULL,
    tipo_material         varchar(1)   NOT NULL DEFAULT 'I',
    situacao              varchar(1)   DEFAULT 'A',
    id_layout_exp         numeric(10),
    CONSTRAINT pk_material PRIMARY KEY (codigo_material),
    CONSTRAINT ck_material_tipo CHECK (tipo_material IN ('P', 'I', 'E')),
    CONSTRAINT fk_material_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida)
);

-- Unit conversions: one CODIGO_UNIDADE_MEDIDA is FATOR units of CODIGO_UNIDADE_MEDIDA_DESTINO,
-- for every material (CODIGO_MATERIAL null) or for one (a box or a roll of it); the material's
-- own row comes first. A conversion read backwards divides by FATOR.
CREATE SEQUENCE telva_mat.sq_conversao_unidade_medida;
CREATE TABLE telva_mat.conversao_unidade_medida (
    id_conversao_unidade_medida   numeric(10)    NOT NULL DEFAULT nextval('telva_mat.sq_conversao_unidade_medida'),
    codigo_unidade_medida         varchar(6)     NOT NULL,
    codigo_unidade_medida_destino varchar(6)     NOT NULL,
    codigo_material               numeric(10),
    fator                         numeric(20, 10) NOT NULL,
    CONSTRAINT pk_conversao_unidade_medida PRIMARY KEY (id_conversao_unidade_medida),
    CONSTRAINT fk_conversao_unidade_origem FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT fk_conversao_unidade_destino FOREIGN KEY (codigo_unidade_medida_destino)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT fk_conversao_unidade_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material) ON DELETE CASCADE,
    CONSTRAINT ck_conversao_unidade_fator CHECK (fator > 0),
    CONSTRAINT ck_conversao_unidade_distinta CHECK (codigo_unidade_medida <> codigo_unidade_medida_destino)
);
ALTER SEQUENCE telva_mat.sq_conversao_unidade_medida OWNED BY telva_mat.conversao_unidade_medida.id_conversao_unidade_medida;
CREATE UNIQUE INDEX uk_conversao_unidade_medida
    ON telva_mat.conversao_unidade_medida (codigo_unidade_medida, codigo_unidade_medida_destino,
                                           coalesce(codigo_material, 0));

CREATE TABLE telva_mat.almoxarifado (
    codigo_almoxarifado numeric(10)  NOT NULL,
    codigo_empresa      numeric(5)   NOT NULL,
    nome                varchar(100) NOT NULL,
    ativo               numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_almoxarifado PRIMARY KEY (codigo_almoxarifado)
);
CREATE INDEX ix_almoxarifado_empresa ON telva_mat.almoxarifado (codigo_empresa);

-- The warehouses the screens offer: the active ones.
CREATE VIEW telva_mat.v_almoxarifado AS
    SELECT a.codigo_almoxarifado, a.codigo_empresa, a.nome
      FROM telva_mat.almoxarifado a
     WHERE a.ativo = 1;

-- Blocking history of a material (TIPO B blocked, D unblocked): the newest row tells whether
-- the material may be used now.
CREATE SEQUENCE telva_mat.sq_historico_bloqueio_material;
CREATE TABLE telva_mat.historico_bloqueio_material (
    id_historico_bloqueio_material numeric(12)  NOT NULL DEFAULT nextval('telva_mat.sq_historico_bloqueio_material'),
    codigo_material                numeric(10)  NOT NULL,
    data                           timestamp(0) NOT NULL,
    tipo                           varchar(1)   NOT NULL,
    motivo                         varchar(200),
    usuario                        varchar(30),
    CONSTRAINT pk_historico_bloqueio_material PRIMARY KEY (id_historico_bloqueio_material),
    CONSTRAINT fk_historico_bloqueio_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    CONSTRAINT ck_historico_bloqueio_mat_tipo CHECK (tipo IN ('B', 'D'))
);
ALTER SEQUENCE telva_mat.sq_historico_bloqueio_material OWNED BY telva_mat.historico_bloqueio_material.id_historico_bloqueio_material;
CREATE INDEX ix_historico_bloqueio_material ON telva_mat.historico_bloqueio_material (codigo_material, data);

-- Storage chambers. CODIGO_CAMARA is the code users type; it need not be unique across
-- companies, the screens find a chamber through the addresses of a permitted warehouse.
CREATE SEQUENCE telva_mat.sq_camara;
CREATE TABLE telva_mat.camara (
    id_camara     numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_camara'),
    codigo_camara numeric(10)  NOT NULL,
    descricao     varchar(100),
    numero_camara numeric(5),
    ativo         numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_camara PRIMARY KEY (id_camara),
    CONSTRAINT ck_camara_ativo CHECK (ativo IN (0, 1))
);
ALTER SEQUENCE telva_mat.sq_camara OWNED BY telva_mat.camara.id_camara;
CREATE INDEX ix_camara_codigo ON telva_mat.camara (codigo_camara);

-- Storage addresses: a place in a chamber of a warehouse. BUSCA is the code users type
-- (unique in the warehouse); SITUACAO L free, B blocked (the reason is in the blocking history).
CREATE SEQUENCE telva_mat.sq_endereco_almoxarifado;
CREATE TABLE telva_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_endereco_almoxarifado'),
    codigo_almoxarifado      numeric(10)  NOT NULL,
    id_camara                numeric(10)  NOT NULL,
    busca                    varchar(30)  NOT NULL,
    descricao                varchar(100),
    situacao                 varchar(1)   NOT NULL DEFAULT 'L',
    ativo                    numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_endereco_almoxarifado PRIMARY KEY (id_endereco_almoxarifado),
    CONSTRAINT uk_endereco_almoxarifado_busca UNIQUE (codigo_almoxarifado, busca),
    CONSTRAINT fk_endereco_almoxarifado_almox FOREIGN KEY (codigo_almoxarifado)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado),
    CONSTRAINT fk_endereco_almoxarifado_camara FOREIGN KEY (id_camara)
        REFERENCES telva_mat.camara (id_camara),
    CONSTRAINT ck_endereco_almoxarifado_sit CHECK (situacao IN ('L', 'B')),
    CONSTRAINT ck_endereco_almoxarifado_ativo CHECK (ativo IN (0, 1))
);
ALTER SEQUENCE telva_mat.sq_endereco_almoxarifado OWNED BY telva_mat.endereco_almoxarifado.id_endereco_almoxarifado;
CREATE INDEX ix_endereco_almoxarifado_camara ON telva_mat.endereco_almoxarifado (id_camara, codigo_almoxarifado);

CREATE SEQUENCE telva_mat.sq_motivo_bloqueio_endereco;
CREATE TABLE telva_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_motivo_bloqueio_endereco'),
    descricao                   varchar(100) NOT NULL,
    CONSTRAINT pk_motivo_bloqueio_endereco PRIMARY KEY (id_motivo_bloqueio_endereco)
);
ALTER SEQUENCE telva_mat.sq_motivo_bloqueio_endereco OWNED BY telva_mat.motivo_bloqueio_endereco.id_motivo_bloqueio_endereco;

-- Blocking history of an address (TIPO B blocked, D unblocked), newest by DATA.
CREATE SEQUENCE telva_mat.sq_historico_bloqueio_endereco;
CREATE TABLE telva_mat.historico_bloqueio_endereco (
    id_historico_bloqueio_endereco numeric(12)  NOT NULL DEFAULT nextval('telva_mat.sq_historico_bloqueio_endereco'),
    id_endereco_almoxarifado       numeric(10)  NOT NULL,
    data                           timestamp(0) NOT NULL,
    tipo                           varchar(1)   NOT NULL,
    id_motivo_bloqueio_endereco    numeric(10),
    usuario                        varchar(30),
    observacao                     varchar(500),
    CONSTRAINT pk_historico_bloqueio_endereco PRIMARY KEY (id_historico_bloqueio_endereco),
    CONSTRAINT fk_historico_bloqueio_end FOREIGN KEY (id_endereco_almoxarifado)
        REFERENCES telva_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    CONSTRAINT fk_historico_bloqueio_end_motivo FOREIGN KEY (id_motivo_bloqueio_endereco)
        REFERENCES telva_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco),
    CONSTRAINT ck_historico_bloqueio_end_tipo CHECK (tipo IN ('B', 'D')),
    CONSTRAINT ck_historico_bloqueio_end_motivo CHECK (tipo <> 'B' OR id_motivo_bloqueio_endereco IS NOT NULL)
);
ALTER SEQUENCE telva_mat.sq_historico_bloqueio_endereco OWNED BY telva_mat.historico_bloqueio_endereco.id_historico_bloqueio_endereco;
CREATE INDEX ix_historico_bloqueio_endereco ON telva_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);

-- Material parameters of a company; UTILIZA_NORMATIVA_BRC = 1 traces inputs under the BRC standard.
CREATE TABLE telva_mat.parametro_materiais (
    codigo_empresa        numeric(5) NOT NULL,
    utiliza_normativa_brc numeric(1) DEFAULT 0,
    CONSTRAINT pk_parametro_materiais PRIMARY KEY (codigo_empresa)
);

-- Inputs: the ledger account an input material is booked to per company, for one cost object
-- or (no cost object) for any (TELVA_PCP.PKG_TABELA_PCP.CONTA_CONTABIL_INSUMO).
CREATE SEQUENCE telva_mat.sq_material_conta_contabil;
CREATE TABLE telva_mat.material_conta_contabil (
    id_material_conta_contabil numeric(10) NOT NULL DEFAULT nextval('telva_mat.sq_material_conta_contabil'),
    codigo_material            numeric(10) NOT NULL,
    codigo_empresa             numeric(5)  NOT NULL,
    codigo_objeto_custo        numeric(10),
    codigo_conta_contabil      numeric(10) NOT NULL,
    CONSTRAINT pk_material_conta_contabil PRIMARY KEY (id_material_conta_contabil)
);
ALTER SEQUENCE telva_mat.sq_material_conta_contabil OWNED BY telva_mat.material_conta_contabil.id_material_conta_contabil;
CREATE UNIQUE INDEX uk_material_conta_contabil
    ON telva_mat.material_conta_contabil (codigo_material, codigo_empresa, coalesce(codigo_objeto_custo, 0));
-- Raw materials: a supplier's sanitary inspection, read with its receptions.
CREATE TABLE telva_mat.fornecedor (
    id_entidade      numeric(10) NOT NULL,
    sif              numeric(6),
    orgao_sanitario  varchar(20),
    CONSTRAINT pk_fornecedor PRIMARY KEY (id_entidade)
);

RESET ROLE;


-- Integration documents: material warehouses, requisitions, invoices and stock movements.
SET ROLE telva;

-- The warehouse a material is kept in.
ALTER TABLE telva_mat.material ADD COLUMN codigo_almoxarifado numeric(10);

-- Requisitions of material from a warehouse; TIPO M material for a production program.
CREATE SEQUENCE telva_mat.sq_requisicao;
CREATE TABLE telva_mat.requisicao (
    id_requisicao  numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_requisicao'),
    codigo_empresa numeric(5)   NOT NULL,
    tipo           varchar(1)   NOT NULL DEFAULT 'M',
    id_tabela_pcp  numeric(10),
    data           timestamp(0) NOT NULL,
    usuario        varchar(30),
    CONSTRAINT pk_requisicao PRIMARY KEY (id_requisicao)
);
ALTER SEQUENCE telva_mat.sq_requisicao OWNED BY telva_mat.requisicao.id_requisicao;
CREATE INDEX ix_requisicao_tabela_pcp ON telva_mat.requisicao (id_tabela_pcp) WHERE id_tabela_pcp IS NOT NULL;

CREATE SEQUENCE telva_mat.sq_item_requisicao;
CREATE TABLE telva_mat.item_requisicao (
    id_item_requisicao  numeric(12)    NOT NULL DEFAULT nextval('telva_mat.sq_item_requisicao'),
    id_requisicao       numeric(10)    NOT NULL,
    codigo_material     numeric(10)    NOT NULL,
    codigo_almoxarifado numeric(10),
    quantidade_retirada numeric(18, 5) NOT NULL DEFAULT 0,
    CONSTRAINT pk_item_requisicao PRIMARY KEY (id_item_requisicao),
    CONSTRAINT fk_item_requisicao_requisicao FOREIGN KEY (id_requisicao)
        REFERENCES telva_mat.requisicao (id_requisicao) ON DELETE CASCADE,
    CONSTRAINT fk_item_requisicao_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material)
);
ALTER SEQUENCE telva_mat.sq_item_requisicao OWNED BY telva_mat.item_requisicao.id_item_requisicao;
CREATE INDEX ix_item_requisicao_requisicao ON telva_mat.item_requisicao (id_requisicao);

-- Outgoing invoices (remittances for processing among them) and their items.
CREATE SEQUENCE telva_mat.sq_nota_saida;
CREATE TABLE telva_mat.nota_saida (
    sequencial_nota_saida numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_nota_saida'),
    codigo_empresa        numeric(5)   NOT NULL,
    numero_nota           numeric(10)  NOT NULL,
    data_emissao          timestamp(0) NOT NULL,
    -- G generated, I authorised, C cancelled
    situacao              varchar(1)   NOT NULL DEFAULT 'I',
    CONSTRAINT pk_nota_saida PRIMARY KEY (sequencial_nota_saida)
);
ALTER SEQUENCE telva_mat.sq_nota_saida OWNED BY telva_mat.nota_saida.sequencial_nota_saida;

CREATE SEQUENCE telva_mat.sq_item_nota_saida;
CREATE TABLE telva_mat.item_nota_saida (
    id_item_nota_saida    numeric(12)    NOT NULL DEFAULT nextval('telva_mat.sq_item_nota_saida'),
    sequencial_nota_saida numeric(10)    NOT NULL,
    codigo_material       numeric(10)    NOT NULL,
    quantidade            numeric(15, 3) NOT NULL,
    CONSTRAINT pk_item_nota_saida PRIMARY KEY (id_item_nota_saida),
    CONSTRAINT fk_item_nota_saida_nota FOREIGN KEY (sequencial_nota_saida)
        REFERENCES telva_mat.nota_saida (sequencial_nota_saida) ON DELETE CASCADE,
    CONSTRAINT fk_item_nota_saida_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material)
);
ALTER SEQUENCE telva_mat.sq_item_nota_saida OWNED BY telva_mat.item_nota_saida.id_item_nota_saida;
CREATE INDEX ix_item_nota_saida_nota ON telva_mat.item_nota_saida (sequencial_nota_saida);

-- Incoming invoices and their items; an item may receive a product (SEQUENCIAL_PRODUTO).
CREATE SEQUENCE telva_mat.sq_nota_entrada;
CREATE TABLE telva_mat.nota_entrada (
    sequencial_nota_entrada numeric(10)  NOT NULL DEFAULT nextval('telva_mat.sq_nota_entrada'),
    codigo_empresa          numeric(5)   NOT NULL,
    numero_nota             numeric(10)  NOT NULL,
    data_emissao            timestamp(0) NOT NULL,
    data_entrada            timestamp(0),
    -- A open, F closed, C cancelled
    situacao                varchar(1)   NOT NULL DEFAULT 'F',
    CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada)
);
ALTER SEQUENCE telva_mat.sq_nota_entrada OWNED BY telva_mat.nota_entrada.sequencial_nota_entrada;

CREATE SEQUENCE telva_mat.sq_item_nota_entrada;
CREATE TABLE telva_mat.item_nota_entrada (
    id_item_nota_entrada    numeric(12)    NOT NULL DEFAULT nextval('telva_mat.sq_item_nota_entrada'),
    sequencial_nota_entrada numeric(10)    NOT NULL,
    codigo_material         numeric(10)    NOT NULL,
    sequencial_produto      numeric(10),
    codigo_almoxarifado     numeric(10),
    quantidade              numeric(15, 3) NOT NULL,
    peso                    numeric(15, 3),
    CONSTRAINT pk_item_nota_entrada PRIMARY KEY (id_item_nota_entrada),
    CONSTRAINT fk_item_nota_entrada_nota FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES telva_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE,
    CONSTRAINT fk_item_nota_entrada_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material)
);
ALTER SEQUENCE telva_mat.sq_item_nota_entrada OWNED BY telva_mat.item_nota_entrada.id_item_nota_entrada;
CREATE INDEX ix_item_nota_entrada_nota ON telva_mat.item_nota_entrada (sequencial_nota_entrada);

-- Stock movements; CLASSIFICACAO R marks a reclassification between products.
CREATE SEQUENCE telva_mat.sq_movimentacao_estoque;
CREATE TABLE telva_mat.movimentacao_estoque (
    id_movimentacao_estoque numeric(12)    NOT NULL DEFAULT nextval('telva_mat.sq_movimentacao_estoque'),
    codigo_empresa          numeric(5)     NOT NULL,
    id_tabela_pcp           numeric(10),
    sequencial_produto      numeric(10),
    codigo_almoxarifado     numeric(10),
    classificacao           varchar(1),
    peso                    numeric(15, 3),
    data_movimento          timestamp(0)   NOT NULL,
    CONSTRAINT pk_movimentacao_estoque PRIMARY KEY (id_movimentacao_estoque)
);
ALTER SEQUENCE telva_mat.sq_movimentacao_estoque OWNED BY telva_mat.movimentacao_estoque.id_movimentacao_estoque;
CREATE INDEX ix_movimentacao_estoque_pcp ON telva_mat.movimentacao_estoque (id_tabela_pcp)
    WHERE id_tabela_pcp IS NOT NULL;
-- Final closing of programs (telva_pcp.pkg_tabela_pcp.fechamento.sql): the stock of a
-- material in a warehouse today. The closing takes the inputs it hands to costing out of it
-- and the reopening puts them back; the library itself never writes it.
SET ROLE telva;

CREATE TABLE telva_mat.saldo_estoque (
    codigo_material     numeric(10)    NOT NULL,
    codigo_almoxarifado numeric(10)    NOT NULL,
    quantidade          numeric(18, 5) NOT NULL DEFAULT 0,
    CONSTRAINT pk_saldo_estoque PRIMARY KEY (codigo_material, codigo_almoxarifado),
    CONSTRAINT fk_saldo_estoque_material FOREIGN KEY (codigo_material)
        REFERENCES telva_mat.material (codigo_material),
    CONSTRAINT fk_saldo_estoque_almoxarifado FOREIGN KEY (codigo_almoxarifado)
        REFERENCES telva_mat.almoxarifado (codigo_almoxarifado)
);

RESET ROLE;
