-- Volume plant for measuring the screens: 50 production lines (30 of the first company, 20 of the
-- second, of every process type) with 500 000 production programs over four years up to four
-- weeks ahead of today (about seven a day per line), two items each, and around the last three
-- months the gross requirement, inputs and time history the list reads. It adds to what the
-- database holds (template or demo): its own lines 9001-9050, processes, families and products,
-- the companies 1 and 2 when missing, and the planner logins' access to the new lines.
--
--   psql -X -d DBNAME -f database/demo/volume.sql          (as a superuser; about half a minute)
--
-- database/load --demo runs every file of this folder inside its one transaction; this generator
-- runs only when psql runs it on its own, which it recognises by no transaction id being taken
-- yet. It refuses to run twice on one database.
--
-- The rows are consistent by construction, so foreign keys are not checked row by row while they
-- are inserted (session_replication_role = replica, which needs a superuser); the generator
-- checks the orphans itself at the end and ANALYZEs the tables it filled.
\set ON_ERROR_STOP on
SELECT pg_current_xact_id_if_assigned() IS NULL AS volume_por_conta_propria \gset
\if :volume_por_conta_propria

SET client_min_messages = warning;
SET session_replication_role = replica;
SET maintenance_work_mem = '256MB';
SET work_mem = '64MB';
SET synchronous_commit = off;

BEGIN;
SET LOCAL ROLE telva;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM telva_pcp.linha_producao WHERE id_linha_producao BETWEEN 9001 AND 9050) THEN
        RAISE EXCEPTION 'O volume já foi gerado neste banco (linhas de produção 9001 a 9050).';
    END IF;
END
$$;

INSERT INTO telva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, uf, sif) VALUES
    (1, 'Frigorífico Vale do Taquari Ltda', 'Vale do Taquari', '12.345.678/0001-90', 'RS', 1234),
    (2, 'Frigorífico Vale do Taquari Ltda - Filial Chapecó', 'Vale do Taquari Chapecó', '12.345.678/0002-71', 'SC', 4321)
ON CONFLICT DO NOTHING;
INSERT INTO telva.usuario_empresa (usuario, codigo_empresa)
SELECT u.usuario, e.codigo_empresa
  FROM (VALUES ('PLANEJADOR1', 1), ('PLANEJADOR2', 2), ('SUPERVISOR1', NULL), ('POSTGRES', NULL)) AS u(usuario, empresa)
  JOIN telva_fis.empresa e ON e.codigo_empresa IN (1, 2) AND (u.empresa IS NULL OR u.empresa = e.codigo_empresa)
ON CONFLICT DO NOTHING;
INSERT INTO telva_pcp.parametros (codigo_empresa, finaliza_ordem_automatico, usa_ordem_producao_generica,
                                  utiliza_producao_encomenda)
VALUES (1, 1, 1, 0), (2, 0, 0, 1)
ON CONFLICT DO NOTHING;

INSERT INTO telva_pcp.processo (id_processo, descricao) VALUES
    (901, 'Preparação (volume)'), (902, 'Produção (volume)'), (903, 'Embalagem (volume)')
ON CONFLICT DO NOTHING;

-- Types by line: D D D M M T E E I I, repeated.
INSERT INTO telva_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, utiliza_turno_producao,
     possui_etapas_producao, permite_fechar_op_elaboracao, pesagem, controlar_insumo, valida_data_encerramento_op,
     reabertura_producao)
SELECT 9000 + g.n, CASE WHEN g.n <= 30 THEN 1 ELSE 2 END,
       (ARRAY['Desossa', 'Desossa', 'Desossa', 'Miúdos', 'Miúdos', 'Tendal', 'Embutidos', 'Embutidos',
              'Industrializados', 'Industrializados'])[1 + g.n % 10] || ' ' || lpad(g.n::text, 2, '0') || ' (volume)',
       1, (ARRAY['D', 'D', 'D', 'M', 'M', 'T', 'E', 'E', 'I', 'I'])[1 + g.n % 10],
       CASE WHEN g.n % 10 >= 8 THEN 1 ELSE 0 END, 1, 0, 1,
       CASE WHEN g.n % 10 >= 6 THEN 1 ELSE 0 END, 'M', 3
  FROM generate_series(1, 50) AS g(n);

