// Statements of the production control of the industrialised tab: the state of one program and
// the checks run before its entry or exit is switched.
#include "programming/programacao_ordem_producao.h"

namespace pcp {

namespace {

// Gives the screen's query members the SQL that describes one program and finds the programs
// around it: those sharing its raw materials, those of the next process and those of the
// destination line. Only the texts are set here; whoever opens a query must bind its parameters
// first. The statements share one idea of a running program: a HISTORICO_HORAS_TABELA_PCP row with
// DATA_FIM null and SITUACAO A or E, or the same two codes from the SITUACAO_HISTORICO routine. A
// change to that idea has to be made in all of them, or the checks will disagree with the state
// shown.
QStringList lines(std::initializer_list<const char*> l) {
    QStringList out;
    // Each literal followed by a comma becomes one entry of the statement. Neighbouring literals
    // with no comma between them are joined by the compiler into a single entry, so the first
    // piece must end in a space wherever two words meet, as in "T.DATA_PROGRAMACAO) " before
    // "data_programacao,". The conversion is from UTF-8 because some statements carry accented
    // text, such as 'Ag. Aprovação', that reaches the result.
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

void TF_ProgramacaoOrdemProducao::defineProductionControlQueries() {
    // Entry and exit are read from one history code: A means both are on, E only the entry, S only
    // the exit, and a null code falls to F for both. A program in situation W shows A in both
    // whatever its history. An interval still open counts its hours up to now. total_pesas is
    // :pecas per hour, so 120 over 8 hours gives 15; with no history or zero hours NULLIF leads to
    // null instead of a division error. Both laterals return one row, so a program without history
    // stays in the result. Only origin T may appear without items.
    Q_ControleProducao.setSql(lines({
        "SELECT T.ID_TABELA_PCP id_tabela_pcp, T.ID_TABELA_PCP OP,",
        "       H.DESC_SITUACAO desc_situacao, H.SITUACAO_H situacao_h,",
        "       T.DESCRICAO descricao, T.PRIORIDADE prioridade,",
        "       T.DATA_FECHAMENTO data_fechamento, T.USUARIO_FECHAMENTO usuario_fechamento,",
        "       T.DATA_ENCERRAMENTO data_encerramento, DATE_TRUNC('day', T.DATA_PROGRAMACAO) "
        "data_programacao,",
        "       T.SITUACAO situacao_op,",
        "       (SELECT MIN(HH.DATA_INICIO) FROM TELVA_PCP.HISTORICO_HORAS_TABELA_PCP HH",
        "         WHERE HH.ID_TABELA_PCP = T.ID_TABELA_PCP) inicio_producao,",
        "       TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__TERMINO_PRODUCAO(T.ID_TABELA_PCP) "
        "termino_producao,",
        "       HR.TOTAL_HORAS total_horas,",
        "       T.ORIGEM origem,",
        "       (SELECT MAX(I.GERA_CONSUMO_AUTO_OP_DESTINO) FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "         WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP",
        "           AND I.ID_LINHA_PRODUCAO_DESTINO IS NOT NULL",
        "           AND I.ID_PROCESSO_DESTINO IS NOT NULL) gera_consumo_auto_op_destino,",
        "       (SELECT I.ID_PROCESSO FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "          JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO",
        "                                                 AND LP.ID_PROCESSO = I.ID_PROCESSO",
        "         WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP",
        "         ORDER BY LP.SEQUENCIA DESC LIMIT 1) ID_PROCESSO,",
        "       CASE WHEN T.SITUACAO = 'W' THEN 'A' WHEN H.SITUACAO_H IN ('A', 'E') THEN 'I' ELSE 'F' END "
        "situacao_entrada,",
        "       CASE WHEN T.SITUACAO = 'W' THEN 'A' WHEN H.SITUACAO_H IN ('A', 'S') THEN 'I' ELSE 'F' END "
        "situacao_saida,",
        "       CASE T.SITUACAO WHEN 'W' THEN 'Ag. Aprovação' WHEN 'P' THEN 'Em Pausa' END status,",
        "       ROUND(:pecas / NULLIF(HR.TOTAL_HORAS, 0), 2) total_pesas",
        "  FROM TELVA_PCP.TABELA_PCP T",
        " CROSS JOIN LATERAL (SELECT "
        "SUBSTR(TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 1, 30) "
        "DESC_SITUACAO,",
        "                            "
        "SUBSTR(TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, 1) "
        "SITUACAO_H) H",
        " CROSS JOIN LATERAL (SELECT SUM(TELVA.HORAS(HH.DATA_INICIO, COALESCE(HH.DATA_FIM, "
        "TELVA.SYSDATE()))) TOTAL_HORAS",
        "                       FROM TELVA_PCP.HISTORICO_HORAS_TABELA_PCP HH",
        "                      WHERE HH.ID_TABELA_PCP = T.ID_TABELA_PCP) HR",
        " WHERE T.ID_LINHA_PRODUCAO = :id_linha_producao",
        "   AND T.ID_TABELA_PCP = :id_tabela_pcp",
        "   AND T.SITUACAO <> 'X'",
        "   AND (T.ORIGEM = 'T' OR EXISTS (SELECT 1 FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "                                  WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP))",
    }));

