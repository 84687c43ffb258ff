// The program list (MainTable), its update statements, the line look-up and the small queries
// of the screen, with the list's data-set events.
#include "programming/programacao_ordem_producao.h"
#include "programming/program_header_editor.h"
#include "programming/program_labels.h"
#include "programming/program_list_sql.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/ui/data_grid.h"

#include <QScopedValueRollback>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;

namespace {

// The situation labels and the texts of a program's planner item.
const char* const kDescricaoSituacao =
    "       CASE T.SITUACAO WHEN 'A' THEN 'Ativa' WHEN 'C' THEN 'Concluída' WHEN 'P' THEN 'Pausa'"
    " WHEN 'W' THEN 'Ag.Aprovação' WHEN 'X' THEN 'Cancelada' END DESCRICAO_SITUACAO,";
// This fragment is spliced into the statement through %1, twice in programColumns and twice in the
// mother order branch, so each of them must join LINHA_PRODUCAO under the alias L. There is no
// ELSE: an unknown code, or a program without a line, gives NULL. PostgreSQL's CONCAT skips a
// NULL, so the planner card then keeps "Processo: " with nothing after it.
const char* const kDescTipoProcesso =
    "CASE L.TIPO_PROCESSO WHEN 'D' THEN 'Desossa' WHEN 'M' THEN 'Miúdos' WHEN 'T' THEN 'Tendal'"
    " WHEN 'E' THEN 'Embutidos' WHEN 'I' THEN 'Industrializado' END";

// The part of a program row common to the two program branches, up to PROCESSO.
QStringList programColumns() {
    // These columns, then PROCESSO, then programTail form one branch of a UNION ALL, which matches
    // columns by position and not by name. A column added, removed or moved here needs the same
    // change at the same place in the mother order branch, which is written out by hand in
    // programListSql.
    QStringList l;
    // Each %1 is filled on its own literal before the literal joins the list, so the other pieces
    // are never scanned for placeholders. The weights multiply out from the family: a quantity of
    // 10 with an average weight of 25 and a yield of 80 gives PESO_TOTAL 250 and PESO_LIQUIDO 250
    // * 80 / 100 = 200. Without a family both are NULL. CAMPO_ORDER1 is the date for TIPO 'P' and
    // NULL otherwise, so generic programs sort by priority and then by id.
    l << QStringLiteral("SELECT CAST(:TIPO AS varchar) TIPO, T.OPERACAO, T.JUSTIFICATIVA_REPROCESSO,")
      << QString::fromUtf8(kDescricaoSituacao)
      << QStringLiteral("       T.ID_TABELA_PCP, T.CODIGO_EMPRESA, T.ID_ORDEM_VENDA, OV.DESCRICAO DESCRICAO_ORDEM_VENDA, T.SITUACAO,")
      << QStringLiteral("       TO_CHAR(T.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DATA_ABERTURA,")
      << QStringLiteral("       TO_CHAR(T.DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_ENCERRAMENTO,")
      << QStringLiteral("       T.PRIORIDADE, T.ORIGEM, T.DESCRICAO,")
      << QString::fromUtf8("       CASE T.ORIGEM WHEN 'P' THEN 'Produção' WHEN 'M' THEN 'Miúdos' WHEN 'T' THEN 'Tendal'"
                           " WHEN 'E' THEN 'Embutidos' END Descricao_Origem,")
      << QStringLiteral("       T.FINALIZA_ORDEM_AUTOMATICO, T.DATA_PROGRAMACAO, T.ID_FAMILIA, T.QUANTIDADE,")
      << QStringLiteral("       CONCAT('OP: ', T.ID_TABELA_PCP, CHR(13), CHR(10), 'Processo: ', %1,")
             .arg(QString::fromUtf8(kDescTipoProcesso))
      << QStringLiteral("              CHR(13), CHR(10), CHR(13), CHR(10), SUBSTR(T.DESCRICAO, 1, 60)) NUMERO_DESCRICAO_OP,")
      << QStringLiteral("       CASE WHEN :TIPO = 'P' THEN T.DATA_PROGRAMACAO END CAMPO_ORDER1, T.PRIORIDADE CAMPO_ORDER2,")
      << QStringLiteral("       F.CODIGO_FAMILIA, F.DESCRICAO DESCRICAO_FAMILIA, F.PESO_MEDIO, F.RENDIMENTO_TOTAL,")
      << QStringLiteral("       T.QUANTIDADE * F.PESO_MEDIO PESO_TOTAL,")
      << QStringLiteral("       T.QUANTIDADE * F.PESO_MEDIO * F.RENDIMENTO_TOTAL / 100 PESO_LIQUIDO,")
      << QStringLiteral("       COALESCE((SELECT MAX(NB.PROCESSADO)")
      << QStringLiteral("                   FROM TELVA_PCP.ITEM_TABELA_PCP I")
      << QStringLiteral("                   JOIN TELVA_PCP.NECESSIDADE_BRUTA NB ON NB.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP")
      << QStringLiteral("                  WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP), 0) processado,")
      << QStringLiteral("       T.ID_LINHA_PRODUCAO, L.DESCRICAO DESCRICAO_LINHA, L.TIPO_PROCESSO,")
      << QStringLiteral("       %1 DESC_TIPO_PROCESSO,").arg(QString::fromUtf8(kDescTipoProcesso))
      << QStringLiteral("       L.CODIGO_EMPRESA CODIGO_EMPRESA_LINHA, L.PESAGEM, L.GERA_REQUISICAO_AUTOMATICA,")
      << QStringLiteral("       T.DATA_FECHAMENTO, T.USUARIO_FECHAMENTO, T.DATA_ENCERRAMENTO DT_ENC_EXIBICAO,")
      << QStringLiteral("       T.DATA_FINALIZACAO_CONSUMO, L.CODIGO_ALMOXARIFADO_INSUMO, L.CODIGO_OBJETO_CUSTO,")
      << QStringLiteral("       L.FORMA_ENTRADA_PADRAO, T.LOTE_ABATE_ETIQUETA,")
      << QStringLiteral("       H.D_SITUACAO_TABELA_PCP, H.SITUACAO_HISTORICO,")
      << QStringLiteral("       L.DATA_PRODUCAO_IGUAL_PROGRAM, L.VALIDA_DATA_ENCERRAMENTO_OP,");
    return l;
}

// The part after PROCESSO common to the two program branches, given the flags and labels of
// the branch.
QStringList programTail(const QString& flags, const QString& insumos, const QString& situacao,
                        const QString& extraJoin = {}) {
    // The arguments flags, insumos and situacao are pieces of the select list and must each end
    // with a comma, since the next column follows directly. They may use the alias H, joined below
    // for every program, but an alias of extraJoin, such as INS, exists only in the branch that
    // passes that join.
    QStringList l;
    // The joins to the order, line, family, entities and reception are LEFT joins, so a program
    // that lacks one of them still appears, with NULL in those columns. TABELA_MAE is the constant
    // 0 here and 1 in the mother order branch; the form's code tells the two kinds of row apart by
    // it.
    l << QStringLiteral("       0 SELECIONADO,")
      // The stored shifts and outside entity are selected in both branches: the modify
      // statement writes them back, so a constant here would erase them on any save.
      << QStringLiteral("       T.TURNO1, T.TURNO2, T.TURNO3, T.TURNO4,")
      << flags
      << QStringLiteral("       E.CODIGO_ENTIDADE CODIGO_ENTIDADE_TERC, E.NOME NOME_FANTASIA, T.ID_ENTIDADE_TERCEIRA,")
      << QStringLiteral("       T.LIBERADO, T.DATA_LIBERADO, T.USUARIO_LIBERADO,")
      << QStringLiteral("       T.ID_RECEPCAO_PRODUTO, FORN.NOME NOME_FORNECEDOR, RP.certificado_sanitario,")
      << QStringLiteral("       L.DIAS_LIMITE_DATA_ABATE, T.ID_TABELA_PCP_MAE, T.PRODUCAO_CONJUNTA, L.OBRIGA_ORDEM_RECEBIMENTO_OP,")
      << insumos << situacao
      << QStringLiteral("       0 TABELA_MAE")
      << QStringLiteral("  FROM TELVA_PCP.TABELA_PCP T")
      << QStringLiteral("  LEFT JOIN TELVA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = T.ID_ORDEM_VENDA")
      << QStringLiteral("  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO")
      << QStringLiteral("  LEFT JOIN TELVA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA")
      << QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE_TERCEIRA")
      << QStringLiteral("  LEFT JOIN TELVA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = T.ID_RECEPCAO_PRODUTO")
      << QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE FORN ON FORN.ID_ENTIDADE = RP.ID_ENTIDADE")
      // Each history routine once per row.
      << QStringLiteral("  CROSS JOIN LATERAL (SELECT SUBSTR(TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_TABELA_PCP(T.ID_TABELA_PCP), 1, 30) D_SITUACAO_TABELA_PCP,")
      << QStringLiteral("                             SUBSTR(TELVA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP__SITUACAO_HISTORICO(T.ID_TABELA_PCP), 1, 1) SITUACAO_HISTORICO) H");
    // The extra join has to come before the WHERE that is added next. The industrialised branch
    // uses it for INS.POSSUI, worked out once per row and read by both POSSUI_INSUMOS and
    // DESC_POSSUI_INSUMOS.
    if (!extraJoin.isEmpty()) l << extraJoin;
    l << QStringLiteral(" WHERE COALESCE(T.ID_LINHA_PRODUCAO,0) = CASE :ID_LINHA_PRODUCAO WHEN 0 THEN COALESCE(T.ID_LINHA_PRODUCAO,0) ELSE :ID_LINHA_PRODUCAO END");
    return l;
}

} // namespace

