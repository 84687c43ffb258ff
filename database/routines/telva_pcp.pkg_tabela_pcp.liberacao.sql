-- TELVA_PCP.PKG_TABELA_PCP: what the release of a program brings up to date.
SET ROLE telva;

-- The reception certificate of a program's raw materials, when it is released. A company whose
-- labels carry the certificate of the product reception (parametros.certificado_recepcao_etiqueta
-- = 1) prints the raw material's NUMERO_CERTIFICADO, copied from the reception when the raw
-- material was typed; the reception's certificate may have been corrected since. Each raw
-- material of the program that came from a reception (its own, else the program's) takes that
-- reception's current CERTIFICADO_SANITARIO. Left alone: raw materials traced to one reception
-- item (ID_RECEPCAO_ITEM_RASTREADO: the item's own document counts), receptions without a
-- certificate, and every raw material of a company that does not label with it. Running it
-- again changes nothing. An unknown program is an error.
CREATE FUNCTION telva_pcp.pkg_tabela_pcp__atualizar_certificado_recepcao(p_id_tabela_pcp numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_recepcao   numeric;
    v_certificado numeric;
BEGIN
    SELECT t.id_recepcao_produto, coalesce(p.certificado_recepcao_etiqueta, 0)
      INTO v_recepcao, v_certificado
      FROM telva_pcp.tabela_pcp t
      LEFT JOIN telva_pcp.parametros p ON p.codigo_empresa = t.codigo_empresa
     WHERE t.id_tabela_pcp = p_id_tabela_pcp;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de Produção % não encontrada!', coalesce(p_id_tabela_pcp::text, '(nula)');
    END IF;
    IF v_certificado <> 1 THEN
        RETURN;
    END IF;
    UPDATE telva_pcp.ordem_producao o
       SET numero_certificado = r.certificado_sanitario
      FROM telva_ven.recepcao_produto r
     WHERE o.id_tabela_pcp = p_id_tabela_pcp
       AND r.id_recepcao_produto = coalesce(o.id_recepcao_produto, v_recepcao)
       AND o.id_recepcao_item_rastreado IS NULL
       AND r.certificado_sanitario IS NOT NULL
       AND o.numero_certificado IS DISTINCT FROM r.certificado_sanitario;
END
$$;

RESET ROLE;
