/*
 * Loads, for one tracked reception item and one product, how much was received and how much
 * production orders have already claimed, by weight or by quantity. The two public functions
 * differ only in a flag to a shared loader, which runs one query and copies its single row into
 * the caller's structure. The order being edited is left out of the claimed total, so its own
 * amount doesn't count against it. The remaining balance isn't computed here.
 */
#include "program_dialogs/rastreio_origem.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

namespace pcp {

namespace db = platform::db;

namespace {

// The flag changes what is summed: received lots by peso or by quantidade, and closed production
// by the weights recorded or by the number of weighings. Orders of programs still open count by
// their planned quantidade in both modes. For example, an open order for 40 and a closed one
// planned at 50 but weighed at 35 give 75 claimed.
void carrega(bool peso, const QString& codigoProduto, TRastreioOrigem& r, double idRastreado, double idOp) {
    const QString recebido = peso ? QStringLiteral("l.peso") : QStringLiteral("l.quantidade");
    const QString pesado = peso ? QStringLiteral("sum(pd.peso)") : QStringLiteral("count(*)");
    db::Query q;
    // An order falls into just one of the two claimed sums, by whether its program has a closing
    // date, so nothing is counted twice. Each sum becomes 0 when it has no rows; otherwise one
    // null would make the whole addition null. The LATERAL join with LIMIT 1 keeps one row even
    // when several reception items hold the product, and yields none when the product isn't in the
    // tracked item.
    q.setSql(
        {QStringLiteral("SELECT r.id_recepcao_produto, r.data_recepcao, i.id_recepcao_item_rastreado,"),
         QStringLiteral("       pr.codigo_unidade_medida,"),
         QStringLiteral("       coalesce((SELECT sum(%1) FROM telva_pcp.lote_entrada l").arg(recebido),
         QStringLiteral("                  JOIN telva_ven.item_recepcao_produto ir2"),
         QStringLiteral("                    ON ir2.id_item_recepcao_produto = l.id_item_recepcao_produto"),
         QStringLiteral(
             "                 WHERE ir2.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
         QStringLiteral(
             "                   AND ir2.sequencial_produto = pr.sequencial_produto), 0) recepcionado,"),
         QStringLiteral("       coalesce((SELECT sum(op.quantidade) FROM telva_pcp.ordem_producao op"),
         QStringLiteral(
             "                  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp"),
         QStringLiteral(
             "                  JOIN telva_ven.produto p2 ON p2.sequencial_produto = op.sequencial_produto"),
         QStringLiteral(
             "                 WHERE op.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
         QStringLiteral("                   AND op.id_ordem_producao <> :id_ordem_producao"),
         QStringLiteral("                   AND p2.codigo_produto = :codigo_produto"),
         QStringLiteral("                   AND t.data_fechamento IS NULL), 0)"),
         QStringLiteral("     + coalesce((SELECT %1 FROM telva_pec.pesagem_desossa pd").arg(pesado),
         QStringLiteral("                  JOIN telva_pcp.ordem_producao op ON op.id_ordem_producao = "
                        "pd.id_ordem_producao"),
         QStringLiteral(
             "                  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp"),
         QStringLiteral(
             "                  JOIN telva_ven.produto p2 ON p2.sequencial_produto = op.sequencial_produto"),
         QStringLiteral(
             "                 WHERE op.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
         QStringLiteral("                   AND op.id_ordem_producao <> :id_ordem_producao"),
         QStringLiteral("                   AND p2.codigo_produto = :codigo_produto"),
         QStringLiteral("                   AND t.data_fechamento IS NOT NULL), 0) programado"),
         QStringLiteral("  FROM telva_pcp.recepcao_item_rastreado i"),
         QStringLiteral(
             "  JOIN telva_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto"),
         QStringLiteral("  JOIN LATERAL (SELECT p.sequencial_produto, p.codigo_unidade_medida"),
         QStringLiteral("                  FROM telva_ven.item_recepcao_produto ir"),
         QStringLiteral(
             "                  JOIN telva_ven.produto p ON p.sequencial_produto = ir.sequencial_produto"),
         QStringLiteral(
             "                 WHERE ir.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
         QStringLiteral("                   AND p.codigo_produto = :codigo_produto"),
         QStringLiteral("                 LIMIT 1) pr ON true"),
         QStringLiteral(" WHERE i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado"),
         QStringLiteral("   AND coalesce(i.ignorar_recepcao, 0) = 0")});
    q.paramByName(QStringLiteral("id_recepcao_item_rastreado")).setFloat(idRastreado);
    q.paramByName(QStringLiteral("codigo_produto")).setString(codigoProduto);
    // The name appears in both claimed sums and is set once. An id that matches no order excludes
    // nothing.
    q.paramByName(QStringLiteral("id_ordem_producao")).setFloat(idOp);
    q.open();
    // The structure is reset before the empty test, so a caller reusing it never sees the previous
    // item's data. No row comes back for an unknown item, one marked to be ignored, or a product
    // it doesn't contain, and the defaults then stand.
    r = TRastreioOrigem{};
    if (q.isEmpty()) return;
    r.idOrdemRecebimento = q.fieldByName(QStringLiteral("id_recepcao_produto")).asFloat();
    r.dataRecebimento = q.fieldByName(QStringLiteral("data_recepcao")).value().toDateTime();
    r.idRastreioOrigem = q.fieldByName(QStringLiteral("id_recepcao_item_rastreado")).asFloat();
    // Despite the field names, this and the next value are quantities when the flag is false.
    r.pesoRecepcionado = q.fieldByName(QStringLiteral("recepcionado")).asFloat();
    r.pesoProduzido = q.fieldByName(QStringLiteral("programado")).asFloat();
    r.unidadeMedida = q.fieldByName(QStringLiteral("codigo_unidade_medida")).asString();
}

} // namespace

// Replaces everything in rastreio, with the totals as weights.
void CarregaRastreioOrigemPeso(const QString& codigoProduto, TRastreioOrigem& rastreio,
                               double idRecepcaoItemRastreado, double idOrdemProducao) {
    carrega(true, codigoProduto, rastreio, idRecepcaoItemRastreado, idOrdemProducao);
}

// Same contract as the weight form, but each weighing of a closed program counts as one unit.
void CarregaRastreioOrigemQuantidade(const QString& codigoProduto, TRastreioOrigem& rastreio,
                                     double idRecepcaoItemRastreado, double idOrdemProducao) {
    carrega(false, codigoProduto, rastreio, idRecepcaoItemRastreado, idOrdemProducao);
}

} // namespace pcp
