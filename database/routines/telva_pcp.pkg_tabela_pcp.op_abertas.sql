-- TELVA_PCP.PKG_TABELA_PCP.OP_ABERTAS: the programs that keep another from switching its exit on.
-- Products coming out of a process are entered into exactly one program: the other programs
-- of the line, programmed on an earlier day, neither ended nor cancelled, whose exit is still
-- on (an open interval in A or S) and that produce one of the program's products in the same
-- process. "OP n" of each, joined by ", "; null when there are none.
SET ROLE telva;

CREATE FUNCTION telva_pcp.pkg_tabela_pcp__op_abertas(p_id_tabela_pcp numeric, p_id_linha_producao numeric)
    RETURNS varchar
    LANGUAGE sql STABLE PARALLEL SAFE
AS $$
    SELECT string_agg('OP ' || o.id_tabela_pcp, ', ' ORDER BY o.id_tabela_pcp)
      FROM telva_pcp.tabela_pcp t
      JOIN telva_pcp.tabela_pcp o ON o.id_linha_producao = p_id_linha_producao
                                 AND o.id_tabela_pcp <> t.id_tabela_pcp
                                 AND o.data_programacao < date_trunc('day', t.data_programacao)
                                 AND o.data_encerramento IS NULL
                                 AND o.situacao NOT IN ('X', 'C')
     WHERE t.id_tabela_pcp = p_id_tabela_pcp
       AND EXISTS (SELECT 1
                     FROM telva_pcp.historico_horas_tabela_pcp h
                    WHERE h.id_tabela_pcp = o.id_tabela_pcp
                      AND h.data_fim IS NULL
                      AND h.situacao IN ('A', 'S'))
       AND EXISTS (SELECT 1
                     FROM telva_pcp.item_tabela_pcp io
                     JOIN telva_pcp.item_tabela_pcp it ON it.id_tabela_pcp = t.id_tabela_pcp
                                                      AND it.sequencial_produto = io.sequencial_produto
                                                      AND it.id_processo = io.id_processo
                    WHERE io.id_tabela_pcp = o.id_tabela_pcp)
$$;

RESET ROLE;
