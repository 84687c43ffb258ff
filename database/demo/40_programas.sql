-- Demo plant: production programs from about five weeks before to five weeks after the load
-- day (current_date, "today"), on every line, in every state the screen shows:
--   * programmed lines (Abate, Desossa, Miúdos, Tendal, Salsicharia of both companies): one
--     program a day (two on Mondays and Wednesdays on the deboning lines, so the planner shows
--     two slots), ended and mostly closed in the past, in production around today, released
--     for the next days and still being typed after that; processed gross requirement in the
--     past; a paused one, one awaiting approval (reprocessing) and a cancelled one;
--   * industrialised lines (Presuntaria, Defumados e Bacon, Industrializados Chapecó): several
--     programs a day with shifts; today's show every activation state (entry and exit on,
--     entry only, exit only, stopped, never started, not released, ended, closed);
--   * partial closings on "Defumados e Bacon", which closes in elaboration;
--   * generic programs (no programmed date) of the first company;
--   * two mother orders (Presuntaria today, Desossa Bovinos tomorrow);
--   * items, raw materials, production entries, deboning weighings, time history, release
--     history, inputs with their theoretical consumption, and customer-order items.
-- The plan is built in a temporary table first, then written table by table.
SET ROLE telva;

CREATE TEMPORARY TABLE demo_op (
    id                 numeric(10),
    codigo_empresa     numeric(5)  NOT NULL,
    id_linha_producao  numeric(10),
    tipo_processo      varchar(1)  NOT NULL,
    d                  integer,              -- day relative to the load day; null = generic
    slot               integer     NOT NULL, -- program of the line on that day
    descricao          varchar(500) NOT NULL,
    id_familia         numeric(10),
    quantidade         numeric(15, 3),
    situacao           varchar(1)  NOT NULL DEFAULT 'A',
    operacao           varchar(1)  NOT NULL DEFAULT 'P',
    justificativa      varchar(2000),
    liberado           integer     NOT NULL DEFAULT 0,
    encerramento       timestamp(0),
    fechamento         timestamp(0),
    finalizacao        timestamp(0),
    processado         integer,              -- null: no gross requirement yet
    produziu           boolean     NOT NULL DEFAULT false,
    id_ordem_venda     numeric(10),
    id_recepcao        numeric(10),
    id_entidade_terc   numeric(10),
    turno1             integer     NOT NULL DEFAULT 0,
    turno2             integer     NOT NULL DEFAULT 0,
    turno3             integer     NOT NULL DEFAULT 0,
    ativa_entrada      integer     NOT NULL DEFAULT 0,
    ativa_saida        integer     NOT NULL DEFAULT 0,
    -- time history: null none; A, E, S an open interval in that situation (after a closed
    -- one); P intervals all closed
    historico          varchar(1),
    produtos           integer[]   NOT NULL, -- sequencial_produto of the items
    id_processo        numeric(10),
    materias_primas    integer[],            -- sequencial_produto of the raw materials
    id_procedencia     numeric(10),
    id_pedido          numeric(10),          -- customer order the items serve
    data_programacao   date
);

-- Programmed lines.
INSERT INTO demo_op (codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, id_familia,
                     quantidade, id_ordem_venda, id_recepcao, produtos, id_processo, materias_primas,
                     id_procedencia, turno1, turno2)
SELECT l.codigo_empresa, l.id_linha_producao, l.tipo_processo, g.d, s.slot,
       CASE
           WHEN l.id_linha_producao = 2 AND s.slot = 1 AND extract(isodow FROM current_date + g.d) = 2
               THEN 'Desossa de traseiros - contrato China (filé mignon)'
           WHEN l.id_linha_producao = 2 AND s.slot = 1 AND extract(isodow FROM current_date + g.d) = 4
               THEN 'Desossa de traseiros - contrato Chile'
           WHEN l.id_linha_producao = 6
               THEN (ARRAY['Salsicha hot dog - produção do dia', 'Linguiça toscana - produção do dia',
                           'Salsicha e mortadela - pedido rede'])[1 + (g.d + 60) % 3]
           ELSE l.descricoes[s.slot]
       END,
       CASE WHEN s.slot = 2 THEN l.familia2 ELSE l.familia1 END,
       CASE l.tipo_processo
           WHEN 'E' THEN 1800 + ((g.d + 60) % 5) * 200
           WHEN 'T' THEN 80 + ((g.d + 60) * 7) % 40
           WHEN 'M' THEN 0
           ELSE 110 + ((g.d + 60) * 13 + s.slot * 5) % 60
       END,
       CASE WHEN l.id_linha_producao = 2 AND s.slot = 1 AND extract(isodow FROM current_date + g.d) = 2 THEN 1
            WHEN l.id_linha_producao = 2 AND s.slot = 1 AND extract(isodow FROM current_date + g.d) = 4 THEN 2 END,
       CASE WHEN l.id_linha_producao = 3 THEN 1 END,
       CASE WHEN l.id_linha_producao = 2 AND s.slot = 1 AND extract(isodow FROM current_date + g.d) = 2 THEN ARRAY[6, 2, 10]
            WHEN s.slot = 2 THEN l.produtos2
            ELSE l.produtos1 END,
       l.id_processo, l.materias_primas, l.id_procedencia,
       CASE WHEN l.tipo_processo = 'D' THEN 1 ELSE 0 END,
       CASE WHEN l.tipo_processo = 'D' AND s.slot = 2 THEN 1 ELSE 0 END
  FROM (VALUES
    ( 1, 1, 'M', ARRAY['Abate de bovinos - escala do dia', NULL], NULL::int, NULL::int,
      ARRAY[22, 17, 18, 19], NULL::int[], 1, NULL::int[], 1),
    ( 2, 1, 'D', ARRAY['Desossa de traseiros - mercado interno', 'Desossa de dianteiros - mercado interno'], 1, 2,
      ARRAY[1, 2, 3, 4, 10], ARRAY[7, 8, 9, 10], 2, ARRAY[23], 1),
    ( 3, 1, 'D', ARRAY['Desossa de pernil suíno', 'Desossa de paleta suína'], 3, 4,
      ARRAY[11, 13, 14, 15], ARRAY[12, 15, 16], 2, ARRAY[25], 2),
    ( 4, 1, 'M', ARRAY['Miúdos bovinos - limpeza e embalagem', NULL], 5, NULL,
      ARRAY[17, 18, 19, 20, 21], NULL, 3, NULL, 1),
    ( 5, 1, 'T', ARRAY['Quarteio e resfriamento de carcaças bovinas', NULL], 6, NULL,
      ARRAY[22, 23, 24], NULL, 4, ARRAY[22], 1),
    ( 6, 1, 'E', ARRAY[NULL, NULL], 8, NULL,
      ARRAY[26, 27, 29], NULL, 7, ARRAY[10, 15], 4),
    (11, 2, 'M', ARRAY['Abate de suínos - escala do dia', NULL], NULL, NULL,
      ARRAY[25], NULL, 1, NULL, 1),
    (12, 2, 'D', ARRAY['Desossa de pernil e paleta suína', 'Desossa de lombo e costela'], 3, 4,
      ARRAY[11, 12, 15], ARRAY[13, 14, 16], 2, ARRAY[25], 1),
    (13, 2, 'T', ARRAY['Resfriamento de carcaças suínas', NULL], 7, NULL,
      ARRAY[25], NULL, 4, ARRAY[25], 1))
    AS l(id_linha_producao, codigo_empresa, tipo_processo, descricoes, familia1, familia2,
         produtos1, produtos2, id_processo, materias_primas, id_procedencia)
 CROSS JOIN generate_series(-40, 35) AS g(d)
 CROSS JOIN generate_series(1, 2) AS s(slot)
