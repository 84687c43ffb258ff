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

-- TIPO: P a product's material, I input, E packaging.
CREATE TABLE telva_mat.material (
    codigo_material       numeric(10)  NOT NULL,
    nome                  varchar(120) NOT NULL,
    codigo_unidade_medida varchar(6)   NOT NULL,
    tipo                  varchar(1)   NOT NULL DEFAULT 'I',
    situacao              varchar(1)   DEFAULT 'A',
    CONSTRAINT pk_material PRIMARY KEY (codigo_material),
    CONSTRAINT fk_material_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES telva_mat.unidade_medida (codigo_unidade_medida)
);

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

-- Material parameters of a company; UTILIZA_NORMATIVA_BRC = 1 traces inputs under the BRC standard.
CREATE TABLE telva_mat.parametro_materiais (
    codigo_empresa        numeric(5) NOT NULL,
    utiliza_normativa_brc numeric(1) DEFAULT 0,
    CONSTRAINT pk_parametro_materiais PRIMARY KEY (codigo_empresa)
);

RESET ROLE;

