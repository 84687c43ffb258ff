-- Production planning and control: production lines and their processes, families, lot
-- parameters, the production program (TABELA_PCP) with its items, raw materials, inputs,
-- partial closings, time history and mother orders, production entries and the technical
-- sheets the theoretical consumption is computed from.
--
-- Flags are numeric 0/1 and codes one letter, as the screens compare them. Children that only
-- describe a program (items, raw materials, inputs, closings, history) go with it when it is
-- deleted; facts of production (entry lots, weighings, pre-labels) keep a program from being
-- deleted.
SET ROLE telva;

-- Processes a line goes through (deboning, grinding, cooking, packing...).
CREATE SEQUENCE telva_pcp.sq_processo;
CREATE TABLE telva_pcp.processo (
    id_processo numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_processo'),
    descricao   varchar(100) NOT NULL,
    CONSTRAINT pk_processo PRIMARY KEY (id_processo)
);
ALTER SEQUENCE telva_pcp.sq_processo OWNED BY telva_pcp.processo.id_processo;

-- Production lines. TIPO_PROCESSO: D Desossa, M Miúdos (also the slaughter lines), T Tendal,
-- E Embutidos, I Industrializado, B Beneficiamento externo.
CREATE SEQUENCE telva_pcp.sq_linha_producao;
CREATE TABLE telva_pcp.linha_producao (
    id_linha_producao              numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_linha_producao'),
    codigo_empresa                 numeric(5)   NOT NULL,
    descricao                      varchar(100) NOT NULL,
    ativa                          numeric(1)   NOT NULL DEFAULT 1,
    tipo_processo                  varchar(1)   NOT NULL,
    codigo_almoxarifado_producao   numeric(10),
    codigo_almoxarifado_insumo     numeric(10),
    codigo_objeto_custo            numeric(10),
    codigo_conta_contabil_consumo  numeric(10),
    -- stock movement type of the input requisitions
    tipo_movimentacao_requisicao   numeric(10),
    utiliza_turno_producao         numeric(1)   DEFAULT 0,
    -- operations offered for the line's programs
    operacao_producao              numeric(1)   DEFAULT 1,
    operacao_reprocesso            numeric(1)   DEFAULT 0,
    operacao_reclassificacao       numeric(1)   DEFAULT 0,
    possui_etapas_producao         numeric(1)   DEFAULT 0,
    dias_limite_data_abate         numeric(5),
    dias_futuro_data_etiqueta      numeric(5),
    -- 1 = programs are ended by partial closings (TABELA_PCP_ENCERRAMENTO)
    permite_fechar_op_elaboracao   numeric(1)   DEFAULT 0,
    pre_etiqueta_id_tabela_pcp     numeric(1)   DEFAULT 0,
    -- 1 = raw material is weighed (the raw-material tab is shown)
    pesagem                        numeric(1)   DEFAULT 0,
    gera_requisicao_automatica     numeric(1)   DEFAULT 0,
    -- default entry form of raw material: A automatic, M manual
    forma_entrada_padrao           varchar(1),
    data_producao_igual_program    numeric(1)   DEFAULT 0,
    -- end date against the last production: M not earlier, I the same day
    valida_data_encerramento_op    varchar(1),
    obriga_ordem_recebimento_op    numeric(1)   DEFAULT 0,
    -- days after the end during which a program may be reactivated
    reabertura_producao            numeric(5),
    controlar_insumo               numeric(1)   DEFAULT 0,
    producao_conjunta              numeric(1)   DEFAULT 0,
    lote_abate_etiqueta            numeric(1)   DEFAULT 0,
    lote_abate_etiqueta_op         numeric(1)   DEFAULT 0,
    lote_abate_etiqueta_op_default numeric(1)   DEFAULT 0,
    informar_qtde_pecas            numeric(1)   DEFAULT 0,
    gera_materia_prima_produto     numeric(1)   DEFAULT 0,
    utiliza_un_medida_insumo_cons  numeric(1)   DEFAULT 0,
    utiliza_mix_corte              numeric(1)   DEFAULT 0,
    editar_modificar_tara          numeric(1)   DEFAULT 0,
    permite_informar_dias_validade numeric(1)   DEFAULT 0,
    ativar_validacao_procedencia   numeric(1)   DEFAULT 0,
    CONSTRAINT pk_linha_producao PRIMARY KEY (id_linha_producao),
    CONSTRAINT ck_linha_producao_tipo CHECK (tipo_processo IN ('D', 'M', 'T', 'E', 'I', 'B')),
    CONSTRAINT ck_linha_producao_ativa CHECK (ativa IN (0, 1)),
    CONSTRAINT ck_linha_producao_valida_enc CHECK (valida_data_encerramento_op IN ('M', 'I'))
);
ALTER SEQUENCE telva_pcp.sq_linha_producao OWNED BY telva_pcp.linha_producao.id_linha_producao;
CREATE INDEX ix_linha_producao_empresa ON telva_pcp.linha_producao (codigo_empresa);

-- Processes of a line in their order (SEQUENCIA); AGRUPAR groups processes that may share a program.
CREATE SEQUENCE telva_pcp.sq_linha_producao_processo;
CREATE TABLE telva_pcp.linha_producao_processo (
    id_linha_producao_processo numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_linha_producao_processo'),
    id_linha_producao          numeric(10) NOT NULL,
    id_processo                numeric(10) NOT NULL,
    sequencia                  numeric(5)  NOT NULL,
    codigo_almoxarifado        numeric(10),
    -- A automatic weighing, anything else manual
    pesagem_entrada            varchar(1),
    pesagem_saida              varchar(1),
    agrupar                    varchar(20),
    imprimir_etiqueta          numeric(1)  DEFAULT 0,
    CONSTRAINT pk_linha_producao_processo PRIMARY KEY (id_linha_producao_processo),
    CONSTRAINT uk_linha_producao_processo UNIQUE (id_linha_producao, id_processo),
    CONSTRAINT fk_linha_producao_processo_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao) ON DELETE CASCADE,
    CONSTRAINT fk_linha_producao_processo_proc FOREIGN KEY (id_processo)
        REFERENCES telva_pcp.processo (id_processo)
);
ALTER SEQUENCE telva_pcp.sq_linha_producao_processo OWNED BY telva_pcp.linha_producao_processo.id_linha_producao_processo;

-- The lines each database user may program (USUARIO is the upper-case login).
CREATE TABLE telva_pcp.usuario_linha_producao (
    usuario           varchar(30) NOT NULL,
    id_linha_producao numeric(10) NOT NULL,
    CONSTRAINT pk_usuario_linha_producao PRIMARY KEY (usuario, id_linha_producao),
    CONSTRAINT fk_usuario_linha_producao_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao) ON DELETE CASCADE
);

-- Production parameters of a company.
CREATE TABLE telva_pcp.parametros (
    codigo_empresa                 numeric(5)  NOT NULL,
    finaliza_ordem_automatico      numeric(1)  DEFAULT 0,
    -- 1 = programs may be generic (no programmed date)
    usa_ordem_producao_generica    numeric(1)  DEFAULT 0,
    filtrar_ordem_venda_linha      numeric(1)  DEFAULT 0,
    localiza_materia_prima_desossa numeric(1)  DEFAULT 0,
    dias_limite_prod_retroativa    numeric(5),
    utiliza_producao_encomenda     numeric(1)  DEFAULT 0,
    relaciona_recepcao_com_op      numeric(1)  DEFAULT 0,
    exige_produto_materia_prima_op numeric(1)  DEFAULT 0,
    imprime_lote_abate_testeira    numeric(1)  DEFAULT 0,
    controla_producao_terminal     numeric(1)  DEFAULT 0,
    certificado_recepcao_etiqueta  numeric(1)  DEFAULT 0,
    id_layout_exp                  numeric(10),
    lote_producao                  numeric(10),
    percentual_variacao_peso       numeric(7, 2),
    informar_layout_reprocesso     numeric(1)  DEFAULT 0,
    exibir_fator_ficha             numeric(1)  DEFAULT 0,
    CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);

-- Yield families: the animals or cuts a program works on. PESO_MEDIO is the average weight of
-- one unit of QUANTIDADE, RENDIMENTO_TOTAL the yield in percent.
CREATE SEQUENCE telva_pcp.sq_familia;
CREATE TABLE telva_pcp.familia (
    id_familia       numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_familia'),
    codigo_familia   numeric(10)  NOT NULL,
    descricao        varchar(100) NOT NULL,
    peso_medio       numeric(15, 3),
    rendimento_total numeric(7, 3),
    -- families of deboning and offal lines belong to that process type
    tipo_processo    varchar(1),
    ativo            numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_familia PRIMARY KEY (id_familia),
    CONSTRAINT uk_familia_codigo UNIQUE (codigo_familia),
    CONSTRAINT ck_familia_ativo CHECK (ativo IN (0, 1))
);
ALTER SEQUENCE telva_pcp.sq_familia OWNED BY telva_pcp.familia.id_familia;