INSERT INTO telva_pcp.linha_producao_processo (id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida)
SELECT 9000 + g.n, p.id, p.id - 900, 'A', 'A'
  FROM generate_series(1, 50) AS g(n)
 CROSS JOIN (VALUES (901), (902), (903)) AS p(id);

INSERT INTO telva_pcp.usuario_linha_producao (usuario, id_linha_producao)
SELECT u.usuario, l.id_linha_producao
  FROM telva_pcp.linha_producao l
  JOIN (VALUES ('PLANEJADOR1', 1), ('PLANEJADOR2', 2), ('SUPERVISOR1', NULL), ('POSTGRES', NULL)) AS u(usuario, empresa)
    ON u.empresa IS NULL OR u.empresa = l.codigo_empresa
 WHERE l.id_linha_producao BETWEEN 9001 AND 9050;

INSERT INTO telva_pcp.familia (id_familia, codigo_familia, descricao, peso_medio, rendimento_total, tipo_processo)
SELECT 9000 + g.n, 9000 + g.n, 'Família ' || t.nome || ' (volume)', t.peso, t.rendimento, t.tipo
  FROM generate_series(1, 5) AS g(n)
  JOIN (VALUES (1, 'Desossa', 90.0, 71.0, 'D'), (2, 'Miúdos', 20.0, 95.0, 'M'), (3, 'Tendal', 250.0, 98.5, 'T'),
               (4, 'Embutidos', 1.0, 97.0, 'E'), (5, 'Industrializados', 9.0, 88.0, 'I'))
       AS t(n, nome, peso, rendimento, tipo) ON t.n = g.n;

INSERT INTO telva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilograma')
ON CONFLICT DO NOTHING;
INSERT INTO telva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material)
SELECT 90000 + g.n, 'Produto ' || g.n || ' (volume)', 'KG', 'P'
  FROM generate_series(1, 50) AS g(n)
UNION ALL
SELECT 91000 + g.n, 'Insumo ' || g.n || ' (volume)', 'KG', 'I'
  FROM generate_series(1, 2) AS g(n);
INSERT INTO telva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_unidade_medida,
                               peso_liquido, dias_validade)
SELECT 9000 + g.n, 90000 + g.n, 'Produto ' || g.n || ' (volume)', 90000 + g.n, 'KG', 20, 30
  FROM generate_series(1, 50) AS g(n);

INSERT INTO telva_pcp.parametro_lote (codigo_empresa, numero_lote, descricao, origem, operacao, sobra_producao, rendimento)
VALUES (1, 901, 'Produção (volume)', 'P', 'PR', 0, 1), (2, 901, 'Produção (volume)', 'P', 'PR', 0, 1);

-- Program n (0..499999): line 9001 + n % 50; the k-th program of its line (k = n / 50), seven a
-- day from 1400 days ago. Past programs are ended and mostly closed; a few are generic, paused,
-- awaiting approval or cancelled.
CREATE TEMPORARY TABLE volume_op AS
SELECT n,
       (SELECT coalesce(max(id_tabela_pcp), 0) FROM telva_pcp.tabela_pcp) + 1 + n AS id,
       9001 + n % 50 AS id_linha_producao,
       CASE WHEN n % 50 < 30 THEN 1 ELSE 2 END AS codigo_empresa,
       (ARRAY['D', 'D', 'D', 'M', 'M', 'T', 'E', 'E', 'I', 'I'])[1 + (n % 50 + 1) % 10] AS tipo,
       n / 50 AS k,
       CASE WHEN (n / 50) % 997 = 5 THEN NULL
            ELSE current_date - 1400 + (n / 50) / 7 END AS dia
  FROM generate_series(0, 499999) AS g(n);

INSERT INTO telva_pcp.tabela_pcp
    (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, data_abertura, situacao, prioridade,
     origem, operacao, descricao, id_familia, quantidade, finaliza_ordem_automatico, turno1, turno2,
     ativa_entrada, ativa_saida, liberado, data_liberado, usuario_liberado, data_encerramento,
     data_fechamento, usuario_fechamento)