-- no work on Sundays, but the days the special programs below need are always there
 WHERE (extract(isodow FROM current_date + g.d) <> 7 OR g.d IN (-4, 0, 1, 5, 6))
   AND (s.slot = 1 OR (l.tipo_processo = 'D' AND (extract(isodow FROM current_date + g.d) IN (1, 3) OR g.d = 1)));
UPDATE demo_op SET materias_primas = ARRAY[24] WHERE id_linha_producao = 2 AND slot = 2;

-- Their states: ended (and mostly closed) until three days ago, in production around today,
-- released for the next three days, being typed after that.
UPDATE demo_op o
   SET situacao     = CASE WHEN o.d <= -3 THEN 'C' ELSE 'A' END,
       liberado     = CASE WHEN o.d <= 0 AND NOT (o.d = 0 AND o.slot = 2) THEN 1
                           WHEN o.d BETWEEN 1 AND 3 AND o.slot = 1 THEN 1
                           ELSE 0 END,
       encerramento = CASE WHEN o.d <= -3 THEN current_date + o.d + time '16:40' + o.slot * interval '35 minutes' END,
       fechamento   = CASE WHEN o.d <= -6 AND abs(o.d) % 11 <> 0
                           THEN current_date + o.d + 2 + time '09:15' + o.slot * interval '5 minutes' END,
       finalizacao  = CASE WHEN o.d <= -6 AND o.id_linha_producao = 6 THEN current_date + o.d + 1 END,
       processado   = CASE WHEN o.d <= -1 THEN 1 WHEN o.d BETWEEN 0 AND 2 THEN 0 END,
       produziu     = o.d <= -1 OR (o.d = 0 AND o.slot = 1)
 WHERE o.tipo_processo <> 'I';

-- Today's and the last days' deboning and offal programs switch production on and off too.
UPDATE demo_op o
   SET historico = CASE WHEN o.d = 0 THEN 'A' WHEN o.d = -1 THEN 'P' WHEN o.d = -2 THEN 'E' END
 WHERE o.id_linha_producao IN (2, 3, 12) AND o.slot = 1 AND o.d BETWEEN -2 AND 0;
-- exit switched on alone: listed as "Programada"
UPDATE demo_op o SET historico = 'S' WHERE o.id_linha_producao = 4 AND o.d = 0;

-- A paused program, one awaiting approval and a cancelled one.
UPDATE demo_op o
   SET situacao = 'P', liberado = 1
 WHERE o.d = 5 AND o.slot = 1 AND o.tipo_processo IN ('D', 'E');
UPDATE demo_op o
   SET situacao = 'W', operacao = 'R', liberado = 0,
       descricao = 'Reprocesso de cortes com desvio de temperatura na câmara 3',
       justificativa = 'Cortes do lote do dia anterior ficaram 4 horas acima de 7 °C por falha no '
                       || 'compressor da câmara 3; reprocesso autorizado pela garantia da qualidade.'
 WHERE o.d = 6 AND o.slot = 1 AND o.id_linha_producao IN (2, 12);
UPDATE demo_op o
   SET situacao = 'X', liberado = 0, encerramento = NULL, fechamento = NULL, processado = NULL,
       produziu = false, descricao = 'Desossa de pernil suíno - cancelada (falta de matéria-prima)'
 WHERE o.d = -4 AND o.slot = 1 AND o.id_linha_producao = 3;
-- A deboning program done by a third party.
UPDATE demo_op o
   SET id_entidade_terc = 4, descricao = 'Desossa de paleta suína - beneficiamento Santa Clara'
 WHERE o.id_linha_producao = 3 AND o.slot = 2 AND o.d BETWEEN -10 AND 10;

-- Industrialised lines: one program per product and stage each working day.
INSERT INTO demo_op (codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, id_familia,
                     quantidade, produtos, id_processo, materias_primas, id_procedencia,
                     turno1, turno2, turno3, id_pedido)