-- Product groups of a family; APURACAO_RENDIMENTO: R standard yield, D complementary, P (or
-- null) output.
CREATE SEQUENCE telva_pcp.sq_grupo;
CREATE TABLE telva_pcp.grupo (
    id_grupo            numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_grupo'),
    codigo_grupo        numeric(10)  NOT NULL,
    descricao           varchar(100) NOT NULL,
    id_familia          numeric(10),
    apuracao_rendimento varchar(1),
    rendimento_padrao   numeric(7, 3),
    CONSTRAINT pk_grupo PRIMARY KEY (id_grupo),
    CONSTRAINT fk_grupo_familia FOREIGN KEY (id_familia) REFERENCES telva_pcp.familia (id_familia)
);
ALTER SEQUENCE telva_pcp.sq_grupo OWNED BY telva_pcp.grupo.id_grupo;
CREATE INDEX ix_grupo_familia ON telva_pcp.grupo (id_familia);

-- Lot parameters: the lot a product is produced under, per company, number, operation (PR
-- production, RP reprocessing, RC reclassification) and leftover flag.
CREATE SEQUENCE telva_pcp.sq_parametro_lote;
CREATE TABLE telva_pcp.parametro_lote (
    id_parametro_lote numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_parametro_lote'),
    codigo_empresa    numeric(5)   NOT NULL,
    numero_lote       numeric(10)  NOT NULL,
    descricao         varchar(100) NOT NULL,
    -- P production lot
    origem            varchar(1),
    operacao          varchar(2)   NOT NULL DEFAULT 'PR',
    sobra_producao    numeric(1)   NOT NULL DEFAULT 0,
    -- 1 = the lot counts for the yield
    rendimento        numeric(1)   DEFAULT 0,
    ativo             numeric(1)   DEFAULT 1,
    CONSTRAINT pk_parametro_lote PRIMARY KEY (id_parametro_lote),
    CONSTRAINT uk_parametro_lote UNIQUE (codigo_empresa, numero_lote, operacao, sobra_producao),
    CONSTRAINT ck_parametro_lote_operacao CHECK (operacao IN ('PR', 'RP', 'RC'))
);
ALTER SEQUENCE telva_pcp.sq_parametro_lote OWNED BY telva_pcp.parametro_lote.id_parametro_lote;

-- Label languages.
CREATE TABLE telva_pcp.idioma (
    id_idioma numeric(10)  NOT NULL,
    descricao varchar(60)  NOT NULL,
    CONSTRAINT pk_idioma PRIMARY KEY (id_idioma)
);

-- Origins of raw material ("procedência").
CREATE SEQUENCE telva_pcp.sq_procedencia;
CREATE TABLE telva_pcp.procedencia (
    id_procedencia  numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_procedencia'),
    descricao       varchar(100) NOT NULL,
    metodo_custo_mp varchar(60),
    CONSTRAINT pk_procedencia PRIMARY KEY (id_procedencia)
);
ALTER SEQUENCE telva_pcp.sq_procedencia OWNED BY telva_pcp.procedencia.id_procedencia;

-- Production shifts (1st to 4th).
CREATE TABLE telva_pcp.turno_producao (
    id_turno_producao numeric(2)  NOT NULL,
    descricao         varchar(60) NOT NULL,
    CONSTRAINT pk_turno_producao PRIMARY KEY (id_turno_producao)
);

-- Who may release programs: L release, D undo a release, A both.
CREATE TABLE telva_pcp.parametro_usuario_liberacao (
    usuario        varchar(30) NOT NULL,
    tipo_permissao varchar(1)  NOT NULL,
    CONSTRAINT pk_parametro_usuario_liberacao PRIMARY KEY (usuario, tipo_permissao),
    CONSTRAINT ck_parametro_usuario_lib_tipo CHECK (tipo_permissao IN ('L', 'D', 'A'))
);

-- Colours shown on technical sheets and their items.
CREATE SEQUENCE telva_pcp.sq_cor;
CREATE TABLE telva_pcp.cor (
    id_cor    numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_cor'),
    descricao varchar(60)  NOT NULL,
    CONSTRAINT pk_cor PRIMARY KEY (id_cor)
);
ALTER SEQUENCE telva_pcp.sq_cor OWNED BY telva_pcp.cor.id_cor;

-- Technical sheets: what producing FATOR units of a product (or of a component, TIPO C)
-- consumes. Items: TIPO M a material, C a component sheet, G a group of items; ESPECIE of a
-- material: M raw material, E packaging, I input.
CREATE SEQUENCE telva_pcp.sq_ficha_tecnica;
CREATE TABLE telva_pcp.ficha_tecnica (
    id_ficha_tecnica      numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_ficha_tecnica'),
    descricao             varchar(100) NOT NULL,
    -- P finished product, C component
    tipo                  varchar(1)   NOT NULL DEFAULT 'P',
    codigo_unidade_medida varchar(6),
    fator                 numeric(15, 5) NOT NULL DEFAULT 1,
    id_cor                numeric(10),
    ativo                 numeric(1)   NOT NULL DEFAULT 1,
    CONSTRAINT pk_ficha_tecnica PRIMARY KEY (id_ficha_tecnica),
    CONSTRAINT fk_ficha_tecnica_cor FOREIGN KEY (id_cor) REFERENCES telva_pcp.cor (id_cor),
    CONSTRAINT ck_ficha_tecnica_tipo CHECK (tipo IN ('P', 'C')),
    CONSTRAINT ck_ficha_tecnica_fator CHECK (fator > 0)
);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica OWNED BY telva_pcp.ficha_tecnica.id_ficha_tecnica;

CREATE SEQUENCE telva_pcp.sq_ficha_tecnica_item;
CREATE TABLE telva_pcp.ficha_tecnica_item (
    id_ficha_tecnica_item       numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_ficha_tecnica_item'),
    id_ficha_tecnica            numeric(10)  NOT NULL,
    id_ficha_tecnica_item_pai   numeric(10),
    tipo                        varchar(1)   NOT NULL,
    codigo_material             numeric(10),
    id_ficha_tecnica_componente numeric(10),
    descricao                   varchar(100),
    quantidade                  numeric(15, 5) NOT NULL DEFAULT 0,
    especie                     varchar(1),
    id_processo                 numeric(10),
    codigo_unidade_medida       varchar(6),
    sequencia                   numeric(5),
    -- the input may be discarded or change its kind in production
    permite_alteracao           numeric(1)   DEFAULT 0,
    -- the input is taken from the warehouse by requisition
    requisicao                  numeric(1)   DEFAULT 1,
    -- consumption measured in practice for the same FATOR, shown beside the planned QUANTIDADE
    consumo_real                numeric(15, 5),
    id_cor                      numeric(10),
    CONSTRAINT pk_ficha_tecnica_item PRIMARY KEY (id_ficha_tecnica_item),
    CONSTRAINT fk_ficha_tecnica_item_cor FOREIGN KEY (id_cor) REFERENCES telva_pcp.cor (id_cor),
    CONSTRAINT fk_ficha_tecnica_item_ficha FOREIGN KEY (id_ficha_tecnica)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica) ON DELETE CASCADE,
    CONSTRAINT fk_ficha_tecnica_item_pai FOREIGN KEY (id_ficha_tecnica_item_pai)
        REFERENCES telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item),
    CONSTRAINT fk_ficha_tecnica_item_comp FOREIGN KEY (id_ficha_tecnica_componente)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica),
    CONSTRAINT fk_ficha_tecnica_item_processo FOREIGN KEY (id_processo)
        REFERENCES telva_pcp.processo (id_processo),
    CONSTRAINT ck_ficha_tecnica_item_tipo CHECK (tipo IN ('M', 'C', 'G')),
    CONSTRAINT ck_ficha_tecnica_item_especie CHECK (especie IN ('M', 'E', 'I')),
    CONSTRAINT ck_ficha_tecnica_item_conteudo CHECK (
        (tipo = 'M' AND codigo_material IS NOT NULL) OR
        (tipo = 'C' AND id_ficha_tecnica_componente IS NOT NULL) OR tipo = 'G')
);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica_item OWNED BY telva_pcp.ficha_tecnica_item.id_ficha_tecnica_item;
CREATE INDEX ix_ficha_tecnica_item_ficha ON telva_pcp.ficha_tecnica_item (id_ficha_tecnica);

