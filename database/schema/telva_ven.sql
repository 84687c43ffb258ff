-- Products, entities, sales and receptions.
SET ROLE telva;

-- Export layouts: label files built from the layout's own data query (sql, which takes
-- :codigo_produto) and its records and fields.
CREATE SEQUENCE telva_ven.sq_layout_exp;
CREATE TABLE telva_ven.layout_exp (
    id_layout_exp  numeric(10)   NOT NULL DEFAULT nextval('telva_ven.sq_layout_exp'),
    descricao      varchar(100)  NOT NULL,
    codigo_empresa numeric(5),
    prefixo        varchar(30),
    extensao       varchar(10),
    tipo           varchar(20),
    ativo          numeric(1)    NOT NULL DEFAULT 1,
    sql            text,
    CONSTRAINT pk_layout_exp PRIMARY KEY (id_layout_exp),
    CONSTRAINT ck_layout_exp_ativo CHECK (ativo IN (0, 1))
);
ALTER SEQUENCE telva_ven.sq_layout_exp OWNED BY telva_ven.layout_exp.id_layout_exp;
CREATE INDEX ix_layout_exp_empresa ON telva_ven.layout_exp (codigo_empresa);

RESET ROLE;

SET ROLE telva;

-- Product lines (the product catalogue's grouping, not production lines).
CREATE SEQUENCE telva_ven.sq_linha;
CREATE TABLE telva_ven.linha (
    sequencial_linha   numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_linha'),
    codigo_linha       varchar(10)  NOT NULL,
    descricao          varchar(100) NOT NULL,
    -- 1 = export line: its products need a sales order to be produced
    produto_exportacao numeric(1)   DEFAULT 0,
    -- production origin of the line's products (P, M, E, I, T)
    origem             varchar(1),
    CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha),
    CONSTRAINT uk_linha_codigo UNIQUE (codigo_linha)
);
ALTER SEQUENCE telva_ven.sq_linha OWNED BY telva_ven.linha.sequencial_linha;

-- Products. CODIGO_PRODUTO is the code users type (a number); MOVIMENTACAO_PRODUCAO A automatic
-- (weighed), M manual (quantity typed in the program's closing).
CREATE SEQUENCE telva_ven.sq_produto;
CREATE TABLE telva_ven.produto (
    sequencial_produto            numeric(10)   NOT NULL DEFAULT nextval('telva_ven.sq_produto'),
    codigo_produto                numeric(10)   NOT NULL,
    descricao                     varchar(120)  NOT NULL,
    sequencial_linha              numeric(10),
    id_grupo                      numeric(10),
    codigo_material               numeric(10),
    codigo_unidade_medida         varchar(6),
    id_ficha_tecnica              numeric(10),
    peso_liquido                  numeric(15, 3),
    peso_bruto                    numeric(15, 3),
    dias_validade                 numeric(5),
    utiliza_pre_pesagem           numeric(1)    DEFAULT 0,
    movimentacao_producao         varchar(1)    DEFAULT 'A',
    forma_movimentacao            varchar(1),
    rendimento_padrao             numeric(7, 3),
    permite_producao_encomenda    numeric(1)    DEFAULT 0,
    pertence_varias_familias      numeric(1)    DEFAULT 0,
    fator_rastreabilidade_desossa numeric(15, 5),
    calcula_validade_sobre        varchar(1),
    embalagem_individual          numeric(15, 3),
    quantidade_embalagem          numeric(10),
    embalagem_coletiva            numeric(15, 3),
    tara_gancheira                numeric(15, 3),
    tara_carretilha               numeric(15, 3),
    tara_vara                     numeric(15, 3),
    id_embalagem                  numeric(10),
    limite_peso_minimo            numeric(15, 3),
    limite_peso_maximo            numeric(15, 3),
    quantidade_minima_pecas       numeric(10),
    quantidade_maxima_pecas       numeric(10),
    quantidade_caixa_pallet       numeric(10),
    registro_rotulo               varchar(100),
    formato_padrao_data           varchar(20),
    id_idioma_etiqueta            numeric(10),
    id_layout_etq_interna         numeric(10),
    id_layout_etq_interna_sec     numeric(10),
    id_layout_etq_pallet          numeric(10),
    id_layout_test_padrao         numeric(10),
    id_layout_test_secundario     numeric(10),
    enderecar_automaticamente     numeric(1)    DEFAULT 0,
    id_endereco_almoxarifado      numeric(10),
    id_camara                     numeric(10),
    ativo                         numeric(1)    NOT NULL DEFAULT 1,
    CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto),
    CONSTRAINT uk_produto_codigo UNIQUE (codigo_produto),
    CONSTRAINT fk_produto_linha FOREIGN KEY (sequencial_linha) REFERENCES telva_ven.linha (sequencial_linha),
    CONSTRAINT ck_produto_movimentacao CHECK (movimentacao_producao IN ('A', 'M'))
);
ALTER SEQUENCE telva_ven.sq_produto OWNED BY telva_ven.produto.sequencial_produto;
CREATE INDEX ix_produto_material ON telva_ven.produto (codigo_material);

-- Entities: suppliers, third parties, ranchers.
CREATE SEQUENCE telva_ven.sq_entidade;
CREATE TABLE telva_ven.entidade (
    id_entidade     numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_entidade'),
    codigo_entidade numeric(10)  NOT NULL,
    nome            varchar(120) NOT NULL,
    nome_fantasia   varchar(60),
    cnpj_cpf        varchar(18),
    uf              varchar(2),
    CONSTRAINT pk_entidade PRIMARY KEY (id_entidade),
    CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade)
);
ALTER SEQUENCE telva_ven.sq_entidade OWNED BY telva_ven.entidade.id_entidade;