SELECT l.codigo_empresa, l.id_linha_producao, 'I', g.d, p.slot, p.descricao, p.id_familia,
       p.quantidade, ARRAY[p.produto], p.id_processo, p.materias_primas, 3,
       p.turno1, p.turno2, p.turno3, p.id_pedido
  FROM (VALUES (7, 1), (8, 1), (14, 2)) AS l(id_linha_producao, codigo_empresa)
  JOIN (VALUES
    (7, 1, 'Presunto cozido peça - injeção e massageamento', 9, 260, 31, 11, ARRAY[11], 1, 1, 0, NULL::int),
    (7, 2, 'Presunto cozido peça - cozimento',               9, 260, 31,  8, ARRAY[11], 1, 0, 0, NULL),
    (7, 3, 'Presunto fatiado 200 g - fatiamento e embalagem', 9, 60, 30, 14, ARRAY[31], 0, 1, 0, NULL),
    (7, 4, 'Apresuntado - cozimento e embalagem',            9, 190, 32,  8, ARRAY[12], 1, 1, 1, NULL),
    (8, 1, 'Bacon defumado em manta - salga e defumação',   10, 300, 33, 13, ARRAY[16], 1, 1, 0, NULL),
    (8, 2, 'Lombo canadense defumado',                      10, 150, 34,  9, ARRAY[13], 1, 0, 0, NULL),
    (8, 3, 'Linguiça calabresa defumada - embutimento',     10, 400, 28,  7, ARRAY[11, 15], 0, 1, 0, NULL),
    (14, 1, 'Presunto cozido peça - Chapecó',                9, 240, 31,  8, ARRAY[11], 1, 1, 0, NULL),
    (14, 2, 'Bacon em manta - Chapecó',                     10, 220, 33,  9, ARRAY[16], 1, 0, 0, NULL),
    (14, 3, 'Apresuntado - encomendas da rede',              9, 200, 32,  8, ARRAY[12], 0, 1, 0, NULL))
    AS p(id_linha_producao, slot, descricao, id_familia, quantidade, produto, id_processo,
         materias_primas, turno1, turno2, turno3, id_pedido)
    ON p.id_linha_producao = l.id_linha_producao
 CROSS JOIN generate_series(-21, 10) AS g(d)
 WHERE extract(isodow FROM current_date + g.d) <= 5 OR g.d = 0;

UPDATE demo_op o
   SET situacao     = CASE WHEN o.d <= -2 THEN 'C' ELSE 'A' END,
       liberado     = CASE WHEN o.d <= 0 OR (o.d = 1 AND o.slot <= 2) THEN 1 ELSE 0 END,
       encerramento = CASE WHEN o.d <= -2 THEN current_date + o.d + time '17:30' + o.slot * interval '10 minutes' END,
       fechamento   = CASE WHEN o.d <= -4 AND abs(o.d) % 5 <> 0
                           THEN current_date + o.d + 1 + time '10:00' + o.slot * interval '5 minutes' END,
       finalizacao  = CASE WHEN o.d <= -4 AND abs(o.d) % 5 <> 0 THEN current_date + o.d + 1 END,
       historico    = CASE WHEN o.d <= -1 THEN 'P' END,
       produziu     = o.d <= -1
 WHERE o.tipo_processo = 'I';

-- Today on the industrialised lines, one program in each state of production control.
UPDATE demo_op o
   SET historico = x.historico, ativa_entrada = x.entrada, ativa_saida = x.saida,
       produziu = x.historico IS NOT NULL, liberado = x.liberado,
       situacao = x.situacao, encerramento = x.encerramento, fechamento = x.fechamento
  FROM (VALUES
    (7, 1, 'A', 1, 1, 1, 'A', NULL::timestamp, NULL::timestamp),   -- entry and exit on: Ativa
    (7, 2, 'E', 1, 0, 1, 'A', NULL, NULL),                          -- entry on: Ativa
    (7, 3, 'S', 0, 1, 1, 'A', NULL, NULL),                          -- exit on: Ativa
    (7, 4, 'P', 0, 0, 1, 'A', NULL, NULL),                          -- stopped: Desativada
    (8, 1, 'P', 0, 0, 1, 'C', current_date + time '14:00', NULL),   -- Encerrada
    (8, 2, 'P', 0, 0, 1, 'C', current_date + time '13:40', current_date + time '15:10'), -- Fechada
    (8, 3, 'A', 1, 1, 1, 'A', NULL, NULL),
    (14, 1, 'A', 1, 1, 1, 'A', NULL, NULL),
    (14, 2, NULL, 0, 0, 1, 'A', NULL, NULL),                        -- released, never started: Programada
    (14, 3, 'P', 0, 0, 1, 'A', NULL, NULL))
    AS x(id_linha_producao, slot, historico, entrada, saida, liberado, situacao, encerramento, fechamento)
 WHERE o.id_linha_producao = x.id_linha_producao AND o.slot = x.slot AND o.d = 0;

-- The branch's customer orders: one in production today and tomorrow, one produced three days
-- ago and ready for expedition.
UPDATE demo_op o SET id_pedido = 2 WHERE o.id_linha_producao = 14 AND o.slot = 3 AND o.d IN (0, 1);
UPDATE demo_op o SET id_pedido = 3, descricao = 'Bacon em manta - pedido Supermercados Bom Preço'
 WHERE o.id_linha_producao = 14 AND o.slot = 2 AND o.d = (SELECT max(x.d) FROM demo_op x
                                                           WHERE x.id_linha_producao = 14 AND x.d <= -3);

-- Two more programs today on the Presuntaria: released but not started, and still being typed.
INSERT INTO demo_op (codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, id_familia,
                     quantidade, produtos, id_processo, materias_primas, id_procedencia, turno2, liberado)
