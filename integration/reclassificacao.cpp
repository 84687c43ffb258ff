/*
 * Builds a reclassification document from the database and hands it to the integration channel as
 * JSON. Two statements, one for the header and one for the items, each hold a branch per tipo and
 * take the same id and tipo. MontaReclassificacao opens them together and answers with a Situacao;
 * the envelope is filled only when that is Pronto. The static Post_Reclassificacao turns the
 * answer into "OK" or a message, or sends the envelope. The other overload finds the shared
 * session, makes a channel and calls the static one.
 */
#include "integration/reclassificacao.h"

#include "integration/canal_integracao.h"
#include "integration/conexao.h"
#include "integration/dataset_converter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <stdexcept>

namespace pcp {
namespace {

using K = JsonFieldKind;
using nlohmann::ordered_json;
using platform::db::Query;

// This pair is used both to ask whether the resource is registered and to look up its service
// name, so it must match the registration.
const QString kApi = QStringLiteral("BrevandoWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

// Each branch tests :tipo against its own literal, so at most one yields rows, and an unknown or
// lower-case tipo yields none. The first branch names the columns of the union; the others match
// it by position. The documento text is a prefix and a number: id 1234 of tipo OP gives OP1234,
// while FAT searches by id_romaneio but shows numero_romaneio.
const QStringList kDocumento = {
    "SELECT d.codigo_empresa \"codigo_empresa\", d.data \"data\", d.documento \"documento\"",
    "  FROM (",
    // a reclassification program with production orders and entry lots
    "SELECT t.codigo_empresa, t.data_abertura data, 'OP' || t.id_tabela_pcp documento",
    "  FROM telva_pcp.tabela_pcp t",
    " WHERE :tipo = 'OP' AND t.id_tabela_pcp = :id_reclassificacao AND t.operacao = 'C'",
    "   AND EXISTS (SELECT 1 FROM telva_pcp.ordem_producao o WHERE o.id_tabela_pcp = t.id_tabela_pcp)",
    "   AND EXISTS (SELECT 1 FROM telva_pcp.lote_entrada le WHERE le.id_tabela_pcp = t.id_tabela_pcp)",
    "UNION ALL",
    // an entry invoice receiving a product whose composition has a material of the invoice
    "SELECT n.codigo_empresa, n.data_entrada, 'NE' || n.sequencial_nota_entrada",
    "  FROM telva_mat.nota_entrada n",
    " WHERE :tipo = 'NF' AND n.sequencial_nota_entrada = :id_reclassificacao",
    "   AND EXISTS (SELECT 1",
    "                 FROM telva_mat.item_nota_entrada r",
    "                 JOIN telva_ven.composicao c ON c.sequencial_produto = r.sequencial_produto",
    "                 JOIN telva_mat.item_nota_entrada m ON m.sequencial_nota_entrada = "
    "r.sequencial_nota_entrada",
    "                                                   AND m.codigo_material = c.codigo_material",
    "                WHERE r.sequencial_nota_entrada = n.sequencial_nota_entrada)",
    "UNION ALL",
    // a shipment whose order items came out of another product's stock
    "SELECT r.codigo_empresa, p.data_emissao, 'ROM' || r.numero_romaneio",
    "  FROM telva_ven.romaneio r",
    "  JOIN telva_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido",
    " WHERE :tipo = 'FAT' AND r.id_romaneio = :id_reclassificacao",
    "   AND EXISTS (SELECT 1",
    "                 FROM telva_ven.romaneio_lote rl",
    "                 JOIN telva_ven.item_pedido ip ON ip.sequencial_item_pedido = rl.sequencial_item_pedido",
    "                WHERE rl.id_romaneio = r.id_romaneio",
    "                  AND ip.sequencial_produto_estoque <> ip.sequencial_produto)",
    "UNION ALL",
    // a production program with deboning weighings of a product in a composition
    "SELECT t.codigo_empresa, t.data_abertura, 'EP' || t.id_tabela_pcp",
    "  FROM telva_pcp.tabela_pcp t",
    " WHERE :tipo = 'EP' AND t.id_tabela_pcp = :id_reclassificacao",
    "   AND EXISTS (SELECT 1",
    "                 FROM telva_pcp.ordem_producao o",
    "                 JOIN telva_pec.pesagem_desossa w ON w.id_ordem_producao = o.id_ordem_producao",
    "                 JOIN telva_ven.produto p",
    "                   ON p.sequencial_produto = COALESCE(w.sequencial_produto, o.sequencial_produto)",
    "                WHERE o.id_tabela_pcp = t.id_tabela_pcp",
    "                  AND EXISTS (SELECT 1 FROM telva_ven.composicao c",
    "                               WHERE c.sequencial_produto = p.sequencial_produto",
    "                                  OR c.codigo_material = p.codigo_material))",
    "       ) d",
};

// Every branch must keep the order origem, destino, almoxarifado, quantidade, peso, since a union
// matches by position. Where a branch gives quantity 1, the sum counts rows: one order of product
// 100 with two lots of product 200 in warehouse 3, weighing 10.5 and 12, becomes one item with
// quantity 2 and weight 22.5. Rows with equal origin and destination go before grouping, so a
// document can exist without items. One almoxarifado fills both sides: the stock changes product,
// not warehouse.
const QStringList kItens = {
    "SELECT i.origem \"codigo_produto_origem\", i.almoxarifado \"codigo_almoxarifado_origem\",",
    "       ' ' \"id_endereco_origem\", i.destino \"codigo_produto_destino\",",
    "       i.almoxarifado \"codigo_almoxarifado_destino\", ' ' \"id_endereco_destino\",",
    "       sum(i.quantidade) \"quantidade\", sum(i.peso) \"peso\"",
    "  FROM (",
    // OP: from the production orders' product into the items' products, by their entry lots
    "SELECT po.codigo_produto origem, pd.codigo_produto destino, le.codigo_almoxarifado almoxarifado,",
    "       1 quantidade, le.peso peso",
    "  FROM telva_pcp.tabela_pcp t",
    "  JOIN telva_pcp.ordem_producao o ON o.id_tabela_pcp = t.id_tabela_pcp",
    "  JOIN telva_ven.produto po ON po.sequencial_produto = o.sequencial_produto",
    "  JOIN telva_pcp.lote_entrada le ON le.id_tabela_pcp = t.id_tabela_pcp AND COALESCE(le.cancelado, 0) = "
    "0",
    "  JOIN telva_ven.produto pd ON pd.sequencial_produto = le.sequencial_produto",
    " WHERE :tipo = 'OP' AND t.id_tabela_pcp = :id_reclassificacao AND t.operacao = 'C'",
    "UNION ALL",
    // NF: from each material of the composition into the received product; the quantity is the
    // received one for products moved by box, 1 for products grouped by lot, else the composition's
    "SELECT c.codigo_material, p.codigo_produto, r.codigo_almoxarifado,",
    "       CASE p.forma_movimentacao WHEN 'C' THEN r.quantidade WHEN 'L' THEN 1 ELSE c.quantidade END, "
    "r.peso",
    "  FROM telva_mat.item_nota_entrada r",
    "  JOIN telva_ven.produto p ON p.sequencial_produto = r.sequencial_produto",
    "  JOIN telva_ven.composicao c ON c.sequencial_produto = r.sequencial_produto",
    " WHERE :tipo = 'NF' AND r.sequencial_nota_entrada = :id_reclassificacao",
    "UNION ALL",
    // FAT: from the shipped product into the stock account's product, by the shipped lots
    "SELECT pe.codigo_produto, pc.codigo_produto, le.codigo_almoxarifado, 1, le.peso",
    "  FROM telva_ven.romaneio_lote rl",
    "  JOIN telva_ven.item_pedido ip ON ip.sequencial_item_pedido = rl.sequencial_item_pedido",
    "  JOIN telva_ven.produto pe ON pe.sequencial_produto = ip.sequencial_produto",
    "  JOIN telva_ven.produto pc ON pc.sequencial_produto = ip.sequencial_produto_estoque",
    "  JOIN telva_pcp.lote_entrada le ON le.id_lote_entrada = rl.id_lote_entrada",
    " WHERE :tipo = 'FAT' AND rl.id_romaneio = :id_reclassificacao",
    "UNION ALL",
    // EP: from the composition's materials into the produced product, by the program's
    // reclassification stock movements
    "SELECT c.codigo_material, p.codigo_produto, p.codigo_almoxarifado, 1, m.peso",
    "  FROM telva_mat.movimentacao_estoque m",
    "  JOIN telva_ven.produto p ON p.sequencial_produto = m.sequencial_produto",
    "  JOIN telva_ven.composicao c ON c.sequencial_produto = m.sequencial_produto",
    " WHERE :tipo = 'EP' AND m.id_tabela_pcp = :id_reclassificacao AND m.classificacao = 'R'",
    "       ) i",
    " WHERE i.origem <> i.destino",
    " GROUP BY i.origem, i.almoxarifado, i.destino",
    " ORDER BY i.origem, i.destino, i.almoxarifado",
};

} // namespace

DocumentoReclassificacao MontaReclassificacao(platform::db::Database& db, qint64 idReclassificacao,
                                              const QString& tipo, const QString& operacao) {
    // The queries get the session by its alias, not as an object, so `db` must be the one
    // registered under that name.
    Query documento(db.aliasName()), itens(db.aliasName());
    documento.setSql(kDocumento);
    itens.setSql(kItens);
    // Both statements use the same two parameter names, so one loop binds them. The id travels as
    // a double, which holds whole numbers exactly up to 2^53.
    for (Query* q : {&documento, &itens}) {
        q->paramByName(QStringLiteral("id_reclassificacao")).setFloat(double(idReclassificacao));
        q->paramByName(QStringLiteral("tipo")).setString(tipo);
    }
    // The parameters must be set by now. The items are read even when the header turns out empty,
    // the price of making a single trip.
    platform::db::openTogether({&documento, &itens});

    DocumentoReclassificacao doc;
    // The header is tested before the items because the two cases end differently for the caller:
    // no document counts as "OK", a document without items gives a message. `doc` already starts
    // as SemDocumento.
    if (documento.isEmpty()) return doc;
    if (itens.isEmpty()) {
        doc.situacao = DocumentoReclassificacao::Situacao::SemItens;
        return doc;
    }
    TDataSetConverter cabecalho(&documento);
    // The names here must equal the quoted column aliases in the SQL. A column renamed there has
    // to be renamed here too, and the same holds for the items below.
    cabecalho.Kinds({{"codigo_empresa", K::Integer}, {"data", K::DateTime}});
    TDataSetConverter linhas(&itens);
    linhas.Kinds({{"codigo_produto_origem", K::Integer},
                  {"codigo_almoxarifado_origem", K::Decimal},
                  {"codigo_produto_destino", K::Integer},
                  {"codigo_almoxarifado_destino", K::Decimal},
                  {"quantidade", K::Decimal},
                  {"peso", K::Decimal}});
    // Puts the query on its first record before the header object is made from it; the isEmpty
    // test above ensures there is one.
    documento.first();
    ordered_json dados = *cabecalho.AsJSONObject();
    // ordered_json keeps insertion order, so "itens" comes after the header's own fields.
    dados["itens"] = *linhas.AsJSONArray();

    doc.situacao = DocumentoReclassificacao::Situacao::Pronto;
    doc.envelope = ordered_json::object();
    doc.envelope["documento"] = "Reclassificacao";
    doc.envelope["operacao"] = operacao.toStdString();
    // Goes out as a number, while the channel call in Post_Reclassificacao receives the id as the
    // caller's original text.
    doc.envelope["id_integracao"] = idReclassificacao;
    doc.envelope["dados"] = std::move(dados);
    return doc;
}

QString TReclassificacao::Post_Reclassificacao(CanalIntegracao& canal, platform::db::Database& sessao,
                                               const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao,
                                               const QString& AJsonRetorno) {
    try {
        // Asked first, so an unregistered resource costs no read of the document.
        if (!canal.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
        bool numero = false;
        // Surrounding blanks are accepted: " 123 " gives 123. Text such as "12a" gives 0 and still
        // goes to the query, so with no row of id 0 the answer is "OK", not an error.
        qint64 id = AId_Reclassificacao.trimmed().toLongLong(&numero);
        if (!numero) id = 0;
        // The envelope carries the word given by RetornaOperacao, while RequestJson below gets
        // AOperacao as it came.
        const DocumentoReclassificacao doc =
            MontaReclassificacao(sessao, id, ATipoReclassificacao, TConexao::RetornaOperacao(AOperacao));
        switch (doc.situacao) {
        case DocumentoReclassificacao::Situacao::SemDocumento:
            return QStringLiteral("OK");
        case DocumentoReclassificacao::Situacao::SemItens:
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") +
                   AId_Reclassificacao;
        case DocumentoReclassificacao::Situacao::Pronto:
            break;
        }
        // The call needs this variable, but it is not read afterwards: the outcome is the returned
        // text.
        int status = 0;
        return canal.RequestJson(kApi, QStringLiteral("I"), canal.RetornaNomeServico(kApi, kRecurso),
                                 AId_Reclassificacao, doc.envelope, status, AOperacao, AJsonRetorno);
    } catch (...) {
        // Nothing may leave this method as an exception, so whatever was thrown above, in the
        // reading or the sending, becomes the returned message.
        return MensagemDaFalha(std::current_exception());
    }
}

QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao,
                                               const QString& AJsonRetorno) {
    try {
        platform::db::Database* sessao = platform::db::Database::find(QStringLiteral("Data_Base"));
        // Caught by the handler below, so a session that is not registered also reaches the caller
        // as a message.
        if (!sessao) throw std::runtime_error("Sessão do banco de dados não disponível.");
        TConexao conexao;
        // The channel is built on `conexao` and declared after it, so it is destroyed first; keep
        // this order.
        CanalConexao canal(conexao);
        return Post_Reclassificacao(canal, *sessao, AId_Reclassificacao, AOperacao, ATipoReclassificacao,
                                    AJsonRetorno);
    } catch (...) {
        return MensagemDaFalha(std::current_exception());
    }
}

} // namespace pcp