    // Programs of the deboning origin that already consume, on that day, a raw material this
    // program consumes too; one row per program and product.
    Q_VerificaOPAtiva.setSql(lines({
        "SELECT concat('O.P: ', X.ID_TABELA_PCP, ' - ', X.DESCRICAO, ', Matéria-Prima: ', X.PRODUTO) "
        "descricao,",
        "       MAX(X.N) OVER () qtde",
        "  FROM (SELECT DISTINCT T.ID_TABELA_PCP, T.DESCRICAO, P.DESCRICAO PRODUTO,",
        "               DENSE_RANK() OVER (ORDER BY T.ID_TABELA_PCP) N",
        "          FROM TELVA_PCP.TABELA_PCP T",
        "          JOIN TELVA_PCP.PARAMETROS PA ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
        "          JOIN TELVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP",
        "          JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
        "         WHERE T.ID_LINHA_PRODUCAO = :id_linha_producao",
        "           AND T.ID_TABELA_PCP <> :id_tabela_pcp",
        "           AND T.ORIGEM = 'P'",
        "           AND PA.LOCALIZA_MATERIA_PRIMA_DESOSSA = 1",
        "           AND DATE_TRUNC('day', OP.DATA) = :data",
        "           AND EXISTS (SELECT 1 FROM TELVA_PCP.HISTORICO_HORAS_TABELA_PCP H",
        "                        WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.DATA_FIM IS NULL",
        "                          AND H.SITUACAO IN ('E', 'A'))",
        "           AND EXISTS (SELECT 1 FROM TELVA_PCP.ORDEM_PRODUCAO O2",
        "                        WHERE O2.ID_TABELA_PCP = :id_tabela_pcp",
        "                          AND O2.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO)) X",
        " ORDER BY X.ID_TABELA_PCP, X.PRODUTO",
    }));

    // Finds the process that follows :ID_PROCESSO on the line by taking the smallest SEQUENCIA
    // above its own, so gaps in the numbering do no harm: with 10, 20 and 40, the process at 20 is
    // followed by the one at 40. No row comes back for the last process, nor for a process the
    // line does not have, because the subquery is then null and the comparison is never true. The
    // subquery must yield a single value, so a process may stand only once on a line; a second row
    // would make the statement fail.
    Q_BuscaProximoProcesso.setSql(lines({
        "SELECT LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA, PR.DESCRICAO "
        "descricao",
        "  FROM TELVA_PCP.LINHA_PRODUCAO_PROCESSO LP",
        "  JOIN TELVA_PCP.PROCESSO PR ON PR.ID_PROCESSO = LP.ID_PROCESSO",
        " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO",
        "   AND LP.SEQUENCIA > (SELECT A.SEQUENCIA FROM TELVA_PCP.LINHA_PRODUCAO_PROCESSO A",
        "                        WHERE A.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO",
        "                          AND A.ID_PROCESSO = :ID_PROCESSO)",
        " ORDER BY LP.SEQUENCIA",
        " LIMIT 1",
    }));

    // Raw materials in a process of the line's programs programmed from that day on whose entry
    // is on; :SEQUENCIAL_PRODUTO 0 = any product.
    Q_BuscaMateriaPrimaProcesso.setSql(lines({
        "SELECT OP.ID_ORDEM_PRODUCAO, OP.ID_TABELA_PCP, OP.SEQUENCIAL_PRODUTO,",
        "       COUNT(*) OVER () QTDE_OP,",
        "       SUBSTR(STRING_AGG('OP ' || OP.ID_TABELA_PCP, ', ') OVER (), 1, 100) DESCRICAO_OPS",
        "  FROM TELVA_PCP.ORDEM_PRODUCAO OP",
        "  JOIN TELVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP",
        " WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO",
        "   AND OP.ID_PROCESSO = :ID_PROCESSO",
        "   AND T.DATA_PROGRAMACAO >= :DATA_PROGRAMACAO",
        "   AND (:SEQUENCIAL_PRODUTO = 0 OR OP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)",
        "   AND EXISTS (SELECT 1 FROM TELVA_PCP.HISTORICO_HORAS_TABELA_PCP H",
        "                WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.DATA_FIM IS NULL",
        "                  AND H.SITUACAO IN ('A', 'E'))",
        " ORDER BY OP.ID_TABELA_PCP, OP.ID_ORDEM_PRODUCAO",
    }));