// Builds one statement from three branches: programs whose origin is not 'I', programs whose
// origin is 'I', and mother orders. A blank origin counts as 'P', so a program falls in exactly
// one of the first two. The column names come from the first branch; the others only have to agree
// in number, order and type. :SITUACAO filters generic programs alone, while dated ones come in
// whatever their situation. The industrialised branch cuts the time before comparing, so a program
// at 14:30 on the last day of the period is still listed.
QStringList programListSql() {
    QStringList sql;
    // The slot is numbered outside the union so that programs and mother orders of one day share a
    // single sequence starting at 0. With a program at 06:00, a mother order at 06:00 and a
    // program at 08:00, the mother gets 0, the first program 1 and the last 2. The window's ORDER
    // BY repeats the one that ends the statement; change both together or the slots will no longer
    // follow the order of the list.
    sql << QStringLiteral("SELECT /*PRG# 7173*/ X.*,")
        // The planner slot: the place of the row among the rows of its day, in the list's order
        // (the time of day first, as the list sorts by the whole date).
        << QStringLiteral("       ROW_NUMBER() OVER (PARTITION BY DATE_TRUNC('day', X.DATA_PROGRAMACAO)")
        << QStringLiteral("                          ORDER BY X.CAMPO_ORDER1, X.TABELA_MAE DESC, "
                          "X.CAMPO_ORDER2, X.ID_TABELA_PCP) - 1 CAMPO_RESOURCE")
        << QStringLiteral("  FROM (");

    // 1. Programs that are not industrialised.
    sql << programColumns()
        << QStringLiteral("       CAST(NULL AS varchar) PROCESSO,")
        << programTail(QStringLiteral("       0 SITUACAO_ENCERRADO, 0 SITUACAO_FECHAMENTO, 0 SITUACAO_INSUMOS, 0 POSSUI_INSUMOS,"
                                      " 0 ATIVA_ENTRADA, 0 ATIVA_SAIDA,"),
                       QStringLiteral("       ' ' DESC_POSSUI_INSUMOS,"),
                       QStringLiteral("       CASE WHEN H.D_SITUACAO_TABELA_PCP = 'Iniciada' AND H.SITUACAO_HISTORICO IS NOT NULL"
                                      " AND H.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Programada'"
                                      " ELSE H.D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP,"))
        << QStringLiteral("   AND COALESCE(T.ORIGEM, 'P') <> 'I'")
        // A generic program has no date, so the two months around the base date bind only the
        // programmed ones.
        << QStringLiteral("   AND ((:TIPO = 'G' AND T.SITUACAO = :SITUACAO AND T.DATA_PROGRAMACAO IS NULL)")
        << QStringLiteral("     OR (:TIPO = 'P' AND T.DATA_PROGRAMACAO BETWEEN :DATA_BASE - INTERVAL '1 month' AND :DATA_BASE + INTERVAL '1 month'))")
        << QStringLiteral("UNION ALL");

    // 2. Industrialised programs, for the period.
    sql << programColumns()
        << QStringLiteral("       (SELECT CONCAT(LPP.SEQUENCIA, ' - ', P.DESCRICAO)")
        << QStringLiteral("          FROM TELVA_PCP.ITEM_TABELA_PCP I")
        << QStringLiteral("          JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LPP ON LPP.ID_PROCESSO = I.ID_PROCESSO AND LPP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO")
        << QStringLiteral("          JOIN TELVA_PCP.PROCESSO P ON P.ID_PROCESSO = I.ID_PROCESSO")
        << QStringLiteral("         WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP")
        << QStringLiteral("         ORDER BY I.ID_ITEM_TABELA_PCP LIMIT 1) PROCESSO,")
        << programTail(
               QStringLiteral("       CASE WHEN T.DATA_ENCERRAMENTO IS NOT NULL THEN 1 ELSE 0 END SITUACAO_ENCERRADO,"
                              " CASE WHEN T.DATA_FECHAMENTO IS NOT NULL AND T.USUARIO_FECHAMENTO IS NOT NULL THEN 1 ELSE 0 END SITUACAO_FECHAMENTO,"
                              " CASE WHEN T.DATA_FINALIZACAO_CONSUMO IS NOT NULL AND T.USUARIO_FINALIZACAO_CONSUMO IS NOT NULL THEN 1 ELSE 0 END SITUACAO_INSUMOS,"
                              " CASE WHEN INS.POSSUI THEN 1 ELSE 0 END POSSUI_INSUMOS, T.ATIVA_ENTRADA, T.ATIVA_SAIDA,"),
               QStringLiteral("       CASE WHEN INS.POSSUI THEN 'Possui' ELSE '-' END DESC_POSSUI_INSUMOS,"),
               QStringLiteral("       CASE WHEN T.DATA_ENCERRAMENTO IS NOT NULL AND T.DATA_FECHAMENTO IS NULL THEN 'Encerrada'"
                              " WHEN T.DATA_ENCERRAMENTO IS NOT NULL AND T.DATA_FECHAMENTO IS NOT NULL THEN 'Fechada'"
                              " WHEN H.D_SITUACAO_TABELA_PCP = 'Iniciada' AND H.SITUACAO_HISTORICO IN ('A', 'E', 'S') THEN 'Ativa'"
                              " WHEN H.D_SITUACAO_TABELA_PCP = 'Finalizada' AND H.SITUACAO_HISTORICO = 'P' THEN 'Desativada'"
                              " ELSE H.D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP,"),
               QStringLiteral("  CROSS JOIN LATERAL (SELECT EXISTS (SELECT 1 FROM TELVA_PCP.ITEM_TABELA_PCP_INSUMO II"
                              " WHERE II.ID_TABELA_PCP = T.ID_TABELA_PCP) POSSUI) INS"))
        << QStringLiteral("   AND T.ORIGEM = 'I'")
        << QStringLiteral("   AND ((:TIPO = 'G' AND T.SITUACAO = :SITUACAO AND T.DATA_PROGRAMACAO IS NULL)")
        << QStringLiteral("     OR (:TIPO = 'P' AND DATE_TRUNC('day', T.DATA_PROGRAMACAO) BETWEEN :DATA_INICIO AND :DATA_FINAL))")
        << QStringLiteral("UNION ALL");

    // 3. Mother orders of the line, in the period of the line's kind.
    sql << QStringLiteral("SELECT CAST(:TIPO AS varchar) TIPO, NULL OPERACAO, NULL JUSTIFICATIVA_REPROCESSO, NULL DESCRICAO_SITUACAO,")
        << QStringLiteral("       M.ID_TABELA_PCP_MAE ID_TABELA_PCP, M.CODIGO_EMPRESA, NULL ID_ORDEM_VENDA, NULL DESCRICAO_ORDEM_VENDA, NULL SITUACAO,")
        << QStringLiteral("       NULL DATA_ABERTURA, NULL DATA_ENCERRAMENTO, NULL PRIORIDADE, NULL ORIGEM, M.DESCRICAO,")
        << QStringLiteral("       NULL Descricao_Origem, NULL FINALIZA_ORDEM_AUTOMATICO, M.DATA_PROGRAMACAO, M.ID_FAMILIA, NULL QUANTIDADE,")
        << QString::fromUtf8("       CONCAT('OP Mãe: ', M.ID_TABELA_PCP_MAE, CHR(13), CHR(10), 'Processo: ', %1,")
               .arg(QString::fromUtf8(kDescTipoProcesso))
        << QStringLiteral("              CHR(13), CHR(10), CHR(13), CHR(10), SUBSTR(M.DESCRICAO, 1, 60)) NUMERO_DESCRICAO_OP,")
        << QStringLiteral("       CASE WHEN :TIPO = 'P' THEN M.DATA_PROGRAMACAO END CAMPO_ORDER1, NULL CAMPO_ORDER2,")
        << QStringLiteral("       F.CODIGO_FAMILIA, F.DESCRICAO DESCRICAO_FAMILIA, F.PESO_MEDIO, F.RENDIMENTO_TOTAL,")
        << QStringLiteral("       NULL PESO_TOTAL, NULL PESO_LIQUIDO, 0 processado,")
        << QStringLiteral("       M.ID_LINHA_PRODUCAO, L.DESCRICAO DESCRICAO_LINHA, L.TIPO_PROCESSO,")
        << QStringLiteral("       %1 DESC_TIPO_PROCESSO,").arg(QString::fromUtf8(kDescTipoProcesso))
        << QStringLiteral("       L.CODIGO_EMPRESA CODIGO_EMPRESA_LINHA, L.PESAGEM, L.GERA_REQUISICAO_AUTOMATICA,")
        << QStringLiteral("       NULL DATA_FECHAMENTO, NULL USUARIO_FECHAMENTO, NULL DT_ENC_EXIBICAO,")
        << QStringLiteral("       NULL DATA_FINALIZACAO_CONSUMO, L.CODIGO_ALMOXARIFADO_INSUMO, L.CODIGO_OBJETO_CUSTO,")
        << QStringLiteral("       L.FORMA_ENTRADA_PADRAO, 0 LOTE_ABATE_ETIQUETA,")
        << QStringLiteral("       NULL D_SITUACAO_TABELA_PCP, NULL SITUACAO_HISTORICO,")
        << QStringLiteral("       L.DATA_PRODUCAO_IGUAL_PROGRAM, L.VALIDA_DATA_ENCERRAMENTO_OP,")
        << QStringLiteral("       (SELECT CONCAT(LPP.SEQUENCIA, ' - ', P.DESCRICAO)")
        << QStringLiteral("          FROM TELVA_PCP.TABELA_PCP T2")
        << QStringLiteral("          JOIN TELVA_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T2.ID_TABELA_PCP")
        << QStringLiteral("          JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LPP ON LPP.ID_PROCESSO = I.ID_PROCESSO AND LPP.ID_LINHA_PRODUCAO = T2.ID_LINHA_PRODUCAO")
        << QStringLiteral("          JOIN TELVA_PCP.PROCESSO P ON P.ID_PROCESSO = I.ID_PROCESSO")
        << QStringLiteral("         WHERE T2.ID_TABELA_PCP_MAE = M.ID_TABELA_PCP_MAE")
        << QStringLiteral("         ORDER BY I.ID_ITEM_TABELA_PCP LIMIT 1) PROCESSO,")
        << QStringLiteral("       0 SELECIONADO, 0 TURNO1, 0 TURNO2, 0 TURNO3, 0 TURNO4,")
        << QStringLiteral("       0 SITUACAO_ENCERRADO, 0 SITUACAO_FECHAMENTO, 0 SITUACAO_INSUMOS, 0 POSSUI_INSUMOS, 0 ATIVA_ENTRADA, 0 ATIVA_SAIDA,")
        << QStringLiteral("       NULL CODIGO_ENTIDADE_TERC, NULL NOME_FANTASIA, NULL ID_ENTIDADE_TERCEIRA,")
        << QStringLiteral("       0 LIBERADO, NULL DATA_LIBERADO, NULL USUARIO_LIBERADO,")
        << QStringLiteral("       NULL ID_RECEPCAO_PRODUTO, NULL NOME_FORNECEDOR, NULL certificado_sanitario,")
        << QStringLiteral("       L.DIAS_LIMITE_DATA_ABATE, M.ID_TABELA_PCP_MAE, 0 PRODUCAO_CONJUNTA, L.OBRIGA_ORDEM_RECEBIMENTO_OP,")
        << QStringLiteral("       NULL DESC_POSSUI_INSUMOS, NULL SITUACAO_TABELA_PCP,")
        << QStringLiteral("       1 TABELA_MAE")
        << QStringLiteral("  FROM TELVA_PCP.TABELA_PCP_MAE M")
        << QStringLiteral("  LEFT JOIN TELVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = M.ID_LINHA_PRODUCAO")
        << QStringLiteral("  LEFT JOIN TELVA_PCP.FAMILIA F ON F.ID_FAMILIA = M.ID_FAMILIA")
        << QStringLiteral(" WHERE COALESCE(M.ID_LINHA_PRODUCAO,0) = CASE :ID_LINHA_PRODUCAO WHEN 0 THEN COALESCE(M.ID_LINHA_PRODUCAO,0) ELSE :ID_LINHA_PRODUCAO END")
        << QStringLiteral("   AND ((L.TIPO_PROCESSO = 'I' AND DATE_TRUNC('day', M.DATA_PROGRAMACAO) BETWEEN :DATA_INICIO AND :DATA_FINAL)")
        << QStringLiteral("     OR (COALESCE(L.TIPO_PROCESSO, ' ') <> 'I' AND M.DATA_PROGRAMACAO BETWEEN :DATA_BASE - INTERVAL '1 month' AND :DATA_BASE + INTERVAL '1 month'))")
        << QStringLiteral("       ) X")
        << QStringLiteral("/* Clausula WHERE */")
        << QStringLiteral("/* Clausula ORDER BY */")
        << QStringLiteral("ORDER BY X.CAMPO_ORDER1, X.TABELA_MAE DESC, X.CAMPO_ORDER2, X.ID_TABELA_PCP");
    return sql;
}