-- Materials that may replace a sheet item's material.
CREATE SEQUENCE telva_pcp.sq_ficha_tecnica_item_sub;
CREATE TABLE telva_pcp.ficha_tecnica_item_sub (
    id_ficha_tecnica_item_sub numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_ficha_tecnica_item_sub'),
    id_ficha_tecnica_item     numeric(10) NOT NULL,
    codigo_material           numeric(10) NOT NULL,
    CONSTRAINT pk_ficha_tecnica_item_sub PRIMARY KEY (id_ficha_tecnica_item_sub),
    CONSTRAINT fk_ficha_tecnica_item_sub_item FOREIGN KEY (id_ficha_tecnica_item)
        REFERENCES telva_pcp.ficha_tecnica_item (id_ficha_tecnica_item) ON DELETE CASCADE
);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica_item_sub OWNED BY telva_pcp.ficha_tecnica_item_sub.id_ficha_tecnica_item_sub;
CREATE INDEX ix_ficha_tecnica_item_sub_item ON telva_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item);

-- The processes a sheet goes through, in ORDEM.
CREATE SEQUENCE telva_pcp.sq_ficha_tecnica_processo;
CREATE TABLE telva_pcp.ficha_tecnica_processo (
    id_ficha_tecnica_processo numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_ficha_tecnica_processo'),
    id_ficha_tecnica          numeric(10) NOT NULL,
    id_processo               numeric(10) NOT NULL,
    ordem                     numeric(5)  NOT NULL,
    CONSTRAINT pk_ficha_tecnica_processo PRIMARY KEY (id_ficha_tecnica_processo),
    CONSTRAINT uk_ficha_tecnica_processo UNIQUE (id_ficha_tecnica, id_processo),
    CONSTRAINT fk_ficha_tecnica_processo_ficha FOREIGN KEY (id_ficha_tecnica)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica) ON DELETE CASCADE,
    CONSTRAINT fk_ficha_tecnica_processo_proc FOREIGN KEY (id_processo)
        REFERENCES telva_pcp.processo (id_processo)
);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica_processo OWNED BY telva_pcp.ficha_tecnica_processo.id_ficha_tecnica_processo;

-- Unit conversions of a sheet: one CODIGO_UNIDADE_MEDIDA is FATOR units of the sheet's unit.
CREATE SEQUENCE telva_pcp.sq_ficha_tecnica_unidade;
CREATE TABLE telva_pcp.ficha_tecnica_unidade (
    id_ficha_tecnica_unidade numeric(10)    NOT NULL DEFAULT nextval('telva_pcp.sq_ficha_tecnica_unidade'),
    id_ficha_tecnica         numeric(10)    NOT NULL,
    codigo_unidade_medida    varchar(6)     NOT NULL,
    fator                    numeric(15, 5) NOT NULL,
    CONSTRAINT pk_ficha_tecnica_unidade PRIMARY KEY (id_ficha_tecnica_unidade),
    CONSTRAINT uk_ficha_tecnica_unidade UNIQUE (id_ficha_tecnica, codigo_unidade_medida),
    CONSTRAINT fk_ficha_tecnica_unidade_ficha FOREIGN KEY (id_ficha_tecnica)
        REFERENCES telva_pcp.ficha_tecnica (id_ficha_tecnica) ON DELETE CASCADE,
    CONSTRAINT ck_ficha_tecnica_unidade_fator CHECK (fator > 0)
);
ALTER SEQUENCE telva_pcp.sq_ficha_tecnica_unidade OWNED BY telva_pcp.ficha_tecnica_unidade.id_ficha_tecnica_unidade;

-- Mother orders: programs of one line, family and date gathered under one number.
CREATE SEQUENCE telva_pcp.sq_tabela_pcp_mae;
CREATE TABLE telva_pcp.tabela_pcp_mae (
    id_tabela_pcp_mae numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp_mae'),
    codigo_empresa    numeric(5),
    descricao         varchar(200),
    id_linha_producao numeric(10),
    data_programacao  timestamp(0),
    id_familia        numeric(10),
    data_criacao      timestamp(0) DEFAULT telva.sysdate(),
    usuario_criacao   varchar(30),
    CONSTRAINT pk_tabela_pcp_mae PRIMARY KEY (id_tabela_pcp_mae),
    CONSTRAINT fk_tabela_pcp_mae_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao),
    CONSTRAINT fk_tabela_pcp_mae_familia FOREIGN KEY (id_familia)
        REFERENCES telva_pcp.familia (id_familia)
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_mae OWNED BY telva_pcp.tabela_pcp_mae.id_tabela_pcp_mae;
CREATE INDEX ix_tabela_pcp_mae_linha_data ON telva_pcp.tabela_pcp_mae (id_linha_producao, data_programacao);
GRANT INSERT, UPDATE, DELETE ON telva_pcp.tabela_pcp_mae TO telva_user;

-- The production program ("OP"). SITUACAO: A active, C concluded (ended), P paused, W awaiting
-- approval, X cancelled. ORIGEM follows the line's process type (D gives P). OPERACAO: P
-- production, R reprocessing, C reclassification. A program without DATA_PROGRAMACAO is
-- generic. DATA_ABERTURA is the moment the row was inserted: the screens never write it.
CREATE SEQUENCE telva_pcp.sq_tabela_pcp;
CREATE TABLE telva_pcp.tabela_pcp (
    id_tabela_pcp               numeric(10)   NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp'),
    codigo_empresa              numeric(5)    NOT NULL,
    id_linha_producao           numeric(10),
    data_programacao            timestamp(0),
    data_abertura               timestamp(0)  NOT NULL DEFAULT telva.sysdate(),
    situacao                    varchar(1)    NOT NULL DEFAULT 'A',
    prioridade                  numeric(10),
    origem                      varchar(1)    DEFAULT 'P',
    operacao                    varchar(1)    DEFAULT 'P',
    justificativa_reprocesso    varchar(2000),
    descricao                   varchar(500),
    id_familia                  numeric(10),
    quantidade                  numeric(15, 3) DEFAULT 0,
    id_ordem_venda              numeric(10),
    finaliza_ordem_automatico   numeric(1)    DEFAULT 0,
    -- "Obrigatório Lote Abate nas Etiquetas produzidas"
    lote_abate_etiqueta         numeric(1),
    turno1                      numeric(1)    DEFAULT 0,
    turno2                      numeric(1)    DEFAULT 0,
    turno3                      numeric(1)    DEFAULT 0,
    turno4                      numeric(1)    DEFAULT 0,
    ativa_entrada               numeric(1)    DEFAULT 0,
    ativa_saida                 numeric(1)    DEFAULT 0,
    liberado                    numeric(1)    NOT NULL DEFAULT 0,
    data_liberado               timestamp(0),
    usuario_liberado            varchar(30),
    id_entidade_terceira        numeric(10),
    id_recepcao_produto         numeric(10),
    id_tabela_pcp_mae           numeric(10),
    producao_conjunta           numeric(1)    DEFAULT 0,
    data_encerramento           timestamp(0),
    data_fechamento             timestamp(0),
    usuario_fechamento          varchar(30),
    data_finalizacao_consumo    timestamp(0),
    usuario_finalizacao_consumo varchar(30),
    CONSTRAINT pk_tabela_pcp PRIMARY KEY (id_tabela_pcp),
    CONSTRAINT fk_tabela_pcp_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao),
    CONSTRAINT fk_tabela_pcp_familia FOREIGN KEY (id_familia)
        REFERENCES telva_pcp.familia (id_familia),
    CONSTRAINT fk_tabela_pcp_mae FOREIGN KEY (id_tabela_pcp_mae)
        REFERENCES telva_pcp.tabela_pcp_mae (id_tabela_pcp_mae),
    CONSTRAINT ck_tabela_pcp_situacao CHECK (situacao IN ('A', 'C', 'P', 'W', 'X')),
    CONSTRAINT ck_tabela_pcp_origem CHECK (origem IN ('P', 'M', 'T', 'E', 'I', 'B')),
    CONSTRAINT ck_tabela_pcp_operacao CHECK (operacao IN ('P', 'R', 'C')),
    CONSTRAINT ck_tabela_pcp_liberado CHECK (liberado IN (0, 1)),
    CONSTRAINT ck_tabela_pcp_ativacao CHECK (ativa_entrada IN (0, 1) AND ativa_saida IN (0, 1)),
    CONSTRAINT ck_tabela_pcp_turnos CHECK (turno1 IN (0, 1) AND turno2 IN (0, 1) AND turno3 IN (0, 1) AND turno4 IN (0, 1))
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp OWNED BY telva_pcp.tabela_pcp.id_tabela_pcp;
-- Programs of a line by date, and the planner's count of a day.
CREATE INDEX ix_tabela_pcp_linha_data ON telva_pcp.tabela_pcp (id_linha_producao, data_programacao);
CREATE INDEX ix_tabela_pcp_data ON telva_pcp.tabela_pcp (data_programacao);
-- The program list selects a line with COALESCE(T.ID_LINHA_PRODUCAO,0) = CASE :ID_LINHA_PRODUCAO
-- WHEN 0 ... (0 = every line); planned with the parameter's value that becomes
-- COALESCE(id_linha_producao, 0) = <line>, which only an index on that expression serves:
--   the programmed list, two months around the base date;
CREATE INDEX ix_tabela_pcp_lista ON telva_pcp.tabela_pcp ((coalesce(id_linha_producao, 0)), data_programacao);
--   the generic list, programs without date in one situation;
CREATE INDEX ix_tabela_pcp_generica ON telva_pcp.tabela_pcp ((coalesce(id_linha_producao, 0)), situacao)
    WHERE data_programacao IS NULL;