-- Product receptions (the raw material a program may come from).
CREATE SEQUENCE telva_ven.sq_recepcao_produto;
CREATE TABLE telva_ven.recepcao_produto (
    id_recepcao_produto           numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_recepcao_produto'),
    codigo_empresa                numeric(5)   NOT NULL,
    id_entidade                   numeric(10)  NOT NULL,
    data_recepcao                 timestamp(0),
    certificado_sanitario         varchar(60),
    utiliza_rastreabilidade_abate numeric(1)   DEFAULT 0,
    -- P finished-product traceability
    tipo_rastreabilidade          varchar(1),
    CONSTRAINT pk_recepcao_produto PRIMARY KEY (id_recepcao_produto),
    CONSTRAINT fk_recepcao_produto_entidade FOREIGN KEY (id_entidade) REFERENCES telva_ven.entidade (id_entidade)
);
ALTER SEQUENCE telva_ven.sq_recepcao_produto OWNED BY telva_ven.recepcao_produto.id_recepcao_produto;
CREATE INDEX ix_recepcao_produto_empresa ON telva_ven.recepcao_produto (codigo_empresa, id_recepcao_produto);

-- Sales (export) orders and their items; an item may name the technical sheet to produce with.
CREATE SEQUENCE telva_ven.sq_ordem_venda;
CREATE TABLE telva_ven.ordem_venda (
    id_ordem_venda                numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_ordem_venda'),
    codigo_empresa                numeric(5)   NOT NULL,
    descricao                     varchar(200) NOT NULL,
    pais_destino                  varchar(60),
    numero_referencia_cliente     varchar(60),
    numero_referencia_frigorifico varchar(60),
    id_destino_abate              numeric(10),
    situacao_conclusao_expedicao  numeric(1)   DEFAULT 0,
    CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
);
ALTER SEQUENCE telva_ven.sq_ordem_venda OWNED BY telva_ven.ordem_venda.id_ordem_venda;

CREATE SEQUENCE telva_ven.sq_ordem_venda_item;
CREATE TABLE telva_ven.ordem_venda_item (
    id_ordem_venda_item numeric(10)   NOT NULL DEFAULT nextval('telva_ven.sq_ordem_venda_item'),
    id_ordem_venda      numeric(10)   NOT NULL,
    sequencial_produto  numeric(10)   NOT NULL,
    quantidade          numeric(15, 3),
    id_ficha_tecnica    numeric(10),
    CONSTRAINT pk_ordem_venda_item PRIMARY KEY (id_ordem_venda_item),
    CONSTRAINT fk_ordem_venda_item_ov FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda) ON DELETE CASCADE,
    CONSTRAINT fk_ordem_venda_item_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto)
);
ALTER SEQUENCE telva_ven.sq_ordem_venda_item OWNED BY telva_ven.ordem_venda_item.id_ordem_venda_item;
CREATE INDEX ix_ordem_venda_item_ov ON telva_ven.ordem_venda_item (id_ordem_venda, sequencial_produto);

-- Customer orders (made-to-order production): SITUACAO_PRODUCAO PL planned, PR in production,
-- FI finished (released to expedition).
CREATE SEQUENCE telva_ven.sq_pedido;
CREATE TABLE telva_ven.pedido (
    sequencial_pedido numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_pedido'),
    codigo_empresa    numeric(5)   NOT NULL,
    codigo_cliente    numeric(10)  NOT NULL,
    data_emissao      timestamp(0) NOT NULL,
    data_entrega      timestamp(0),
    situacao          varchar(1)   NOT NULL DEFAULT 'A',
    situacao_producao varchar(2)   DEFAULT 'PL',
    CONSTRAINT pk_pedido PRIMARY KEY (sequencial_pedido),
    CONSTRAINT ck_pedido_situacao_producao CHECK (situacao_producao IN ('PL', 'PR', 'FI'))
);
ALTER SEQUENCE telva_ven.sq_pedido OWNED BY telva_ven.pedido.sequencial_pedido;
CREATE INDEX ix_pedido_situacao ON telva_ven.pedido (situacao_producao, situacao);
-- The screens move an order between planned, in production and finished, and change nothing
-- else of it.
GRANT UPDATE (situacao_producao) ON telva_ven.pedido TO telva_user;

CREATE SEQUENCE telva_ven.sq_item_pedido;
CREATE TABLE telva_ven.item_pedido (
    sequencial_item_pedido numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_item_pedido'),
    sequencial_pedido      numeric(10)  NOT NULL,
    sequencial_produto     numeric(10)  NOT NULL,
    quantidade             numeric(15, 3) NOT NULL,
    tipo_unidade_medida    varchar(1)   DEFAULT 'P',
    -- 1 = made to order
    produto_encomenda      numeric(1)   DEFAULT 0,
    CONSTRAINT pk_item_pedido PRIMARY KEY (sequencial_item_pedido),
    CONSTRAINT fk_item_pedido_pedido FOREIGN KEY (sequencial_pedido)
        REFERENCES telva_ven.pedido (sequencial_pedido) ON DELETE CASCADE,
    CONSTRAINT fk_item_pedido_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto)
);
ALTER SEQUENCE telva_ven.sq_item_pedido OWNED BY telva_ven.item_pedido.sequencial_item_pedido;
CREATE INDEX ix_item_pedido_pedido ON telva_ven.item_pedido (sequencial_pedido);

RESET ROLE;