namespace {

// Each name serves as the column of TABELA_PCP and as the parameter that feeds it, and both the
// update and the insert are generated from this one table. A name added here must also be a column
// of the list that carries the stored value in both program branches, because an update writes all
// of these back, changed or not. The key ID_TABELA_PCP stays out: the update only searches by it
// and the insert adds it by itself.
const char* const kWrittenColumns[] = {
    "SITUACAO", "PRIORIDADE", "ORIGEM", "DESCRICAO", "OPERACAO", "JUSTIFICATIVA_REPROCESSO", "DATA_ENCERRAMENTO",
    "FINALIZA_ORDEM_AUTOMATICO", "DATA_PROGRAMACAO", "ID_FAMILIA", "QUANTIDADE", "ID_LINHA_PRODUCAO",
    "CODIGO_EMPRESA", "LOTE_ABATE_ETIQUETA", "TURNO1", "TURNO2", "TURNO3", "TURNO4", "ID_ENTIDADE_TERCEIRA",
    "ID_RECEPCAO_PRODUTO", "PRODUCAO_CONJUNTA"};

// The end of production travels as text in the list.
QString valueOf(const QString& column) {
    // Reverses the TO_CHAR of programColumns, so the two format masks must stay the same: "05/03"
    // is the fifth of March in both. TO_TIMESTAMP yields a value with time zone, and the cast
    // turns it into a plain timestamp in whole seconds.
    if (column == QLatin1String("DATA_ENCERRAMENTO"))
        return QStringLiteral("TO_TIMESTAMP(:DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)");
    // Any other column takes the parameter of its own name, so SITUACAO becomes :SITUACAO.
    return QLatin1Char(':') + column;
}

} // namespace

