/*
 * Builds the JSON document of one production program and sends it through an integration channel,
 * answering with text: "OK", the service's answer or a failure message. The overload without a
 * channel opens its own TConexao and hands it to the other one, which checks that the resource is
 * enabled, has MontaOrdemProducao read the program and then acts on the resulting situacao. The
 * document comes from six statements bound to the same id_tabela_pcp, whose quoted column aliases
 * become the JSON member names. Exceptions are caught in both overloads and turned into text, so
 * callers must compare the answer with "OK" to learn the outcome.
 */
#include "integration/ordem_producao.h"

#include "integration/canal_integracao.h"
#include "integration/conexao.h"
#include "integration/dataset_converter.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QHash>

#include <memory>

namespace pcp {
namespace {

using K = JsonFieldKind;
using nlohmann::ordered_json;
using platform::db::Query;

// TConexao looks for this text inside the registered endpoint's name, so that name may carry more
// around it; kRecurso then picks the resource under it.
const QString kApi = QStringLiteral("BrevandoWebhooks");
const QString kRecurso = QStringLiteral("OrdemProducao");

// The program and its line's process type, which chooses the branches of every statement.
const QStringList kPrograma = {
    "WITH op AS (",
    "SELECT t.id_tabela_pcp, t.codigo_empresa, t.id_linha_producao, t.data_programacao, t.operacao, "
    "t.origem,",
    "       t.id_familia, l.tipo_processo",
    "  FROM telva_pcp.tabela_pcp t",
    "  JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao",
    " WHERE t.id_tabela_pcp = :id_tabela_pcp)",
};

// Raw material, one row per material, warehouse and process (the rows of "materia_prima",
// also summed into the consolidated consumption).
const QStringList kMateriaPrimaOrigens = {
    // deboning weighings of the program's production orders (slaughter lines: reprocessing only)
    "SELECT p.codigo_produto codigo, count(DISTINCT o.id_ordem_producao) quantidade, sum(w.peso) peso,",
    "       COALESCE(max(le.codigo_almoxarifado), p.codigo_almoxarifado) almoxarifado, lp.sequencia "
    "id_processo",
    "  FROM op",
    "  JOIN telva_pcp.ordem_producao o ON o.id_tabela_pcp = op.id_tabela_pcp",
    "  JOIN telva_pec.pesagem_desossa w ON w.id_ordem_producao = o.id_ordem_producao AND w.peso > 0",
    "  JOIN telva_ven.produto p ON p.sequencial_produto = o.sequencial_produto",
    "  LEFT JOIN telva_pcp.lote_entrada le ON le.id_lote_entrada = w.id_lote_entrada",
    "  LEFT JOIN telva_pcp.linha_producao_processo lp ON lp.id_linha_producao = op.id_linha_producao",
    "                                                AND lp.id_processo = o.id_processo",
    " WHERE op.tipo_processo <> 'M' OR op.operacao = 'R'",
    " GROUP BY p.codigo_produto, p.codigo_almoxarifado, lp.sequencia",
    "UNION ALL",
    // slaughter: the heads placed in pens for the lots of the program's day
    "SELECT e.codigo_material_recebimento, sum(c.quantidade), NULL, m.codigo_almoxarifado, NULL",
    "  FROM op",
    "  JOIN telva_pec.lote_abate la ON la.codigo_empresa = op.codigo_empresa",
    "                              AND date_trunc('day', la.data_abate) = date_trunc('day', "
    "op.data_programacao)",
    "  JOIN telva_pec.lote_abate_curral c ON c.id_lote_abate = la.id_lote_abate",
    "  JOIN telva_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado",
    "  JOIN telva_pec.especie_gado e ON e.id_especie_gado = oc.id_especie_gado",
    "  LEFT JOIN telva_mat.material m ON m.codigo_material = e.codigo_material_recebimento",
    " WHERE op.tipo_processo = 'M' AND op.operacao = 'P' AND op.origem = 'M'",
    " GROUP BY e.codigo_material_recebimento, m.codigo_almoxarifado",
    "UNION ALL",
    // quartering: carcasses quartered for the program, or for one of its entry lots
    "SELECT p.codigo_produto, count(*), sum(COALESCE(c.peso_banda_a, 0) + COALESCE(c.peso_banda_b, 0)),",
    "       p.codigo_almoxarifado, NULL",
    "  FROM op",
    "  JOIN telva_pec.quarteamento q ON q.estornado = 0",
    "   AND (q.id_tabela_pcp = op.id_tabela_pcp",
    "        OR (q.id_tabela_pcp IS NULL",
    "            AND q.id_lote_entrada IN (SELECT le.id_lote_entrada FROM telva_pcp.lote_entrada le",
    "                                       WHERE le.id_tabela_pcp = op.id_tabela_pcp)))",
    "  JOIN telva_pec.pesagem_carcaca c ON c.id_pesagem_carcaca = q.id_pesagem_carcaca",
    "  JOIN telva_ven.produto p ON p.sequencial_produto = c.sequencial_produto",
    " GROUP BY p.codigo_produto, p.codigo_almoxarifado",
    "UNION ALL",
    // external processing: the items of the remittances' invoices
    "SELECT m.codigo_material, count(*), sum(i.quantidade), m.codigo_almoxarifado, NULL",
    "  FROM op",
    "  JOIN telva_pcp.tabela_pcp_rem_beneficiamento r ON r.id_tabela_pcp = op.id_tabela_pcp",
    "  JOIN telva_mat.item_nota_saida i ON i.sequencial_nota_saida = r.sequencial_nota_saida",
    "  JOIN telva_mat.material m ON m.codigo_material = i.codigo_material",
    " WHERE op.tipo_processo = 'B'",
    " GROUP BY m.codigo_material, m.codigo_almoxarifado",
};

// Yields one row, or none when the program or its line is absent, because the join is an inner
// one. The process type comes out twice: mapped in "origem" ('M' gives "A", 'T' gives "Q", 'D'
// stays "D") for the service, and raw in "tipo_processo" for MontaOrdemProducao, which erases it
// before sending. Renaming an alias renames the JSON member, and their order is the order in the
// document.
QStringList sqlCabecalho() {
    return {
        "SELECT t.codigo_empresa \"codigo_empresa\",",
        "       t.id_linha_producao \"id_linha_producao\",",
        "       t.id_tabela_pcp \"numero_op\",",
        "       t.data_programacao \"data_programacao\",",
        "       t.data_encerramento \"data_producao\",",
        "       CASE l.tipo_processo WHEN 'M' THEN 'A' WHEN 'T' THEN 'Q' ELSE l.tipo_processo END "
        "\"origem\",",
        "       t.operacao \"operacao\",",
        "       l.tipo_processo \"tipo_processo\"",
        "  FROM telva_pcp.tabela_pcp t",
        "  JOIN telva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao",
        " WHERE t.id_tabela_pcp = :id_tabela_pcp",
    };
}

// Merges the four sources of raw material into one row per code, warehouse and process. Quartering
// has no process type condition, so it can meet deboning rows: 2 orders weighing 300 and 5
// carcasses weighing 900, of the same code and warehouse and both without a process, become one
// row with quantity 7 and weight 1200. GROUP BY treats null processes as equal, and sum skips null
// weights, staying null when no source gives one.
QStringList sqlMateriaPrima() {
    QStringList sql = kPrograma;
    sql << "SELECT mp.codigo \"codigo\", sum(mp.quantidade) \"quantidade\", sum(mp.peso) \"peso\","
        << "       mp.almoxarifado \"almoxarifado\", 'M' \"tipo\", mp.id_processo \"id_processo\""
        << "  FROM (";
    // The branches read from op, so kPrograma has to come before them. The outer SELECT uses the
    // column names of the first branch, which also gives a type to the bare NULLs of the later
    // ones; another branch put first would need the same aliases and typed columns.
    sql << kMateriaPrimaOrigens;
    sql << "       ) mp"
        << " GROUP BY mp.codigo, mp.almoxarifado, mp.id_processo"
        << " ORDER BY mp.codigo";
    return sql;
}

// Sums what requisitions of type 'M' withdrew for the program, per material and warehouse. No
// branch depends on the line, so it binds the id directly and goes without kPrograma. The cast in
// NULL::numeric matters: PostgreSQL makes a bare NULL text, and the converter accepts a Decimal
// from a numeric field only, even when the value is null.
QStringList sqlInsumosGerais() {
    return {
        "SELECT i.codigo_material \"codigo\", sum(i.quantidade_retirada) \"quantidade\",",
        "       i.codigo_almoxarifado \"almoxarifado\", 'I' \"tipo\", NULL::numeric \"id_processo\"",
        "  FROM telva_mat.requisicao r",
        "  JOIN telva_mat.item_requisicao i ON i.id_requisicao = r.id_requisicao",
        " WHERE r.id_tabela_pcp = :id_tabela_pcp",
        "   AND r.tipo = 'M'",
        " GROUP BY i.codigo_material, i.codigo_almoxarifado",
        " ORDER BY i.codigo_material, i.codigo_almoxarifado",
    };
}

// Gathers products from entry lots, external processing and manual deboning, then merges rows of
// the same product, warehouse and process. For manual deboning, take an entry weight of 1000, 600
// already produced, one 'R' product with a standard yield of 10 and two 'D' products. The 'R'
// product gets 1000 * 10 / 100 = 100, the complement is 1000 - 600 - 100 = 300, and each 'D'
// product gets 150. With 950 produced the complement would be -50, and HAVING would drop both 'D'
// products.
QStringList sqlProdutos() {
    QStringList sql = kPrograma;
    // kPrograma ends its WITH clause after op; the comma lets more named queries follow. It
    // changes the local copy, so the shared constant stays usable by the other statements.
    // "entrada", "produzido" and "complemento" give a single row each, which is why the cross
    // joins with the first and last neither drop nor multiply products. The division by "produtos"
    // is reached by 'D' products alone, so that count is at least 1 there.
    sql.last() += QLatin1Char(',');
    // Manual deboning: the deboned entry weight, what is already produced, each standard-yield
    // product's share and what is left for each complementary one.
    sql << QStringList{
        "entrada AS (",
        "SELECT COALESCE(sum(w.peso), 0) peso",
        "  FROM op",
        "  JOIN telva_pcp.ordem_producao o ON o.id_tabela_pcp = op.id_tabela_pcp",
        "  JOIN telva_pec.pesagem_desossa w ON w.id_ordem_producao = o.id_ordem_producao AND w.peso > 0),",
        "produzido AS (",
        "SELECT (SELECT COALESCE(sum(le.peso), 0)",
        "          FROM telva_pcp.lote_entrada le",
        "          JOIN telva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote",
        "         WHERE le.id_tabela_pcp = op.id_tabela_pcp AND COALESCE(le.cancelado, 0) = 0",
        "           AND (pl.rendimento = 1 OR pl.sobra_producao = 1))",
        "     - (SELECT COALESCE(sum(o.quantidade), 0)",
        "          FROM telva_pcp.ordem_producao o",
        "         WHERE o.id_tabela_pcp = op.id_tabela_pcp AND o.sobra = 1)",
        "     + (SELECT COALESCE(sum(i.quantidade_produzida), 0)",
        "          FROM telva_pcp.item_tabela_pcp i",
        "          JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto",
        "         WHERE i.id_tabela_pcp = op.id_tabela_pcp AND p.movimentacao_producao = 'M') peso",
        "  FROM op),",
        "manual AS (",
        "SELECT p.sequencial_produto, p.codigo_produto, p.codigo_almoxarifado, g.apuracao_rendimento,",
        "       round(entrada.peso * g.rendimento_padrao / 100, 4) padrao",
        "  FROM op",
        "  JOIN telva_pcp.grupo g ON g.id_familia = op.id_familia AND g.apuracao_rendimento IN ('R', 'D')",
        "  JOIN telva_ven.produto p ON p.id_grupo = g.id_grupo AND p.movimentacao_producao = 'M'",
        " CROSS JOIN entrada",
        " WHERE op.tipo_processo = 'D'),",
        "complemento AS (",
        "SELECT (SELECT e.peso FROM entrada e) - (SELECT p.peso FROM produzido p)",
        "       - (SELECT COALESCE(sum(r.padrao), 0) FROM manual r WHERE r.apuracao_rendimento = 'R') peso,",
        "       (SELECT count(*) FROM manual d WHERE d.apuracao_rendimento = 'D') produtos)",
        "SELECT x.codigo_produto \"produto\", sum(x.quantidade) \"quantidade\", sum(x.peso) \"peso\",",
        "       x.almoxarifado \"almoxarifado\", x.id_processo \"id_processo\",",
        "       x.sequencial_produto \"sequencial_produto\"",
        "  FROM (",
        // entry lots of the program's items
        "SELECT p.sequencial_produto, p.codigo_produto, count(*) quantidade, sum(le.peso) peso,",
        "       le.codigo_almoxarifado almoxarifado, lp.sequencia id_processo",
        "  FROM op",
        "  JOIN telva_pcp.lote_entrada le ON le.id_tabela_pcp = op.id_tabela_pcp AND COALESCE(le.cancelado, "
        "0) = 0",
        "  JOIN telva_ven.produto p ON p.sequencial_produto = le.sequencial_produto",
        "  LEFT JOIN telva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = le.id_item_tabela_pcp",
        "  LEFT JOIN telva_pcp.linha_producao_processo lp ON lp.id_linha_producao = op.id_linha_producao",
        "                                                AND lp.id_processo = i.id_processo",
        " WHERE op.tipo_processo <> 'B'",
        " GROUP BY p.sequencial_produto, p.codigo_produto, le.codigo_almoxarifado, lp.sequencia",
        "UNION ALL",
        // external processing: the items and what came back of each
        "SELECT p.sequencial_produto, p.codigo_produto, count(*), sum(i.quantidade_produzida),",
        "       p.codigo_almoxarifado, lp.sequencia",
        "  FROM op",
        "  JOIN telva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = op.id_tabela_pcp",
        "  JOIN telva_ven.produto p ON p.sequencial_produto = i.sequencial_produto",
        "  LEFT JOIN telva_pcp.linha_producao_processo lp ON lp.id_linha_producao = op.id_linha_producao",
        "                                                AND lp.id_processo = i.id_processo",
        " WHERE op.tipo_processo = 'B'",
        " GROUP BY p.sequencial_produto, p.codigo_produto, p.codigo_almoxarifado, lp.sequencia",
        "UNION ALL",
        // manual deboning, positive weights only
        "SELECT m.sequencial_produto, m.codigo_produto, count(*),",
        "       CASE WHEN m.apuracao_rendimento = 'R' THEN sum(m.padrao)",
        "            ELSE round(max(c.peso) / max(c.produtos), 4) END peso,",
        "       m.codigo_almoxarifado, NULL",
        "  FROM manual m",
        " CROSS JOIN complemento c",
        " GROUP BY m.sequencial_produto, m.codigo_produto, m.codigo_almoxarifado, m.apuracao_rendimento",
        "HAVING CASE WHEN m.apuracao_rendimento = 'R' THEN sum(m.padrao) ELSE max(c.peso) END > 0",
        "       ) x",
        " GROUP BY x.sequencial_produto, x.codigo_produto, x.almoxarifado, x.id_processo",
        "HAVING COALESCE(sum(x.quantidade), 0) <> 0 OR COALESCE(sum(x.peso), 0) <> 0",
        " ORDER BY x.almoxarifado, x.codigo_produto, x.id_processo",
    };
    // The final HAVING drops a product only when quantity and weight are both zero or null.
    // "sequencial_produto" is selected so that MontaOrdemProducao can attach the product's inputs,
    // and is erased afterwards.
    return sql;
}

// The inputs of every product of the program, grouped by product here.
QStringList sqlInsumosProduto() {
    // Rows are not summed: a material recorded twice for a product stays as two entries, and the
    // row id at the end of ORDER BY keeps their order stable. Type 'M' is left out because that is
    // the letter raw material carries in its own list. A null "descartar" counts as not discarded,
    // while a null "consumo_real" fails the > 0 test and drops the row.
    return {
        "SELECT i.sequencial_produto \"sequencial_produto\", i.codigo_material \"codigo\",",
        "       i.consumo_real \"quantidade\", i.codigo_almoxarifado \"almoxarifado\", i.especie \"tipo\"",
        "  FROM telva_pcp.item_tabela_pcp_insumo i",
        " WHERE i.id_tabela_pcp = :id_tabela_pcp",
        "   AND i.sequencial_produto IS NOT NULL",
        "   AND i.especie <> 'M'",
        "   AND COALESCE(i.descartar, 0) = 0",
        "   AND i.consumo_real > 0",
        " ORDER BY i.sequencial_produto, i.codigo_material, i.id_item_tabela_pcp_insumo",
    };
}

// Adds up the program's whole consumption: raw material, product inputs and general requisitions.
// The type is part of the grouping, so one code used both as 'M' and as 'I' keeps two rows,
// whereas a product input of type 'I' with 3 and a requisition with 2, of the same code and
// warehouse, become one row with 5. Only raw material brings a weight; the other rows keep it
// null. Descending type order puts 'M' before 'I'.
QStringList sqlConsumoConsolidado() {
    QStringList sql = kPrograma;
    sql << "SELECT c.codigo \"codigo\", sum(c.quantidade) \"quantidade\", sum(c.peso) \"peso\","
        << "       c.almoxarifado \"almoxarifado\", c.tipo \"tipo\", c.id_processo \"id_processo\""
        << "  FROM ("
        << "SELECT mp.codigo, mp.quantidade, mp.peso, mp.almoxarifado, 'M' tipo, mp.id_processo"
        << "  FROM (";
    // The same source list as in sqlMateriaPrima, so a change to it alters both "materia_prima"
    // and "consumo_consolidado" and keeps their totals in step.
    sql << kMateriaPrimaOrigens;
    sql << "       ) mp"
        << "UNION ALL"
        // the inputs of every product, discarded ones included
        << "SELECT i.codigo_material, i.consumo_real, NULL, i.codigo_almoxarifado, i.especie, NULL"
        << "  FROM op"
        << "  JOIN telva_pcp.item_tabela_pcp_insumo i ON i.id_tabela_pcp = op.id_tabela_pcp"
        << " WHERE i.sequencial_produto IS NOT NULL"
        << "   AND i.especie <> 'M'"
        << "   AND i.consumo_real > 0"
        << "UNION ALL"
        << "SELECT i.codigo_material, i.quantidade_retirada, NULL, i.codigo_almoxarifado, 'I', NULL"
        << "  FROM op"
        << "  JOIN telva_mat.requisicao r ON r.id_tabela_pcp = op.id_tabela_pcp AND r.tipo = 'M'"
        << "  JOIN telva_mat.item_requisicao i ON i.id_requisicao = r.id_requisicao"
        << "       ) c"
        << " GROUP BY c.codigo, c.almoxarifado, c.id_processo, c.tipo"
        << " ORDER BY c.tipo DESC, c.codigo, c.almoxarifado, c.id_processo";
    return sql;
}

// The kinds of the document's numeric columns (docs/integration.md): codes and counts are
// integers; quantities, weights, warehouses and process positions are decimals, so what is
// unknown reaches the service as null rather than as a made-up 0.
void declaraCabecalho(TDataSetConverter& c) {
    // The dates are declared as DateTime so that they carry a time of day even if the column is a
    // plain date. A program not yet closed sends "data_producao" as null. The text columns need no
    // entry: a String field is written as Text by default.
    c.Kinds({{"codigo_empresa", K::Integer},
             {"id_linha_producao", K::Integer},
             {"numero_op", K::Integer},
             {"data_programacao", K::DateTime},
             {"data_producao", K::DateTime}});
}
// "quantidade" counts orders, heads, carcasses or invoice items here, hence Integer. The weight is
// a Decimal because slaughter rows have none, and null must not turn into 0.
void declaraMateriaPrima(TDataSetConverter& c) {
    c.Kinds({{"codigo", K::Integer},
             {"quantidade", K::Integer},
             {"peso", K::Decimal},
             {"almoxarifado", K::Decimal},
             {"id_processo", K::Decimal}});
}
// Withdrawn quantities may have a fraction: 2.5 goes out as 2.5, where Integer would send 3.
void declaraInsumosGerais(TDataSetConverter& c) {
    c.Kinds({{"codigo", K::Integer},
             {"quantidade", K::Decimal},
             {"almoxarifado", K::Decimal},
             {"id_processo", K::Decimal}});
}
// "sequencial_produto" is not declared, since it leaves the row before sending and is read from
// the query itself for the match with the inputs.
void declaraProdutos(TDataSetConverter& c) {
    c.Kinds({{"produto", K::Integer},
             {"quantidade", K::Integer},
             {"peso", K::Decimal},
             {"almoxarifado", K::Decimal},
             {"id_processo", K::Decimal}});
}
void declaraInsumosProduto(TDataSetConverter& c) {
    c.Kinds({{"codigo", K::Integer}, {"quantidade", K::Decimal}, {"almoxarifado", K::Decimal}});
}
// Unlike in "materia_prima", "quantidade" mixes counts with consumed amounts, so it is a Decimal.
// A count still goes out without a fraction, since the converter writes 12.0 as 12.
void declaraConsumo(TDataSetConverter& c) {
    c.Kinds({{"codigo", K::Integer},
             {"quantidade", K::Decimal},
             {"peso", K::Decimal},
             {"almoxarifado", K::Decimal},
             {"id_processo", K::Decimal}});
}

} // namespace

// Reads everything about the program first, then decides whether it can be sent, and fills the
// envelope only for Pronto. The queries are locals and the converters only point at them, but the
// document owns its values and outlives both.
DocumentoOrdemProducao MontaOrdemProducao(platform::db::Database& db, qint64 idTabelaPcp,
                                          const QString& operacao) {
    const QString alias = db.aliasName();
    Query cabecalho(alias), materiaPrima(alias), insumosGerais(alias), produtos(alias), insumosProduto(alias),
        consumo(alias);
    const std::pair<Query*, QStringList> consultas[] = {
        {&cabecalho, sqlCabecalho()},           {&materiaPrima, sqlMateriaPrima()},
        {&insumosGerais, sqlInsumosGerais()},   {&produtos, sqlProdutos()},
        {&insumosProduto, sqlInsumosProduto()}, {&consumo, sqlConsumoConsolidado()},
    };
    // Each statement needs its text before its parameter can be found by name, and both before the
    // opening below. The id travels as a double, which is exact up to 2^53.
    for (const auto& [q, sql] : consultas) {
        q->setSql(sql);
        q->paramByName(QStringLiteral("id_tabela_pcp")).setFloat(double(idTabelaPcp));
    }
    platform::db::openTogether(
        {&cabecalho, &materiaPrima, &insumosGerais, &produtos, &insumosProduto, &consumo});

    DocumentoOrdemProducao doc;
    // NaoEncontrado is not assigned in this function: an id without a program, or with no matching
    // line, returns doc with its initial situacao.
    if (cabecalho.isEmpty()) return doc;
    const QString tipoProcesso = cabecalho.fieldByName(QStringLiteral("tipo_processo")).asString();
    // Tested before the process type, so a program that is both operation "C" and on an "E" line
    // reports the reclassification as its reason. In both cases the envelope stays unfilled and
    // "motivo" carries the text for the log.
    if (cabecalho.fieldByName(QStringLiteral("operacao")).asString() == QLatin1String("C")) {
        doc.situacao = DocumentoOrdemProducao::Situacao::NaoElegivel;
        doc.motivo = QStringLiteral("Ordem de Produção %1 não enviada: programa de reclassificação (operação "
                                    "\"C\"), que segue como reclassificação.")
                         .arg(idTabelaPcp);
        return doc;
    }
    if (tipoProcesso == QLatin1String("E")) {
        doc.situacao = DocumentoOrdemProducao::Situacao::NaoElegivel;
        doc.motivo =
            QStringLiteral("Ordem de Produção %1 não enviada: linha de tipo de processo \"E\" (embutidos).")
                .arg(idTabelaPcp);
        return doc;
    }

    TDataSetConverter conv(&cabecalho);
    declaraCabecalho(conv);
    // The dereference relies on the isEmpty test above: without a row AsJSONObject gives nullopt.
    ordered_json dados = *conv.AsJSONObject();
    // The raw type served only the choice above; the service receives its mapped form in "origem".
    dados.erase("tipo_processo");

    TDataSetConverter mp(&materiaPrima);
    declaraMateriaPrima(mp);
    // A list without rows leaves its member out of "dados" instead of sending []. The same holds
    // for the lists below, and the members appear in the order of these assignments.
    if (auto rows = mp.AsJSONArray()) dados["materia_prima"] = std::move(*rows);

    TDataSetConverter gerais(&insumosGerais);
    declaraInsumosGerais(gerais);
    if (auto rows = gerais.AsJSONArray()) dados["insumos_gerais"] = std::move(*rows);

    // Inputs by product, in the order read.
    QHash<qint64, ordered_json> porProduto;
    {
        TDataSetConverter ins(&insumosProduto);
        declaraInsumosProduto(ins);
        // The key is taken by column index from the query because it is erased from the JSON row.
        const int seq = insumosProduto.fieldByName(QStringLiteral("sequencial_produto")).index();
        for (int r = 0; r < insumosProduto.recordCount(); ++r) {
            ordered_json row = ins.RowObject(r);
            row.erase("sequencial_produto");
            // A product seen for the first time gets a JSON null, which push_back turns into an
            // array. Rows for products 10, 10 and 12 give an array of two and an array of one,
            // each in the statement's order.
            porProduto[qint64(insumosProduto.valueAt(r, seq).toDouble())].push_back(std::move(row));
        }
    }
    // Inputs go out only under a product that has a row here. Those of a product without one are
    // absent from "produtos" but still count in "consumo_consolidado".
    if (!produtos.isEmpty()) {
        TDataSetConverter prod(&produtos);
        declaraProdutos(prod);
        const int seq = produtos.fieldByName(QStringLiteral("sequencial_produto")).index();
        ordered_json lista = ordered_json::array();
        for (int r = 0; r < produtos.recordCount(); ++r) {
            ordered_json row = prod.RowObject(r);
            row.erase("sequencial_produto");
            // constFind adds no entry for a product without inputs, so its row simply has no
            // "insumos_produto". The array is copied, not moved, because a product has one row per
            // warehouse and process, and each of them carries the full list.
            const auto insumos = porProduto.constFind(qint64(produtos.valueAt(r, seq).toDouble()));
            if (insumos != porProduto.cend()) row["insumos_produto"] = *insumos;
            lista.push_back(std::move(row));
        }
        dados["produtos"] = std::move(lista);
    }

    TDataSetConverter cons(&consumo);
    declaraConsumo(cons);
    if (auto rows = cons.AsJSONArray()) dados["consumo_consolidado"] = std::move(*rows);

    // Set only once all parts are built: an exception earlier leaves no document marked as ready.
    doc.situacao = DocumentoOrdemProducao::Situacao::Pronto;
    doc.envelope = ordered_json::object();
    doc.envelope["documento"] = "OP";
    // This is the exchange's operation as a word, such as "insert"; "operacao" inside "dados" is
    // the program's own letter.
    doc.envelope["operacao"] = operacao.toStdString();
    doc.envelope["id_integracao"] = idTabelaPcp;
    doc.envelope["dados"] = std::move(dados);
    return doc;
}

// The steps go from cheap to costly: registry check, reading the document, then the exchange. Each
// of them may throw, and the catch turns that into the returned text.
QString TOrdem_Producao::Post_Ordem_Producao(CanalIntegracao& canal, const QString& AId_tabela_pcp,
                                             const QString& AOperacao, const QString& AJsonRetorno) {
    try {
        // A resource that is not enabled answers "OK" before anything is read or logged, so an
        // installation without the integration carries on as if the sending had succeeded.
        if (!canal.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = canal.RetornaNomeServico(kApi, kRecurso);
        bool numero = false;
        // Spaces around the number are accepted: " 123 " gives 123. Text such as "12a" is looked
        // up as id 0, and if no program has it the not-found message repeats the text as it was
        // given.
        qint64 id = AId_tabela_pcp.trimmed().toLongLong(&numero);
        if (!numero) id = 0;

        // Reads through the channel's session. With TConexao that is a separate session, so
        // changes to the program must be committed on the shared one before this call, or the
        // document shows the earlier state.
        const DocumentoOrdemProducao doc = MontaOrdemProducao(canal.Conexao(), id, operacao);
        switch (doc.situacao) {
        case DocumentoOrdemProducao::Situacao::NaoEncontrado:
            return QStringLiteral("Não foi localizado a Ordem de Produção ") + AId_tabela_pcp;
        case DocumentoOrdemProducao::Situacao::NaoElegivel:
            // Nothing to send is not a failure: the closing goes on, and the console shows why in a
            // row that is no exchange, so it neither concludes nor resolves anything.
            canal.GravaLogIntegracao(servico, IndiceOperacao(AOperacao), TConexao::StatusNaoEnviado,
                                     AId_tabela_pcp, QString(), QString(), QString(), kApi, doc.motivo);
            return QStringLiteral("OK");
        case DocumentoOrdemProducao::Situacao::Pronto:
            break;
        }
        // RequestJson needs somewhere to put the HTTP status, but it is not consulted here: an
        // answer outside 2xx comes back as the service's error body, and the caller sees only that
        // text.
        int status = 0;
        // The method letter is "I" whatever the operation; AOperacao reaches the service as the
        // word in the envelope and otherwise serves the log. A refusal or a missing answer throws
        // after being logged, and ends in the catch below.
        return canal.RequestJson(kApi, QStringLiteral("I"), servico, AId_tabela_pcp, doc.envelope, status,
                                 AOperacao, AJsonRetorno);
    } catch (...) {
        return MensagemDaFalha(std::current_exception());
    }
}

QString TOrdem_Producao::Post_Ordem_Producao(const QString& AId_tabela_pcp, const QString& AOperacao,
                                             const QString& AJsonRetorno) {
    // This outer try is needed because the TConexao constructor throws when the session cannot be
    // opened, before the other overload's own try is entered.
    try {
        TConexao conexao;
        // Built on conexao and declared after it, so it is destroyed first and does not outlive
        // the session it uses.
        CanalConexao canal(conexao);
        return Post_Ordem_Producao(canal, AId_tabela_pcp, AOperacao, AJsonRetorno);
    } catch (...) {
        return MensagemDaFalha(std::current_exception());
    }
}

} // namespace pcp