--   the industrialised list, by the day of the programmed date (TRUNC).
CREATE INDEX ix_tabela_pcp_industrializada
    ON telva_pcp.tabela_pcp ((coalesce(id_linha_producao, 0)), date_trunc('day', data_programacao))
    WHERE origem = 'I';
CREATE INDEX ix_tabela_pcp_mae ON telva_pcp.tabela_pcp (id_tabela_pcp_mae)
    WHERE id_tabela_pcp_mae IS NOT NULL;
CREATE INDEX ix_tabela_pcp_ordem_venda ON telva_pcp.tabela_pcp (id_ordem_venda)
    WHERE id_ordem_venda IS NOT NULL;
CREATE INDEX ix_tabela_pcp_recepcao ON telva_pcp.tabela_pcp (id_recepcao_produto)
    WHERE id_recepcao_produto IS NOT NULL;
GRANT INSERT, UPDATE, DELETE ON telva_pcp.tabela_pcp TO telva_user;

-- Raw materials of a program (SOBRA 1: leftovers brought from earlier production).
CREATE SEQUENCE telva_pcp.sq_ordem_producao;
CREATE TABLE telva_pcp.ordem_producao (
    id_ordem_producao          numeric(10)   NOT NULL DEFAULT nextval('telva_pcp.sq_ordem_producao'),
    id_tabela_pcp              numeric(10)   NOT NULL,
    codigo_empresa             numeric(5),
    sequencial_produto         numeric(10),
    id_processo                numeric(10),
    quantidade                 numeric(15, 3),
    data                       timestamp(0),
    id_procedencia             numeric(10),
    placa                      varchar(10),
    id_lote_abate              numeric(10),
    id_recepcao_produto        numeric(10),
    id_recepcao_item_rastreado numeric(10),
    sobra                      numeric(1)    DEFAULT 0,
    situacao                   varchar(1),
    observacao                 varchar(4000),
    numero_certificado         varchar(60),
    data_abate                 timestamp(0),
    sif                        numeric(6),
    id_linha_producao_abate    numeric(10),
    ignora_pesagem_conferencia numeric(1)    DEFAULT 0,
    ignora_leitura_etiqueta    numeric(1)    DEFAULT 0,
    id_parametro_lote          numeric(10),
    codigo_unidade_medida      varchar(6),
    turno1                     numeric(1)    DEFAULT 0,
    turno2                     numeric(1)    DEFAULT 0,
    turno3                     numeric(1)    DEFAULT 0,
    turno4                     numeric(1)    DEFAULT 0,
    usuario                    varchar(30),
    CONSTRAINT pk_ordem_producao PRIMARY KEY (id_ordem_producao),
    CONSTRAINT fk_ordem_producao_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT fk_ordem_producao_processo FOREIGN KEY (id_processo)
        REFERENCES telva_pcp.processo (id_processo),
    CONSTRAINT fk_ordem_producao_procedencia FOREIGN KEY (id_procedencia)
        REFERENCES telva_pcp.procedencia (id_procedencia),
    CONSTRAINT fk_ordem_producao_linha_abate FOREIGN KEY (id_linha_producao_abate)
        REFERENCES telva_pcp.linha_producao (id_linha_producao),
    CONSTRAINT fk_ordem_producao_lote FOREIGN KEY (id_parametro_lote)
        REFERENCES telva_pcp.parametro_lote (id_parametro_lote)
);
ALTER SEQUENCE telva_pcp.sq_ordem_producao OWNED BY telva_pcp.ordem_producao.id_ordem_producao;
CREATE INDEX ix_ordem_producao_tabela_pcp ON telva_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ix_ordem_producao_data ON telva_pcp.ordem_producao (data, sequencial_produto);
GRANT INSERT, UPDATE, DELETE ON telva_pcp.ordem_producao TO telva_user;

-- Slaughter lots weighed for a raw material. They must be removed before the raw material is.
CREATE SEQUENCE telva_pcp.sq_ordem_producao_lote;
CREATE TABLE telva_pcp.ordem_producao_lote (
    id_ordem_producao_lote numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_ordem_producao_lote'),
    id_ordem_producao      numeric(10) NOT NULL,
    id_lote_abate          numeric(10) NOT NULL,
    -- the slaughter line the lot came from
    id_linha_producao      numeric(10),
    CONSTRAINT pk_ordem_producao_lote PRIMARY KEY (id_ordem_producao_lote),
    CONSTRAINT fk_ordem_producao_lote_op FOREIGN KEY (id_ordem_producao)
        REFERENCES telva_pcp.ordem_producao (id_ordem_producao),
    CONSTRAINT fk_ordem_producao_lote_linha FOREIGN KEY (id_linha_producao)
        REFERENCES telva_pcp.linha_producao (id_linha_producao)
);
ALTER SEQUENCE telva_pcp.sq_ordem_producao_lote OWNED BY telva_pcp.ordem_producao_lote.id_ordem_producao_lote;
CREATE INDEX ix_ordem_producao_lote_op ON telva_pcp.ordem_producao_lote (id_ordem_producao);
GRANT INSERT, UPDATE, DELETE ON telva_pcp.ordem_producao_lote TO telva_user;

