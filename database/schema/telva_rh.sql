-- Employees. USERNAME is the employee's database login in upper case, as telva.usuario()
-- reports it.
SET ROLE telva;

CREATE SEQUENCE telva_rh.sq_funcionario;
CREATE TABLE telva_rh.funcionario (
    id_funcionario          numeric(10)  NOT NULL DEFAULT nextval('telva_rh.sq_funcionario'),
    nome                    varchar(120) NOT NULL,
    codigo_empresa          numeric(5),
    username                varchar(30),
    -- 1 = may end and reactivate production
    encerrar_ordem_producao numeric(1)   NOT NULL DEFAULT 0,
    ativo                   numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_funcionario PRIMARY KEY (id_funcionario),
    CONSTRAINT uk_funcionario_username UNIQUE (username)
);
ALTER SEQUENCE telva_rh.sq_funcionario OWNED BY telva_rh.funcionario.id_funcionario;

RESET ROLE;
