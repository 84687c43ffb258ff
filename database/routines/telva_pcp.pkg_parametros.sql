-- TELVA_PCP.PKG_PARAMETROS: codes built from the production parameters.
SET ROLE telva;

-- Traceability code printed on the labels of an item: the plant's SIF, at least four digits (the
-- company's when p_sif is null), the slaughter date as DDMMYY and the slaughter lot as given
-- (the screens pass it two characters wide, '' when the program has none). Null without a
-- slaughter date or without any SIF: such an item is not traceable.
CREATE FUNCTION telva_pcp.pkg_parametros__formata_cod_rastreabilidade(p_codigo_empresa numeric,
                                                                      p_sif numeric,
                                                                      p_data_abate timestamp,
                                                                      p_numero_lote varchar)
    RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT (lpad(s.sif::text, greatest(4, length(s.sif::text)), '0') || to_char(p_data_abate, 'DDMMYY') || coalesce(p_numero_lote, ''))::varchar
      FROM (SELECT coalesce(p_sif, (SELECT e.sif FROM telva_fis.empresa e
                                     WHERE e.codigo_empresa = p_codigo_empresa)) AS sif) s
     WHERE p_data_abate IS NOT NULL
       AND s.sif IS NOT NULL
$$;

RESET ROLE;
