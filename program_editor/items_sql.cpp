// The statements of the program's items: the list with its computed columns and write-back,
// the latest item (defaults of a new one) and a product's production in the program.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/update_sql.h"

namespace pcp {

namespace {

// The stored columns the modify statement writes, in its order; the insert writes the key, the
// program and the company before them.
const char* const kItemColumns[] = {"ID_PARAMETRO_LOTE",
                                    "ID_IDIOMA",
                                    "ID_LAYOUT_EXP",
                                    "SEQUENCIAL_PRODUTO",
                                    "CONTRA_MARCA",
                                    "SITUACAO",
                                    "DATA_PRODUCAO",
                                    "DIAS_CONGELAMENTO",
                                    "LIMITE_MINIMO_PESO",
                                    "LIMITE_MAXIMO_PESO",
                                    "TARA_EMBALAGEM",
                                    "PERCENTUAL_VARIACAO_EMBALAGEM",
                                    "TARA_ORDEM_PRODUCAO",
                                    "QTD_MINIMA_PECAS",
                                    "QTD_MAXIMA_PECAS",
                                    "QUANTIDADE_CAIXAS_PA",
                                    "QUANTIDADE_PRODUZIR",
                                    "TIPO_UNIDADE_MEDIDA",
                                    "VALOR_UNITARIO_DOLAR",
                                    "ESPECIFICACAO_PRODUTO",
                                    "INICIO_PRODUCAO",
                                    "TOLERANCIA",
                                    "RASTREABILIDADE",
                                    "DATA_ETIQUETA",
                                    "FORMATO_DATA_ETIQUETA",
                                    "IMPRIME_VALIDADE",
                                    "IMPRIME_DATA_PRODUCAO",
                                    "ID_LAYOUT_EXP_REPROCESSO",
                                    "DATA_ABATE",
                                    "SEXO",
                                    "ID_ORDEM_VENDA",
                                    "PERCENTUAL_DESOSSA",
                                    "OBSERVACAO",
                                    "IMPRIME_RASTREABILIDADE",
                                    "SIF",
                                    "REGISTRO_ROTULO",
                                    "FATOR_RASTREABILIDADE_DESOSSA",
                                    "CODIGO_LOGISTICA",
                                    "IMPRIMIR_DATA_ABATE_REPROCESSO",
                                    "ID_LAYOUT_ETQ_INTERNA",
                                    "PRIORIDADE_PRODUCAO",
                                    "ID_LAYOUT_EXP_SECUNDARIO",
                                    "ID_LAYOUT_ETQ_INTERNA_SEC",
                                    "IMPRIME_ETIQUETA_PALLET",
                                    "QUANTIDADE_PRODUZIDA_PALLET",
                                    "UNIDADE_PRODUZIDA_PALLET",
                                    "ENDERECAR_AUTOMATICAMENTE",
                                    "ID_ENDERECO_ALMOXARIFADO",
                                    "ID_PROCESSO",
                                    "ID_LAYOUT_ETIQUETA_PALLET",
                                    "GERA_CONSUMO_AUTO_OP_DESTINO",
                                    "ID_LINHA_PRODUCAO_DESTINO",
                                    "ID_PROCESSO_DESTINO",
                                    "TURNO1",
                                    "TURNO2",
                                    "TURNO3",
                                    "TURNO4",
                                    "PALLET_DISTINTO",
                                    "DIAS_VALIDADE",
                                    "ID_OV_CONTRA_MARCA_ITEM",
                                    "SEQUENCIAL_PEDIDO"};

// The produced quantity of an item (i): units counted, weight summed, none for a generic program.
QString produzido(const char* tipo) {
    // The two call sites pass "U" and "P", giving two columns of which a row fills the one
    // matching its unit. An item measured in 'U' with 12 entries gets 12 from the first and 0 from
    // the second, so the middle level of the list statement can add them into one quantity. Only
    // entries with producao = 1 count. The weight needs its coalesce because sum over no rows is
    // null, while count gives 0. The text carries :tipo_ordem, so each statement using it must
    // have that parameter bound.
    return QStringLiteral("       CASE WHEN :tipo_ordem = 'G' OR i.tipo_unidade_medida <> '%1' THEN 0"
                          " ELSE (SELECT %2 FROM telva_pcp.lote_entrada le"
                          " WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND le.producao = 1) END")
        .arg(QLatin1String(tipo), QLatin1String(tipo[0] == 'U' ? "count(*)" : "coalesce(sum(le.peso), 0)"));
}

} // namespace

// Writes statement text and wires the update object; no query is opened here. The stored columns
// of the list, the update and the insert all come from kItemColumns, so a column added there
// reaches the three of them and colunasGravadasItem together. Columns computed for display belong
// in the list statement alone, since the write-back names nothing outside that array but the key,
// the program and the company.
void TF_ProgramacaoOrdemProducaoDetalhe::defineItemQueries() {
    // Three nested selects, because SQL does not let a select list use aliases defined in the same
    // list. The innermost, v, computes each item's columns. The middle one derives the produced
    // quantity and the contract balance from aliases of v. The outermost, tmp, exposes all of them
    // as plain columns, so a condition or an order placed after it can name a computed column
    // directly.
    QStringList v;
    // The balance is what the order asks for less what is already allocated: 1000 to allocate with
    // 400 allocated leaves 600. Both terms are coalesced to 0 inside v, so an item without a sales
    // order does not turn the difference into null.
    v << QStringLiteral("SELECT tmp.*") << QStringLiteral("  FROM (SELECT /*PRG# 7174*/ v.*,")
      << QStringLiteral(
             "       (coalesce(v.quantidade_produzida_u,0) + coalesce(v.quantidade_produzida_p,0)) "
             "quantidade_produzida,")
      << QStringLiteral("       (v.total_alocar - v.total_alocado) saldo_contrato")
      << QStringLiteral("  FROM (SELECT i.id_item_tabela_pcp, i.id_tabela_pcp, i.codigo_empresa,");
    // Each stored column is added with a comma and a space after it, the last one too, so the text
    // must be followed by a further column. ORDEM_VENDA_EFETIVA takes that place below; putting
    // FROM directly after the loop would break the statement.
    QString stored;
    for (const char* c : kItemColumns) {
        // The item's own sales order is what it stores and writes back; the program's order
        // shows through it (ORDEM_VENDA_EFETIVA) without being written into the item.
        stored += QStringLiteral("i.%1, ").arg(QString::fromLatin1(c).toLower());
    }
    // Order totals look up the effective order, the item's own or else the program's. When the
    // company of the program's line distributes ordered production, the total to allocate is that
    // company's share; otherwise, also when it has no export parameters, it is the whole order's
    // quantity for the product. The process sequence is 0 when the process is not on the line
    // bound to :id_linha_producao. Primary tare is individual weight times count plus the
    // collective one: 0.05 * 10 + 0.3 = 0.8. The plain joins drop an item lacking its product, lot
    // parameter or language; the left joins keep it with null descriptions.
    v << QStringLiteral("       ") + stored
      << QStringLiteral("       COALESCE(i.id_ordem_venda, t.id_ordem_venda) ordem_venda_efetiva,")
      << QStringLiteral("       COALESCE((SELECT lpp.sequencia FROM telva_pcp.linha_producao_processo lpp")
      << QStringLiteral("                  WHERE lpp.id_linha_producao = :id_linha_producao"
                        " AND lpp.id_processo = i.id_processo LIMIT 1), 0) sequencia_processo,")
      << QStringLiteral("       p.numero_lote, p.descricao descricao_lote, id.descricao descricao_idioma,")
      << QStringLiteral("       l.descricao descricao_layout, lr.descricao descricao_layout_reprocesso,")
      << QStringLiteral(
             "       li.descricao descricao_layout_interna, ls.descricao descricao_layout_secundario,")
      << QStringLiteral(
             "       lis.descricao desc_layout_etq_interna_sec, lpl.descricao desc_layout_etq_pallet,")
      << QStringLiteral("       l.ativo, lr.ativo ativo_reprocesso,")
      << QStringLiteral(
             "       pr.codigo_produto, pr.descricao nome_produto, ln.codigo_linha, gr.codigo_grupo,")
      << QStringLiteral("       COALESCE(pr.rendimento_padrao,0) rendimento_produto,")
      << QString::fromUtf8(
             "       CASE i.situacao WHEN 'A' THEN 'Ativo' WHEN 'C' THEN 'Concluído' WHEN 'P' THEN "
             "'Pausa' END descricao_situacao,")
      << QStringLiteral(
             "       date_trunc('day', COALESCE(i.data_producao, i.data_etiqueta)) data_producao_etiqueta,")
      << QStringLiteral(
             "       CASE i.tipo_unidade_medida WHEN 'U' THEN 'CX' WHEN 'P' THEN 'KG' END unidade_medida,")
      << QStringLiteral("       ov.descricao descricao_ordem_venda,")
      << QStringLiteral("       COALESCE(telva_ven.pkg_ordem_venda__total_alocado(COALESCE(i.id_ordem_venda, "
                        "t.id_ordem_venda), i.sequencial_produto,")
      << QStringLiteral(
             "                CASE WHEN pexp.distribui_producao_encomendada = 1 THEN lp.codigo_empresa "
             "ELSE 0 END), 0) total_alocado,")
      << QStringLiteral("       COALESCE(CASE WHEN pexp.distribui_producao_encomendada = 1")
      << QStringLiteral("                     THEN (SELECT sum(idp.quantidade) FROM "
                        "telva_ven.item_distribuicao_producao idp")
      << QStringLiteral("                            WHERE idp.id_ordem_venda = COALESCE(i.id_ordem_venda, "
                        "t.id_ordem_venda)")
      << QStringLiteral("                              AND idp.codigo_empresa = lp.codigo_empresa")
      << QStringLiteral("                              AND idp.sequencial_produto = i.sequencial_produto)")
      << QStringLiteral(
             "                     ELSE (SELECT sum(ovi.quantidade) FROM telva_ven.ordem_venda_item ovi")
      << QStringLiteral("                            WHERE ovi.id_ordem_venda = COALESCE(i.id_ordem_venda, "
                        "t.id_ordem_venda)")
      << QStringLiteral(
             "                              AND ovi.sequencial_produto = i.sequencial_produto) END, 0) "
             "total_alocar,")
      << produzido("U") + QStringLiteral(" quantidade_produzida_u,")
      << produzido("P") + QStringLiteral(" quantidade_produzida_p,")
      << QStringLiteral("       ea.busca codigo_endereco, ea.descricao descricao_endereco, c.id_camara,")
      << QStringLiteral("       c.codigo_camara, c.descricao descricao_camara,")
      << QStringLiteral("       CONCAT((SELECT lpp.sequencia FROM telva_pcp.linha_producao_processo lpp")
      << QStringLiteral(
             "                WHERE lpp.id_linha_producao = :id_linha_producao"
             " AND lpp.id_processo = i.id_processo LIMIT 1), ' - ', ps.descricao) descricao_processo,")
      << QStringLiteral("       lpd.descricao desc_linha_prod_destino, psd.descricao desc_processo_destino,")
      << QStringLiteral("       (SELECT count(*) FROM telva_pcp.impressao_etiqueta_interna iei")
      << QStringLiteral(
             "         WHERE iei.id_item_tabela_pcp = i.id_item_tabela_pcp) qtde_etiqueta_interna,")
      << QStringLiteral("       COALESCE(emb.peso, 0) tara_secundaria,")
      << QStringLiteral("       COALESCE(pr.tara_gancheira,0) + COALESCE(pr.tara_carretilha,0) + "
                        "COALESCE(pr.tara_vara,0) tara_terciaria,")
      << QStringLiteral(
             "       (COALESCE(pr.embalagem_individual, 0) * COALESCE(pr.quantidade_embalagem, 0)) + "
             "COALESCE(pr.embalagem_coletiva, 0) tara_primaria,")
      << QStringLiteral("       COALESCE(pr.calcula_validade_sobre, 'E') calcula_validade_sobre,")
      << QStringLiteral("       pr.forma_movimentacao, pr.movimentacao_producao,")
      << QStringLiteral("       COALESCE(pr.permite_producao_encomenda, 0) permite_producao_encomenda,")
      << QStringLiteral("       da.exige_controle_contra_marca, cli.razao_social razao_social_cliente")
      << QStringLiteral("  FROM telva_pcp.tabela_pcp t")
      << QStringLiteral("  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp")
      << QStringLiteral("  JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto")
      << QStringLiteral("  JOIN telva_ven.linha ln ON ln.sequencial_linha = pr.sequencial_linha")
      << QStringLiteral("  JOIN telva_pcp.parametro_lote p ON p.id_parametro_lote = i.id_parametro_lote")
      << QStringLiteral("  JOIN telva_pcp.idioma id ON id.id_idioma = i.id_idioma")
      << QStringLiteral("  JOIN telva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa")
      << QStringLiteral(
             "  LEFT JOIN telva_pcp.linha_producao lp ON lp.id_linha_producao = t.id_linha_producao")
      << QStringLiteral(
             "  LEFT JOIN telva_ven.parametro_exportacao pexp ON pexp.codigo_empresa = lp.codigo_empresa")
      << QStringLiteral("  LEFT JOIN telva_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda")
      << QStringLiteral("  LEFT JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate")
      << QStringLiteral("  LEFT JOIN telva_pcp.grupo gr ON gr.id_grupo = pr.id_grupo")
      << QStringLiteral("  LEFT JOIN telva_ven.layout_exp l ON l.id_layout_exp = i.id_layout_exp")
      << QStringLiteral(
             "  LEFT JOIN telva_ven.layout_exp lr ON lr.id_layout_exp = i.id_layout_exp_reprocesso")
      << QStringLiteral("  LEFT JOIN telva_ven.layout_exp li ON li.id_layout_exp = i.id_layout_etq_interna")
      << QStringLiteral(
             "  LEFT JOIN telva_ven.layout_exp lis ON lis.id_layout_exp = i.id_layout_etq_interna_sec")
      << QStringLiteral(
             "  LEFT JOIN telva_ven.layout_exp ls ON ls.id_layout_exp = i.id_layout_exp_secundario")
      << QStringLiteral(
             "  LEFT JOIN telva_ven.layout_exp lpl ON lpl.id_layout_exp = i.id_layout_etiqueta_pallet")
      << QStringLiteral("  LEFT JOIN telva_mat.endereco_almoxarifado ea ON ea.id_endereco_almoxarifado = "
                        "i.id_endereco_almoxarifado")
      << QStringLiteral("  LEFT JOIN telva_mat.camara c ON c.id_camara = ea.id_camara")
      << QStringLiteral("  LEFT JOIN telva_pcp.processo ps ON ps.id_processo = i.id_processo")
      << QStringLiteral("  LEFT JOIN telva_pcp.linha_producao lpd ON lpd.id_linha_producao = "
                        "i.id_linha_producao_destino")
      << QStringLiteral("  LEFT JOIN telva_pcp.processo psd ON psd.id_processo = i.id_processo_destino")
      << QStringLiteral("  LEFT JOIN telva_ven.embalagem emb ON emb.id_embalagem = pr.id_embalagem")
      << QStringLiteral("  LEFT JOIN telva_ven.pedido ped ON ped.sequencial_pedido = i.sequencial_pedido")
      << QStringLiteral("  LEFT JOIN telva_fin.cliente cli ON cli.codigo_cliente = ped.codigo_cliente")
      << QStringLiteral(" WHERE t.id_tabela_pcp = :id_tabela_pcp")
      << QStringLiteral("   AND CASE WHEN COALESCE(ov.codigo_empresa,0) = 0 THEN :codigo_empresa "
                        "ELSE COALESCE(ov.codigo_empresa,0) END")
      << QStringLiteral("     = CASE WHEN :codigo_empresa = 0 THEN COALESCE(ov.codigo_empresa,0) "
                        "ELSE :codigo_empresa END) v")
      << QStringLiteral(" ORDER BY v.sequencia_processo) tmp")
      << QStringLiteral("/**CONTINUACAO DA CLAUSULA WHERE**/") << QStringLiteral("/** Clausula ORDER BY **/");
    // The company condition ending the statement drops an item only when its own sales order
    // belongs to a company other than :codigo_empresa. With order company 3, a parameter of 3 or 0
    // keeps the row (3 = 3), and 5 drops it (3 = 5). An item without an order of its own compares
    // the parameter with itself and stays. Since ov is joined on the item's own order, an order
    // that merely shows through from the program does not take part in this test.
    Q_ItemTabelaPCP.setSql(v);
    // The list is a nested select over many joined tables, so its rows cannot be written back
    // through the select itself. Edits are held as cached updates, and the update object supplies
    // the statements that carry them to ITEM_TABELA_PCP.
    Q_ItemTabelaPCP.cachedUpdates = true;
    Q_ItemTabelaPCP.updateObject = &Upd_ItemTabelaPCP;

    // The key, the program and the company are left out of the SET list, so modifying an item
    // cannot move it to another program or company. Those three are written by the insert alone.
    QStringList modify{QStringLiteral("UPDATE /*PRG# 7174*/ TELVA_PCP.ITEM_TABELA_PCP SET")};
    QStringList columns, values;
    // One pass feeds both statements. columns and values grow by one entry each per turn, which
    // keeps every inserted value at the position of its column; adding to one without the other
    // would shift the values after it.
    for (const char* c : kItemColumns) {
        const QString name = QString::fromLatin1(c);
        // A single arg call fills both places of %1, the column and the parameter of the same
        // name: SITUACAO becomes "SITUACAO = :SITUACAO,".
        modify << QStringLiteral("       %1 = :%1,").arg(name);
        columns << name;
        // On insert a null deboning traceability factor is stored as 0. The modify statement has
        // no such default and writes the parameter as it comes.
        values << (name == QLatin1String("FATOR_RASTREABILIDADE_DESOSSA")
                       ? QStringLiteral("coalesce(:FATOR_RASTREABILIDADE_DESOSSA,0)")
                       : QLatin1Char(':') + name);
    }
    // Takes off the comma after the last assignment. It has to happen before the WHERE line is
    // appended, while last() is still that assignment; afterwards it would cut the final letter of
    // the condition.
    modify.last().chop(1);
    // The row is found by the key's OLD_ parameter, the value the record had before editing, so
    // the match does not depend on what the edited record now holds.
    modify << QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :OLD_ID_ITEM_TABELA_PCP");
    Upd_ItemTabelaPCP.modifySql = modify;
    // The three leading columns are written by hand in both halves and must stay in the same order
    // in each, ahead of the joined lists.
    Upd_ItemTabelaPCP.insertSql = {
        QStringLiteral(
            "INSERT /*PRG# 7174*/ INTO TELVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
            "CODIGO_EMPRESA, ") +
            columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (:ID_ITEM_TABELA_PCP, :ID_TABELA_PCP, :CODIGO_EMPRESA, ") +
            values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    Upd_ItemTabelaPCP.deleteSql = {QStringLiteral("DELETE /*PRG# 7174*/ FROM TELVA_PCP.ITEM_TABELA_PCP"),
                                   QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :OLD_ID_ITEM_TABELA_PCP")};

    // The items come newest first by key, so the first row is the program's latest item, and a
    // program without items gives no row. Lot parameter and language are left joined here, unlike
    // in the list, so the latest item is found even when one of them is absent. Because i.*
    // already brings the item's own deboning traceability factor, the product's factor gets the
    // separate alias fator_rastreab_desossa_produto to keep the two apart.
    Q_Verifica_Item.setSql(
        {QStringLiteral("SELECT /*PRG# 7174*/ i.*, p.numero_lote, p.descricao descricao_lote,"),
         QStringLiteral(
             "       id.descricao descricao_idioma, pr.codigo_produto, pr.descricao nome_produto,"),
         QStringLiteral("       l.descricao descricao_layout, l.ativo, ps.descricao descricao_processo,"),
         QStringLiteral("       pr.fator_rastreabilidade_desossa fator_rastreab_desossa_produto"),
         QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
         QStringLiteral("  JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"),
         QStringLiteral(
             "  LEFT JOIN telva_pcp.parametro_lote p ON p.id_parametro_lote = i.id_parametro_lote"),
         QStringLiteral("  LEFT JOIN telva_pcp.idioma id ON id.id_idioma = i.id_idioma"),
         QStringLiteral("  LEFT JOIN telva_ven.layout_exp l ON l.id_layout_exp = i.id_layout_exp"),
         QStringLiteral("  LEFT JOIN telva_pcp.processo ps ON ps.id_processo = i.id_processo"),
         QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(" ORDER BY i.id_item_tabela_pcp DESC")});

    // Adds up the production of every item of the program with the given product, since a product
    // may stand in several items: two items in 'U' with 12 and 8 entries give 20. Each item is
    // measured by its own unit, and one with neither 'U' nor 'P' adds 0. The outer SUM has no
    // grouping, so one row comes back in any case, holding null when the program has no item of
    // that product. Unlike the list, this statement does not look at the order type.
    Q_qtdProduzida.setSql(
        {QStringLiteral("SELECT /*PRG# 7174*/ SUM(TMP.QUANTIDADE_PRODUZIDA) QUANTIDADE_PRODUZIDA"),
         QStringLiteral("  FROM (SELECT CASE i.tipo_unidade_medida"),
         QStringLiteral("                 WHEN 'U' THEN (SELECT count(*) FROM telva_pcp.lote_entrada le"),
         QStringLiteral(
             "                                 WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND "
             "le.producao = 1)"),
         QStringLiteral("                 WHEN 'P' THEN (SELECT coalesce(sum(le.peso), 0) FROM "
                        "telva_pcp.lote_entrada le"),
         QStringLiteral(
             "                                 WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp AND "
             "le.producao = 1)"),
         QStringLiteral("                 ELSE 0 END QUANTIDADE_PRODUZIDA"),
         QStringLiteral("          FROM telva_pcp.item_tabela_pcp i"),
         QStringLiteral("         WHERE i.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral("           AND i.sequencial_produto = :sequencial_produto) TMP")});
}

// Gives other code the written columns from the same array that builds the statements, in their
// order. The key, the program and the company are not among them, so a caller copying an item with
// this list has to set those three itself.
QStringList TF_ProgramacaoOrdemProducaoDetalhe::colunasGravadasItem() {
    QStringList out;
    for (const char* c : kItemColumns)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace pcp