// Gives callers the names in the order the statements use them, as a fresh list they can change
// without touching the table.
QStringList programWrittenColumns() {
    QStringList l;
    for (const char* c : kWrittenColumns) l << QString::fromLatin1(c);
    return l;
}

// Writes one "COLUMN = value" line for each entry of kWrittenColumns, from SITUACAO to
// PRODUCAO_CONJUNTA. The row is found through the separate parameter :OLD_ID_TABELA_PCP, so the
// key itself is never assigned.
QStringList programModifySql() {
    QStringList l{QStringLiteral("UPDATE /*PRG# 7173*/ TELVA_PCP.TABELA_PCP SET")};
    const int n = int(std::size(kWrittenColumns));
    for (int i = 0; i < n; ++i) {
        const QString c = QString::fromLatin1(kWrittenColumns[i]);
        // The comma follows every assignment but the last, where it would stand right before the
        // WHERE and break the statement. All three values go into a single arg call, which
        // replaces the markers in one pass and does not scan the inserted text again.
        l << QStringLiteral("       %1 = %2%3").arg(c, valueOf(c), i + 1 < n ? QStringLiteral(",") : QString());
    }
    l << QStringLiteral(" WHERE ID_TABELA_PCP = :OLD_ID_TABELA_PCP");
    return l;
}

