-- Cost objects and the employees allowed to charge them.
SET ROLE telva;

CREATE TABLE telva_ger.objeto_custo (
    codigo_objeto_custo numeric(10)  NOT NULL,
    descricao           varchar(100) NOT NULL,
    codigo_empresa      numeric(5),
    ativo               numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_objeto_custo PRIMARY KEY (codigo_objeto_custo)
);

CREATE TABLE telva_ger.objeto_custo_funcionario (
    codigo_objeto_custo numeric(10) NOT NULL,
    id_funcionario      numeric(10) NOT NULL,
    CONSTRAINT pk_objeto_custo_funcionario PRIMARY KEY (codigo_objeto_custo, id_funcionario),
    CONSTRAINT fk_objeto_custo_funcionario_oc FOREIGN KEY (codigo_objeto_custo)
        REFERENCES telva_ger.objeto_custo (codigo_objeto_custo) ON DELETE CASCADE
);
CREATE INDEX ix_objeto_custo_funcionario_func ON telva_ger.objeto_custo_funcionario (id_funcionario);

RESET ROLE;
