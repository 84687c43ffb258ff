-- TELVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies the online accounting finds.
-- The accounting registers each one as it finds it (registra_inconsistencia) and then raises
-- an error whose text contains CTB_ONLINE; the error dialog calls grava_inconsistencia to get
-- them into telva_fis.inconsistencia_contabilizacao, lists them, then calls
-- zera_inconsistencia and empties that table. Everything is private to the session.
--
-- In the original the pending list was package memory, which a rollback does not touch; here
-- it is a table, so a registration made by the very statement that fails is undone with it:
-- the accounting must register in a statement of its own before the failing one.
SET ROLE telva;

CREATE FUNCTION telva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(
    p_codigo_empresa numeric,
    p_data           timestamp,
    p_chave          varchar,
    p_especie        varchar,
    p_documento      varchar,
    p_descricao_erro varchar,
    p_conta_contabil varchar DEFAULT NULL,
    p_valor          numeric DEFAULT NULL) RETURNS void
    LANGUAGE sql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO telva_sessao.inconsistencia_pendente
        (codigo_empresa, data, chave, especie, documento, conta_contabil, valor, descricao_erro)
    VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_conta_contabil, p_valor,
            p_descricao_erro)
$$;

-- Replaces the session's rows of inconsistencia_contabilizacao by its pending list.
CREATE FUNCTION telva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    DELETE FROM telva_fis.inconsistencia_contabilizacao;
    INSERT INTO telva_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, conta_contabil, valor, descricao_erro)
    SELECT p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.conta_contabil, p.valor,
           p.descricao_erro
      FROM telva_sessao.inconsistencia_pendente p
     WHERE p.sessao = telva_sessao.sessao_id();
END
$$;

-- Forgets the session's pending list (the listed rows are deleted by the caller).
CREATE FUNCTION telva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
    LANGUAGE sql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    DELETE FROM telva_sessao.inconsistencia_pendente WHERE sessao = telva_sessao.sessao_id()
$$;

RESET ROLE;