VALUES (1, 7, 'I', 0, 5, 'Presunto cozido peça - 2º turno', 9, 120, ARRAY[31], 11, ARRAY[11], 3, 1, 1),
       (1, 7, 'I', 0, 6, 'Presunto fatiado 200 g - reprogramação', 9, 40, ARRAY[30], 14, ARRAY[31], 3, 1, 0);

-- Programs closed in elaboration on "Defumados e Bacon", programmed on the first day of last
-- month: one still producing after last month's partial closing, one ended two days ago by its
-- finished partial closing.
INSERT INTO demo_op (codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, id_familia,
                     quantidade, produtos, id_processo, materias_primas, id_procedencia, turno1,
                     situacao, liberado, encerramento, historico, produziu, ativa_entrada, ativa_saida)
SELECT 1, 8, 'I', (date_trunc('month', current_date)::date - interval '1 month')::date - current_date, x.slot,
       x.descricao, 10, x.quantidade, ARRAY[x.produto], 9, ARRAY[16], 3, 1,
       x.situacao, 1, x.encerramento, x.historico, true, x.ativa, x.ativa
  FROM (VALUES
    (11, 'Bacon defumado - produção contínua do mês', 3000, 33, 'A', NULL::timestamp, 'E', 1),
    (12, 'Lombo canadense - lote mensal', 1500, 34, 'C', current_date - 2 + time '17:00', 'P', 0))
    AS x(slot, descricao, quantidade, produto, situacao, encerramento, historico, ativa);

-- Generic programs of the first company (no programmed date).
INSERT INTO demo_op (codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, id_familia,
                     quantidade, produtos, id_processo, situacao, liberado, encerramento, produziu)
VALUES (1, 2, 'D', NULL, 1, 'Desossa genérica - traseiro padrão', 1, 100, ARRAY[1, 2, 3, 10], 2, 'A', 0, NULL, false),
       (1, 2, 'D', NULL, 2, 'Desossa genérica - dianteiro padrão', 2, 100, ARRAY[7, 8, 10], 2, 'A', 0, NULL, false),
       (1, 3, 'D', NULL, 1, 'Desossa genérica de pernil', 3, 100, ARRAY[11, 15], 2, 'A', 0, NULL, false),
       (1, 2, 'D', NULL, 3, 'Desossa genérica - cortes para churrasco', 1, 100, ARRAY[1, 2], 2, 'C', 1,
        current_date - 10 + time '15:00', true),
       (1, 6, 'E', NULL, 1, 'Salsicharia - programação genérica', 8, 1500, ARRAY[26, 27], 7, 'P', 1, NULL, false);

UPDATE demo_op SET data_programacao = current_date + d WHERE d IS NOT NULL;

-- Keys and priorities: by date within each line, generic programs first.
UPDATE demo_op o
   SET id = 1000 + n.rn
  FROM (SELECT ctid, row_number() OVER (ORDER BY data_programacao NULLS FIRST, id_linha_producao, slot) AS rn
          FROM demo_op) n
 WHERE n.ctid = o.ctid;

-- The slaughter line is the first a planner of the first company sees, on the generic programs'
-- tab: generic slaughter programs there, numbered after the others so their keys stay.
INSERT INTO demo_op (id, codigo_empresa, id_linha_producao, tipo_processo, d, slot, descricao, quantidade,
                     produtos, id_processo, situacao, liberado)
SELECT (SELECT max(id) FROM demo_op) + g.slot, 1, 1, 'M', NULL, g.slot, g.descricao, 0, ARRAY[22, 17, 18, 19], 1,
       'A', 0
  FROM (VALUES (1, 'Abate genérico - escala padrão de bovinos'),
               (2, 'Abate genérico - vacas de descarte')) AS g(slot, descricao);

-- Mother orders: the Presuntaria's cooked ham of today, and tomorrow's two hindquarter
-- deboning programs.
INSERT INTO telva_pcp.tabela_pcp_mae
    (id_tabela_pcp_mae, codigo_empresa, descricao, id_linha_producao, data_programacao, id_familia,
     data_criacao, usuario_criacao) VALUES
    (1, 1, 'Presunto cozido - produção do dia', 7, current_date, 9, current_date - 1 + time '16:10', 'PLANEJADOR1'),
    (2, 1, 'Desossa de traseiros - OP Mãe do dia', 2, current_date + 1, 1, current_date - 1 + time '16:25', 'SUPERVISOR1');
ALTER SEQUENCE telva_pcp.sq_tabela_pcp_mae RESTART WITH 3;
UPDATE demo_op o SET descricao = 'Desossa de traseiros - reforço do turno da tarde', id_familia = 1,
                     produtos = ARRAY[1, 2, 3, 10], materias_primas = ARRAY[23]
 WHERE o.id_linha_producao = 2 AND o.d = 1 AND o.slot = 2;

INSERT INTO telva_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, data_abertura, situacao,
     prioridade, origem, operacao, justificativa_reprocesso, descricao, id_familia, quantidade,
     id_ordem_venda, finaliza_ordem_automatico, lote_abate_etiqueta, turno1, turno2, turno3, turno4,
     ativa_entrada, ativa_saida, liberado, data_liberado, usuario_liberado, id_entidade_terceira,
     id_recepcao_produto, id_tabela_pcp_mae, producao_conjunta, data_encerramento)
