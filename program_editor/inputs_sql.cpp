// The statements of the program editor's inputs; see inputs_sql.h.
#include "program_editor/inputs_sql.h"

namespace pcp::inputs_sql {

namespace {

// The select list and sources of a joint production's inputs (they have no product), up to the
// first condition on the program; `chave` is the row's key.
QString ramoConjunto(const QString& chave) {
    // The list is joined into one string that stops right after the condition on the program, so
    // the caller has to add the AND conditions and then a GROUP BY, without which the SUM and MAX
    // columns cannot stand beside the plain ones. The columns must keep the number, order and
    // types of the other branches of lista(), because UNION ALL matches them by position; the
    // CASTs give the absent product and process a typed NULL. `chave` goes in as SQL text, not as
    // a bound value: "0" yields "0 ID_ITEM_TABELA_PCP_INSUMO", and a column passed there must also
    // be grouped.
    return QStringList{
        QStringLiteral("        SELECT CAST(NULL AS VARCHAR) DESCRICAO_PRODUTO,"),
        QStringLiteral(
            "               SUBSTR(M.CODIGO_MATERIAL || ' - ' || M.NOME, 1, 255) DESCRICAO_MATERIAL,"),
        QStringLiteral("               CAST(NULL AS NUMERIC) CODIGO_PRODUTO, CAST(NULL AS VARCHAR) PRODUTO, "
                       "M.NOME MATERIAL,"),
        QStringLiteral(
            "               CAST(NULL AS NUMERIC) ID_PROCESSO, CAST(NULL AS VARCHAR) DESCRICAO_PROCESSO,"),
        QStringLiteral("               TP.ID_LINHA_PRODUCAO, IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, "
                       "IT.DESCARTAR, IT.REQUISICAO,"),
        QStringLiteral("               SUM(IT.CONSUMO_PREVISTO) CONSUMO_PREVISTO, SUM(IT.CONSUMO_TEORICO) "
                       "CONSUMO_TEORICO,"),
        QStringLiteral("               SUM(IT.CONSUMO_REAL) CONSUMO_REAL, IT.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("               MAX(IT.CODIGO_CONTA_CONTABIL) CODIGO_CONTA_CONTABIL, "
                       "MAX(IT.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               IT.ORIGEM, MAX(IT.USUARIO) USUARIO, MAX(IT.DATA_CRIACAO) "
                       "DATA_CRIACAO, IT.ESPECIE, IT.ID_TABELA_PCP,"),
        QStringLiteral(
            "               IT.PERMITE_ALTERACAO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR,"),
        QStringLiteral("               IT.CODIGO_OBJETO_CUSTO_ANTERIOR, %1 ID_ITEM_TABELA_PCP_INSUMO,")
            .arg(chave),
        QStringLiteral("               COALESCE(IT.INSUMO_RASTREADO, 0) INSUMO_RASTREADO"),
        QStringLiteral("          FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO IT"),
        QStringLiteral("          JOIN TELVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("          JOIN TELVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IT.CODIGO_MATERIAL"),
        QStringLiteral("         WHERE IT.ID_TABELA_PCP = :ID_TABELA_PCP")}
        .join(QLatin1Char('\n'));
}

} // namespace

// PRODUCAO_CONJUNTA, the closing and the presence of any process keep the branches apart, so an
// input falls into one at most. The LATERAL lookup takes one process per input, that of the
// product's lowest ID_ITEM_TABELA_PCP having one; a plain join would repeat inputs and inflate the
// sums. Closing 0 makes the CASE compare the column with itself and takes every closing:
// consumptions of 10 and 5 in closings 3 and 7, alike in all grouped columns, give 15 for 0 but 5
// for 7. Open inputs come whichever closing is chosen. A change of columns must be made in all
// branches, ramoConjunto() included.
QStringList lista() {
    // Five branches: the open inputs (of a program without processes, under their product's
    // process, of a joint production) one row each, and those of the partial closings summed
    // over the closings chosen (key 0: they are not one row of the table).
    return {
        QStringLiteral("SELECT IOP.*, CONCAT(LPP.SEQUENCIA, ' - ', IOP.DESCRICAO_PROCESSO) PROCESSO, 0 "
                       "ID_TABELA_PCP_ENCERRAMENTO"),
        QStringLiteral("  FROM ("),
        QStringLiteral(
            "        SELECT SUBSTR(CONCAT(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO), 1, 255) DESCRICAO_PRODUTO,"),
        QStringLiteral(
            "               SUBSTR(M.CODIGO_MATERIAL || ' - ' || M.NOME, 1, 255) DESCRICAO_MATERIAL,"),
        QStringLiteral("               P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, M.NOME MATERIAL,"),
        QStringLiteral(
            "               CAST(NULL AS NUMERIC) ID_PROCESSO, CAST(NULL AS VARCHAR) DESCRICAO_PROCESSO,"),
        QStringLiteral("               TP.ID_LINHA_PRODUCAO, IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, "
                       "IT.DESCARTAR, IT.REQUISICAO,"),
        QStringLiteral("               SUM(IT.CONSUMO_PREVISTO) CONSUMO_PREVISTO, SUM(IT.CONSUMO_TEORICO) "
                       "CONSUMO_TEORICO,"),
        QStringLiteral("               SUM(IT.CONSUMO_REAL) CONSUMO_REAL, IT.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("               MAX(IT.CODIGO_CONTA_CONTABIL) CODIGO_CONTA_CONTABIL, "
                       "MAX(IT.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               IT.ORIGEM, MAX(IT.USUARIO) USUARIO, MAX(IT.DATA_CRIACAO) "
                       "DATA_CRIACAO, IT.ESPECIE, IT.ID_TABELA_PCP,"),
        QStringLiteral(
            "               IT.PERMITE_ALTERACAO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR,"),
        QStringLiteral("               IT.CODIGO_OBJETO_CUSTO_ANTERIOR, IT.ID_ITEM_TABELA_PCP_INSUMO,"),
        QStringLiteral("               COALESCE(IT.INSUMO_RASTREADO, 0) INSUMO_RASTREADO"),
        QStringLiteral("          FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO IT"),
        QStringLiteral("          JOIN TELVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("          JOIN TELVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IT.CODIGO_MATERIAL"),
        QStringLiteral(
            "          LEFT JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"),
        QStringLiteral("         WHERE IT.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO IS NULL"),
        QStringLiteral("           AND COALESCE(TP.PRODUCAO_CONJUNTA, 0) = 0"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM TELVA_PCP.ITEM_TABELA_PCP I2 WHERE "
                       "I2.ID_TABELA_PCP = IT.ID_TABELA_PCP AND I2.ID_PROCESSO IS NOT NULL)"),
        QStringLiteral("         GROUP BY IT.ID_ITEM_TABELA_PCP_INSUMO, TP.ID_TABELA_PCP, M.CODIGO_MATERIAL, "
                       "P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT SUBSTR(CONCAT(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO), 1, 255) DESCRICAO_PRODUTO,"),
        QStringLiteral(
            "               SUBSTR(M.CODIGO_MATERIAL || ' - ' || M.NOME, 1, 255) DESCRICAO_MATERIAL,"),
        QStringLiteral("               P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, M.NOME MATERIAL,"),
        QStringLiteral("               PRC.ID_PROCESSO, PRC.DESCRICAO DESCRICAO_PROCESSO,"),
        QStringLiteral("               TP.ID_LINHA_PRODUCAO, IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, "
                       "IT.DESCARTAR, IT.REQUISICAO,"),
        QStringLiteral("               SUM(IT.CONSUMO_PREVISTO) CONSUMO_PREVISTO, SUM(IT.CONSUMO_TEORICO) "
                       "CONSUMO_TEORICO,"),
        QStringLiteral("               SUM(IT.CONSUMO_REAL) CONSUMO_REAL, IT.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("               MAX(IT.CODIGO_CONTA_CONTABIL) CODIGO_CONTA_CONTABIL, "
                       "MAX(IT.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               IT.ORIGEM, MAX(IT.USUARIO) USUARIO, MAX(IT.DATA_CRIACAO) "
                       "DATA_CRIACAO, IT.ESPECIE, IT.ID_TABELA_PCP,"),
        QStringLiteral(
            "               IT.PERMITE_ALTERACAO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR,"),
        QStringLiteral("               IT.CODIGO_OBJETO_CUSTO_ANTERIOR, IT.ID_ITEM_TABELA_PCP_INSUMO,"),
        QStringLiteral("               COALESCE(IT.INSUMO_RASTREADO, 0) INSUMO_RASTREADO"),
        QStringLiteral("          FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO IT"),
        QStringLiteral("          JOIN TELVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("          JOIN TELVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IT.CODIGO_MATERIAL"),
        QStringLiteral(
            "          LEFT JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"),
        QStringLiteral(
            "          LEFT JOIN LATERAL (SELECT ITP.ID_PROCESSO FROM TELVA_PCP.ITEM_TABELA_PCP ITP"),
        QStringLiteral("                             WHERE ITP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("                               AND ITP.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                               AND ITP.ID_PROCESSO IS NOT NULL"),
        QStringLiteral("                             ORDER BY ITP.ID_ITEM_TABELA_PCP LIMIT 1) ITP ON TRUE"),
        QStringLiteral("          LEFT JOIN TELVA_PCP.PROCESSO PRC ON PRC.ID_PROCESSO = ITP.ID_PROCESSO"),
        QStringLiteral("         WHERE IT.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO IS NULL"),
        QStringLiteral("           AND COALESCE(TP.PRODUCAO_CONJUNTA, 0) = 0"),
        QStringLiteral("           AND EXISTS (SELECT 1 FROM TELVA_PCP.ITEM_TABELA_PCP I2 WHERE "
                       "I2.ID_TABELA_PCP = IT.ID_TABELA_PCP AND I2.ID_PROCESSO IS NOT NULL)"),
        QStringLiteral("         GROUP BY IT.ID_ITEM_TABELA_PCP_INSUMO, TP.ID_TABELA_PCP, M.CODIGO_MATERIAL, "
                       "P.SEQUENCIAL_PRODUTO, PRC.ID_PROCESSO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT SUBSTR(CONCAT(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO), 1, 255) DESCRICAO_PRODUTO,"),
        QStringLiteral(
            "               SUBSTR(M.CODIGO_MATERIAL || ' - ' || M.NOME, 1, 255) DESCRICAO_MATERIAL,"),
        QStringLiteral("               P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, M.NOME MATERIAL,"),
        QStringLiteral("               PRC.ID_PROCESSO, PRC.DESCRICAO DESCRICAO_PROCESSO,"),
        QStringLiteral("               TP.ID_LINHA_PRODUCAO, IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, "
                       "IT.DESCARTAR, IT.REQUISICAO,"),
        QStringLiteral("               SUM(IT.CONSUMO_PREVISTO) CONSUMO_PREVISTO, SUM(IT.CONSUMO_TEORICO) "
                       "CONSUMO_TEORICO,"),
        QStringLiteral("               SUM(IT.CONSUMO_REAL) CONSUMO_REAL, IT.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("               MAX(IT.CODIGO_CONTA_CONTABIL) CODIGO_CONTA_CONTABIL, "
                       "MAX(IT.CODIGO_OBJETO_CUSTO) CODIGO_OBJETO_CUSTO,"),
        QStringLiteral("               IT.ORIGEM, MAX(IT.USUARIO) USUARIO, MAX(IT.DATA_CRIACAO) "
                       "DATA_CRIACAO, IT.ESPECIE, IT.ID_TABELA_PCP,"),
        QStringLiteral(
            "               IT.PERMITE_ALTERACAO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR,"),
        QStringLiteral("               IT.CODIGO_OBJETO_CUSTO_ANTERIOR, 0 ID_ITEM_TABELA_PCP_INSUMO,"),
        QStringLiteral("               COALESCE(IT.INSUMO_RASTREADO, 0) INSUMO_RASTREADO"),
        QStringLiteral("          FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO IT"),
        QStringLiteral("          JOIN TELVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("          JOIN TELVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IT.CODIGO_MATERIAL"),
        QStringLiteral(
            "          LEFT JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"),
        QStringLiteral(
            "          LEFT JOIN LATERAL (SELECT ITP.ID_PROCESSO FROM TELVA_PCP.ITEM_TABELA_PCP ITP"),
        QStringLiteral("                             WHERE ITP.ID_TABELA_PCP = IT.ID_TABELA_PCP"),
        QStringLiteral("                               AND ITP.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                               AND ITP.ID_PROCESSO IS NOT NULL"),
        QStringLiteral("                             ORDER BY ITP.ID_ITEM_TABELA_PCP LIMIT 1) ITP ON TRUE"),
        QStringLiteral("          LEFT JOIN TELVA_PCP.PROCESSO PRC ON PRC.ID_PROCESSO = ITP.ID_PROCESSO"),
        QStringLiteral("         WHERE IT.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO IS NOT NULL"),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO = CASE :ID_TABELA_PCP_ENCERRAMENTO WHEN "
                       "0 THEN IT.ID_TABELA_PCP_ENCERRAMENTO"),
        QStringLiteral("                                            ELSE :ID_TABELA_PCP_ENCERRAMENTO END"),
        QStringLiteral("           AND COALESCE(TP.PRODUCAO_CONJUNTA, 0) = 0"),
        QStringLiteral("         GROUP BY IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, IT.DESCARTAR, "
                       "IT.REQUISICAO, IT.CODIGO_ALMOXARIFADO, IT.ORIGEM, IT.ESPECIE, IT.ID_TABELA_PCP, "
                       "IT.PERMITE_ALTERACAO, IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR, "
                       "IT.CODIGO_OBJETO_CUSTO_ANTERIOR, COALESCE(IT.INSUMO_RASTREADO, 0), TP.ID_TABELA_PCP, "
                       "M.CODIGO_MATERIAL, P.SEQUENCIAL_PRODUTO, PRC.ID_PROCESSO"),
        QStringLiteral("        UNION ALL"),
        // Joint production: the inputs of no product, each row on its own.
        ramoConjunto(QStringLiteral("IT.ID_ITEM_TABELA_PCP_INSUMO")),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO IS NULL"),
        QStringLiteral("           AND COALESCE(TP.PRODUCAO_CONJUNTA, 0) = 1"),
        QStringLiteral("         GROUP BY IT.ID_ITEM_TABELA_PCP_INSUMO, TP.ID_TABELA_PCP, M.CODIGO_MATERIAL"),
        QStringLiteral("        UNION ALL"),
        // Joint production: the sums of its partial closings (key 0).
        ramoConjunto(QStringLiteral("0")),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO IS NOT NULL"),
        QStringLiteral("           AND IT.ID_TABELA_PCP_ENCERRAMENTO = CASE :ID_TABELA_PCP_ENCERRAMENTO WHEN "
                       "0 THEN IT.ID_TABELA_PCP_ENCERRAMENTO"),
        QStringLiteral("                                            ELSE :ID_TABELA_PCP_ENCERRAMENTO END"),
        QStringLiteral("           AND COALESCE(TP.PRODUCAO_CONJUNTA, 0) = 1"),
        QStringLiteral(
            "         GROUP BY IT.CODIGO_MATERIAL, IT.CODIGO_UNIDADE_MEDIDA, IT.DESCARTAR, IT.REQUISICAO, "
            "IT.CODIGO_ALMOXARIFADO, IT.ORIGEM, IT.ESPECIE, IT.ID_TABELA_PCP, IT.PERMITE_ALTERACAO, "
            "IT.SEQUENCIAL_PRODUTO, IT.CODIGO_ALMOXARIFADO_ANTERIOR, IT.CODIGO_OBJETO_CUSTO_ANTERIOR, "
            "COALESCE(IT.INSUMO_RASTREADO, 0), TP.ID_TABELA_PCP, M.CODIGO_MATERIAL"),
        QStringLiteral("       ) IOP"),
        QStringLiteral("  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LPP"),
        QStringLiteral(
            "    ON LPP.ID_LINHA_PRODUCAO = IOP.ID_LINHA_PRODUCAO AND LPP.ID_PROCESSO = IOP.ID_PROCESSO"),
        // What was consumed most comes first; the rest only makes the order the same every time.
        QStringLiteral(
            " ORDER BY CONSUMO_REAL DESC, PROCESSO NULLS FIRST, IOP.DESCRICAO_PRODUTO NULLS FIRST,"),
        QStringLiteral("          IOP.DESCRICAO_MATERIAL, IOP.ID_ITEM_TABELA_PCP_INSUMO"),
    };
}

// The row is found by :OLD_ID_ITEM_TABELA_PCP_INSUMO while the key itself is among the columns
// set, so the two values are bound apart: 15 and 15 keep the key, 15 as the old and 20 as the new
// one change it. A NULL old key matches no row. The summed rows of lista() carry key 0 in place of
// a real one, so they cannot be saved through this statement. CONSUMO_REAL, INSUMO_RASTREADO and
// ID_TABELA_PCP_ENCERRAMENTO are not set, so an edit leaves the actual consumption and the link to
// a closing as they were.
QStringList modifica() {
    // Each listed column is overwritten with its bound value, changed or not, so the caller has to
    // supply the whole row: a NULL bound for a field nobody touched replaces what was stored, or
    // fails if the column refuses it. USUARIO and DATA_CRIACAO have no COALESCE here, unlike in
    // insere(), so the values read with the row must be passed back to be kept.
    return {
        QStringLiteral("UPDATE TELVA_PCP.ITEM_TABELA_PCP_INSUMO"),
        QStringLiteral("   SET ID_ITEM_TABELA_PCP_INSUMO = :ID_ITEM_TABELA_PCP_INSUMO, CODIGO_MATERIAL = "
                       ":CODIGO_MATERIAL,"),
        QStringLiteral("       CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, DESCARTAR = :DESCARTAR, "
                       "REQUISICAO = :REQUISICAO,"),
        QStringLiteral("       CONSUMO_PREVISTO = :CONSUMO_PREVISTO, CONSUMO_TEORICO = :CONSUMO_TEORICO,"),
        QStringLiteral("       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, CODIGO_CONTA_CONTABIL = "
                       ":CODIGO_CONTA_CONTABIL,"),
        QStringLiteral(
            "       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, ORIGEM = :ORIGEM, USUARIO = :USUARIO,"),
        QStringLiteral(
            "       DATA_CRIACAO = :DATA_CRIACAO, ESPECIE = :ESPECIE, ID_TABELA_PCP = :ID_TABELA_PCP,"),
        QStringLiteral(
            "       PERMITE_ALTERACAO = :PERMITE_ALTERACAO, SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE ID_ITEM_TABELA_PCP_INSUMO = :OLD_ID_ITEM_TABELA_PCP_INSUMO")};
}

// A column named in an INSERT takes the value given, even NULL, and its default is then not
// applied; that is why USUARIO and DATA_CRIACAO fall back through COALESCE to the database's user
// and date functions, while a value that is bound wins over them. The key comes from the caller
// and is not returned by the statement. A NULL :ID_TABELA_PCP_ENCERRAMENTO makes the input an open
// one for lista(); any other value puts it among the sums of that closing. The columns and the
// VALUES pair up by position, so a new column needs its place in both lists.
QStringList insere() {
    // A new input records who added it and when, as the table's defaults would.
    return {
        QStringLiteral("INSERT INTO TELVA_PCP.ITEM_TABELA_PCP_INSUMO"),
        QStringLiteral("       (ID_ITEM_TABELA_PCP_INSUMO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                       "DESCARTAR, REQUISICAO,"),
        QStringLiteral("        CONSUMO_PREVISTO, CONSUMO_TEORICO, CONSUMO_REAL, CODIGO_ALMOXARIFADO, "
                       "CODIGO_CONTA_CONTABIL,"),
        QStringLiteral("        CODIGO_OBJETO_CUSTO, ORIGEM, USUARIO, DATA_CRIACAO, ESPECIE, ID_TABELA_PCP,"),
        QStringLiteral("        PERMITE_ALTERACAO, SEQUENCIAL_PRODUTO, ID_TABELA_PCP_ENCERRAMENTO)"),
        QStringLiteral("VALUES (:ID_ITEM_TABELA_PCP_INSUMO, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, "
                       ":DESCARTAR, :REQUISICAO,"),
        QStringLiteral("        :CONSUMO_PREVISTO, :CONSUMO_TEORICO, :CONSUMO_REAL, :CODIGO_ALMOXARIFADO, "
                       ":CODIGO_CONTA_CONTABIL,"),
        QStringLiteral("        :CODIGO_OBJETO_CUSTO, :ORIGEM, COALESCE(:USUARIO, telva.usuario()),"),
        QStringLiteral("        COALESCE(:DATA_CRIACAO, telva.sysdate()), :ESPECIE, :ID_TABELA_PCP,"),
        QStringLiteral("        :PERMITE_ALTERACAO, :SEQUENCIAL_PRODUTO, :ID_TABELA_PCP_ENCERRAMENTO)")};
}

// Returns the codes of the program's products for which no ID_FICHA_TECNICA can be found; an empty
// result means that none was found lacking. The sales order is looked at first, the item's own or,
// when that is NULL, the program's, and only then the product. For an item without an order in a
// program of order 40, the lines of order 40 for that product are searched, then
// P.ID_FICHA_TECNICA, and the code is listed if both give NULL. A product on two items is listed
// twice, and an item without a matching product drops out through the inner join.
QStringList verificaFichaTecnica() {
    // The subquery stands where a single value is expected, so LIMIT 1 is needed: an order with
    // the same product on two lines would otherwise make the statement fail. The IS NOT NULL
    // filter comes before the limit, so that a line without an ID_FICHA_TECNICA does not hide a
    // later line that has one. Its ORDER BY settles which line is taken, though the outer test
    // only asks whether there was one.
    return {
        QStringLiteral("SELECT P.CODIGO_PRODUTO"),
        QStringLiteral("  FROM TELVA_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("  JOIN TELVA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("  JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("   AND COALESCE((SELECT OVI.ID_FICHA_TECNICA FROM TELVA_VEN.ORDEM_VENDA_ITEM OVI"),
        QStringLiteral(
            "                  WHERE OVI.ID_ORDEM_VENDA = COALESCE(I.ID_ORDEM_VENDA, T.ID_ORDEM_VENDA)"),
        QStringLiteral("                    AND OVI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                    AND OVI.ID_FICHA_TECNICA IS NOT NULL"),
        QStringLiteral("                  ORDER BY OVI.ID_ORDEM_VENDA_ITEM LIMIT 1),"),
        QStringLiteral("                P.ID_FICHA_TECNICA) IS NULL"),
        QStringLiteral(" ORDER BY I.ID_ITEM_TABELA_PCP")};
}

QStringList encerramentos() {
    // The pieces need white space between them when they are put together: "UNION ALL" starts at
    // its first column, and glued to the line before it would become part of the placeholder's
    // name. The final ORDER BY belongs to the whole union, not to the second SELECT, and so can
    // only name a column of the result. The literals hold accented letters, so the source must be
    // stored in the encoding the compiler reads.
    return {
        QStringLiteral("SELECT CASE WHEN T.TIPO_ENCERRAMENTO = 'F'"),
        QStringLiteral(
            "            THEN TO_CHAR(T.DATA_ENCERRAMENTO, 'DD/MM/YYYY') || ' - ' || 'Produção Finalizada'"),
        QStringLiteral("            ELSE TO_CHAR(T.DATA_ENCERRAMENTO, 'DD/MM/YYYY') || ' - ' || 'Produção em "
                       "Elaboração'"),
        QStringLiteral("       END DESCRICAO, T.DATA_ENCERRAMENTO, T.ID_TABELA_PCP_ENCERRAMENTO"),
        QStringLiteral("  FROM TELVA_PCP.TABELA_PCP_ENCERRAMENTO T"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT '<Todos>' DESCRICAO, NULL, 0"),
        QStringLiteral(" ORDER BY ID_TABELA_PCP_ENCERRAMENTO")};
}

// The database function is called from the FROM clause for the work it does; the rows that come
// back hold just the constant 1 and tell nothing about its result. Nothing else stands in the
// FROM, so the call does not depend on whether the program has closings, unlike in
// calculaParcial(). The placeholders are in lower case here and in upper case in lista(), which
// matters wherever the names are bound with regard to case.
QStringList calculaConsumido() {
    return {QStringLiteral("SELECT /*PRG# 7994*/ 1 FROM"),
            QStringLiteral(
                "   telva_pcp.pkg_tabela_pcp__calc_ficha_tecnica_consumido(:id_tabela_pcp, :encerrando) ")};
}

// The inner SELECT takes the closing with the highest key, and LATERAL hands that key to the
// function as its third argument. With closings 3 and 7 the function runs once, for 7; without the
// LIMIT it would run for each closing. When the program has no closing the inner SELECT is empty,
// so there is no row to call the function for, and the statement succeeds with no rows.
QStringList calculaParcial() {
    // Only with a partial closing: without one nothing runs.
    return {
        QStringLiteral("SELECT /*PRG# 7994*/ 1 FROM"),
        QStringLiteral("  (SELECT E.ID_TABELA_PCP_ENCERRAMENTO FROM TELVA_PCP.TABELA_PCP_ENCERRAMENTO E"),
        QStringLiteral("    WHERE E.ID_TABELA_PCP = :id_tabela_pcp"),
        QStringLiteral("    ORDER BY E.ID_TABELA_PCP_ENCERRAMENTO DESC LIMIT 1) E,"),
        QStringLiteral("   LATERAL telva_pcp.pkg_tabela_pcp__CALC_FICHA_TECNICA_CONSUM_PARC(:id_tabela_pcp, "
                       ":encerrando, "
                       "E.ID_TABELA_PCP_ENCERRAMENTO ) C")};
}

// Answers four questions about one input in a single row. The two product comparisons differ on
// purpose in their effect: produto_existe uses plain equality, so a NULL product gives false,
// whereas material_existe turns NULL into 0 on both sides, so an input without a product is still
// found. With material 55 and a NULL product, a stored row of material 55 whose SEQUENCIAL_PRODUTO
// is NULL gives false and true. Inputs already tied to a closing count too, since nothing filters
// on it.
QStringList verificacoes() {
    // The outer SELECT has no FROM, so one row comes back even for a program that does not exist.
    // The account is the production line's own if it has one, otherwise what the function returns
    // for the material, cost object and company; it is NULL when :id_linha_producao matches no
    // line. pesado is true when the program has an entry lot, not cancelled, of a product made of
    // this material, and a NULL in cancelado counts as not cancelled. Several placeholders occur
    // more than once and must receive the same value at each place.
    return {
        QStringLiteral("SELECT EXISTS (SELECT sequencial_produto FROM telva_pcp.item_tabela_pcp"),
        QStringLiteral("                WHERE id_tabela_pcp = :id_tabela_pcp AND sequencial_produto = "
                       ":sequencial_produto)"),
        QStringLiteral("         produto_existe,"),
        QStringLiteral("       EXISTS (SELECT m.codigo_material FROM telva_mat.material m"),
        QStringLiteral("                WHERE EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp_insumo i"),
        QStringLiteral("                               WHERE i.codigo_material = m.codigo_material AND "
                       "i.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("                                 AND coalesce(i.sequencial_produto, 0) = "
                       "coalesce(:sequencial_produto, 0)"),
        QStringLiteral(
            "                                 AND i.codigo_material = :codigo_material)) material_existe,"),
        QStringLiteral("       (SELECT coalesce(l.codigo_conta_contabil_consumo,"),
        QStringLiteral(
            "                        telva_pcp.pkg_tabela_pcp__conta_contabil_insumo(:codigo_material,"),
        QStringLiteral("                            l.codigo_objeto_custo, l.codigo_empresa))"),
        QStringLiteral(
            "          FROM telva_pcp.linha_producao l WHERE l.id_linha_producao = :id_linha_producao)"),
        QStringLiteral("         codigo_conta_contabil_consumo,"),
        QStringLiteral("       EXISTS (SELECT 1 FROM telva_pcp.lote_entrada le"),
        QStringLiteral(
            "                 JOIN telva_ven.produto p ON p.sequencial_produto = le.sequencial_produto"),
        QStringLiteral(
            "                WHERE coalesce(le.cancelado, 0) = 0 AND le.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("                  AND p.codigo_material = :codigo_material) pesado")};
}

} // namespace pcp::inputs_sql
