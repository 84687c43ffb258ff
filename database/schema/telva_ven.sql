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

-- Packages (boxes) a product is packed in; PESO is the tare of one package (the item's
-- secondary tare).
CREATE SEQUENCE telva_ven.sq_embalagem;
CREATE TABLE telva_ven.embalagem (
    id_embalagem    numeric(10)    NOT NULL DEFAULT nextval('telva_ven.sq_embalagem'),
    descricao       varchar(100)   NOT NULL,
    peso            numeric(15, 3),
    codigo_material numeric(10),
    ativo           numeric(1)     NOT NULL DEFAULT 1,
    CONSTRAINT pk_embalagem PRIMARY KEY (id_embalagem),
    CONSTRAINT ck_embalagem_peso CHECK (peso >= 0)
);
ALTER SEQUENCE telva_ven.sq_embalagem OWNED BY telva_ven.embalagem.id_embalagem;

-- Products. CODIGO_PRODUTO is the code users type (a number); MOVIMENTACAO_PRODUCAO A automatic
-- (weighed), M manual (quantity typed in the program's closing); FORMA_MOVIMENTACAO C by box,
-- L grouped by lot (needs pallet labels). CALCULA_VALIDADE_SOBRE: validity counted from the
-- label date (E) or the slaughter date (A). The label settings (language, the six layouts,
-- date format), limits, tares and storage are the defaults a new program item takes.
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
    CONSTRAINT fk_produto_embalagem FOREIGN KEY (id_embalagem) REFERENCES telva_ven.embalagem (id_embalagem),
    CONSTRAINT fk_produto_layout_padrao FOREIGN KEY (id_layout_test_padrao)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT fk_produto_layout_secundario FOREIGN KEY (id_layout_test_secundario)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT fk_produto_layout_interna FOREIGN KEY (id_layout_etq_interna)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT fk_produto_layout_interna_sec FOREIGN KEY (id_layout_etq_interna_sec)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT fk_produto_layout_pallet FOREIGN KEY (id_layout_etq_pallet)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT ck_produto_movimentacao CHECK (movimentacao_producao IN ('A', 'M')),
    CONSTRAINT ck_produto_validade_sobre CHECK (calcula_validade_sobre IN ('E', 'A'))
);
ALTER SEQUENCE telva_ven.sq_produto OWNED BY telva_ven.produto.sequencial_produto;
CREATE INDEX ix_produto_material ON telva_ven.produto (codigo_material);

-- Production settings of a product per label language: the languages its labels may be
-- printed in besides PRODUTO.ID_IDIOMA_ETIQUETA.
CREATE SEQUENCE telva_ven.sq_produto_pcp;
CREATE TABLE telva_ven.produto_pcp (
    id_produto_pcp     numeric(10) NOT NULL DEFAULT nextval('telva_ven.sq_produto_pcp'),
    sequencial_produto numeric(10) NOT NULL,
    id_idioma          numeric(10) NOT NULL,
    CONSTRAINT pk_produto_pcp PRIMARY KEY (id_produto_pcp),
    CONSTRAINT uk_produto_pcp UNIQUE (sequencial_produto, id_idioma),
    CONSTRAINT fk_produto_pcp_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto) ON DELETE CASCADE
);
ALTER SEQUENCE telva_ven.sq_produto_pcp OWNED BY telva_ven.produto_pcp.id_produto_pcp;

-- Label registration of a product at one plant, where it differs from PRODUTO.REGISTRO_ROTULO.
CREATE TABLE telva_ven.produto_registro_rotulo (
    sequencial_produto numeric(10)  NOT NULL,
    codigo_empresa     numeric(5)   NOT NULL,
    registro_rotulo    varchar(100) NOT NULL,
    CONSTRAINT pk_produto_registro_rotulo PRIMARY KEY (sequencial_produto, codigo_empresa),
    CONSTRAINT fk_produto_registro_rotulo_prod FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto) ON DELETE CASCADE
);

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

-- Export parameters of a company. DISTRIBUI_PRODUCAO_ENCOMENDADA 1: the production of the
-- company's sales orders is split among the plants (ITEM_DISTRIBUICAO_PRODUCAO) and each plant
-- programs only its share.
CREATE TABLE telva_ven.parametro_exportacao (
    codigo_empresa                 numeric(5) NOT NULL,
    distribui_producao_encomendada numeric(1) DEFAULT 0,
    CONSTRAINT pk_parametro_exportacao PRIMARY KEY (codigo_empresa),
    CONSTRAINT ck_parametro_exportacao_distrib CHECK (distribui_producao_encomendada IN (0, 1))
);

