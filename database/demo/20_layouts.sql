-- Demo label layouts of the first company: the standard front label and a retired one.
SET ROLE telva;

INSERT INTO telva_ven.layout_exp (id_layout_exp, descricao, codigo_empresa, prefixo, extensao, tipo, ativo, sql) VALUES
    (1, 'Testeira padrão 100x80', 1, 'produto', 'txt', 'TESTEIRA', 1,
     'select p.codigo_produto, p.descricao from telva_ven.produto p where p.codigo_produto = :codigo_produto'),
    (2, 'Testeira antiga 100x60', 1, 'produto', 'txt', 'TESTEIRA', 0, NULL);
ALTER SEQUENCE telva_ven.sq_layout_exp RESTART WITH 3;

RESET ROLE;