SELECT o.id, o.codigo_empresa, o.id_linha_producao, o.dia,
       coalesce(o.dia, current_date - 30) - 2 + time '08:00',
       s.situacao, o.k + 1,
       CASE WHEN o.tipo = 'D' THEN 'P' ELSE o.tipo END,
       CASE WHEN s.situacao = 'W' THEN 'R' ELSE 'P' END,
       'Programa ' || o.k % 7 + 1 || ' - ' || coalesce(to_char(o.dia, 'DD/MM/YYYY'), 'genérico'),
       9000 + position(o.tipo IN 'DMTEI'), 100 + o.n % 80, 1,
       1, CASE WHEN o.k % 2 = 0 THEN 1 ELSE 0 END,
       0, 0,
       CASE WHEN s.situacao IN ('W', 'X') OR o.dia IS NULL OR o.dia > current_date + 2 THEN 0 ELSE 1 END,
       CASE WHEN s.situacao NOT IN ('W', 'X') AND o.dia <= current_date + 2 THEN o.dia - 1 + time '15:00' END,
       CASE WHEN s.situacao NOT IN ('W', 'X') AND o.dia <= current_date + 2 THEN 'SUPERVISOR1' END,
       CASE WHEN s.situacao = 'C' THEN o.dia + time '17:00' END,
       CASE WHEN s.situacao = 'C' AND o.dia < current_date - 5 AND o.n % 13 <> 0 THEN o.dia + 2 + time '09:00' END,
       CASE WHEN s.situacao = 'C' AND o.dia < current_date - 5 AND o.n % 13 <> 0 THEN 'SUPERVISOR1' END
  FROM volume_op o
 CROSS JOIN LATERAL (SELECT CASE WHEN o.n % 503 = 0 THEN 'X'
                                 WHEN o.dia IS NULL THEN 'A'
                                 WHEN o.dia < current_date - 2 THEN 'C'
                                 WHEN o.n % 211 = 0 THEN 'P'
                                 WHEN o.n % 307 = 0 THEN 'W'
                                 ELSE 'A' END AS situacao) s;

-- Two items per program.
INSERT INTO telva_pcp.item_tabela_pcp
    (id_tabela_pcp, codigo_empresa, sequencial_produto, situacao, quantidade_produzir, tipo_unidade_medida,
     id_processo, id_parametro_lote, data_producao, turno1, turno2)
SELECT o.id, o.codigo_empresa, 9001 + (o.n + j) % 50,
       CASE WHEN o.dia < current_date - 2 THEN 'C' ELSE 'A' END,
       CASE WHEN j = 1 THEN 999999999 ELSE 500 + o.n % 1500 END, 'P',
       900 + j, pl.id_parametro_lote, o.dia, 1, CASE WHEN o.k % 2 = 0 THEN 1 ELSE 0 END
  FROM volume_op o
  JOIN telva_pcp.parametro_lote pl ON pl.codigo_empresa = o.codigo_empresa AND pl.numero_lote = 901
 CROSS JOIN generate_series(1, 2) AS j;

-- The last three months: processed gross requirement, inputs of the lines that control them,
-- and the time history of the industrialised lines (open intervals today).
INSERT INTO telva_pcp.necessidade_bruta (id_item_tabela_pcp, processado)
SELECT i.id_item_tabela_pcp, CASE WHEN o.dia < current_date THEN 1 ELSE 0 END
  FROM volume_op o
  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = o.id
 WHERE o.dia BETWEEN current_date - 90 AND current_date + 2;

INSERT INTO telva_pcp.item_tabela_pcp_insumo
    (id_tabela_pcp, sequencial_produto, codigo_material, codigo_unidade_medida, consumo_previsto, consumo_teorico,
     consumo_real, requisicao, origem, especie)
SELECT o.id, 9001 + (o.n + 1) % 50, 91000 + m, 'KG', 10 * m, 9.5 * m,
       CASE WHEN o.dia < current_date - 2 THEN 9.7 * m ELSE 0 END, 1, 'A', 'I'
  FROM volume_op o
 CROSS JOIN generate_series(1, 2) AS m
 WHERE o.tipo IN ('E', 'I') AND o.dia BETWEEN current_date - 90 AND current_date;