SELECT o.id, o.codigo_empresa, o.id_linha_producao, o.data_programacao,
       -- typed a few days ahead (generic ones some weeks ago), never after the load
       least(coalesce(o.data_programacao, current_date - 30) - 3, current_date - 1)
           + time '08:30' + (o.slot * 7) * interval '1 minute',
       o.situacao,
       row_number() OVER (PARTITION BY o.id_linha_producao ORDER BY o.data_programacao NULLS FIRST, o.slot),
       CASE WHEN o.tipo_processo = 'D' THEN 'P' ELSE o.tipo_processo END,
       o.operacao, o.justificativa, o.descricao, o.id_familia, o.quantidade,
       o.id_ordem_venda, CASE WHEN o.codigo_empresa = 1 THEN 1 ELSE 0 END,
       CASE WHEN o.id_linha_producao = 2 THEN 1 ELSE 0 END,
       o.turno1, o.turno2, o.turno3, 0, o.ativa_entrada, o.ativa_saida, o.liberado,
       CASE WHEN o.liberado = 1
            THEN least(coalesce(o.data_programacao, current_date - 20) - 1, current_date - 1) + time '15:20' END,
       CASE WHEN o.liberado = 1 THEN CASE WHEN o.codigo_empresa = 1 THEN 'SUPERVISOR1' ELSE 'PLANEJADOR2' END END,
       o.id_entidade_terc, o.id_recepcao,
       CASE WHEN (o.id_linha_producao = 7 AND o.d = 0 AND o.slot IN (1, 2))
              OR (o.id_linha_producao = 2 AND o.d = 1) THEN
            CASE WHEN o.id_linha_producao = 7 THEN 1 ELSE 2 END END,
       0, o.encerramento
  FROM demo_op o;
ALTER SEQUENCE telva_pcp.sq_tabela_pcp RESTART WITH 5001;

-- Items: the products of each program, in its process.
INSERT INTO telva_pcp.item_tabela_pcp
    (id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, quantidade_produzir, tipo_unidade_medida,
     id_processo, id_ordem_venda, sequencial_pedido, id_parametro_lote, id_idioma, id_layout_exp, data_producao,
     data_etiqueta, data_abate, dias_validade, limite_minimo_peso, limite_maximo_peso, percentual_variacao_embalagem,
     qtd_minima_pecas, qtd_maxima_pecas, tolerancia, formato_data_etiqueta, sif, registro_rotulo,
     rastreabilidade, prioridade_producao, turno1, turno2, turno3, turno4, observacao)
SELECT o.id, o.codigo_empresa, p.sequencial_produto,
       CASE WHEN o.situacao = 'C' THEN 'C' WHEN o.situacao = 'P' THEN 'P' ELSE 'A' END,
       CASE WHEN p.movimentacao_producao = 'M' OR o.tipo_processo = 'M' THEN 999999999
            WHEN o.tipo_processo = 'T' THEN 60 + (o.id % 5) * 10
            WHEN p.codigo_unidade_medida = 'CX' THEN o.quantidade
            ELSE round(o.quantidade * coalesce(f.peso_medio, 10) * 0.9 / cardinality(o.produtos) / 10) * 10
       END,
       CASE WHEN p.codigo_unidade_medida IN ('CX', 'PC') THEN 'U' ELSE 'P' END,
       o.id_processo,
       CASE WHEN o.id_ordem_venda IS NOT NULL AND EXISTS (SELECT 1 FROM telva_ven.ordem_venda_item ovi
                                                           WHERE ovi.id_ordem_venda = o.id_ordem_venda
                                                             AND ovi.sequencial_produto = p.sequencial_produto)
            THEN o.id_ordem_venda END,
       CASE WHEN o.id_pedido IS NOT NULL AND EXISTS (SELECT 1 FROM telva_ven.item_pedido ip
                                                      WHERE ip.sequencial_pedido = o.id_pedido
                                                        AND ip.sequencial_produto = p.sequencial_produto)
            THEN o.id_pedido END,
       CASE WHEN o.codigo_empresa = 1 THEN CASE WHEN o.id_ordem_venda = 1 THEN 5 ELSE 1 END ELSE 6 END,
       CASE WHEN o.id_ordem_venda = 1 THEN 4 ELSE 1 END,
       1, o.data_programacao, o.data_programacao,
       CASE WHEN o.tipo_processo IN ('D', 'T') THEN o.data_programacao - interval '1 day' END,
       p.dias_validade, 0, 0, 0, 1, 999999999, 0, 'DD/MM/YYYY',
       e.sif, p.registro_rotulo,
       CASE WHEN o.tipo_processo IN ('D', 'T') AND o.data_programacao IS NOT NULL
            THEN lpad(e.sif::text, 4, '0') || to_char(o.data_programacao - interval '1 day', 'DDMMYY') || 'ØØØØ' END,
       u.ordem, o.turno1, o.turno2, o.turno3, 0,
       CASE WHEN o.id_ordem_venda = 1 THEN 'Embalar em caixas com etiqueta bilíngue (português/chinês).' END
  FROM demo_op o
 CROSS JOIN LATERAL unnest(o.produtos) WITH ORDINALITY AS u(sequencial_produto, ordem)
  JOIN telva_ven.produto p ON p.sequencial_produto = u.sequencial_produto
  JOIN telva_fis.empresa e ON e.codigo_empresa = o.codigo_empresa
  LEFT JOIN telva_pcp.familia f ON f.id_familia = o.id_familia;

-- Items of customer orders produce what was ordered for them.
UPDATE telva_pcp.item_tabela_pcp i SET quantidade_produzir = 600 WHERE i.sequencial_pedido = 2;

-- Manual production quantities typed at the closing (products of manual movement).
UPDATE telva_pcp.item_tabela_pcp i
   SET quantidade_produzida = 180 + (i.id_item_tabela_pcp % 9) * 15,
       pecas_produzidas = 12 + i.id_item_tabela_pcp % 7
  FROM demo_op o, telva_ven.produto p
 WHERE o.id = i.id_tabela_pcp AND o.produziu
   AND p.sequencial_produto = i.sequencial_produto AND p.movimentacao_producao = 'M';

-- Gross requirement: processed for the past, pending around today.
INSERT INTO telva_pcp.necessidade_bruta (id_item_tabela_pcp, processado, data_processamento)
SELECT i.id_item_tabela_pcp, o.processado,
       CASE WHEN o.processado = 1 THEN (o.data_programacao - 1) + time '18:00' END
  FROM demo_op o
  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id
 WHERE o.processado IS NOT NULL;