-- Export payment forms: PERCENTUAL_ADIANTAMENTO of the order's value is paid in advance.
CREATE SEQUENCE telva_ven.sq_forma_pagamento_exportacao;
CREATE TABLE telva_ven.forma_pagamento_exportacao (
    id_forma_pagamento_exportacao numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_forma_pagamento_exportacao'),
    descricao                     varchar(100) NOT NULL,
    percentual_adiantamento       numeric(7, 2) NOT NULL DEFAULT 0,
    CONSTRAINT pk_forma_pagamento_exportacao PRIMARY KEY (id_forma_pagamento_exportacao),
    CONSTRAINT ck_forma_pagamento_exp_percentual CHECK (percentual_adiantamento BETWEEN 0 AND 100)
);
ALTER SEQUENCE telva_ven.sq_forma_pagamento_exportacao OWNED BY telva_ven.forma_pagamento_exportacao.id_forma_pagamento_exportacao;

-- Sales (export) orders and their items; an item may name the technical sheet to produce with,
-- the front (LAYOUT_TESTEIRA) and internal (LAYOUT_INTERNA) labels and the unit it is sold in
-- (TIPO_UNIDADE U boxes, P weight). PRE_PAGAMENTO: when the advance of the payment form is due,
-- P before production, F at invoicing (null reads as P). SITUACAO_CONCLUSAO_EXPEDICAO 1 = shipped.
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
    pre_pagamento                 varchar(1),
    id_forma_pagamento_exportacao numeric(10),
    CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda),
    CONSTRAINT fk_ordem_venda_forma_pagamento FOREIGN KEY (id_forma_pagamento_exportacao)
        REFERENCES telva_ven.forma_pagamento_exportacao (id_forma_pagamento_exportacao),
    CONSTRAINT ck_ordem_venda_pre_pagamento CHECK (pre_pagamento IN ('P', 'F')),
    CONSTRAINT ck_ordem_venda_expedicao CHECK (situacao_conclusao_expedicao IN (0, 1))
);
ALTER SEQUENCE telva_ven.sq_ordem_venda OWNED BY telva_ven.ordem_venda.id_ordem_venda;

CREATE SEQUENCE telva_ven.sq_ordem_venda_item;
CREATE TABLE telva_ven.ordem_venda_item (
    id_ordem_venda_item numeric(10)   NOT NULL DEFAULT nextval('telva_ven.sq_ordem_venda_item'),
    id_ordem_venda      numeric(10)   NOT NULL,
    sequencial_produto  numeric(10)   NOT NULL,
    quantidade          numeric(15, 3),
    id_ficha_tecnica    numeric(10),
    layout_testeira     numeric(10),
    layout_interna      numeric(10),
    tipo_unidade        varchar(1)    DEFAULT 'P',
    valor_unitario      numeric(15, 4),
    CONSTRAINT pk_ordem_venda_item PRIMARY KEY (id_ordem_venda_item),
    CONSTRAINT fk_ordem_venda_item_ov FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda) ON DELETE CASCADE,
    CONSTRAINT fk_ordem_venda_item_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    CONSTRAINT fk_ordem_venda_item_testeira FOREIGN KEY (layout_testeira)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT fk_ordem_venda_item_interna FOREIGN KEY (layout_interna)
        REFERENCES telva_ven.layout_exp (id_layout_exp),
    CONSTRAINT ck_ordem_venda_item_unidade CHECK (tipo_unidade IN ('U', 'P'))
);
ALTER SEQUENCE telva_ven.sq_ordem_venda_item OWNED BY telva_ven.ordem_venda_item.id_ordem_venda_item;
CREATE INDEX ix_ordem_venda_item_ov ON telva_ven.ordem_venda_item (id_ordem_venda, sequencial_produto);

-- Share of a sales order's product each plant (CODIGO_EMPRESA) produces, when the order's
-- company distributes its production (PARAMETRO_EXPORTACAO).
CREATE SEQUENCE telva_ven.sq_item_distribuicao_producao;
CREATE TABLE telva_ven.item_distribuicao_producao (
    id_item_distribuicao_producao numeric(10)    NOT NULL DEFAULT nextval('telva_ven.sq_item_distribuicao_producao'),
    id_ordem_venda                numeric(10)    NOT NULL,
    codigo_empresa                numeric(5)     NOT NULL,
    sequencial_produto            numeric(10)    NOT NULL,
    quantidade                    numeric(15, 3) NOT NULL,
    CONSTRAINT pk_item_distribuicao_producao PRIMARY KEY (id_item_distribuicao_producao),
    CONSTRAINT uk_item_distribuicao_producao UNIQUE (id_ordem_venda, codigo_empresa, sequencial_produto),
    CONSTRAINT fk_item_distribuicao_prod_ov FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda) ON DELETE CASCADE,
    CONSTRAINT fk_item_distribuicao_prod_prod FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    CONSTRAINT ck_item_distribuicao_prod_qtde CHECK (quantidade >= 0)
);
ALTER SEQUENCE telva_ven.sq_item_distribuicao_producao OWNED BY telva_ven.item_distribuicao_producao.id_item_distribuicao_producao;

