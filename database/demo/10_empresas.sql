-- Demo plant: two companies of one group, the planners' companies and rights, and the
-- system switches.
SET ROLE telva;

INSERT INTO telva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, uf, sif, logotipo) VALUES
    (1, 'Frigorífico Vale do Taquari Ltda', 'Vale do Taquari', '12.345.678/0001-90', 'RS', 1234,
     '\x89504e470d0a1a0a0000000d49484452000000600000002808020000008ef1686e000000544944415478daedd0311100300800314474463676a903667acddf2b48d4490f070240800001020408102003020408d03340fd5980000102040810204080000102b401c8800001020408102040800c081020404bbfafc5ffde562d1f490000000049454e44ae426082'::bytea),
    (2, 'Frigorífico Vale do Taquari Ltda - Filial Chapecó', 'Vale do Taquari Chapecó', '12.345.678/0002-71', 'SC', 4321,
     NULL);

INSERT INTO telva.usuario_empresa (usuario, codigo_empresa) VALUES
    ('PLANEJADOR1', 1),
    ('PLANEJADOR2', 2),
    ('SUPERVISOR1', 1),
    ('SUPERVISOR1', 2),
    ('POSTGRES', 1),
    ('POSTGRES', 2);

-- planejador2 only looks: it may neither create nor delete programs.
INSERT INTO telva.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES
    ('PLANEJADOR2', 1, 0, 1);

UPDATE telva.config_telva
   SET ativa_log_auditoria = 0,
       estoque_on_line = 1,
       gerar_consumo_teorico = 1,
       pcp_centralizado = 0,
       utiliza_rendimento = 0,
       utiliza_wf_producao = 0,
       ativa_cad_produto_suprimento = 0,
       permite_data_abate_impres_etq = 1,
       versao_controle_estoque = 2;

RESET ROLE;