-- Raw materials.
INSERT INTO telva_pcp.ordem_producao
    (id_tabela_pcp, codigo_empresa, sequencial_produto, id_processo, quantidade, data, id_procedencia,
     placa, id_lote_abate, id_recepcao_produto, sobra, situacao, observacao, numero_certificado, data_abate,
     sif, id_linha_producao_abate, ignora_pesagem_conferencia, ignora_leitura_etiqueta, id_parametro_lote,
     codigo_unidade_medida, turno1, turno2, turno3, turno4, usuario)
SELECT o.id, o.codigo_empresa, u.sequencial_produto, o.id_processo,
       CASE WHEN p.codigo_unidade_medida = 'PC' THEN greatest(o.quantidade, 40)
            ELSE round(o.quantidade * coalesce(f.peso_medio, 10) * 1.05 / cardinality(o.materias_primas)) END,
       o.data_programacao, o.id_procedencia,
       CASE WHEN o.id_procedencia IN (1, 2) THEN (ARRAY['IXH-4F21', 'JBM-2C77', 'IUA-9D03'])[1 + o.id % 3] END,
       CASE WHEN o.id_procedencia = 1 AND o.tipo_processo IN ('D', 'T') THEN
            (SELECT la.id_lote_abate FROM telva_pec.lote_abate la
              WHERE la.codigo_empresa = o.codigo_empresa
                AND la.data_abate < o.data_programacao
              ORDER BY la.data_abate DESC, la.numero_lote
              LIMIT 1) END,
       o.id_recepcao, 0, 'P',
       CASE WHEN o.id_procedencia = 2 THEN 'Matéria-prima recebida de terceiros, conferida na recepção.' END,
       CASE WHEN o.id_recepcao IS NOT NULL THEN r.certificado_sanitario END,
       CASE WHEN o.tipo_processo IN ('D', 'T') THEN o.data_programacao - interval '1 day' END,
       e.sif,
       CASE WHEN o.id_procedencia = 1 AND o.tipo_processo IN ('D', 'T') THEN
            CASE WHEN o.codigo_empresa = 1 THEN 1 ELSE 11 END END,
       0, 0,
       CASE WHEN o.codigo_empresa = 1 THEN 1 ELSE 6 END,
       p.codigo_unidade_medida, o.turno1, o.turno2, o.turno3, 0, 'SUPERVISOR1'
  FROM demo_op o
 CROSS JOIN LATERAL unnest(o.materias_primas) AS u(sequencial_produto)
  JOIN telva_ven.produto p ON p.sequencial_produto = u.sequencial_produto
  JOIN telva_fis.empresa e ON e.codigo_empresa = o.codigo_empresa
  LEFT JOIN telva_pcp.familia f ON f.id_familia = o.id_familia
  LEFT JOIN telva_ven.recepcao_produto r ON r.id_recepcao_produto = o.id_recepcao
 WHERE o.data_programacao IS NOT NULL;

-- Leftovers of yesterday taken into today's sausage program.
INSERT INTO telva_pcp.ordem_producao
    (id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data, id_procedencia, sobra, situacao,
     observacao, ignora_pesagem_conferencia, ignora_leitura_etiqueta, id_parametro_lote, codigo_unidade_medida, usuario)
SELECT o.id, 1, 10, 85, o.data_programacao, 4, 1, 'P', 'Sobra de retalho do dia anterior.', 0, 1, 2, 'KG', 'PLANEJADOR1'
  FROM demo_op o
 WHERE o.id_linha_producao = 6 AND o.d = 0;

-- Slaughter lots weighed on the raw materials of the hindquarter deboning.
INSERT INTO telva_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate, id_linha_producao)
SELECT op.id_ordem_producao, op.id_lote_abate, op.id_linha_producao_abate
  FROM telva_pcp.ordem_producao op
  JOIN demo_op o ON o.id = op.id_tabela_pcp
 WHERE o.id_linha_producao = 2 AND op.id_lote_abate IS NOT NULL AND o.produziu;

-- Deboning weighings of the raw materials of the last days' deboning programs.
INSERT INTO telva_pec.pesagem_desossa
    (id_ordem_producao, numero, peso, usuario, sequencial_produto, id_parametro_lote, data_movimento, forma_entrada)
SELECT op.id_ordem_producao, n, 68 + ((op.id_ordem_producao * 7 + n * 11) % 90) / 10.0, 'BALANCA01',
       op.sequencial_produto, op.id_parametro_lote,
       op.data + interval '5 hours 40 minutes' + n * interval '3 minutes', 'A'
  FROM telva_pcp.ordem_producao op
  JOIN demo_op o ON o.id = op.id_tabela_pcp
 CROSS JOIN generate_series(1, 12) AS n
 WHERE o.tipo_processo = 'D' AND o.produziu AND o.d BETWEEN -8 AND 0;

-- Production entries: weighed boxes (pieces for units) of every item of the programs that
-- produced, except the products of manual movement.
INSERT INTO telva_pcp.lote_entrada
    (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto, id_parametro_lote, producao,
     especie_movimento, peso, quantidade, data_producao, cancelado, sequencial_pedido, codigo_almoxarifado)
SELECT o.codigo_empresa, o.id, i.id_item_tabela_pcp, i.sequencial_produto, i.id_parametro_lote, 1, 'PRD',
       round(p.peso_liquido * (0.96 + ((i.id_item_tabela_pcp * 13 + n * 7) % 9) / 100.0), 3),
       CASE WHEN i.tipo_unidade_medida = 'U' THEN 1 ELSE 6 + (n % 4) END,
       coalesce(o.data_programacao, current_date - 10) + time '06:10' + n * interval '11 minutes',
       CASE WHEN n = 3 AND i.id_item_tabela_pcp % 10 = 0 THEN 1 ELSE 0 END,
       i.sequencial_pedido,
       CASE WHEN o.codigo_empresa = 1 THEN 101 ELSE 201 END
  FROM demo_op o
  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id
  JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 CROSS JOIN LATERAL generate_series(1, 4 + (i.id_item_tabela_pcp % 5)::int) AS n
 WHERE o.produziu AND p.movimentacao_producao = 'A';