-- Counter-marks of a sales order (the buyer's own mark on the boxes) and the quantity of each
-- order item that carries one.
CREATE SEQUENCE telva_ven.sq_ordem_venda_contra_marca;
CREATE TABLE telva_ven.ordem_venda_contra_marca (
    id_ordem_venda_contra_marca numeric(10) NOT NULL DEFAULT nextval('telva_ven.sq_ordem_venda_contra_marca'),
    id_ordem_venda              numeric(10) NOT NULL,
    contra_marca                varchar(60) NOT NULL,
    CONSTRAINT pk_ordem_venda_contra_marca PRIMARY KEY (id_ordem_venda_contra_marca),
    CONSTRAINT fk_ordem_venda_contra_marca_ov FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda) ON DELETE CASCADE
);
ALTER SEQUENCE telva_ven.sq_ordem_venda_contra_marca OWNED BY telva_ven.ordem_venda_contra_marca.id_ordem_venda_contra_marca;
CREATE INDEX ix_ordem_venda_contra_marca_ov ON telva_ven.ordem_venda_contra_marca (id_ordem_venda);

CREATE SEQUENCE telva_ven.sq_ordem_venda_contra_marca_item;
CREATE TABLE telva_ven.ordem_venda_contra_marca_item (
    id_ov_contra_marca_item     numeric(10)    NOT NULL DEFAULT nextval('telva_ven.sq_ordem_venda_contra_marca_item'),
    id_ordem_venda_contra_marca numeric(10)    NOT NULL,
    id_ordem_venda_item         numeric(10)    NOT NULL,
    quantidade_contra_marca     numeric(15, 3) NOT NULL,
    CONSTRAINT pk_ordem_venda_contra_marca_item PRIMARY KEY (id_ov_contra_marca_item),
    CONSTRAINT fk_ov_contra_marca_item_cm FOREIGN KEY (id_ordem_venda_contra_marca)
        REFERENCES telva_ven.ordem_venda_contra_marca (id_ordem_venda_contra_marca) ON DELETE CASCADE,
    CONSTRAINT fk_ov_contra_marca_item_ovi FOREIGN KEY (id_ordem_venda_item)
        REFERENCES telva_ven.ordem_venda_item (id_ordem_venda_item) ON DELETE CASCADE,
    CONSTRAINT ck_ov_contra_marca_item_qtde CHECK (quantidade_contra_marca >= 0)
);
ALTER SEQUENCE telva_ven.sq_ordem_venda_contra_marca_item OWNED BY telva_ven.ordem_venda_contra_marca_item.id_ov_contra_marca_item;
CREATE INDEX ix_ov_contra_marca_item_cm ON telva_ven.ordem_venda_contra_marca_item (id_ordem_venda_contra_marca);
CREATE INDEX ix_ov_contra_marca_item_ovi ON telva_ven.ordem_venda_contra_marca_item (id_ordem_venda_item);

-- Invoices of a sales order (an advance may be linked to the invoice instead of the order).
CREATE SEQUENCE telva_ven.sq_invoice;
CREATE TABLE telva_ven.invoice (
    id_invoice     numeric(10)  NOT NULL DEFAULT nextval('telva_ven.sq_invoice'),
    id_ordem_venda numeric(10)  NOT NULL,
    numero_invoice varchar(30)  NOT NULL,
    data_emissao   timestamp(0),
    CONSTRAINT pk_invoice PRIMARY KEY (id_invoice),
    CONSTRAINT fk_invoice_ordem_venda FOREIGN KEY (id_ordem_venda)
        REFERENCES telva_ven.ordem_venda (id_ordem_venda)
);
ALTER SEQUENCE telva_ven.sq_invoice OWNED BY telva_ven.invoice.id_invoice;
CREATE INDEX ix_invoice_ordem_venda ON telva_ven.invoice (id_ordem_venda);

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

-- Final closing: whether a program weighed products made by composition (then its closing is
-- also posted as a reclassification). The integration documents define the same table; the
-- guard lets either definition come first.
SET ROLE telva;

CREATE SEQUENCE IF NOT EXISTS telva_ven.sq_composicao;
CREATE TABLE IF NOT EXISTS telva_ven.composicao (
    id_composicao      numeric(10)    NOT NULL DEFAULT nextval('telva_ven.sq_composicao'),
    sequencial_produto numeric(10)    NOT NULL,
    codigo_material    numeric(10)    NOT NULL,
    quantidade         numeric(15, 5) NOT NULL DEFAULT 1,
    CONSTRAINT pk_composicao PRIMARY KEY (id_composicao),
    CONSTRAINT uk_composicao UNIQUE (sequencial_produto, codigo_material),
    CONSTRAINT fk_composicao_produto FOREIGN KEY (sequencial_produto)
        REFERENCES telva_ven.produto (sequencial_produto),
    CONSTRAINT ck_composicao_quantidade CHECK (quantidade > 0)
);
CREATE INDEX IF NOT EXISTS ix_composicao_material ON telva_ven.composicao (codigo_material);

RESET ROLE;
