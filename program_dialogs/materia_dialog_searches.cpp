// The raw-material dialog's searches: each lists what the field may take, writes the choice and
// runs the field's exit as leaving it would. Values from the program or the line go in bound.
#include "program_dialogs/materia_dialog.h"

#include "framework/search_dialogs.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/value_format.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/messages.h"
#include "session/library_state.h"
#include "session/u_telva.h"

#include <QLineEdit>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The search dialogs' operators, as the word-search panel lists them.
constexpr int kIniciado = 1;
// The searches here pass this with field 2 or 3, a description or a name, and kIniciado with field
// 1, the code or number.
constexpr int kContendo = 3;

// Turns the program's one-letter operation into the two-letter code held by parametro_lote: P
// gives PR and R gives RP. Everything else, a null or empty operation included, gives RC, so the
// lot search always has an operation to filter by.
QString operacaoLote(const QVariant& operacao) {
    const QString o = operacao.toString();
    return o == QLatin1String("P")   ? QStringLiteral("PR")
           : o == QLatin1String("R") ? QStringLiteral("RP")
                                     : QStringLiteral("RC");
}

} // namespace

// The library's shared search dialog is looked for on each call and wins when there is one.
// Otherwise a private dialog is created on first use and kept in pesquisaPropria_ for later
// searches. Callers get a reference and must not delete it.
TF_PesquisaGlobal5& TF_ProgramacaoOrdemProducaoDetalheMateria::pesquisa() {
    if (TF_PesquisaGlobal5* shared = library().F_PesquisaGlobal5) return *shared;
    if (!pesquisaPropria_) pesquisaPropria_ = std::make_unique<TF_PesquisaGlobal5>();
    return *pesquisaPropria_;
}

// Common path of every search here. The keys of valores are parameter names without the colon, and
// each must occur in sql. A null result means that nothing was chosen, and the callers then return
// without writing to the line.
QVariant TF_ProgramacaoOrdemProducaoDetalheMateria::pesquisar(const QStringList& sql,
                                                              const QMap<QString, QVariant>& valores,
                                                              int campo, int operador) {
    TF_PesquisaGlobal5& s = pesquisa();
    // The values are parameters of the search's own query; they keep their values while the
    // search narrows or reorders its statement.
    s.Query.close();
    s.Query.setSql(sql);
    // Binding follows setSql because the parameters belong to the statement just set, not to the
    // one the dialog ran before.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        s.Query.paramByName(it.key()).setValue(it.value());
    // The text passed on is the same list joined by line breaks, so its parameter names match
    // those bound above.
    return s.Open(sql.join(u'\n'), 1, campo, operador, pgWordSearch);
}

// Looks up the process type of the program's production line, not of the slaughter line that the
// material line may also carry. btnProdutoClick compares it with T to choose the form of the
// product query.
QString TF_ProgramacaoOrdemProducaoDetalheMateria::tipoLinha() {
    return BuscaValor(QStringLiteral("TELVA_PCP.LINHA_PRODUCAO"), QStringLiteral("TIPO_PROCESSO"),
                      QStringLiteral("ID_LINHA_PRODUCAO"), programa("ID_LINHA_PRODUCAO"))
        .toString();
}

