-- Livestock and slaughter: slaughter destinations, slaughter lots, the company's slaughter
-- parameters and the deboning weighings of raw material.
SET ROLE telva;

-- Slaughter destinations (markets) with their labelling and lot-sampling rules.
CREATE SEQUENCE telva_pec.sq_destino_abate;
CREATE TABLE telva_pec.destino_abate (
    id_destino_abate             numeric(10)  NOT NULL DEFAULT nextval('telva_pec.sq_destino_abate'),
    sigla                        varchar(10)  NOT NULL,
    descricao                    varchar(100) NOT NULL,
    -- 1 = the slaughter date is required on the raw material
    data_abate                   numeric(1)   DEFAULT 0,
    exige_controle_contra_marca  numeric(1)   DEFAULT 0,
    utiliza_coleta_lote          numeric(1)   DEFAULT 0,
    coleta_primeira_caixa_lote   numeric(1)   DEFAULT 0,
    coleta_aleatoria_caixa_lote  numeric(1)   DEFAULT 0,
    coleta_ultima_caixa_lote     numeric(1)   DEFAULT 0,
    qtde_caixa_coleta_lote       numeric(5)   DEFAULT 0,
    -- 1 = an item for this destination is produced by weight up to QTDE_MAXIMA_KG_LOTE
    controle_lote_por_op         numeric(1)   DEFAULT 0,
    qtde_maxima_kg_lote          numeric(15, 3),
    CONSTRAINT pk_destino_abate PRIMARY KEY (id_destino_abate)
);
ALTER SEQUENCE telva_pec.sq_destino_abate OWNED BY telva_pec.destino_abate.id_destino_abate;

CREATE SEQUENCE telva_pec.sq_lote_abate;
CREATE TABLE telva_pec.lote_abate (
    id_lote_abate        numeric(10)  NOT NULL DEFAULT nextval('telva_pec.sq_lote_abate'),
    codigo_empresa       numeric(5)   NOT NULL,
    numero_lote          numeric(10)  NOT NULL,
    data_abate           timestamp(0) NOT NULL,
    sequencia            numeric(5),
    id_ordem_compra_gado numeric(10),
    id_destino_abate     numeric(10),
    CONSTRAINT pk_lote_abate PRIMARY KEY (id_lote_abate),
    CONSTRAINT fk_lote_abate_destino FOREIGN KEY (id_destino_abate)
        REFERENCES telva_pec.destino_abate (id_destino_abate)
);
ALTER SEQUENCE telva_pec.sq_lote_abate OWNED BY telva_pec.lote_abate.id_lote_abate;
CREATE INDEX ix_lote_abate_data ON telva_pec.lote_abate (data_abate, numero_lote);

CREATE TABLE telva_pec.parametros (
    codigo_empresa               numeric(5)  NOT NULL,
    habilitado_ue                numeric(1)  DEFAULT 0,
    -- start of slaughter, hh:mm
    hora_inicio_abate            varchar(5),
    quantidade_cabeca_abate_hora numeric(7, 2),
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);

-- Deboning weighings of a raw material (FORMA_ENTRADA M typed by hand); the partial closing
-- they were counted in.
CREATE SEQUENCE telva_pec.sq_pesagem_desossa;
CREATE TABLE telva_pec.pesagem_desossa (
    id_pesagem_desossa         numeric(12)   NOT NULL DEFAULT nextval('telva_pec.sq_pesagem_desossa'),
    id_ordem_producao          numeric(10)   NOT NULL,
    numero                     numeric(10),
    peso                       numeric(15, 3),
    usuario                    varchar(30),
    sequencial_produto         numeric(10),
    id_parametro_lote          numeric(10),
    data_movimento             timestamp(0)  NOT NULL,
    forma_entrada              varchar(1)    DEFAULT 'A',
    id_lote_entrada            numeric(12),
    id_tabela_pcp_encerramento numeric(10),
    id_tipificacao_gado        numeric(10),
    id_especie_gado            numeric(10),
    id_qualidade_carcaca       numeric(10),
    id_local_producao          numeric(10),
    id_endereco_almoxarifado   numeric(10),
    id_registro_abate          numeric(10),
    etiqueta_rastreabilidade   varchar(60),
    banda                      varchar(1),
    tara_gancheira             numeric(15, 3),
    tara_carretilha            numeric(15, 3),
    tara_gancheira_produto     numeric(15, 3),
    tara_carretilha_produto    numeric(15, 3),
    CONSTRAINT pk_pesagem_desossa PRIMARY KEY (id_pesagem_desossa)
);
ALTER SEQUENCE telva_pec.sq_pesagem_desossa OWNED BY telva_pec.pesagem_desossa.id_pesagem_desossa;
CREATE INDEX ix_pesagem_desossa_op ON telva_pec.pesagem_desossa (id_ordem_producao);
CREATE INDEX ix_pesagem_desossa_encerramento ON telva_pec.pesagem_desossa (id_tabela_pcp_encerramento)
    WHERE id_tabela_pcp_encerramento IS NOT NULL;