-- Items: the products a program is to produce. SITUACAO A active, C concluded, P paused;
-- TIPO_UNIDADE_MEDIDA U units (boxes), P weight; QUANTIDADE_PRODUZIR of 999999999 or more is
-- unlimited. The label settings (language, the six layouts, dates and their format, traceability
-- code, SIF, label registration), weight and piece limits, tares, pallet label, storage address,
-- and the destination program fed by automatic consumption are what the labelling and weighing
-- stations use for the item. SEXO M/F; CODIGO_LOGISTICA 0 to 9 (checked by the screen).
CREATE SEQUENCE telva_pcp.sq_item_tabela_pcp;
CREATE TABLE telva_pcp.item_tabela_pcp (
    id_item_tabela_pcp             numeric(10)   NOT NULL DEFAULT nextval('telva_pcp.sq_item_tabela_pcp'),
    id_tabela_pcp                  numeric(10)   NOT NULL,
    codigo_empresa                 numeric(5),
    sequencial_produto             numeric(10)   NOT NULL,
    situacao                       varchar(1)    DEFAULT 'A',
    quantidade_produzir            numeric(15, 3),
    -- entered by hand for products of manual production movement
    quantidade_produzida           numeric(15, 3),
    pecas_produzidas               numeric(10),
    tipo_unidade_medida            varchar(1)    DEFAULT 'P',
    id_processo                    numeric(10),
    id_linha_producao_destino      numeric(10),
    id_processo_destino            numeric(10),
    gera_consumo_auto_op_destino   numeric(1)    DEFAULT 0,
    -- the destination program's raw material this item feeds
    id_ordem_producao_processo     numeric(10),
    id_ordem_venda                 numeric(10),
    sequencial_pedido              numeric(10),
    id_ov_contra_marca_item        numeric(10),
    contra_marca                   varchar(60),
    id_parametro_lote              numeric(10),
    id_idioma                      numeric(10),
    id_layout_exp                  numeric(10),
    id_layout_exp_reprocesso       numeric(10),
    id_layout_exp_secundario       numeric(10),
    id_layout_etq_interna          numeric(10),
    id_layout_etq_interna_sec      numeric(10),
    id_layout_etiqueta_pallet      numeric(10),
    data_producao                  timestamp(0),
    data_etiqueta                  timestamp(0),
    data_abate                     timestamp(0),
    inicio_producao                timestamp(0),
    dias_validade                  numeric(5),
    dias_congelamento              numeric(5),
    limite_minimo_peso             numeric(15, 3),
    limite_maximo_peso             numeric(15, 3),
    tara_embalagem                 numeric(15, 3),
    percentual_variacao_embalagem  numeric(7, 2),
    tara_ordem_producao            numeric(15, 3),
    qtd_minima_pecas               numeric(10),
    qtd_maxima_pecas               numeric(10),
    quantidade_caixas_pa           numeric(10),
    valor_unitario_dolar           numeric(15, 4),
    especificacao_produto          varchar(4000),
    tolerancia                     numeric(7, 2),
    rastreabilidade                varchar(60),
    formato_data_etiqueta          varchar(20),
    imprime_validade               numeric(1)    DEFAULT 1,
    imprime_data_producao          numeric(1)    DEFAULT 1,
    imprime_rastreabilidade        numeric(1)    DEFAULT 1,
    imprimir_data_abate_reprocesso numeric(1)    DEFAULT 0,
    sexo                           varchar(1),
    percentual_desossa             numeric(7, 2),
    observacao                     varchar(4000),
    sif                            numeric(6),
    registro_rotulo                varchar(100),
    fator_rastreabilidade_desossa  numeric(15, 5) DEFAULT 0,
    codigo_logistica               numeric(3),
    prioridade_producao            numeric(10),
    imprime_etiqueta_pallet        numeric(1)    DEFAULT 0,
    -- a pallet label every QUANTIDADE_PRODUZIDA_PALLET boxes (UNIDADE C) or kilograms (K)
    quantidade_produzida_pallet    numeric(15, 3),
    unidade_produzida_pallet       varchar(1)    DEFAULT 'C',
    pallet_distinto                numeric(1)    DEFAULT 0,
    enderecar_automaticamente      numeric(1)    DEFAULT 0,
    id_endereco_almoxarifado       numeric(10),
    id_turno_producao              numeric(2),
    turno1                         numeric(1)    DEFAULT 0,
    turno2                         numeric(1)    DEFAULT 0,
    turno3                         numeric(1)    DEFAULT 0,
    turno4                         numeric(1)    DEFAULT 0,
    CONSTRAINT pk_item_tabela_pcp PRIMARY KEY (id_item_tabela_pcp),
    CONSTRAINT fk_item_tabela_pcp_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT fk_item_tabela_pcp_processo FOREIGN KEY (id_processo)
        REFERENCES telva_pcp.processo (id_processo),
    CONSTRAINT fk_item_tabela_pcp_linha_dest FOREIGN KEY (id_linha_producao_destino)
        REFERENCES telva_pcp.linha_producao (id_linha_producao),
    CONSTRAINT fk_item_tabela_pcp_proc_dest FOREIGN KEY (id_processo_destino)
        REFERENCES telva_pcp.processo (id_processo),
    CONSTRAINT fk_item_tabela_pcp_op_processo FOREIGN KEY (id_ordem_producao_processo)
        REFERENCES telva_pcp.ordem_producao (id_ordem_producao) ON DELETE SET NULL,
    CONSTRAINT fk_item_tabela_pcp_lote FOREIGN KEY (id_parametro_lote)
        REFERENCES telva_pcp.parametro_lote (id_parametro_lote),
    CONSTRAINT fk_item_tabela_pcp_idioma FOREIGN KEY (id_idioma)
        REFERENCES telva_pcp.idioma (id_idioma),
    CONSTRAINT fk_item_tabela_pcp_turno FOREIGN KEY (id_turno_producao)
        REFERENCES telva_pcp.turno_producao (id_turno_producao),
    CONSTRAINT ck_item_tabela_pcp_unidade CHECK (tipo_unidade_medida IN ('U', 'P')),
    CONSTRAINT ck_item_tabela_pcp_situacao CHECK (situacao IN ('A', 'C', 'P')),
    CONSTRAINT ck_item_tabela_pcp_sexo CHECK (sexo IN ('M', 'F')),
    CONSTRAINT ck_item_tabela_pcp_un_pallet CHECK (unidade_produzida_pallet IN ('C', 'K')),
    CONSTRAINT ck_item_tabela_pcp_flags CHECK (
        imprime_validade IN (0, 1) AND imprime_data_producao IN (0, 1) AND imprime_rastreabilidade IN (0, 1)
        AND imprimir_data_abate_reprocesso IN (0, 1) AND imprime_etiqueta_pallet IN (0, 1)
        AND pallet_distinto IN (0, 1) AND enderecar_automaticamente IN (0, 1)
        AND gera_consumo_auto_op_destino IN (0, 1)),
    CONSTRAINT ck_item_tabela_pcp_turnos CHECK (turno1 IN (0, 1) AND turno2 IN (0, 1) AND turno3 IN (0, 1) AND turno4 IN (0, 1))
);
ALTER SEQUENCE telva_pcp.sq_item_tabela_pcp OWNED BY telva_pcp.item_tabela_pcp.id_item_tabela_pcp;
CREATE INDEX ix_item_tabela_pcp_programa ON telva_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto);
CREATE INDEX ix_item_tabela_pcp_pedido ON telva_pcp.item_tabela_pcp (sequencial_pedido)
    WHERE sequencial_pedido IS NOT NULL;
CREATE INDEX ix_item_tabela_pcp_ordem_venda ON telva_pcp.item_tabela_pcp (id_ordem_venda, sequencial_produto)
    WHERE id_ordem_venda IS NOT NULL;
CREATE INDEX ix_item_tabela_pcp_op_processo ON telva_pcp.item_tabela_pcp (id_ordem_producao_processo)
    WHERE id_ordem_producao_processo IS NOT NULL;
GRANT INSERT, UPDATE, DELETE ON telva_pcp.item_tabela_pcp TO telva_user;

-- Internal labels printed for an item (by the labelling station). An item with printed labels
-- is not deleted: the key refuses it.
CREATE SEQUENCE telva_pcp.sq_impressao_etiqueta_interna;
CREATE TABLE telva_pcp.impressao_etiqueta_interna (
    id_impressao_etiqueta_interna numeric(12)  NOT NULL DEFAULT nextval('telva_pcp.sq_impressao_etiqueta_interna'),
    id_item_tabela_pcp            numeric(10)  NOT NULL,
    id_layout_exp                 numeric(10),
    data                          timestamp(0) NOT NULL DEFAULT telva.sysdate(),
    usuario                       varchar(30),
    quantidade                    numeric(10)  NOT NULL DEFAULT 1,
    CONSTRAINT pk_impressao_etiqueta_interna PRIMARY KEY (id_impressao_etiqueta_interna),
    CONSTRAINT fk_impressao_etiqueta_int_item FOREIGN KEY (id_item_tabela_pcp)
        REFERENCES telva_pcp.item_tabela_pcp (id_item_tabela_pcp),
    CONSTRAINT ck_impressao_etiqueta_int_qtde CHECK (quantidade > 0)
);
ALTER SEQUENCE telva_pcp.sq_impressao_etiqueta_interna OWNED BY telva_pcp.impressao_etiqueta_interna.id_impressao_etiqueta_interna;
CREATE INDEX ix_impressao_etiqueta_int_item ON telva_pcp.impressao_etiqueta_interna (id_item_tabela_pcp);

-- Gross requirement of an item; PROCESSADO 1 once it has been processed.
CREATE SEQUENCE telva_pcp.sq_necessidade_bruta;
CREATE TABLE telva_pcp.necessidade_bruta (
    id_necessidade_bruta numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_necessidade_bruta'),
    id_item_tabela_pcp   numeric(10) NOT NULL,
    processado           numeric(1)  NOT NULL DEFAULT 0,
    data_processamento   timestamp(0),
    CONSTRAINT pk_necessidade_bruta PRIMARY KEY (id_necessidade_bruta),
    CONSTRAINT fk_necessidade_bruta_item FOREIGN KEY (id_item_tabela_pcp)
        REFERENCES telva_pcp.item_tabela_pcp (id_item_tabela_pcp) ON DELETE CASCADE
);
ALTER SEQUENCE telva_pcp.sq_necessidade_bruta OWNED BY telva_pcp.necessidade_bruta.id_necessidade_bruta;
CREATE INDEX ix_necessidade_bruta_item ON telva_pcp.necessidade_bruta (id_item_tabela_pcp);