// Builds the product query in four forms: tendal or not, list or check of one code. It adds to
// valores just the parameters the text uses, so text and map must go together to the query. A
// tendal list adds none; a check outside tendal adds codigo_produto and codigo_familia.
QStringList TF_ProgramacaoOrdemProducaoDetalheMateria::produtosSql(bool tendal, bool validacao,
                                                                   QMap<QString, QVariant>& valores) {
    QStringList sql;
    // The check returns plain column names plus the unit, for code that reads fields by name; the
    // list returns only two columns, whose aliases serve as titles.
    if (validacao)
        sql << QStringLiteral("SELECT x.codigo_produto, x.descricao, x.codigo_unidade_medida,")
            << QStringLiteral("       u.descricao descricao_unidade") << QStringLiteral("  FROM (");
    else
        sql << QString::fromUtf8("SELECT x.codigo_produto \"Código\", x.descricao \"Descrição\"")
            << QStringLiteral("  FROM (");
    // In the check this condition goes inside each half of the union, so each half looks for the
    // one code. Both use the same parameter name, and one value serves them.
    const QString umProduto = QStringLiteral("   AND p.codigo_produto = :codigo_produto");
    if (tendal) {
        // For tendal, a product needs only an existing material: neither the family nor the origin
        // of its line restricts it. The constant WHERE lets the next condition start with AND.
        sql << QStringLiteral("SELECT p.codigo_produto, p.descricao, p.codigo_unidade_medida")
            << QStringLiteral("  FROM telva_ven.produto p")
            << QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material")
            << QStringLiteral(" WHERE 1 = 1");
        if (validacao) sql << umProduto;
    } else {
        const QVariant familia = programa("CODIGO_FAMILIA");
        // (a) the raw materials of the yield families, of the program's family; the check
        // always asks for it, the list only when the program has one.
        sql << QStringLiteral("SELECT p.codigo_produto, p.descricao, p.codigo_unidade_medida")
            << QStringLiteral("  FROM telva_pcp.familia_materia_prima fm")
            << QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = fm.codigo_material")
            << QStringLiteral("  JOIN telva_ven.produto p ON p.codigo_material = m.codigo_material")
            << QStringLiteral("  JOIN telva_pcp.familia f ON f.id_familia = fm.id_familia")
            << QStringLiteral(" WHERE 1 = 1");
        // A null family acts differently in the two forms. The list drops the condition and offers
        // the materials of all families; the check keeps it, and since comparing with null is
        // never true, this half then finds nothing.
        if (validacao || !familia.isNull())
            sql << QStringLiteral("   AND f.codigo_familia = :codigo_familia");
        if (validacao) sql << umProduto;
        // (b) the products of the production lines' origins, with the yield's group rule.
        sql << QStringLiteral(" UNION")
            << QStringLiteral("SELECT p.codigo_produto, p.descricao, p.codigo_unidade_medida")
            << QStringLiteral("  FROM telva_ven.produto p")
            << QStringLiteral("  JOIN telva_mat.material m ON m.codigo_material = p.codigo_material")
            << QStringLiteral("  JOIN telva_ven.linha li ON li.sequencial_linha = p.sequencial_linha")
            << QStringLiteral(" WHERE m.tipo_material = 'P'")
            << QStringLiteral("   AND li.origem IN ('P', 'M', 'E', 'I')");
        // With the setting at 1, a product passes if it is marked as belonging to several families
        // or if its group is in the program's family. A null mark counts as 0. When the program
        // has no family, the EXISTS finds nothing and only marked products remain.
        if (LeConfiguracao(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1)
            sql << QStringLiteral("   AND (COALESCE(p.pertence_varias_familias, 0) = 1")
                << QStringLiteral("        OR EXISTS (SELECT 1 FROM telva_pcp.grupo g")
                << QStringLiteral(
                       "                     JOIN telva_pcp.familia fg ON fg.id_familia = g.id_familia")
                << QStringLiteral("                    WHERE g.id_grupo = p.id_grupo")
                << QStringLiteral("                      AND fg.codigo_familia = :codigo_familia))");
        if (validacao) sql << umProduto;
        // The finished text decides whether the family is bound, since either half, both or
        // neither may have used it. For example, a list for a program without a family and with
        // the setting off has no such parameter, while the same list with the setting at 1 has
        // one, bound to null.
        if (sql.join(u'\n').contains(QLatin1String(":codigo_familia")))
            valores.insert(QStringLiteral("codigo_familia"), familia);
    }
    // Wrapping the union as x lets the unit join and the ordering apply to both halves at once.
    // UNION drops equal rows, so a product reached through both halves is listed once.
    sql << QStringLiteral("       ) x");
    if (validacao) {
        // The left join keeps a product whose unit is missing from the unit table; its unit
        // description is then null instead of the product failing the check.
        sql << QStringLiteral("  LEFT JOIN telva_mat.unidade_medida u ON u.codigo_unidade_medida = "
                              "x.codigo_unidade_medida");
        // The code checked is the one now in the line, so it must be written there before the
        // check query is built.
        valores.insert(QStringLiteral("codigo_produto"), valor("CODIGO_PRODUTO"));
    }
    sql << QStringLiteral(" ORDER BY x.codigo_produto");
    return sql;
}

// Focus moves only when the edit can take it, but the search runs either way. The chosen code is
// written before edtProdutoExit, so the exit handler starts with the line already changed.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnProdutoClick() {
    if (edtProduto->isEnabled() && edtProduto->isVisible()) edtProduto->setFocus();
    QMap<QString, QVariant> valores;
    // Only T asks for the tendal form; an empty or unknown process type falls into the family
    // rules.
    const QStringList sql = produtosSql(tipoLinha() == QLatin1String("T"), false, valores);
    const QVariant escolhido = pesquisar(sql, valores, 2, kContendo);
    if (escolhido.isNull()) return;
    escreve("CODIGO_PRODUTO", escolhido);
    edtProdutoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteClick() {
    edtLote->setFocus();
    QStringList sql{QString::fromUtf8("SELECT t.Numero_Lote \"Número do Lote\", T.DESCRICAO \"Descrição\","),
                    QString::fromUtf8("       t.Origem \"Origem\", t.operacao \"Operação\""),
                    QStringLiteral("  FROM telva_pcp.parametro_lote t"),
                    QStringLiteral(" WHERE t.codigo_empresa = :codigo_empresa AND t.operacao = :operacao"),
                    // Leftovers take leftover lots only, and a raw material the others: what the
                    // field's check accepts.
                    QStringLiteral("   and coalesce(sobra_producao,0) = :sobra")};
    // For operation P with vSobra false, this binds PR and 0, which lists the PR lots of the
    // program's company whose sobra_producao is 0 or null. With vSobra true it binds 1, and only
    // lots marked 1 appear.
    const QVariant escolhido = pesquisar(sql,
                                         {{QStringLiteral("codigo_empresa"), programa("CODIGO_EMPRESA")},
                                          {QStringLiteral("operacao"), operacaoLote(programa("OPERACAO"))},
                                          {QStringLiteral("sobra"), vSobra ? 1.0 : 0.0}},
                                         1, kIniciado);
    if (escolhido.isNull()) return;
    escreve("NUMERO_LOTE_PRODUCAO", escolhido);
    edtLoteExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::b_procedenciaClick() {
    DBEdit2->setFocus();
    // The statement has no parameters, so the map is empty and every row of the table is offered,
    // whatever the program or line.
    const QVariant escolhido = pesquisar(
        {QString::fromUtf8("SELECT /*PRG #7179*/ ID_PROCEDENCIA \"Código\", DESCRICAO \"Descrição\""),
         QStringLiteral("  FROM TELVA_PCP.PROCEDENCIA")},
        {}, 1, kIniciado);
    if (escolhido.isNull()) return;
    escreve("ID_PROCEDENCIA", escolhido);
    // Here the follow-up is a refresh routine and not an exit handler, and it runs after the new
    // code is in the line.
    atualizaProcedencia();
}

namespace {

// Shared by the two slaughter-line buttons below so that both offer the same lines, those of
// process type M. Adding a condition here changes both.
QStringList linhasAbateSql() {
    return {QString::fromUtf8("SELECT ID_LINHA_PRODUCAO \"Código\", DESCRICAO \"Descrição\""),
            QStringLiteral("  FROM TELVA_PCP.LINHA_PRODUCAO"), QStringLiteral(" WHERE TIPO_PROCESSO = 'M'"),
            QStringLiteral(" ORDER BY ID_LINHA_PRODUCAO")};
}

} // namespace

// Stores the choice in the material line, where b_loteAbateClick later needs it.
// btnLinhaAbateClick offers the same list but fills an edit instead.
void TF_ProgramacaoOrdemProducaoDetalheMateria::b_linhaProducaoAbateClick() {
    DBEditLinhaProducaoAbate->setFocus();
    const QVariant escolhido = pesquisar(linhasAbateSql(), {}, 2, kContendo);
    if (escolhido.isNull()) return;
    escreve("ID_LINHA_PRODUCAO_ABATE", escolhido);
    DBEditLinhaProducaoAbateExit();
}

// The date and the slaughter line are both required because the query compares with each of them,
// and a null would match no lot. The date is asked for first, and each warning ends the click
// before the search opens.
void TF_ProgramacaoOrdemProducaoDetalheMateria::b_loteAbateClick() {
    if (valor("DATA_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a data do Abate!"));
        return;
    }
    if (valor("ID_LINHA_PRODUCAO_ABATE").isNull()) {
        ui::warning(tr("Atenção, informe a Linha Produção Abate!"));
        return;
    }
    // Both dates are cut to the day, so a lot stamped 14:30 matches a line date held at midnight.
    // The slaughter line is compared with the purchase order's, so a lot without an order is not
    // listed. Destination and supplier are left joins: a lot lacking one still appears, with just
    // the dash in that column. A supplier code of 123 is shown as 0000000123.
    const QVariant escolhido = pesquisar(
        {QStringLiteral("SELECT L.NUMERO_LOTE \"Nr Lote\","),
         QStringLiteral("       CONCAT(lpad(e.codigo_entidade::text, 10, '0'), '-', e.nome) \"Fornecedor\","),
         QString::fromUtf8("       CONCAT(da.sigla, '-', da.descricao) \"Procedência\""),
         QStringLiteral("  FROM TELVA_PEC.LOTE_ABATE L"),
         QStringLiteral(
             "  JOIN TELVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"),
         QStringLiteral("  LEFT JOIN TELVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = OC.ID_ENTIDADE"),
         QStringLiteral(" WHERE date_trunc('day', L.DATA_ABATE) = date_trunc('day', :data_abate::timestamp)"),
         QStringLiteral("   AND OC.ID_LINHA_PRODUCAO = :id_linha"),
         QStringLiteral(" ORDER BY L.DATA_ABATE DESC, L.NUMERO_LOTE")},
        {{QStringLiteral("data_abate"), valor("DATA_ABATE")},
         {QStringLiteral("id_linha"), valor("ID_LINHA_PRODUCAO_ABATE")}},
        1, kIniciado);
    if (escolhido.isNull()) return;
    escreve("NUMERO_LOTE", escolhido);
    DBEditLoteAbateExit();
}

// Does nothing while DBEdit6 is disabled, so a reception can't be changed through the button when
// the edit refuses it.
void TF_ProgramacaoOrdemProducaoDetalheMateria::b_pesquisarecepcaoClick() {
    if (!DBEdit6->isEnabled()) return;
    // Lists the receptions of the program's company, newest first. The sanitary column joins the
    // body and the number: number 123 without a body gives SIF - 123, a body without a number
    // stands alone, and with neither the column is null. A reception without a producer or a
    // supplier record stays in the list thanks to the left joins.
    const QVariant escolhido = pesquisar(
        {QString::fromUtf8(
             "SELECT r.id_recepcao_produto \"Recepção Produto\", e.codigo_entidade \"Fornecedor\","),
         QString::fromUtf8("       e.nome \"Razão Social\", r.data_recepcao \"Data Recepção\","),
         QStringLiteral("       r.nota_entrada \"Nota Entrada\", ep.codigo_entidade \"Código Pecuarista\","),
         QStringLiteral("       ep.nome \"Pecuarista\","),
         QStringLiteral("       COALESCE(f.orgao_sanitario, CASE WHEN f.sif IS NOT NULL THEN 'SIF' END) ||"),
         QString::fromUtf8("       COALESCE(' - ' || f.sif, '') \"Orgão Sanitário\","),
         QStringLiteral("       CASE WHEN r.tipo_certificado IS NOT NULL"),
         QStringLiteral("            THEN CONCAT(r.tipo_certificado, ' - ', r.certificado_sanitario) END "
                        "\"Certificado\""),
         QStringLiteral("  FROM telva_ven.recepcao_produto r"),
         QStringLiteral("  JOIN telva_ven.entidade e ON e.id_entidade = r.id_entidade"),
         QStringLiteral("  LEFT JOIN telva_pec.pecuarista p ON p.id_pecuarista = r.id_pecuarista"),
         QStringLiteral("  LEFT JOIN telva_ven.entidade ep ON ep.id_entidade = p.id_entidade"),
         QStringLiteral("  LEFT JOIN telva_mat.fornecedor f ON f.id_entidade = r.id_entidade"),
         QStringLiteral(" WHERE r.codigo_empresa = :codigo_empresa"),
         QStringLiteral(" ORDER BY r.data_recepcao DESC, r.id_recepcao_produto DESC")},
        {{QStringLiteral("codigo_empresa"), programa("CODIGO_EMPRESA")}}, 3, kContendo);
    // Focus returns to the edit after the search and before the null test, so it gets there on a
    // cancelled search too.
    DBEdit6->setFocus();
    if (escolhido.isNull()) return;
    escreve("ID_RECEPCAO_PRODUTO", escolhido);
    DBEdit6Exit();
}

// The balance is summed per tracked item over its entry lots, outside the join to reception items,
// so that join can't multiply it; DISTINCT then folds the repeated rows. With 150 received, 30
// taken and another 20 taken but given back, it shows 120.00. An item with no entry lots has 0
// against 0 and is left out. A line with no reception gets an empty list, since the null matches
// nothing.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnRastreamentoClick() {
    if (texto("CODIGO_PRODUTO").isEmpty()) {
        ui::warning(tr("Atenção! Informe o produto!"));
        return;
    }
    // Received: the entry lots that came from a reception item; consumed: the lots a program
    // took that were not given back. Only items with something left are offered.
    const QVariant escolhido = pesquisar(
        {QStringLiteral("SELECT DISTINCT i.id_recepcao_item_rastreado \"ID Rastreamento\","),
         QString::fromUtf8("       p.codigo_produto \"Produto\", substr(p.descricao, 1, 40) \"Descrição\","),
         QStringLiteral("       i.sif \"SIF\", COALESCE(i.tipo_documento, r.tipo_certificado) \"Tipo Doc\","),
         QStringLiteral("       COALESCE(i.documento, r.certificado_sanitario) \"Documento\","),
         QString::fromUtf8("       i.data_producao \"Data Produção\", i.data_validade \"Data Validade\","),
         QStringLiteral("       i.lote \"Lote\","),
         QStringLiteral("       to_char(s.recebido - s.consumido, 'FM999999999999.00') \"Saldo\""),
         QStringLiteral("  FROM telva_pcp.recepcao_item_rastreado i"),
         QStringLiteral(
             "  JOIN telva_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto"),
         QStringLiteral("  JOIN telva_ven.item_recepcao_produto ir"),
         QStringLiteral("    ON ir.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
         QStringLiteral("  JOIN telva_ven.produto p ON p.sequencial_produto = ir.sequencial_produto"),
         QStringLiteral(
             "  JOIN LATERAL (SELECT COALESCE(SUM(CASE WHEN l.id_item_recepcao_produto IS NOT NULL"),
         QStringLiteral("                                        THEN l.peso END), 0) recebido,"),
         QStringLiteral("                      COALESCE(SUM(CASE WHEN l.id_item_recepcao_produto IS NULL"),
         QStringLiteral("                                         AND l.id_tabela_pcp IS NOT NULL"),
         QStringLiteral("                                         AND l.id_item_lote_devolucao IS NULL"),
         QStringLiteral("                                        THEN l.peso END), 0) consumido"),
         QStringLiteral("                 FROM telva_pcp.lote_entrada l"),
         QStringLiteral(
             "                WHERE l.id_rastreio_origem = i.id_recepcao_item_rastreado) s ON TRUE"),
         QStringLiteral(" WHERE i.id_recepcao_produto = :id_recepcao_produto"),
         QStringLiteral("   AND p.codigo_produto = :codigo_produto"),
         QStringLiteral("   AND COALESCE(i.ignorar_recepcao, 0) = 0"),
         QStringLiteral("   AND s.recebido > s.consumido")},
        {{QStringLiteral("id_recepcao_produto"), valor("ID_RECEPCAO_PRODUTO")},
         {QStringLiteral("codigo_produto"), valor("CODIGO_PRODUTO")}},
        1, kIniciado);
    // Leaving without a choice keeps the tracking already in the line and skips its exit handler.
    if (escolhido.isNull()) return;
    escreve("ID_RECEPCAO_ITEM_RASTREADO", escolhido);
    edtRastreamentoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheMateria::btnProcessoClick() {
    // A disabled button gets no clicks from the user, so this test matters when the method is
    // called from code.
    if (!btnProcesso->isEnabled()) return;
    if (edtProcesso->isEnabled() && edtProcesso->isVisible()) edtProcesso->setFocus();
    // Only processes linked to the program's production line are offered, each with the group it
    // has on that line; the same process may have another group on another line.
    const QVariant escolhido = pesquisar(
        {QString::fromUtf8("SELECT P.ID_PROCESSO \"Código\", P.DESCRICAO \"Descrição\", "
                           "LP.AGRUPAR \"Grupo\""),
         QStringLiteral("  FROM TELVA_PCP.PROCESSO P"),
         QStringLiteral("  JOIN TELVA_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO"),
         QStringLiteral(" WHERE LP.ID_LINHA_PRODUCAO = :id_linha_producao")},
        {{QStringLiteral("id_linha_producao"), programa("ID_LINHA_PRODUCAO")}}, 1, kIniciado);
    if (escolhido.isNull()) return;
    escreve("ID_PROCESSO", escolhido);
    edtProcessoExit();
}

// Unlike b_linhaProducaoAbateClick, this puts the choice into the text of edtLinhaAbate and
// doesn't write to the material line.
void TF_ProgramacaoOrdemProducaoDetalheMateria::btnLinhaAbateClick() {
    edtLinhaAbate->setFocus();
    const QVariant escolhido = pesquisar(linhasAbateSql(), {}, 2, kContendo);
    if (escolhido.isNull()) return;
    // The number goes through floatToStr because the edit holds text; it must be set before the
    // exit handler runs.
    edtLinhaAbate->setText(db::floatToStr(escolhido.toDouble()));
    edtLinhaAbateExit();
}

} // namespace pcp