INSERT INTO telva_pcp.historico_horas_tabela_pcp
    (id_tabela_pcp, data_inicio, usuario_inicio, data_fim, usuario_fim, situacao)
SELECT o.id, o.dia + time '05:00', 'SUPERVISOR1', o.dia + time '09:00', 'SUPERVISOR1', 'A'
  FROM volume_op o
 WHERE o.tipo = 'I' AND o.dia BETWEEN current_date - 90 AND current_date
UNION ALL
SELECT o.id, o.dia + time '10:00', 'SUPERVISOR1',
       CASE WHEN o.dia < current_date OR o.k % 3 = 0 THEN o.dia + time '14:00' END,
       CASE WHEN o.dia < current_date OR o.k % 3 = 0 THEN 'SUPERVISOR1' END,
       CASE WHEN o.dia < current_date OR o.k % 3 = 0 THEN 'P'
            ELSE (ARRAY['A', 'E', 'S'])[1 + o.k % 3] END
  FROM volume_op o
 WHERE o.tipo = 'I' AND o.dia BETWEEN current_date - 90 AND current_date;

UPDATE telva_pcp.tabela_pcp t
   SET ativa_entrada = CASE WHEN h.situacao IN ('A', 'E') THEN 1 ELSE 0 END,
       ativa_saida = CASE WHEN h.situacao IN ('A', 'S') THEN 1 ELSE 0 END
  FROM telva_pcp.historico_horas_tabela_pcp h
 WHERE h.id_tabela_pcp = t.id_tabela_pcp AND h.data_fim IS NULL
   AND t.id_linha_producao BETWEEN 9001 AND 9050;

DO $$ BEGIN PERFORM setval('telva_pcp.sq_tabela_pcp', (SELECT max(id_tabela_pcp) FROM telva_pcp.tabela_pcp)::bigint); END $$;

-- The foreign keys were not checked while inserting: no orphan may be left.
DO $$
DECLARE
    v_orfaos bigint;
BEGIN
    SELECT (SELECT count(*) FROM telva_pcp.tabela_pcp t
             WHERE t.id_linha_producao BETWEEN 9001 AND 9050
               AND (NOT EXISTS (SELECT 1 FROM telva_pcp.linha_producao l WHERE l.id_linha_producao = t.id_linha_producao)
                    OR NOT EXISTS (SELECT 1 FROM telva_pcp.familia f WHERE f.id_familia = t.id_familia)
                    OR NOT EXISTS (SELECT 1 FROM telva_fis.empresa e WHERE e.codigo_empresa = t.codigo_empresa)))
         + (SELECT count(*) FROM telva_pcp.item_tabela_pcp i
             WHERE i.sequencial_produto BETWEEN 9001 AND 9050
               AND (NOT EXISTS (SELECT 1 FROM telva_pcp.tabela_pcp t WHERE t.id_tabela_pcp = i.id_tabela_pcp)
                    OR NOT EXISTS (SELECT 1 FROM telva_ven.produto p WHERE p.sequencial_produto = i.sequencial_produto)
                    OR NOT EXISTS (SELECT 1 FROM telva_pcp.processo p WHERE p.id_processo = i.id_processo)))
      INTO v_orfaos;
    IF v_orfaos > 0 THEN
        RAISE EXCEPTION 'O volume gerado tem % registros sem o registro relacionado.', v_orfaos;
    END IF;
END
$$;

DROP TABLE volume_op;
COMMIT;
RESET session_replication_role;

ANALYZE telva_pcp.tabela_pcp, telva_pcp.item_tabela_pcp, telva_pcp.necessidade_bruta,
        telva_pcp.item_tabela_pcp_insumo, telva_pcp.historico_horas_tabela_pcp, telva_pcp.linha_producao,
        telva_pcp.linha_producao_processo, telva_pcp.usuario_linha_producao, telva_pcp.familia,
        telva_ven.produto, telva_mat.material;

\endif