-- Production entries of every item of the programs that produced, except the products of
-- manual movement: one entry per unit (box or carcass) for items counted in units, a few pallets
-- for items counted by weight. Ended programs produced about what was planned, today's about
-- half of it.
INSERT INTO telva_pcp.lote_entrada
    (codigo_empresa, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto, id_parametro_lote, producao,
     especie_movimento, peso, quantidade, data_producao, cancelado, sequencial_pedido, codigo_almoxarifado)
SELECT x.codigo_empresa, x.id, x.id_item_tabela_pcp, x.sequencial_produto, x.id_parametro_lote, 1, 'PRD',
       CASE WHEN x.tipo_unidade_medida = 'U'
            THEN round(x.peso_liquido * (0.96 + ((x.id_item_tabela_pcp * 13 + n * 7) % 9) / 100.0), 3)
            ELSE round(x.planejado * x.proporcao / x.entradas * (0.97 + (n % 5) / 100.0), 3) END,
       CASE WHEN x.tipo_unidade_medida = 'U' THEN 1
            ELSE round(x.planejado * x.proporcao / x.entradas / x.peso_liquido) END,
       coalesce(x.data_programacao, current_date - 10) + time '06:10'
           + n * CASE WHEN x.tipo_unidade_medida = 'U' THEN interval '4 minutes' ELSE interval '50 minutes' END,
       CASE WHEN n = 3 AND x.id_item_tabela_pcp % 10 = 0 THEN 1 ELSE 0 END,
       x.sequencial_pedido,
       CASE WHEN x.codigo_empresa = 1 THEN 101 ELSE 201 END
  FROM (SELECT o.codigo_empresa, o.id, o.data_programacao, i.id_item_tabela_pcp, i.sequencial_produto,
               i.id_parametro_lote, i.tipo_unidade_medida, i.sequencial_pedido, p.peso_liquido,
               CASE WHEN i.quantidade_produzir >= 999999999 THEN p.peso_liquido * 60
                    ELSE i.quantidade_produzir END AS planejado,
               CASE WHEN o.encerramento IS NOT NULL OR o.d < 0
                    THEN 0.93 + (i.id_item_tabela_pcp % 8) / 100.0 ELSE 0.45 END AS proporcao,
               CASE WHEN i.tipo_unidade_medida = 'U'
                    THEN greatest(1, round((CASE WHEN i.quantidade_produzir >= 999999999 THEN 40
                                                 ELSE i.quantidade_produzir END)
                                           * CASE WHEN o.encerramento IS NOT NULL OR o.d < 0 THEN 0.95 ELSE 0.45 END))::int
                    ELSE 4 + (i.id_item_tabela_pcp % 5)::int END AS entradas
          FROM demo_op o
          JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id
          JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto
         WHERE o.produziu AND p.movimentacao_producao = 'A') x
 CROSS JOIN LATERAL generate_series(1, x.entradas) AS n;

-- The order produced three days ago was produced in full.
UPDATE telva_pcp.item_tabela_pcp i
   SET quantidade_produzir = (SELECT floor(sum(le.peso)) FROM telva_pcp.lote_entrada le
                               WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND le.cancelado = 0)
 WHERE i.sequencial_pedido = 3;
UPDATE telva_ven.item_pedido ip
   SET quantidade = (SELECT sum(i.quantidade_produzir) FROM telva_pcp.item_tabela_pcp i
                      WHERE i.sequencial_pedido = 3 AND i.sequencial_produto = ip.sequencial_produto)
 WHERE ip.sequencial_pedido = 3;

-- Time history. Closed intervals of the working day, then the state of today's programs: an
-- open interval in situation A, E or S, or all closed (P).
INSERT INTO telva_pcp.historico_horas_tabela_pcp
    (id_tabela_pcp, data_inicio, usuario_inicio, data_fim, usuario_fim, situacao, motivo_parada)
SELECT o.id, o.data_programacao + time '05:10', 'SUPERVISOR1',
       o.data_programacao + time '09:30', 'SUPERVISOR1', 'A', 'Parada para Intervalo (Almoço)'
  FROM demo_op o
 WHERE o.historico IS NOT NULL
UNION ALL
SELECT o.id, o.data_programacao + time '10:30', 'SUPERVISOR1',
       CASE WHEN o.historico = 'P' THEN o.data_programacao + time '13:20' END,
       CASE WHEN o.historico = 'P' THEN 'SUPERVISOR1' END,
       CASE WHEN o.historico = 'P' THEN 'P' ELSE o.historico END,
       CASE WHEN o.historico = 'P' THEN
            CASE WHEN o.situacao = 'C' THEN 'Produção Finalizada' ELSE 'Parada para Manutenção' END END
  FROM demo_op o
 WHERE o.historico IS NOT NULL;

-- Release history of the released programs.
INSERT INTO telva_pcp.tabela_pcp_liberacao (id_tabela_pcp, data, usuario, estacao_trabalho, liberado)
SELECT t.id_tabela_pcp, t.data_liberado, t.usuario_liberado, 'PCP-ESTACAO02', 1
  FROM telva_pcp.tabela_pcp t
 WHERE t.liberado = 1;

-- Partial closings of "Defumados e Bacon": last month's in elaboration (closed, consumption
-- finished) for the two long programs; a finished one for every ended program of the line.
INSERT INTO telva_pcp.tabela_pcp_encerramento
    (id_tabela_pcp, data_encerramento, usuario_encerramento, data_fechamento, usuario_fechamento,
     data_finalizacao_consumo, usuario_finalizacao_consumo, tipo_encerramento)
