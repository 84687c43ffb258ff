-- Costing: the periods and criteria of the cost bases, the days whose costs are closed, and
-- what a program's final closing hands to costing (docs/database.md, "Costing").
CREATE SCHEMA telva_cst AUTHORIZATION telva;
GRANT USAGE ON SCHEMA telva_cst TO telva_user;

SET ROLE telva;

-- Cost bases of a company (as industrial unit, or as slaughter unit) for a period.
-- CRITERIO_DATA_OP: P the program is costed on its programmed day, anything else on the day
-- its production ended.
CREATE SEQUENCE telva_cst.sq_base_custo;
CREATE TABLE telva_cst.base_custo (
    id_base_custo    numeric(10)  NOT NULL DEFAULT nextval('telva_cst.sq_base_custo'),
    id_unidade       numeric(5),
    id_unidade_abate numeric(5),
    data_inicial     timestamp(0) NOT NULL,
    data_final       timestamp(0) NOT NULL,
    criterio_data_op varchar(1)   NOT NULL DEFAULT 'E',
    CONSTRAINT pk_base_custo PRIMARY KEY (id_base_custo),
    CONSTRAINT ck_base_custo_periodo CHECK (data_final >= data_inicial),
    CONSTRAINT ck_base_custo_unidade CHECK (id_unidade IS NOT NULL OR id_unidade_abate IS NOT NULL)
);
ALTER SEQUENCE telva_cst.sq_base_custo OWNED BY telva_cst.base_custo.id_base_custo;
CREATE INDEX ix_base_custo_unidade ON telva_cst.base_custo (id_unidade, data_inicial);
CREATE INDEX ix_base_custo_unidade_abate ON telva_cst.base_custo (id_unidade_abate, data_inicial);

-- Industrial and slaughter costing of a company per day; a day whose closing date and user
-- are set is closed: programs costed on it can be neither closed nor reopened.
CREATE TABLE telva_cst.industrial (
    id_unidade         numeric(5)   NOT NULL,
    data               timestamp(0) NOT NULL,
    data_fechamento    timestamp(0),
    usuario_fechamento varchar(30),
    CONSTRAINT pk_industrial PRIMARY KEY (id_unidade, data)
);
CREATE TABLE telva_cst.abate (
    id_unidade         numeric(5)   NOT NULL,
    data               timestamp(0) NOT NULL,
    data_fechamento    timestamp(0),
    usuario_fechamento varchar(30),
    CONSTRAINT pk_abate PRIMARY KEY (id_unidade, data)
);

-- What a final closing hands to costing: one entry per input (TIPO I, the real consumption of
-- a material from a warehouse) and per raw material (TIPO M, the weight of a product weighed
-- into the program) of the program, or of one of its partial closings. Written and deleted
-- only by the closing and reopening routines (telva_pcp.pkg_tabela_pcp.fechamento.sql).
CREATE SEQUENCE telva_cst.sq_custo_ordem_producao;
CREATE TABLE telva_cst.custo_ordem_producao (
    id_custo_ordem_producao    numeric(12)    NOT NULL DEFAULT nextval('telva_cst.sq_custo_ordem_producao'),
    id_tabela_pcp              numeric(10)    NOT NULL,
    -- 0 when the program is closed whole
    id_tabela_pcp_encerramento numeric(10)    NOT NULL DEFAULT 0,
    codigo_empresa             numeric(5)     NOT NULL,
    tipo                       varchar(1)     NOT NULL,
    codigo_material            numeric(10),
    codigo_almoxarifado        numeric(10),
    sequencial_produto         numeric(10),
    codigo_unidade_medida      varchar(6),
    quantidade                 numeric(18, 5) NOT NULL,
    data_custo                 timestamp(0)   NOT NULL,
    data_lancamento            timestamp(0)   NOT NULL,
    usuario_lancamento         varchar(30)    NOT NULL,
    CONSTRAINT pk_custo_ordem_producao PRIMARY KEY (id_custo_ordem_producao),
    CONSTRAINT ck_custo_ordem_producao_tipo CHECK (tipo IN ('I', 'M')),
    CONSTRAINT ck_custo_ordem_producao_item CHECK ((tipo = 'I' AND codigo_material IS NOT NULL)
                                                OR (tipo = 'M' AND sequencial_produto IS NOT NULL))
);
ALTER SEQUENCE telva_cst.sq_custo_ordem_producao OWNED BY telva_cst.custo_ordem_producao.id_custo_ordem_producao;
CREATE INDEX ix_custo_ordem_producao_pcp ON telva_cst.custo_ordem_producao (id_tabela_pcp, id_tabela_pcp_encerramento);

RESET ROLE;
