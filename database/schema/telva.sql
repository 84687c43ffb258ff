-- System tables of the host: session hand-over, audit log, configuration, IN-list staging,
-- companies a user may work in, and per-user rights.
SET ROLE telva;

-- Session-private tables (Oracle global temporary tables there). Rows are stored in
-- telva_sessao with the identity of the session that wrote them; the table name the
-- statements use is a view that shows, changes and deletes only the caller's rows and fills
-- the identity on insert. See docs/database.md.

-- Parameters the host hands to the library (names beginning with *BDE*).
CREATE UNLOGGED TABLE telva_sessao.telva_session (
    sessao  text          NOT NULL DEFAULT telva_sessao.sessao_id(),
    name    varchar(100)  NOT NULL,
    n_value numeric,
    c_value varchar(4000),
    CONSTRAINT pk_telva_session PRIMARY KEY (sessao, name)
);
CREATE TRIGGER tg_telva_session_limpeza AFTER INSERT ON telva_sessao.telva_session
    FOR EACH STATEMENT EXECUTE FUNCTION telva_sessao.limpa_sessoes_encerradas();

CREATE VIEW telva.telva_session WITH (security_barrier) AS
    SELECT s.name, s.n_value, s.c_value
      FROM telva_sessao.telva_session s
     WHERE s.sessao = (SELECT telva_sessao.sessao_id());

-- Lists of values for IN clauses, grouped under an integer key chosen by the caller.
CREATE UNLOGGED TABLE telva_sessao.clausula_in (
    sessao   text          NOT NULL DEFAULT telva_sessao.sessao_id(),
    chave    numeric(10)   NOT NULL,
    numero   numeric,
    data     timestamp(0),
    caracter varchar(4000)
);
CREATE INDEX ix_clausula_in_chave ON telva_sessao.clausula_in (sessao, chave);
CREATE TRIGGER tg_clausula_in_limpeza AFTER INSERT ON telva_sessao.clausula_in
    FOR EACH STATEMENT EXECUTE FUNCTION telva_sessao.limpa_sessoes_encerradas();

CREATE VIEW telva.clausula_in WITH (security_barrier) AS
    SELECT c.chave, c.numero, c.data, c.caracter
      FROM telva_sessao.clausula_in c
     WHERE c.sessao = (SELECT telva_sessao.sessao_id());

-- The host writes the session parameters; the library reads and consumes them.
GRANT SELECT, INSERT, DELETE ON telva.telva_session, telva.clausula_in TO telva_user;
REVOKE ALL ON telva_sessao.telva_session, telva_sessao.clausula_in FROM telva_user;

-- Audit log. A change of one field names it (CAMPO) with its value before and after.
CREATE SEQUENCE telva.sq_log_telva;
CREATE TABLE telva.log_telva (
    id_log_telva   numeric        NOT NULL DEFAULT nextval('telva.sq_log_telva'),
    usuario        varchar(30)    NOT NULL,
    data           timestamp(0)   NOT NULL,
    form           varchar(100),
    action         varchar(50),
    observacao     varchar(4000),
    campo          varchar(100),
    valor_anterior varchar(4000),
    valor_atual    varchar(4000),
    CONSTRAINT pk_log_telva PRIMARY KEY (id_log_telva)
);
ALTER SEQUENCE telva.sq_log_telva OWNED BY telva.log_telva.id_log_telva;
CREATE INDEX ix_log_telva_data ON telva.log_telva (data);
CREATE INDEX ix_log_telva_usuario ON telva.log_telva (usuario, data);
GRANT INSERT ON telva.log_telva TO telva_user;

-- System-wide switches: one row, one column per setting (1 = on, unless said otherwise);
-- columns may be null, as readers compare with 1 or wrap them in coalesce.
CREATE TABLE telva.config_telva (
    id_config_telva               numeric(1) NOT NULL DEFAULT 1,
    -- 0 = the audit log is written (any other value, or no row, turns it off)
    ativa_log_auditoria           numeric(1) DEFAULT 0,
    estoque_on_line               numeric(1) DEFAULT 0,
    gerar_consumo_teorico         numeric(1) DEFAULT 0,
    -- 1 = a planner may program lines of every permitted company, not only the selected one
    pcp_centralizado              numeric(1) DEFAULT 0,
    -- 1 = yield by family: lots must belong to the program's family
    utiliza_rendimento            numeric(1) DEFAULT 0,
    -- 1 = reprocessing programs go through the approval workflow
    utiliza_wf_producao           numeric(1) DEFAULT 0,
    -- 1 = label settings come from the supplies product registry
    ativa_cad_produto_suprimento  numeric(1) DEFAULT 0,
    permite_data_abate_impres_etq numeric(1) DEFAULT 0,
    -- stock-control generation (1 or 2)
    versao_controle_estoque       numeric(2) DEFAULT 1,
    CONSTRAINT pk_config_telva PRIMARY KEY (id_config_telva),
    CONSTRAINT ck_config_telva_uma_linha CHECK (id_config_telva = 1)
);
INSERT INTO telva.config_telva (id_config_telva) VALUES (1);

-- Companies each login may work in; empresas_permitidas is the caller's share of it.
CREATE TABLE telva.usuario_empresa (
    usuario        varchar(30) NOT NULL,
    codigo_empresa numeric(5)  NOT NULL,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa)
);
CREATE VIEW telva.empresas_permitidas AS
    SELECT ue.codigo_empresa
      FROM telva.usuario_empresa ue
     WHERE ue.usuario = telva.usuario();
REVOKE ALL ON telva.usuario_empresa FROM telva_user;

-- Rights a login lacks in the screens (1 = may not); a login without a row may do everything.
-- Read only through telva.pkg_telva__get_no_*.
CREATE TABLE telva.direito_usuario (
    usuario   varchar(30) NOT NULL,
    no_insert numeric(1)  NOT NULL DEFAULT 0,
    no_update numeric(1)  NOT NULL DEFAULT 0,
    no_delete numeric(1)  NOT NULL DEFAULT 0,
    CONSTRAINT pk_direito_usuario PRIMARY KEY (usuario),
    CONSTRAINT ck_direito_usuario_flags CHECK (no_insert IN (0, 1) AND no_update IN (0, 1) AND no_delete IN (0, 1))
);
REVOKE ALL ON telva.direito_usuario FROM telva_user;

RESET ROLE;