// Columns and values are two parallel lists: each step appends to both, so the nth value belongs
// to the nth column. The generated columns pass through valueOf as in the update, which gives the
// end of production the same conversion on both paths.
QStringList programInsertSql() {
    QStringList columns{QStringLiteral("ID_TABELA_PCP")}, values{QStringLiteral(":ID_TABELA_PCP")};
    for (const char* c : kWrittenColumns) {
        columns << QString::fromLatin1(c);
        values << valueOf(QString::fromLatin1(c));
    }
    // These three are set when a program is created and left out of the update. The first branch
    // of the list shows ATIVA_ENTRADA and ATIVA_SAIDA as a constant 0, so writing them back on
    // every save would wipe the stored flags.
    for (const char* c : {"ATIVA_ENTRADA", "ATIVA_SAIDA", "LIBERADO"}) {
        columns << QString::fromLatin1(c);
        values << QLatin1Char(':') + QString::fromLatin1(c);
    }
    return {QStringLiteral("INSERT /*PRG# 7173*/ INTO TELVA_PCP.TABELA_PCP"), QStringLiteral("       (%1)").arg(columns.join(QStringLiteral(", "))),
            QStringLiteral("VALUES (%1)").arg(values.join(QStringLiteral(", ")))};
}

// Finds the row by the same old-key parameter as the update.
QStringList programDeleteSql() {
    return {QStringLiteral("DELETE /*PRG# 7173*/ FROM TELVA_PCP.TABELA_PCP"), QStringLiteral(" WHERE ID_TABELA_PCP = :OLD_ID_TABELA_PCP")};
}

