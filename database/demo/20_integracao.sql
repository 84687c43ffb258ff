-- Demo integration console: the webhook service the library posts production orders and
-- reclassifications to (the stand-in service of scripts/run), and a Protheus endpoint
-- registered without a URL, so the external ERP follow-up stays off.
SET ROLE telva;

INSERT INTO telva_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES
    (1, 'BrevandoWebhooks', 'http://127.0.0.1:18080/webhooks/', 'pcp', 'pcp-demo'),
    (2, 'Protheus', NULL, NULL, NULL);
ALTER SEQUENCE telva_mat.sq_integracao_api RESTART WITH 3;

INSERT INTO telva_mat.integracao_recurso
    (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia, resolve_automatico) VALUES
    (1, 1, 'OrdemProducao',   'ordemproducao',   5, 1),
    (2, 1, 'Reclassificacao', 'reclassificacao', 5, 1),
    (3, 2, 'DESOSSA',         'telva_mat.prc_protheus_desossa',         60, 0),
    (4, 2, 'RECLASSIFICACAO', 'telva_mat.prc_protheus_reclassificacao', 60, 0);
ALTER SEQUENCE telva_mat.sq_integracao_recurso RESTART WITH 5;

RESET ROLE;