-- Manual weighings are typed in the program editor; partial closings stamp and free them.
GRANT INSERT, UPDATE, DELETE ON telva_pec.pesagem_desossa TO telva_user;

-- Raw materials: ranchers, species, cattle purchase orders and pens of the slaughter schedule,
-- and what the raw-material screens read of lots and destinations.
ALTER TABLE telva_pec.destino_abate
    ADD COLUMN ativo        numeric(1) DEFAULT 1,
    -- P a permitted origin of raw material
    ADD COLUMN tipo_destino varchar(1) DEFAULT 'P',
    ADD COLUMN prioridade   numeric(5);

CREATE SEQUENCE telva_pec.sq_pecuarista;
CREATE TABLE telva_pec.pecuarista (
    id_pecuarista numeric(10) NOT NULL DEFAULT nextval('telva_pec.sq_pecuarista'),
    id_entidade   numeric(10) NOT NULL,
    CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista)
);
ALTER SEQUENCE telva_pec.sq_pecuarista OWNED BY telva_pec.pecuarista.id_pecuarista;

CREATE SEQUENCE telva_pec.sq_especie_gado;
CREATE TABLE telva_pec.especie_gado (
    id_especie_gado    numeric(10)  NOT NULL DEFAULT nextval('telva_pec.sq_especie_gado'),
    descricao          varchar(60)  NOT NULL,
    -- the carcass product the species gives
    sequencial_produto numeric(10),
    CONSTRAINT pk_especie_gado PRIMARY KEY (id_especie_gado)
);
ALTER SEQUENCE telva_pec.sq_especie_gado OWNED BY telva_pec.especie_gado.id_especie_gado;

CREATE SEQUENCE telva_pec.sq_ordem_compra_gado;
CREATE TABLE telva_pec.ordem_compra_gado (
    id_ordem_compra_gado numeric(10)  NOT NULL DEFAULT nextval('telva_pec.sq_ordem_compra_gado'),
    codigo_empresa       numeric(5)   NOT NULL,
    -- the slaughter line the cattle go to
    id_linha_producao    numeric(10),
    -- owner of the cattle, and the agent who bought them when there is no owner
    id_entidade          numeric(10),
    id_entidade_corretor numeric(10),
    id_pecuarista        numeric(10),
    id_especie_gado      numeric(10),
    quantidade           numeric(10),
    -- 1 = traced cattle
    rastreado            numeric(1)   DEFAULT 0,
    CONSTRAINT pk_ordem_compra_gado PRIMARY KEY (id_ordem_compra_gado)
);

CREATE SEQUENCE telva_pec.sq_curral;
CREATE TABLE telva_pec.curral (
    id_curral      numeric(10) NOT NULL DEFAULT nextval('telva_pec.sq_curral'),
    codigo_empresa numeric(5)  NOT NULL,
    numero         varchar(10) NOT NULL,
    CONSTRAINT pk_curral PRIMARY KEY (id_curral)
);
ALTER SEQUENCE telva_pec.sq_curral OWNED BY telva_pec.curral.id_curral;