// Lists the active lines the current user may work with: the line must be assigned to the user and
// belong to a permitted company, so a user without assignments gets an empty list. Lines of the
// current company get campo_ordem 1 and come first, the others follow with 2, each group by
// description. The parameters are a LEFT join, and a company without them reads
// utiliza_producao_encomenda as 0 instead of losing its lines.
QStringList productionLinesSql() {
    return {QStringLiteral("select l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_almoxarifado_producao,"),
            QStringLiteral("       case l.codigo_empresa when TELVA.PKG_TELVA__Get_Empresa() then 1 else 2 end campo_ordem,"),
            QStringLiteral("       e.uf, e.sif, l.UTILIZA_TURNO_PRODUCAO, l.TIPO_PROCESSO, l.OPERACAO_PRODUCAO,"),
            QStringLiteral("       l.OPERACAO_REPROCESSO, l.OPERACAO_RECLASSIFICACAO, l.POSSUI_ETAPAS_PRODUCAO,"),
            QStringLiteral("       l.dias_limite_data_abate, l.DIAS_FUTURO_DATA_ETIQUETA, l.permite_fechar_op_elaboracao,"),
            QStringLiteral("       coalesce(p.utiliza_producao_encomenda, 0) utiliza_producao_encomenda,"),
            QStringLiteral("       coalesce(l.pre_etiqueta_id_tabela_pcp, 0) pre_etiqueta_id_tabela_pcp"),
            QStringLiteral("  from telva_pcp.linha_producao l"),
            QStringLiteral("  join telva_fis.empresa e on e.codigo_empresa = l.codigo_empresa"),
            QStringLiteral("  join telva_pcp.usuario_linha_producao u on u.id_linha_producao = l.id_linha_producao"),
            QStringLiteral("                                          and u.usuario = trim(telva.usuario())"),
            QStringLiteral("  left join telva_pcp.parametros p on p.codigo_empresa = l.codigo_empresa"),
            QStringLiteral(" where l.codigo_empresa in (select ep.codigo_empresa from telva.empresas_permitidas ep)"),
            QStringLiteral("   and l.ativa = 1"),
            QStringLiteral(" order by campo_ordem, l.descricao")};
}