-- Partial closings of a program on lines that close in elaboration: E in elaboration, F
-- finished. The latest is the one with the highest key.
CREATE SEQUENCE telva_pcp.sq_tabela_pcp_encerramento;
CREATE TABLE telva_pcp.tabela_pcp_encerramento (
    id_tabela_pcp_encerramento  numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp_encerramento'),
    id_tabela_pcp               numeric(10)  NOT NULL,
    data_encerramento           timestamp(0) NOT NULL,
    usuario_encerramento        varchar(30),
    data_fechamento             timestamp(0),
    usuario_fechamento          varchar(30),
    data_finalizacao_consumo    timestamp(0),
    usuario_finalizacao_consumo varchar(30),
    tipo_encerramento           varchar(1)   NOT NULL,
    CONSTRAINT pk_tabela_pcp_encerramento PRIMARY KEY (id_tabela_pcp_encerramento),
    CONSTRAINT fk_tabela_pcp_encerramento_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT ck_tabela_pcp_encerramento_tipo CHECK (tipo_encerramento IN ('E', 'F'))
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_encerramento OWNED BY telva_pcp.tabela_pcp_encerramento.id_tabela_pcp_encerramento;
CREATE INDEX ix_tabela_pcp_encerramento_pcp ON telva_pcp.tabela_pcp_encerramento (id_tabela_pcp, id_tabela_pcp_encerramento);
GRANT INSERT, UPDATE, DELETE ON telva_pcp.tabela_pcp_encerramento TO telva_user;

-- Inputs of a program (packaging and consumables). ORIGEM M added by hand, A generated from the
-- technical sheets; ESPECIE E packaging, I input (M raw material); inputs of a partial closing
-- carry its key.
CREATE SEQUENCE telva_pcp.sq_item_tabela_pcp_insumo;
CREATE TABLE telva_pcp.item_tabela_pcp_insumo (
    id_item_tabela_pcp_insumo     numeric(10)   NOT NULL DEFAULT nextval('telva_pcp.sq_item_tabela_pcp_insumo'),
    id_tabela_pcp                 numeric(10)   NOT NULL,
    sequencial_produto            numeric(10),
    codigo_material               numeric(10)   NOT NULL,
    codigo_unidade_medida         varchar(6),
    consumo_previsto              numeric(18, 5) DEFAULT 0,
    consumo_teorico               numeric(18, 5) DEFAULT 0,
    consumo_real                  numeric(18, 5) DEFAULT 0,
    descartar                     numeric(1)    DEFAULT 0,
    requisicao                    numeric(1)    DEFAULT 0,
    codigo_almoxarifado           numeric(10),
    codigo_almoxarifado_anterior  numeric(10),
    codigo_conta_contabil         numeric(10),
    codigo_objeto_custo           numeric(10),
    codigo_objeto_custo_anterior  numeric(10),
    origem                        varchar(1)    NOT NULL DEFAULT 'M',
    especie                       varchar(1)    DEFAULT 'I',
    permite_alteracao             numeric(1)    DEFAULT 1,
    insumo_rastreado              numeric(1)    DEFAULT 0,
    usuario                       varchar(30),
    data_criacao                  timestamp(0)  DEFAULT telva.sysdate(),
    id_tabela_pcp_encerramento    numeric(10),
    CONSTRAINT pk_item_tabela_pcp_insumo PRIMARY KEY (id_item_tabela_pcp_insumo),
    CONSTRAINT fk_item_tabela_pcp_insumo_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT fk_item_tabela_pcp_insumo_enc FOREIGN KEY (id_tabela_pcp_encerramento)
        REFERENCES telva_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento),
    CONSTRAINT ck_item_tabela_pcp_insumo_orig CHECK (origem IN ('M', 'A')),
    CONSTRAINT ck_item_tabela_pcp_insumo_esp CHECK (especie IN ('M', 'E', 'I'))
);
ALTER SEQUENCE telva_pcp.sq_item_tabela_pcp_insumo OWNED BY telva_pcp.item_tabela_pcp_insumo.id_item_tabela_pcp_insumo;
CREATE INDEX ix_item_tabela_pcp_insumo_pcp ON telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp, sequencial_produto, codigo_material);
CREATE INDEX ix_item_tabela_pcp_insumo_enc ON telva_pcp.item_tabela_pcp_insumo (id_tabela_pcp_encerramento)
    WHERE id_tabela_pcp_encerramento IS NOT NULL;
GRANT INSERT, UPDATE, DELETE ON telva_pcp.item_tabela_pcp_insumo TO telva_user;

-- Time history: intervals in which entry and/or exit of production were switched on.
-- SITUACAO A both, E entry, S exit, P stopped; an open interval has no DATA_FIM.
CREATE SEQUENCE telva_pcp.sq_historico_horas_tabela_pcp;
CREATE TABLE telva_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp numeric(12)  NOT NULL DEFAULT nextval('telva_pcp.sq_historico_horas_tabela_pcp'),
    id_tabela_pcp                 numeric(10)  NOT NULL,
    data_inicio                   timestamp(0) NOT NULL,
    usuario_inicio                varchar(30),
    data_fim                      timestamp(0),
    usuario_fim                   varchar(30),
    situacao                      varchar(1)   NOT NULL,
    motivo_parada                 varchar(200),
    CONSTRAINT pk_historico_horas_tabela_pcp PRIMARY KEY (id_historico_horas_tabela_pcp),
    CONSTRAINT fk_historico_horas_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT ck_historico_horas_situacao CHECK (situacao IN ('A', 'E', 'S', 'P')),
    CONSTRAINT ck_historico_horas_intervalo CHECK (data_fim IS NULL OR data_fim >= data_inicio)
);
ALTER SEQUENCE telva_pcp.sq_historico_horas_tabela_pcp OWNED BY telva_pcp.historico_horas_tabela_pcp.id_historico_horas_tabela_pcp;
CREATE INDEX ix_historico_horas_pcp ON telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);
-- The list asks every row for its open interval.
CREATE INDEX ix_historico_horas_aberto ON telva_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio)
    WHERE data_fim IS NULL;
GRANT INSERT, UPDATE ON telva_pcp.historico_horas_tabela_pcp TO telva_user;

