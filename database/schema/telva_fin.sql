-- Finance: customers.
SET ROLE telva;

CREATE TABLE telva_fin.cliente (
    codigo_cliente numeric(10)  NOT NULL,
    razao_social   varchar(120) NOT NULL,
    cnpj_cpf       varchar(18),
    uf             varchar(2),
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);

RESET ROLE;