-- The pens a lot was drawn from, with the heads of its purchase order placed there.
CREATE TABLE telva_pec.lote_abate_curral (
    id_lote_abate numeric(10)  NOT NULL,
    id_curral     numeric(10)  NOT NULL,
    quantidade    numeric(10),
    observacao    varchar(200),
    CONSTRAINT pk_lote_abate_curral PRIMARY KEY (id_lote_abate, id_curral),
    CONSTRAINT fk_lote_abate_curral_lote FOREIGN KEY (id_lote_abate)
        REFERENCES telva_pec.lote_abate (id_lote_abate) ON DELETE CASCADE,
    CONSTRAINT fk_lote_abate_curral_curral FOREIGN KEY (id_curral) REFERENCES telva_pec.curral (id_curral)
);

ALTER TABLE telva_pec.lote_abate
    ADD COLUMN id_pecuarista        numeric(10),
    ADD COLUMN observacao_recepcao  varchar(200),
    ADD CONSTRAINT fk_lote_abate_pecuarista FOREIGN KEY (id_pecuarista)
        REFERENCES telva_pec.pecuarista (id_pecuarista);

RESET ROLE;

-- Integration documents: the material cattle species are received as, and the carcass
-- weighings quartered for a program.
SET ROLE telva;

-- The material live animals of a species are received as (the slaughter program's raw material).
ALTER TABLE telva_pec.especie_gado ADD COLUMN codigo_material_recebimento numeric(10);

CREATE INDEX ix_lote_abate_empresa_data ON telva_pec.lote_abate (codigo_empresa, data_abate);

-- Carcass weighings (both sides) and their quartering: for a program, or through an entry
-- lot of one when the quartering names no program; ESTORNADO 1 = reversed.
CREATE SEQUENCE telva_pec.sq_pesagem_carcaca;
CREATE TABLE telva_pec.pesagem_carcaca (
    id_pesagem_carcaca numeric(12)    NOT NULL DEFAULT nextval('telva_pec.sq_pesagem_carcaca'),
    id_lote_abate      numeric(10),
    sequencial_produto numeric(10)    NOT NULL,
    peso_banda_a       numeric(15, 3),
    peso_banda_b       numeric(15, 3),
    data_pesagem       timestamp(0)   NOT NULL,
    CONSTRAINT pk_pesagem_carcaca PRIMARY KEY (id_pesagem_carcaca),
    CONSTRAINT fk_pesagem_carcaca_lote FOREIGN KEY (id_lote_abate)
        REFERENCES telva_pec.lote_abate (id_lote_abate)
);
ALTER SEQUENCE telva_pec.sq_pesagem_carcaca OWNED BY telva_pec.pesagem_carcaca.id_pesagem_carcaca;

CREATE SEQUENCE telva_pec.sq_quarteamento;
CREATE TABLE telva_pec.quarteamento (
    id_quarteamento    numeric(12)  NOT NULL DEFAULT nextval('telva_pec.sq_quarteamento'),
    id_pesagem_carcaca numeric(12)  NOT NULL,
    id_tabela_pcp      numeric(10),
    id_lote_entrada    numeric(12),
    estornado          numeric(1)   NOT NULL DEFAULT 0,
    data_quarteamento  timestamp(0) NOT NULL,
    CONSTRAINT pk_quarteamento PRIMARY KEY (id_quarteamento),
    CONSTRAINT fk_quarteamento_pesagem FOREIGN KEY (id_pesagem_carcaca)
        REFERENCES telva_pec.pesagem_carcaca (id_pesagem_carcaca),
    CONSTRAINT ck_quarteamento_estornado CHECK (estornado IN (0, 1))
);
ALTER SEQUENCE telva_pec.sq_quarteamento OWNED BY telva_pec.quarteamento.id_quarteamento;
CREATE INDEX ix_quarteamento_pcp ON telva_pec.quarteamento (id_tabela_pcp) WHERE id_tabela_pcp IS NOT NULL;
CREATE INDEX ix_quarteamento_lote ON telva_pec.quarteamento (id_lote_entrada) WHERE id_lote_entrada IS NOT NULL;

RESET ROLE;