    // The program's items in its process, each with the active programs of the next process
    // that take its product as raw material (one read for all items): QTDE_OP programs,
    // DESCRICAO_OPS their "OP n" list.
    Q_BuscaItensProduzir.setSql(lines({
        "SELECT I.ID_ITEM_TABELA_PCP, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO "
        "produto,",
        "       COALESCE(D.QTDE_OP, 0) QTDE_OP, D.DESCRICAO_OPS",
        "  FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "  JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "  LEFT JOIN LATERAL (SELECT COUNT(DISTINCT OP.ID_TABELA_PCP) QTDE_OP,",
        "                            SUBSTR(STRING_AGG(DISTINCT 'OP ' || OP.ID_TABELA_PCP, ', '), 1, 100) "
        "DESCRICAO_OPS",
        "                       FROM TELVA_PCP.ORDEM_PRODUCAO OP",
        "                       JOIN TELVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP",
        "                      WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO",
        "                        AND OP.ID_PROCESSO = :ID_PROCESSO_PROXIMO",
        "                        AND T.DATA_PROGRAMACAO >= :DATA_PROGRAMACAO",
        "                        AND OP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "                        AND EXISTS (SELECT 1 FROM TELVA_PCP.HISTORICO_HORAS_TABELA_PCP H",
        "                                     WHERE H.ID_TABELA_PCP = T.ID_TABELA_PCP AND H.DATA_FIM IS NULL",
        "                                       AND H.SITUACAO IN ('A', 'E'))) D ON TRUE",
        " WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP",
        "   AND I.ID_PROCESSO = :ID_PROCESSO",
        " ORDER BY I.ID_ITEM_TABELA_PCP",
    }));

    // The programs of the items' destination line and process, always with one row naming the
    // destination (ID_TABELA_PCP null when it has no program).
    Q_VerificaOpDestino.setSql(lines({
        "SELECT P.ID_TABELA_PCP, P.DATA_PROGRAMACAO, P.SITUACAO_ENTRADA,",
        "       L.DESCRICAO DESC_LINHA_PROD_DESTINO, PR.DESCRICAO DESC_PROCESSO_DESTINO,",
        "       COUNT(*) FILTER (WHERE P.SITUACAO_ENTRADA = 'I') OVER (PARTITION BY P.DATA_PROGRAMACAO) "
        "QTDE_OP_ATIVA",
        "  FROM (SELECT MAX(I.ID_LINHA_PRODUCAO_DESTINO) ID_LINHA_PRODUCAO_DESTINO,",
        "               MAX(I.ID_PROCESSO_DESTINO) ID_PROCESSO_DESTINO",
        "          FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "         WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP) D",
        "  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = D.ID_LINHA_PRODUCAO_DESTINO",
        "  LEFT JOIN TELVA_PCP.PROCESSO PR ON PR.ID_PROCESSO = D.ID_PROCESSO_DESTINO",
        "  LEFT JOIN LATERAL (",
        "       SELECT T.ID_TABELA_PCP, DATE_TRUNC('day', T.DATA_PROGRAMACAO) DATA_PROGRAMACAO,",
        "              CASE WHEN T.SITUACAO = 'W' THEN 'A'",
        "                   WHEN "
        "TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'E') THEN "
        "'I'",
        "                   ELSE 'F' END SITUACAO_ENTRADA",
        "         FROM TELVA_PCP.TABELA_PCP T",
        "        WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "          AND T.ID_LINHA_PRODUCAO = D.ID_LINHA_PRODUCAO_DESTINO",
        "          AND T.SITUACAO IN ('W', 'A', 'P')",
        "          AND (EXISTS (SELECT 1 FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "                        WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP AND I.ID_PROCESSO = "
        "D.ID_PROCESSO_DESTINO)",
        "            OR EXISTS (SELECT 1 FROM TELVA_PCP.ORDEM_PRODUCAO OP",
        "                        WHERE OP.ID_TABELA_PCP = T.ID_TABELA_PCP AND OP.ID_PROCESSO = "
        "D.ID_PROCESSO_DESTINO))) P ON TRUE",
        " ORDER BY P.DATA_PROGRAMACAO, P.SITUACAO_ENTRADA DESC, P.ID_TABELA_PCP",
    }));

    // Lists the products that the program would hand to the destination for automatic consumption
    // but that program :ID_TABELA_PCP_DESTINO does not have as raw material; an empty result means
    // nothing is missing. Items without the flag, or without both a destination line and process,
    // are left out. With a null destination program the NOT EXISTS holds for each item, so all
    // flagged products are listed. DISTINCT keeps a product made by several items to one row.
    Q_VerificaMateriaPrimaOPDestino.setSql(lines({
        "SELECT DISTINCT P.CODIGO_PRODUTO, P.DESCRICAO",
        "  FROM TELVA_PCP.ITEM_TABELA_PCP I",
        "  JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        " WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP",
        "   AND I.GERA_CONSUMO_AUTO_OP_DESTINO = 1",
        "   AND I.ID_LINHA_PRODUCAO_DESTINO IS NOT NULL",
        "   AND I.ID_PROCESSO_DESTINO IS NOT NULL",
        "   AND NOT EXISTS (SELECT 1 FROM TELVA_PCP.ORDEM_PRODUCAO OP",
        "                    WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP_DESTINO",
        "                      AND OP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)",
        " ORDER BY P.CODIGO_PRODUTO",
    }));
}

} // namespace pcp