SELECT o.id, (date_trunc('month', current_date)::date - 1) + time '18:00', 'SUPERVISOR1',
       date_trunc('month', current_date)::date + time '10:00', 'SUPERVISOR1',
       date_trunc('month', current_date)::date, 'SUPERVISOR1', 'E'
  FROM demo_op o
 WHERE o.id_linha_producao = 8 AND o.slot IN (11, 12)
UNION ALL
SELECT o.id, o.encerramento, 'SUPERVISOR1', o.fechamento, CASE WHEN o.fechamento IS NOT NULL THEN 'SUPERVISOR1' END,
       o.finalizacao, CASE WHEN o.finalizacao IS NOT NULL THEN 'SUPERVISOR1' END, 'F'
  FROM demo_op o
 WHERE o.id_linha_producao = 8 AND o.encerramento IS NOT NULL
 ORDER BY 1, 2;

-- Deboning weighings of the long programs stamped with last month's partial closing.
INSERT INTO telva_pec.pesagem_desossa
    (id_ordem_producao, numero, peso, usuario, sequencial_produto, id_parametro_lote, data_movimento,
     forma_entrada, id_tabela_pcp_encerramento)
SELECT op.id_ordem_producao, n, 7.5 + (n % 6) / 2.0, 'BALANCA03', op.sequencial_produto, 1,
       (date_trunc('month', current_date)::date - interval '1 month') + (n - 1) * interval '1 day'
           + interval '7 hours', 'A',
       te.id_tabela_pcp_encerramento
  FROM demo_op o
  JOIN telva_pcp.ordem_producao op ON op.id_tabela_pcp = o.id
  JOIN telva_pcp.tabela_pcp_encerramento te ON te.id_tabela_pcp = o.id AND te.tipo_encerramento = 'E'
 CROSS JOIN generate_series(1, 20) AS n
 WHERE o.id_linha_producao = 8 AND o.slot IN (11, 12);

-- Inputs: the theoretical consumption of every past production day of both companies, as the
-- screen's "Gerar Consumo" computes it, before the programs are closed.
SELECT telva_pcp.pkg_ficha_tecnica__consumo_teorico(e.codigo_empresa, (current_date + g.d)::timestamp)
  FROM (VALUES (1), (2)) AS e(codigo_empresa)
 CROSS JOIN generate_series(-65, 0) AS g(d);

-- Real consumption typed for the ended programs, a little off the theory.
UPDATE telva_pcp.item_tabela_pcp_insumo ii
   SET consumo_real = round(ii.consumo_teorico * (0.97 + (ii.id_item_tabela_pcp_insumo % 7) / 100.0), 3),
       codigo_conta_contabil = 3110202
  FROM demo_op o
 WHERE o.id = ii.id_tabela_pcp AND o.encerramento IS NOT NULL;

-- Inputs added by hand, and the inputs counted in last month's partial closings.
INSERT INTO telva_pcp.item_tabela_pcp_insumo
    (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
     consumo_real, descartar, requisicao, codigo_almoxarifado, codigo_objeto_custo, origem, especie,
     permite_alteracao, usuario, data_criacao)
SELECT o.id, o.produtos[1], 9004, 'UN', 300, 0, 0, 0, 1, 102, 1107, 'M', 'E', 1, 'PLANEJADOR1',
       current_date - 1 + time '17:05'
  FROM demo_op o
 WHERE o.id_linha_producao = 7 AND o.d = 0 AND o.slot IN (1, 3);

INSERT INTO telva_pcp.item_tabela_pcp_insumo
    (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
     consumo_real, descartar, requisicao, codigo_almoxarifado, codigo_objeto_custo, origem, especie,
     permite_alteracao, usuario, data_criacao, id_tabela_pcp_encerramento, codigo_conta_contabil)
SELECT o.id, o.produtos[1], fi.codigo_material, fi.codigo_unidade_medida,
       round(fi.quantidade * 12), round(fi.quantidade * 11.4, 3), round(fi.quantidade * 11.6, 3),
       0, 1, 102, 1108, 'A', fi.especie, fi.permite_alteracao, 'SUPERVISOR1',
       te.data_encerramento, te.id_tabela_pcp_encerramento, 3110202
  FROM demo_op o
  JOIN telva_ven.produto p ON p.sequencial_produto = o.produtos[1]
  JOIN telva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = p.id_ficha_tecnica
                                      AND fi.tipo = 'M' AND fi.especie IN ('E', 'I')
  JOIN telva_pcp.tabela_pcp_encerramento te ON te.id_tabela_pcp = o.id AND te.tipo_encerramento = 'E'
 WHERE o.id_linha_producao = 8 AND o.slot IN (11, 12);

-- Final closings and finished consumption entries, now that the inputs are generated.
UPDATE telva_pcp.tabela_pcp t
   SET data_fechamento = o.fechamento,
       usuario_fechamento = CASE WHEN o.fechamento IS NOT NULL THEN 'SUPERVISOR1' END,
       data_finalizacao_consumo = o.finalizacao,
       usuario_finalizacao_consumo = CASE WHEN o.finalizacao IS NOT NULL THEN 'SUPERVISOR1' END
  FROM demo_op o
 WHERE o.id = t.id_tabela_pcp AND (o.fechamento IS NOT NULL OR o.finalizacao IS NOT NULL);

-- The customer order in production follows the items programmed for it.
UPDATE telva_ven.pedido p
   SET situacao_producao = 'PR'
 WHERE p.sequencial_pedido IN (SELECT i.sequencial_pedido FROM telva_pcp.item_tabela_pcp i
                                WHERE i.sequencial_pedido IS NOT NULL)
   AND p.situacao_producao = 'PL';

DROP TABLE demo_op;

RESET ROLE;
