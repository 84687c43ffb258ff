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