-- Release history: one row per release (LIBERADO 1) and per undoing (0).
CREATE SEQUENCE telva_pcp.sq_tabela_pcp_liberacao;
CREATE TABLE telva_pcp.tabela_pcp_liberacao (
    id_tabela_pcp_liberacao numeric(12)  NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp_liberacao'),
    id_tabela_pcp           numeric(10)  NOT NULL,
    data                    timestamp(0) NOT NULL,
    usuario                 varchar(30)  NOT NULL,
    estacao_trabalho        varchar(100),
    liberado                numeric(1)   NOT NULL,
    CONSTRAINT pk_tabela_pcp_liberacao PRIMARY KEY (id_tabela_pcp_liberacao),
    CONSTRAINT fk_tabela_pcp_liberacao_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_liberacao OWNED BY telva_pcp.tabela_pcp_liberacao.id_tabela_pcp_liberacao;
CREATE INDEX ix_tabela_pcp_liberacao_pcp ON telva_pcp.tabela_pcp_liberacao (id_tabela_pcp);
GRANT INSERT ON telva_pcp.tabela_pcp_liberacao TO telva_user;

-- Yields recorded when a program is ended (deleted again on reactivation).
CREATE SEQUENCE telva_pcp.sq_tabela_pcp_rendimento;
CREATE TABLE telva_pcp.tabela_pcp_rendimento (
    id_tabela_pcp_rendimento numeric(12)   NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp_rendimento'),
    id_tabela_pcp            numeric(10)   NOT NULL,
    sequencial_produto       numeric(10),
    quantidade               numeric(15, 3),
    peso                     numeric(15, 3),
    CONSTRAINT pk_tabela_pcp_rendimento PRIMARY KEY (id_tabela_pcp_rendimento),
    CONSTRAINT fk_tabela_pcp_rendimento_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_rendimento OWNED BY telva_pcp.tabela_pcp_rendimento.id_tabela_pcp_rendimento;
CREATE INDEX ix_tabela_pcp_rendimento_pcp ON telva_pcp.tabela_pcp_rendimento (id_tabela_pcp);
GRANT INSERT, DELETE ON telva_pcp.tabela_pcp_rendimento TO telva_user;

-- Production entries (entry lots): one weighed box or piece produced (PRODUCAO 1, ESPECIE_MOVIMENTO
-- PRD) or another stock entry. Written by the weighing stations, never by these screens.
CREATE SEQUENCE telva_pcp.sq_lote_entrada;
CREATE TABLE telva_pcp.lote_entrada (
    id_lote_entrada     numeric(12)   NOT NULL DEFAULT nextval('telva_pcp.sq_lote_entrada'),
    codigo_empresa      numeric(5),
    id_tabela_pcp       numeric(10),
    id_item_tabela_pcp  numeric(10),
    sequencial_produto  numeric(10),
    id_parametro_lote   numeric(10),
    producao            numeric(1)    DEFAULT 1,
    especie_movimento   varchar(3)    DEFAULT 'PRD',
    peso                numeric(15, 3),
    -- pieces in the box
    quantidade          numeric(10),
    data_producao       timestamp(0),
    cancelado           numeric(1)    DEFAULT 0,
    sequencial_pedido   numeric(10),
    codigo_almoxarifado numeric(10),
    CONSTRAINT pk_lote_entrada PRIMARY KEY (id_lote_entrada),
    CONSTRAINT fk_lote_entrada_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp),
    CONSTRAINT fk_lote_entrada_item FOREIGN KEY (id_item_tabela_pcp)
        REFERENCES telva_pcp.item_tabela_pcp (id_item_tabela_pcp),
    CONSTRAINT fk_lote_entrada_lote FOREIGN KEY (id_parametro_lote)
        REFERENCES telva_pcp.parametro_lote (id_parametro_lote)
);
ALTER SEQUENCE telva_pcp.sq_lote_entrada OWNED BY telva_pcp.lote_entrada.id_lote_entrada;
CREATE INDEX ix_lote_entrada_tabela_pcp ON telva_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX ix_lote_entrada_item ON telva_pcp.lote_entrada (id_item_tabela_pcp);
CREATE INDEX ix_lote_entrada_pedido ON telva_pcp.lote_entrada (sequencial_pedido)
    WHERE sequencial_pedido IS NOT NULL;

-- Separation lots of pre-labels: A open, I samples pending, F finished.
CREATE SEQUENCE telva_pcp.sq_lote_separacao;
CREATE TABLE telva_pcp.lote_separacao (
    id_lote_separacao numeric(10)   NOT NULL DEFAULT nextval('telva_pcp.sq_lote_separacao'),
    situacao          varchar(1)    NOT NULL DEFAULT 'A',
    peso_limite_lote  numeric(15, 3),
    CONSTRAINT pk_lote_separacao PRIMARY KEY (id_lote_separacao),
    CONSTRAINT ck_lote_separacao_situacao CHECK (situacao IN ('A', 'I', 'F'))
);
ALTER SEQUENCE telva_pcp.sq_lote_separacao OWNED BY telva_pcp.lote_separacao.id_lote_separacao;
-- Closing a program moves its lots between open, samples pending and finished.
GRANT UPDATE (situacao) ON telva_pcp.lote_separacao TO telva_user;

-- Pre-labels printed for a program, with the lot-sampling columns (AMOSTRA 'S' = a sample).
CREATE SEQUENCE telva_pcp.sq_pre_etiqueta;
CREATE TABLE telva_pcp.pre_etiqueta (
    id_pre_etiqueta        numeric(12)   NOT NULL DEFAULT nextval('telva_pcp.sq_pre_etiqueta'),
    id_tabela_pcp          numeric(10)   NOT NULL,
    sequencial_produto     numeric(10),
    id_lote_separacao      numeric(10),
    sequencia_etiqueta     numeric(10),
    peso_liquido           numeric(15, 3),
    amostra                varchar(1),
    amostra_automatica     numeric(1)    DEFAULT 0,
    data_coleta_amostra    timestamp(0),
    data_separacao_amostra timestamp(0),
    user_separacao_amostra varchar(30),
    ultima_etiqueta_lote   numeric(10),
    amostra_setada_enc_op  numeric(1)    DEFAULT 0,
    CONSTRAINT pk_pre_etiqueta PRIMARY KEY (id_pre_etiqueta),
    CONSTRAINT fk_pre_etiqueta_tabela_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp),
    CONSTRAINT fk_pre_etiqueta_lote_sep FOREIGN KEY (id_lote_separacao)
        REFERENCES telva_pcp.lote_separacao (id_lote_separacao)
);
ALTER SEQUENCE telva_pcp.sq_pre_etiqueta OWNED BY telva_pcp.pre_etiqueta.id_pre_etiqueta;
CREATE INDEX ix_pre_etiqueta_tabela_pcp ON telva_pcp.pre_etiqueta (id_tabela_pcp);
-- Only the sampling marks are written; the label's weight, lot and program stay as printed.
GRANT UPDATE (amostra, amostra_automatica, data_separacao_amostra, user_separacao_amostra, ultima_etiqueta_lote,
              amostra_setada_enc_op)
    ON telva_pcp.pre_etiqueta TO telva_user;
GRANT DELETE ON telva_pcp.pre_etiqueta TO telva_user;

-- Automatic production queued from pre-labels; ID_LOTE_ENTRADA once weighed.
CREATE SEQUENCE telva_pcp.sq_producao_automatica;
CREATE TABLE telva_pcp.producao_automatica (
    id_producao_automatica numeric(12) NOT NULL DEFAULT nextval('telva_pcp.sq_producao_automatica'),
    id_tabela_pcp          numeric(10) NOT NULL,
    id_pre_etiqueta        numeric(12),
    id_lote_entrada        numeric(12),
    CONSTRAINT pk_producao_automatica PRIMARY KEY (id_producao_automatica),
    CONSTRAINT fk_producao_automatica_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp),
    CONSTRAINT fk_producao_automatica_pre FOREIGN KEY (id_pre_etiqueta)
        REFERENCES telva_pcp.pre_etiqueta (id_pre_etiqueta),
    CONSTRAINT fk_producao_automatica_lote FOREIGN KEY (id_lote_entrada)
        REFERENCES telva_pcp.lote_entrada (id_lote_entrada)
);
ALTER SEQUENCE telva_pcp.sq_producao_automatica OWNED BY telva_pcp.producao_automatica.id_producao_automatica;
CREATE INDEX ix_producao_automatica_pcp ON telva_pcp.producao_automatica (id_tabela_pcp);
CREATE INDEX ix_producao_automatica_pre ON telva_pcp.producao_automatica (id_pre_etiqueta);
GRANT DELETE ON telva_pcp.producao_automatica TO telva_user;

-- Raw materials: traced reception items, weighing terminals, permitted origins, the families'
-- raw materials and lots, cut mixes and the slaughter lots of produced labels.
ALTER TABLE telva_pcp.lote_entrada
    ADD COLUMN id_item_recepcao_produto numeric(12),
    -- the traced reception item the lot came from (received) or consumed (produced)
    ADD COLUMN id_rastreio_origem       numeric(10),
    ADD COLUMN id_item_lote_devolucao   numeric(12);
CREATE INDEX ix_lote_entrada_rastreio ON telva_pcp.lote_entrada (id_rastreio_origem)
    WHERE id_rastreio_origem IS NOT NULL;
CREATE INDEX ix_lote_entrada_item_recepcao ON telva_pcp.lote_entrada (id_item_recepcao_produto)
    WHERE id_item_recepcao_produto IS NOT NULL;

CREATE SEQUENCE telva_pcp.sq_recepcao_item_rastreado;
CREATE TABLE telva_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_recepcao_item_rastreado'),
    id_recepcao_produto        numeric(10)  NOT NULL,
    sif                        numeric(6),
    tipo_documento             varchar(20),
    documento                  varchar(60),
    data_producao              timestamp(0),
    data_validade              timestamp(0),
    lote                       varchar(30),
    ignorar_recepcao           numeric(1)   DEFAULT 0,
    CONSTRAINT pk_recepcao_item_rastreado PRIMARY KEY (id_recepcao_item_rastreado)
);
ALTER SEQUENCE telva_pcp.sq_recepcao_item_rastreado OWNED BY telva_pcp.recepcao_item_rastreado.id_recepcao_item_rastreado;

CREATE SEQUENCE telva_pcp.sq_parametro_balanca;
CREATE TABLE telva_pcp.parametro_balanca (
    id_parametro_balanca     numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_parametro_balanca'),
    codigo_empresa           numeric(5)  NOT NULL,
    nome_alias               varchar(60) NOT NULL,
    utiliza_terminal_desossa numeric(1)  DEFAULT 0,
    CONSTRAINT pk_parametro_balanca PRIMARY KEY (id_parametro_balanca)
);
ALTER SEQUENCE telva_pcp.sq_parametro_balanca OWNED BY telva_pcp.parametro_balanca.id_parametro_balanca;

CREATE SEQUENCE telva_pcp.sq_ordem_producao_terminal;
CREATE TABLE telva_pcp.ordem_producao_terminal (
    id_ordem_producao_terminal numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_ordem_producao_terminal'),
    id_ordem_producao          numeric(10) NOT NULL,
    id_parametro_balanca       numeric(10) NOT NULL,
    CONSTRAINT pk_ordem_producao_terminal PRIMARY KEY (id_ordem_producao_terminal),
    CONSTRAINT fk_ordem_producao_terminal_op FOREIGN KEY (id_ordem_producao)
        REFERENCES telva_pcp.ordem_producao (id_ordem_producao),
    CONSTRAINT fk_ordem_producao_terminal_bal FOREIGN KEY (id_parametro_balanca)
        REFERENCES telva_pcp.parametro_balanca (id_parametro_balanca)
);
ALTER SEQUENCE telva_pcp.sq_ordem_producao_terminal OWNED BY telva_pcp.ordem_producao_terminal.id_ordem_producao_terminal;
GRANT INSERT, DELETE ON telva_pcp.ordem_producao_terminal TO telva_user;