// Sets statements, first parameter values and event handlers; nothing is opened here. It has to
// run before the first opening of MainTable, since the SQL, the parameters and the translated
// labels must be in place by then.
void TF_ProgramacaoOrdemProducao::defineQueries() {
    MainTable.setSql(programListSql());
    // Typed before the first opening (the browse screen's own show), which lists nothing.
    MainTable.paramByName(QStringLiteral("TIPO")).setString(QStringLiteral("P"));
    // Matters only once TIPO becomes 'G'; with 'P' the statement does not filter by it.
    MainTable.paramByName(QStringLiteral("SITUACAO")).setString(QStringLiteral("A"));
    // The value 0 would mean all lines and would also match programs without one, so -1 stands for
    // no line chosen yet.
    MainTable.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setFloat(-1);
    // The dates start empty. With TIPO 'P' each branch of the statement tests a period built on
    // one or two of these three, so real dates have to be set before the list can show anything.
    for (const char* p : {"DATA_BASE", "DATA_INICIO", "DATA_FINAL"}) MainTable.paramByName(QString::fromLatin1(p)).setDate(QDate());
    UPD_MainTable.modifySql = programModifySql();
    UPD_MainTable.insertSql = programInsertSql();
    UPD_MainTable.deleteSql = programDeleteSql();
    // The labels the statement writes show in the user's language; the values stay Portuguese.
    showProgramLabelsTranslated(MainTable);
    MainTable.afterScroll = [this](db::Query&) { MainTableAfterScroll(); };
    MainTable.beforePost = [this](db::Query&) {
        // A mother order's row carries the mother's id where a program has its own: written
        // through the program's statements it would overwrite another program.
        if (currentIsMother())
            throw db::DbError(tr("Uma OP Mãe não é alterada pela lista de programas."));
        // Reached for program rows only, since the check above leaves by exception on a mother
        // order.
        MainTableBeforePost();
    };
    MainTable.afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    // Only changes of the data set's state are passed on; the observer ignores the other kinds of
    // change. Moving to another row has its own handler, afterScroll, set above.
    MainTable.addObserver([this](const db::DataChange& c) {
        if (c.kind == db::DataChange::StateChanged) DS_MainTableStateChange();
    });

    defineMotherOrderQuery();
    defineProductionControlQueries();

    // The current record of this query is the chosen line; linha reads its fields from here by
    // name, so a column dropped from the statement silently reads as empty there.
    Q_Empresa.setSql(productionLinesSql());
    // The parameters belong to a company: CODIGO_EMPRESA must be set before opening, and set again
    // followed by a reopening when the company changes.
    Q_Parametros.setSql({QStringLiteral("select FINALIZA_ORDEM_AUTOMATICO, USA_ORDEM_PRODUCAO_GENERICA, FILTRAR_ORDEM_VENDA_LINHA,"),
                         QStringLiteral("       LOCALIZA_MATERIA_PRIMA_DESOSSA, DIAS_LIMITE_PROD_RETROATIVA"),
                         QStringLiteral("  from TELVA_PCP.PARAMETROS"), QStringLiteral(" where CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // Needs no parameter, because the database itself supplies the user's name.
    Q_Funcionario.setSql({QStringLiteral("select /*PRG# 7173*/ encerrar_ordem_producao"), QStringLiteral("  from TELVA_RH.FUNCIONARIO"),
                          QStringLiteral(" where username = telva.usuario()")});
    Q_TurnoProducao.setSql({QStringLiteral(
        "select id_turno_producao from TELVA_PCP.TURNO_PRODUCAO order by id_turno_producao")});
    // Descending id with a limit of 1 returns just the latest closing record of the program, or no
    // row if it never had one. modoFechar relies on both: it reads a single record and treats an
    // empty result as a case of its own.
    Q_StatusEncerramentoParcial.setSql(
        {QStringLiteral("select data_encerramento, data_fechamento, ID_TABELA_PCP_ENCERRAMENTO, DATA_FINALIZACAO_CONSUMO, tipo_encerramento"),
         QStringLiteral("  from TELVA_PCP.TABELA_PCP_ENCERRAMENTO"), QStringLiteral(" where id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(" order by id_tabela_pcp_encerramento desc"), QStringLiteral(" limit 1")});
}

// Reads a row by its number rather than the current record. Rows count from 0, so with 3 records 0
// to 2 are valid. A closed list, a number out of range and an unknown field all return an invalid
// QVariant, which callers can test with isNull without checking the list first.
QVariant TF_ProgramacaoOrdemProducao::rowValue(int row, const char* field) const {
    if (!MainTable.isActive() || row < 0 || row >= MainTable.recordCount()) return {};
    const db::Field* f = MainTable.findField(QString::fromLatin1(field));
    return f ? MainTable.valueAt(row, f->index()) : QVariant();
}

// An invalid or NULL value counts as not a mother, so a row number out of range answers false
// instead of failing.
bool TF_ProgramacaoOrdemProducao::isMotherRow(int row) const {
    const QVariant v = rowValue(row, "TABELA_MAE");
    return !v.isNull() && v.toDouble() != 0;
}

// The same test as isMotherRow, made on the current record. The callers use it to keep mother
// orders away from the program commands: the id of such a row comes from TABELA_PCP_MAE and may
// equal that of an unrelated program.
bool TF_ProgramacaoOrdemProducao::currentIsMother() const {
    if (!MainTable.isActive() || MainTable.isEmpty()) return false;
    const db::Field* f = MainTable.findField(QStringLiteral("TABELA_MAE"));
    return f && !f->isNull() && f->asFloat() != 0;
}

// Without a chosen line, or with an unknown field, the result is an invalid QVariant. Converted,
// it becomes an empty text or 0, so the checks built on it answer no: linhaIndustrializada returns
// false and modoFechar takes the path without partial closing.
QVariant TF_ProgramacaoOrdemProducao::linha(const char* field) const {
    if (!Q_Empresa.isActive() || Q_Empresa.isEmpty()) return {};
    const db::Field* f = Q_Empresa.findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

bool TF_ProgramacaoOrdemProducao::linhaIndustrializada() const {
    return linha("TIPO_PROCESSO").toString() == QLatin1String("I");
}

// A reopened list starts with no selection: the two selection lists are emptied together, so ids
// and descriptions of the rows read before do not linger. The emptied listaSelecionados also lets
// MainTableAfterScroll set the release button's caption by the current row again.
void TF_ProgramacaoOrdemProducao::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    const std::pair<const char*, const char*> formats[] = {
        {"quantidade", ",0"}, {"peso_medio", ",0.000"}, {"peso_total", ",0.000"}, {"peso_liquido", ",0.000"}};
    // A field missing from the result is skipped, so the formats do not force these columns to be
    // in the statement.
    for (const auto& [name, format] : formats)
        if (db::Field* field = MainTable.findField(QString::fromLatin1(name))) field->displayFormat = QString::fromLatin1(format);
    cxGrid2DBBandedTableView1->expandAll();
    listaSelecionados.clear();
    listaDescricaoSelecionados.clear();
}

void TF_ProgramacaoOrdemProducao::MainTableAfterScroll() {
    // While programs are selected, moving through the list leaves the caption as it is; it follows
    // the current row only when nothing is selected.
    if (listaSelecionados.empty()) {
        // The order of the tests matters: LIBERADO is read only once the list is known to be open
        // and to have a row.
        const bool liberado = MainTable.isActive() && !MainTable.isEmpty()
            && MainTable.fieldByName(QStringLiteral("LIBERADO")).asFloat() != 0;
        setCaption(btnLiberarOP, liberado ? tr("&Desfazer Liberação") : tr("&Liberar OP"));
    }
    // Runs with or without a selection, because the commands depend on the current row alone.
    enableRowCommands();
}

void TF_ProgramacaoOrdemProducao::enableRowCommands() {
    // Commands on the current program: none without one (an empty or closed list).
    const bool program = MainTable.isActive() && !MainTable.isEmpty() && !currentIsMother();
    // All six act on a program's id, so a mother order disables them just as an empty list does.
    for (QToolButton* b : {B_Copiar, B_Print, B_Insumos, B_Encerrar, B_Fechar, btnLiberarOP}) b->setEnabled(program);
    // A mother order is altered in its own editor, not offered here yet.
    const bool registro = MainTable.isActive() && !MainTable.isEmpty();
    // A visible button is on for a program and off for a mother order. With no record it goes off
    // even when hidden. The one case left alone is a hidden button with a record present, which
    // keeps the state it had.
    if (!B_Altera->isHidden() || !registro) B_Altera->setEnabled(registro && !currentIsMother());
    // The menu entries copy the state of their buttons, so these two lines must come after the
    // buttons are set.
    Altera1->setEnabled(B_Altera->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_ProgramacaoOrdemProducao::Ativa_Desativa_Botoes() {
    // The inherited rules go first, so that the rules for the current row have the last word on
    // the buttons both of them touch.
    TF_EntryGrid5::Ativa_Desativa_Botoes();
    // An empty list scrolls nowhere: the row's commands and captions follow it here.
    MainTableAfterScroll();
}

// Sends the posted row to the database and confirms it only if that worked. A refusal always
// leaves by exception, at once while the program editor is showing, or after the list has been
// restored and read again, so commitUpdates is never reached with a failed write.
void TF_ProgramacaoOrdemProducao::MainTableAfterPost() {
    TF_EntryGrid5::MainTableAfterPost();
    if (headerEditor && headerEditor->isShowing()) headerEditor->setOperacaoEnabled(false);
    // Each change of the list is written at once.
    try {
        MainTable.applyUpdates();
    } catch (...) {
        // A save of the program editor: its transaction is undone by the editor, which keeps
        // the record as typed in front of the user to correct and save again.
        if (headerEditor && headerEditor->isShowing()) throw;
        // Nothing refused stays cached for the next post to send again: the row goes back to
        // its stored values and is read again, so it shows as it now stands.
        const std::exception_ptr failure = std::current_exception();
        // Must come before AtualizaGrid, which closes and reopens the list: the refused change has
        // to be dropped first.
        MainTable.cancelUpdates();
        try {
            AtualizaGrid();
        } catch (...) {
            // The refusal is what the user is told; a list that cannot be read stays closed.
        }
        // Raises the refusal caught at first, even if the new reading failed in between, so the
        // caller learns why the save was refused.
        std::rethrow_exception(failure);
    }
    // Reached only after applyUpdates returned without an exception.
    MainTable.commitUpdates();
}

// Reads the list again with the parameters it now has and goes back to the row the user was on. If
// the opening fails, the buttons are updated for the closed list and the error goes on to the
// caller.
void TF_ProgramacaoOrdemProducao::AtualizaGrid() {
    // A program and a mother order may share an id: the kind of row is part of the key.
    QVariantList key;
    // The key has to be taken before the list closes. With program 12 and mother order 12 both
    // listed, the pair (12, 1) returns to the mother and (12, 0) to the program. An empty list
    // leaves the key empty, and no row is searched for afterwards.
    if (MainTable.isActive() && !MainTable.isEmpty())
        key = {MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).value(),
               MainTable.fieldByName(QStringLiteral("TABELA_MAE")).value()};
    // The flag returns to its earlier value on every way out, exceptions included. If it was
    // already true on entry, it stays true for the outer caller.
    const QScopedValueRollback<bool> opening(vAbrindoQuery, true);
    MainTable.close();
    try {
        MainTable.open();
    } catch (...) {
        Ativa_Desativa_Botoes();
        throw;
    }
    cxGrid2DBBandedTableView1->expandAll();
    // If the row is no longer in the list, for instance because its date left the period, nothing
    // is reported.
    if (!key.isEmpty()) MainTable.locate(QStringLiteral("ID_TABELA_PCP;TABELA_MAE"), key);
}

// Tells which action the close button offers for the current program. Each call asks the database
// instead of using the loaded row, so a closing recorded since the list was read is taken into
// account, at the cost of one query per call.
TF_ProgramacaoOrdemProducao::ModoFechar TF_ProgramacaoOrdemProducao::modoFechar() {
    // With no program to ask about, the plain close is the default and no query runs.
    if (!MainTable.isActive() || MainTable.isEmpty() || currentIsMother()) return ModoFechar::Fechar;
    const QVariant id = MainTable.fieldByName(QStringLiteral("ID_TABELA_PCP")).value();
    // Lines with this permission are judged by their latest partial closing record, the others by
    // the closing date of the program itself, further down.
    if (linha("permite_fechar_op_elaboracao").toDouble() == 1) {
        // The query is closed first so that it opens again with the id of the current program and
        // does not keep the record of the one before.
        Q_StatusEncerramentoParcial.close();
        Q_StatusEncerramentoParcial.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(id.toDouble());
        Q_StatusEncerramentoParcial.open();
        const bool none = Q_StatusEncerramentoParcial.isEmpty();
        const QString tipo =
            none ? QString()
                 : Q_StatusEncerramentoParcial.fieldByName(QStringLiteral("tipo_encerramento")).asString();
        // Testing none first keeps data_fechamento from being read on an empty result.
        const bool fechado =
            !none && !Q_StatusEncerramentoParcial.fieldByName(QStringLiteral("data_fechamento")).isNull();
        // No record, or a type 'E' not yet closed, offers the partial close; a closed 'E' offers
        // to reopen it. For 'F' the missing date gives the full close. What remains, a closed 'F'
        // or any other type, gives the full reopening.
        if (none || (tipo == QLatin1String("E") && !fechado)) return ModoFechar::FecharParcial;
        if (tipo == QLatin1String("E")) return ModoFechar::ReabrirParcial;
        if (tipo == QLatin1String("F") && !fechado) return ModoFechar::Fechar;
        return ModoFechar::Reabrir;
    }
    db::Query stored;
    stored.setSql({QStringLiteral(
        "select data_fechamento from TELVA_PCP.TABELA_PCP where id_tabela_pcp = :id_tabela_pcp")});
    stored.paramByName(QStringLiteral("id_tabela_pcp")).setFloat(id.toDouble());
    stored.open();
    const bool fechada = !stored.isEmpty() && !stored.fieldByName(QStringLiteral("data_fechamento")).isNull();
    // A program no longer stored gives an empty result and counts as not closed.
    return fechada ? ModoFechar::Reabrir : ModoFechar::Fechar;
}

// A null button returns before modoFechar runs, so it costs no query. The caption is a snapshot of
// the current program: call this again after moving to another row or after closing or reopening
// one.
void TF_ProgramacaoOrdemProducao::setarCaptionBotaoFechar(QToolButton* button) {
    if (!button) return;
    switch (modoFechar()) {
    case ModoFechar::Fechar:
        setCaption(button, tr("&Fechar"));
        break;
    case ModoFechar::FecharParcial:
        setCaption(button, tr("&Fechar Parcial"));
        break;
    case ModoFechar::Reabrir:
        setCaption(button, tr("&Reabrir"));
        break;
    case ModoFechar::ReabrirParcial:
        setCaption(button, tr("&Reabrir Parcial"));
        break;
    }
}

} // namespace pcp
