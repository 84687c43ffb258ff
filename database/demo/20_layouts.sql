-- Demo label layouts: every kind a program item names (front label, reprocessing, internal,
-- internal secondary, secondary front label, pallet), a front label for the China contract, and
-- retired ones; the branch has its own front label.
SET ROLE telva;

INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, codigo_empresa, prefixo, extensao, tipo, ativo, sql) VALUES
    (1, 'Testeira padrão 100x80', 1, 'produto', 'txt', 'TESTEIRA', 1,
     'select p.codigo_produto, p.descricao from telva_ven.produto p where p.codigo_produto = :codigo_produto'),
    (2, 'Testeira antiga 100x60', 1, 'produto', 'txt', 'TESTEIRA', 0, NULL),
    (3, 'Testeira reprocesso 100x80', 1, 'reproc', 'txt', 'REPROCESSO', 1, NULL),
    (4, 'Etiqueta interna 60x40', 1, 'interna', 'txt', 'INTERNA', 1, NULL),
    (5, 'Etiqueta interna secundária 60x40', 1, 'intsec', 'txt', 'INTERNA', 1, NULL),
    (6, 'Testeira secundária 100x50 bilíngue', 1, 'secund', 'txt', 'TESTEIRA', 1, NULL),
    (7, 'Etiqueta pallet 150x100', 1, 'pallet', 'txt', 'PALLET', 1, NULL),
    (8, 'Testeira exportação China (português/chinês)', 1, 'china', 'txt', 'TESTEIRA', 1, NULL),
    (9, 'Etiqueta pallet antiga 100x100', 1, 'pallet', 'txt', 'PALLET', 0, NULL),
    (10, 'Testeira padrão Chapecó 100x80', 2, 'produto', 'txt', 'TESTEIRA', 1, NULL);
ALTER SEQUENCE telva_ven.sq_layout_exp RESTART WITH 11;

RESET ROLE;
