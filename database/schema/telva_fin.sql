-- Finance: customers.
SET ROLE telva;

CREATE TABLE telva_fin.cliente (
    codigo_cliente numeric(10)  NOT NULL,
    razao_social   varchar(120) NOT NULL,
    cnpj_cpf       varchar(18),
    uf             varchar(2),
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);

-- Payment orders and what each item pays: TIPO A an advance of a sales order (or of one of its
-- invoices), F the settlement of an invoice; VALOR_VINCULADO the amount linked to it.
CREATE SEQUENCE telva_fin.sq_ordem_pagamento;
CREATE TABLE telva_fin.ordem_pagamento (
    id_ordem_pagamento numeric(10)  NOT NULL DEFAULT nextval('telva_fin.sq_ordem_pagamento'),
    codigo_empresa     numeric(5)   NOT NULL,
    data_emissao       timestamp(0) NOT NULL,
    descricao          varchar(200),
    CONSTRAINT pk_ordem_pagamento PRIMARY KEY (id_ordem_pagamento)
);
ALTER SEQUENCE telva_fin.sq_ordem_pagamento OWNED BY telva_fin.ordem_pagamento.id_ordem_pagamento;

CREATE SEQUENCE telva_fin.sq_ordem_pagamento_item;
CREATE TABLE telva_fin.ordem_pagamento_item (
    id_ordem_pagamento_item numeric(10)    NOT NULL DEFAULT nextval('telva_fin.sq_ordem_pagamento_item'),
    id_ordem_pagamento      numeric(10)    NOT NULL,
    tipo                    varchar(1)     NOT NULL,
    id_ordem_venda          numeric(10),
    id_invoice              numeric(10),
    valor_vinculado         numeric(15, 2) NOT NULL DEFAULT 0,
    CONSTRAINT pk_ordem_pagamento_item PRIMARY KEY (id_ordem_pagamento_item),
    CONSTRAINT fk_ordem_pagamento_item_op FOREIGN KEY (id_ordem_pagamento)
        REFERENCES telva_fin.ordem_pagamento (id_ordem_pagamento) ON DELETE CASCADE,
    CONSTRAINT ck_ordem_pagamento_item_tipo CHECK (tipo IN ('A', 'F')),
    CONSTRAINT ck_ordem_pagamento_item_destino CHECK (id_ordem_venda IS NOT NULL OR id_invoice IS NOT NULL)
);
ALTER SEQUENCE telva_fin.sq_ordem_pagamento_item OWNED BY telva_fin.ordem_pagamento_item.id_ordem_pagamento_item;
CREATE INDEX ix_ordem_pagamento_item_ov ON telva_fin.ordem_pagamento_item (id_ordem_venda)
    WHERE id_ordem_venda IS NOT NULL;
CREATE INDEX ix_ordem_pagamento_item_invoice ON telva_fin.ordem_pagamento_item (id_invoice)
    WHERE id_invoice IS NOT NULL;

RESET ROLE;