CREATE SEQUENCE telva_pcp.sq_ordem_producao_procedencia;
CREATE TABLE telva_pcp.ordem_producao_procedencia (
    id_ordem_producao_procedencia numeric(10) NOT NULL DEFAULT nextval('telva_pcp.sq_ordem_producao_procedencia'),
    id_ordem_producao             numeric(10) NOT NULL,
    id_destino_abate              numeric(10) NOT NULL,
    CONSTRAINT pk_ordem_producao_procedencia PRIMARY KEY (id_ordem_producao_procedencia),
    CONSTRAINT uk_ordem_producao_procedencia UNIQUE (id_ordem_producao, id_destino_abate),
    CONSTRAINT fk_ordem_producao_procedencia_op FOREIGN KEY (id_ordem_producao)
        REFERENCES telva_pcp.ordem_producao (id_ordem_producao)
);
ALTER SEQUENCE telva_pcp.sq_ordem_producao_procedencia OWNED BY telva_pcp.ordem_producao_procedencia.id_ordem_producao_procedencia;
GRANT INSERT, DELETE ON telva_pcp.ordem_producao_procedencia TO telva_user;

-- The materials a yield family consumes as raw material.
CREATE TABLE telva_pcp.familia_materia_prima (
    id_familia      numeric(10) NOT NULL,
    codigo_material numeric(10) NOT NULL,
    CONSTRAINT pk_familia_materia_prima PRIMARY KEY (id_familia, codigo_material),
    CONSTRAINT fk_familia_materia_prima_familia FOREIGN KEY (id_familia) REFERENCES telva_pcp.familia (id_familia)
);

-- The lots a yield family may use.
CREATE TABLE telva_pcp.familia_lote (
    codigo_empresa numeric(5)  NOT NULL,
    numero_lote    numeric(10) NOT NULL,
    id_familia     numeric(10) NOT NULL,
    CONSTRAINT pk_familia_lote PRIMARY KEY (codigo_empresa, numero_lote, id_familia),
    CONSTRAINT fk_familia_lote_familia FOREIGN KEY (id_familia) REFERENCES telva_pcp.familia (id_familia)
);

-- Cut mixes: what a mix consumes (M) and produces (P), in percent of the programmed quantity.
CREATE SEQUENCE telva_pcp.sq_mix_corte;
CREATE TABLE telva_pcp.mix_corte (
    id_mix_corte numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_mix_corte'),
    descricao    varchar(100) NOT NULL,
    CONSTRAINT pk_mix_corte PRIMARY KEY (id_mix_corte)
);
ALTER SEQUENCE telva_pcp.sq_mix_corte OWNED BY telva_pcp.mix_corte.id_mix_corte;
CREATE TABLE telva_pcp.mix_corte_item (
    id_mix_corte       numeric(10)   NOT NULL,
    sequencial_produto numeric(10)   NOT NULL,
    tipo               varchar(1)    NOT NULL,
    percentual         numeric(7, 3) NOT NULL,
    CONSTRAINT pk_mix_corte_item PRIMARY KEY (id_mix_corte, sequencial_produto, tipo),
    CONSTRAINT fk_mix_corte_item_mix FOREIGN KEY (id_mix_corte) REFERENCES telva_pcp.mix_corte (id_mix_corte),
    CONSTRAINT ck_mix_corte_item_tipo CHECK (tipo IN ('M', 'P'))
);
CREATE SEQUENCE telva_pcp.sq_item_tabela_pcp_mix;
CREATE TABLE telva_pcp.item_tabela_pcp_mix (
    id_item_tabela_pcp_mix numeric(10)    NOT NULL DEFAULT nextval('telva_pcp.sq_item_tabela_pcp_mix'),
    id_tabela_pcp          numeric(10)    NOT NULL,
    id_mix_corte           numeric(10)    NOT NULL,
    id_procedencia         numeric(10)    NOT NULL,
    id_parametro_lote      numeric(10)    NOT NULL,
    data_abate             timestamp(0),
    quantidade_programada  numeric(15, 3) NOT NULL DEFAULT 0,
    CONSTRAINT pk_item_tabela_pcp_mix PRIMARY KEY (id_item_tabela_pcp_mix),
    CONSTRAINT fk_item_tabela_pcp_mix_tabela FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE,
    CONSTRAINT fk_item_tabela_pcp_mix_mix FOREIGN KEY (id_mix_corte) REFERENCES telva_pcp.mix_corte (id_mix_corte),
    CONSTRAINT fk_item_tabela_pcp_mix_proc FOREIGN KEY (id_procedencia)
        REFERENCES telva_pcp.procedencia (id_procedencia),
    CONSTRAINT fk_item_tabela_pcp_mix_lote FOREIGN KEY (id_parametro_lote)
        REFERENCES telva_pcp.parametro_lote (id_parametro_lote)
);
ALTER SEQUENCE telva_pcp.sq_item_tabela_pcp_mix OWNED BY telva_pcp.item_tabela_pcp_mix.id_item_tabela_pcp_mix;
GRANT INSERT, UPDATE, DELETE ON telva_pcp.item_tabela_pcp_mix TO telva_user;

-- The slaughter lots of a produced label.
CREATE TABLE telva_pcp.lote_entrada_lote_abate (
    id_lote_entrada numeric(12) NOT NULL,
    id_lote_abate   numeric(10) NOT NULL,
    CONSTRAINT pk_lote_entrada_lote_abate PRIMARY KEY (id_lote_entrada, id_lote_abate),
    CONSTRAINT fk_lote_entrada_lote_abate_le FOREIGN KEY (id_lote_entrada)
        REFERENCES telva_pcp.lote_entrada (id_lote_entrada) ON DELETE CASCADE
);

RESET ROLE;

-- Integration documents: the outgoing invoices that send a program's material for external
-- processing (remittances).
SET ROLE telva;

CREATE SEQUENCE telva_pcp.sq_tabela_pcp_rem_benef;
CREATE TABLE telva_pcp.tabela_pcp_rem_beneficiamento (
    id_tabela_pcp_rem_benefi numeric(10)  NOT NULL DEFAULT nextval('telva_pcp.sq_tabela_pcp_rem_benef'),
    id_tabela_pcp            numeric(10)  NOT NULL,
    sequencial_nota_saida    numeric(10)  NOT NULL,
    usuario                  varchar(30),
    data_criacao             timestamp(0) DEFAULT telva.sysdate(),
    CONSTRAINT pk_tabela_pcp_rem_beneficiamento PRIMARY KEY (id_tabela_pcp_rem_benefi),
    CONSTRAINT fk_tabela_pcp_rem_benef_pcp FOREIGN KEY (id_tabela_pcp)
        REFERENCES telva_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE
);
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_rem_benef OWNED BY telva_pcp.tabela_pcp_rem_beneficiamento.id_tabela_pcp_rem_benefi;
CREATE INDEX ix_tabela_pcp_rem_benef_pcp ON telva_pcp.tabela_pcp_rem_beneficiamento (id_tabela_pcp);

RESET ROLE;

-- Final closing: the inputs the closing routine found without stock, private to the session
-- that ran it (an Oracle global temporary table there; stored like telva.clausula_in). The
-- routine replaces the session's rows on every closing; the library only reads them.
SET ROLE telva;

CREATE UNLOGGED TABLE telva_sessao.temp_item_consumo_sem_estoque (
    sessao                text           NOT NULL DEFAULT telva_sessao.sessao_id(),
    id_tabela_pcp         numeric(10)    NOT NULL,
    codigo_material       numeric(10)    NOT NULL,
    descricao             varchar(120),
    codigo_almoxarifado   numeric(10),
    codigo_unidade_medida varchar(6),
    qtde                  numeric(18, 5) NOT NULL,
    qtde_estoque          numeric(18, 5) NOT NULL
);
CREATE INDEX ix_temp_item_consumo_sem_estoque ON telva_sessao.temp_item_consumo_sem_estoque (sessao);
CREATE TRIGGER tg_temp_item_consumo_sem_estoque_limpeza AFTER INSERT ON telva_sessao.temp_item_consumo_sem_estoque
    FOR EACH STATEMENT EXECUTE FUNCTION telva_sessao.limpa_sessoes_encerradas();

CREATE VIEW telva_pcp.temp_item_consumo_sem_estoque WITH (security_barrier) AS
    SELECT t.id_tabela_pcp, t.codigo_material, t.descricao, t.codigo_almoxarifado, t.codigo_unidade_medida, t.qtde,
           t.qtde_estoque
      FROM telva_sessao.temp_item_consumo_sem_estoque t
     WHERE t.sessao = (SELECT telva_sessao.sessao_id());
REVOKE ALL ON telva_sessao.temp_item_consumo_sem_estoque FROM telva_user;

RESET ROLE;
