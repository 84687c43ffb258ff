-- Companies and accounting.
SET ROLE telva;

CREATE TABLE telva_fis.empresa (
    codigo_empresa numeric(5)   NOT NULL,
    razao_social   varchar(100) NOT NULL,
    nome_fantasia  varchar(60),
    cnpj           varchar(18),
    uf             varchar(2),
    -- federal inspection service number of the plant
    sif            numeric(6),
    logotipo       bytea,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa),
    CONSTRAINT uk_empresa_cnpj UNIQUE (cnpj)
);

-- Inconsistencies found by the online accounting (an Oracle global temporary table there):
-- session-private like telva.telva_session (see telva.sql), filled by
-- pkg_inconsistencia_contabil__grava_inconsistencia from the session's pending list below.
CREATE UNLOGGED TABLE telva_sessao.inconsistencia_contabilizacao (
    sessao         text          NOT NULL DEFAULT telva_sessao.sessao_id(),
    codigo_empresa numeric(5),
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(30),
    documento      varchar(60),
    conta_contabil varchar(40),
    valor          numeric,
    descricao_erro varchar(4000)
);
CREATE INDEX ix_inconsistencia_contab_sessao ON telva_sessao.inconsistencia_contabilizacao (sessao);
CREATE TRIGGER tg_inconsistencia_contab_limpeza AFTER INSERT ON telva_sessao.inconsistencia_contabilizacao
    FOR EACH STATEMENT EXECUTE FUNCTION telva_sessao.limpa_sessoes_encerradas();

CREATE VIEW telva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
    SELECT i.codigo_empresa, i.data, i.chave, i.especie, i.documento, i.conta_contabil, i.valor,
           i.descricao_erro
      FROM telva_sessao.inconsistencia_contabilizacao i
     WHERE i.sessao = (SELECT telva_sessao.sessao_id());

-- The inconsistencies the accounting has found so far in this session (package memory in
-- the original); reached only through the routines of pkg_inconsistencia_contabil.
CREATE UNLOGGED TABLE telva_sessao.inconsistencia_pendente (LIKE telva_sessao.inconsistencia_contabilizacao INCLUDING DEFAULTS);
CREATE INDEX ix_inconsistencia_pend_sessao ON telva_sessao.inconsistencia_pendente (sessao);
CREATE TRIGGER tg_inconsistencia_pend_limpeza AFTER INSERT ON telva_sessao.inconsistencia_pendente
    FOR EACH STATEMENT EXECUTE FUNCTION telva_sessao.limpa_sessoes_encerradas();

GRANT SELECT, DELETE ON telva_fis.inconsistencia_contabilizacao TO telva_user;
REVOKE ALL ON telva_sessao.inconsistencia_contabilizacao, telva_sessao.inconsistencia_pendente FROM telva_user;

RESET ROLE;
