-- Demo plant: who may release programs to production, and a reception certificate to bring up
-- to date on release.
--   * PLANEJADOR1 releases (L) but may not return a program to typing; SUPERVISOR1 does both (A);
--     PLANEJADOR2 has no release right at all (the permission dialog proves each one's password,
--     docs/database.md);
--   * reception 1 (Frigorífico Pampa Sul) had its sanitary certificate reissued after the
--     raw materials of the pork deboning line were typed: releasing one of that line's programs
--     still being typed brings its raw materials' certificate up to date;
--   * the pork deboning line's generic program was released two days ago (the first
--     program of "Desossa Suínos" on the generic programs' tab, shown locked by its release).
SET ROLE telva;

INSERT INTO telva_pcp.parametro_usuario_liberacao (usuario, tipo_permissao) VALUES
    ('PLANEJADOR1', 'L'),
    ('SUPERVISOR1', 'A')
ON CONFLICT DO NOTHING;
DELETE FROM telva_pcp.parametro_usuario_liberacao WHERE usuario = 'PLANEJADOR2';

UPDATE telva_ven.recepcao_produto
   SET certificado_sanitario = 'CSN 014587-A/2026'
 WHERE id_recepcao_produto = 1;

UPDATE telva_pcp.tabela_pcp
   SET liberado = 1, data_liberado = current_date - 2 + time '10:20', usuario_liberado = 'SUPERVISOR1'
 WHERE descricao = 'Desossa genérica de pernil' AND data_programacao IS NULL;
INSERT INTO telva_pcp.tabela_pcp_liberacao (id_tabela_pcp, data, usuario, estacao_trabalho, liberado)
SELECT t.id_tabela_pcp, t.data_liberado, t.usuario_liberado, 'PCP-ESTACAO01', 1
  FROM telva_pcp.tabela_pcp t
 WHERE t.descricao = 'Desossa genérica de pernil' AND t.data_programacao IS NULL;

RESET ROLE;
