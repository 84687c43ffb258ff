// The checks and adjustments made before an item of the program is written, the allocation of
// an item against its sales order and the slaughter destination's limits.
//
// The chain only reads: what it needs goes to the server in one batch before the first check,
// so a save costs that trip, the item's write and the commit (plus the clearing of the produced
// quantity when the product changed). Nothing is written before every check passed; the writes
// of the save share one transaction (instalaVerificacoesItem).
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "program_dialogs/item_dialog.h"
#include "programming/programacao_ordem_producao.h"

#include <QDate>
#include <QDateTime>
#include <QTabWidget>

#include <cmath>
#include <memory>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Titles used by the caixa refusals. The first heads the field checks, the second the language and
// sales order checks. The wrappers below that pass no title leave it empty.
const QString kAtencao = QStringLiteral("Atenção");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Used for columns the save writes to. It returns a reference, so callers have nothing to test.
// Columns that may be absent are read through findField instead, as the helpers below do.
db::Field& campoDe(db::Query& q, const char* name) {
    return q.fieldByName(QString::fromLatin1(name));
}

// A column missing from the query and a column holding null both come back as a null QVariant. The
// checks can therefore ask for a column without knowing whether the query has it, but a misspelt
// name reads as "not filled in" instead of failing.
QVariant valor(const db::Query& q, const char* name) {
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->value() : QVariant();
}

// Null, missing and non-numeric values read as 0, so a test such as numero(...) == 0 means "empty
// or zero". Where a stored 0 must differ from an empty column, use nulo.
double numero(const db::Query& q, const char* name) {
    return valor(q, name).toDouble();
}

// Null reads as an empty string, so comparing with a code such as "P" is simply false for an empty
// column.
QString texto(const db::Query& q, const char* name) {
    return valor(q, name).toString();
}

// Unlike numero, this keeps a stored 0 apart from null: a layout id of 0 counts as filled in here.
bool nulo(const db::Query& q, const char* name) {
    return valor(q, name).isNull();
}

// The first row's value of an open query; null when it has no row.
QVariant lido(const db::Query& q, const char* name) {
    return q.isActive() && !q.isEmpty() ? valor(q, name) : QVariant();
}

// Whether an item being edited changed the column since it was read.
bool alterado(const db::Query& q, const char* name) {
    // An item being inserted has no earlier value, so it answers false for every column. Checks
    // about changes therefore apply to edits alone, and a column the query lacks also counts as
    // unchanged.
    if (q.state() != db::DataSetState::Edit) return false;
    const db::Field* f = q.findField(QString::fromLatin1(name));
    if (!f) return false;
    const QVariant antes = f->oldValue();
    const QVariant agora = f->isNull() ? QVariant() : f->value();
    // Going from empty to filled or the reverse is a change; null on both sides is not. This has
    // to come before the conversions, which would not tell null from an ordinary value.
    if (antes.isNull() || agora.isNull()) return antes.isNull() != agora.isNull();
    bool n1 = false, n2 = false;
    const double a = antes.toDouble(&n1), b = agora.toDouble(&n2);
    // Values that both convert to numbers are compared as numbers, so 5 against the text "5.0" is
    // no change. Anything else falls through to the text comparison.
    if (n1 && n2) return a != b;
    return antes.toString() != agora.toString();
}

QString num(double v) {
    return db::floatToStr(v);
}

// Amounts in the plant's own separators, whatever the server's locale masks them with.
QString moeda(double v) {
    return db::formatFloat(QStringLiteral("#,##0.00"), v);
}

// Shows the message, then leaves through silentAbort, which must not return because this function
// is declared noreturn. That lets every check be a single statement with no return after it: the
// checks further down run only when the earlier ones passed.
[[noreturn]] void falha(ui::MessageKind kind, const QString& text, const QString& title = {}) {
    ui::showMessage(kind, text, ui::MessageButtons::Ok, title);
    ui::silentAbort();
}
[[noreturn]] void aviso(const QString& text) {
    falha(ui::MessageKind::Warning, text);
}
[[noreturn]] void erro(const QString& text) {
    falha(ui::MessageKind::Error, text);
}
[[noreturn]] void informa(const QString& text) {
    falha(ui::MessageKind::Information, text);
}
// Takes the title first and the text second, the reverse of falha. Both are QString, so swapped
// arguments would still compile and show the text as the title.
[[noreturn]] void caixa(const QString& title, const QString& text) {
    falha(ui::MessageKind::Warning, text, title);
}

// The sales order in force, its company's distribution, the line company's share of the
// product, whether the order has the product and is shipped, the allocation of the product on
// it, and its slaughter destination's limits.
QStringList ordemSql() {
    // Shared by AtualizaValoresItem and the save, and both must set all five parameters. Two
    // companies are involved: the line's (:codigo_empresa_linha) for the distribution columns, the
    // selected line's (:codigo_empresa_selecionada) for the allocation totals. The left joins keep
    // the order's row when its company has no export parameters or the order has no slaughter
    // destination. COALESCE then turns the missing flags into 0, while the lot maximum stays null
    // and means no maximum.
    return {
        QStringLiteral("SELECT /*PRG# 7174*/ ov.codigo_empresa,"),
        QStringLiteral("       COALESCE(pe.distribui_producao_encomendada, 0) distribui,"),
        QStringLiteral("       (SELECT count(*) FROM telva_ven.item_distribuicao_producao d"),
        QStringLiteral("         WHERE d.id_ordem_venda = ov.id_ordem_venda AND d.codigo_empresa = "
                       ":codigo_empresa_linha"),
        QStringLiteral("           AND d.sequencial_produto = :sequencial_produto) tem_distribuicao,"),
        QStringLiteral("       (SELECT sum(d.quantidade) FROM telva_ven.item_distribuicao_producao d"),
        QStringLiteral("         WHERE d.id_ordem_venda = ov.id_ordem_venda AND d.codigo_empresa = "
                       ":codigo_empresa_linha"),
        QStringLiteral("           AND d.sequencial_produto = :sequencial_produto) quantidade_distribuida,"),
        QStringLiteral("       (SELECT count(*) FROM telva_ven.ordem_venda_item i"),
        QStringLiteral("         WHERE i.id_ordem_venda = ov.id_ordem_venda"
                       " AND i.sequencial_produto = :sequencial_produto) itens_produto,"),
        QStringLiteral("       COALESCE(ov.situacao_conclusao_expedicao, 0) situacao_conclusao_expedicao,"),
        QStringLiteral("       COALESCE(telva_ven.pkg_ordem_venda__total_alocado(ov.id_ordem_venda, "
                       ":sequencial_produto,"),
        QStringLiteral(
            "                CASE WHEN pe.distribui_producao_encomendada = 1 THEN :codigo_empresa_selecionada"
            " ELSE 0 END), 0) total_alocado,"),
        QStringLiteral("       COALESCE(CASE WHEN pe.distribui_producao_encomendada = 1"),
        QStringLiteral("                     THEN (SELECT sum(d.quantidade) FROM "
                       "telva_ven.item_distribuicao_producao d"),
        QStringLiteral("                            WHERE d.id_ordem_venda = ov.id_ordem_venda"
                       " AND d.codigo_empresa = :codigo_empresa_selecionada"),
        QStringLiteral("                              AND d.sequencial_produto = :sequencial_produto)"),
        QStringLiteral(
            "                     ELSE (SELECT sum(i.quantidade) FROM telva_ven.ordem_venda_item i"),
        QStringLiteral("                            WHERE i.id_ordem_venda = ov.id_ordem_venda"
                       " AND i.sequencial_produto = :sequencial_produto) END, 0) total_alocar,"),
        // What the allocation routine counts for this item as stored (an unlimited item counts
        // its production): 0 when the stored item is not on this order with this product.
        QStringLiteral("       COALESCE((SELECT CASE WHEN i.quantidade_produzir >= 999999999 THEN"),
        QStringLiteral("                          COALESCE(i.quantidade_produzida,"),
        QStringLiteral("                                   (SELECT CASE WHEN i.tipo_unidade_medida = 'U' "
                       "THEN count(*)"),
        QStringLiteral("                                                ELSE COALESCE(sum(le.peso), 0) END"),
        QStringLiteral("                                      FROM telva_pcp.lote_entrada le"),
        QStringLiteral(
            "                                     WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp"),
        QStringLiteral(
            "                                       AND le.producao = 1 AND COALESCE(le.cancelado, 0) "
            "= 0))"),
        QStringLiteral("                        ELSE COALESCE(i.quantidade_produzir, 0) END"),
        QStringLiteral("                   FROM telva_pcp.item_tabela_pcp i"),
        QStringLiteral("                   JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("                  WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp"),
        QStringLiteral("                    AND i.sequencial_produto = :sequencial_produto"),
        QStringLiteral(
            "                    AND COALESCE(i.id_ordem_venda, t.id_ordem_venda) = ov.id_ordem_venda"),
        QStringLiteral("                    AND t.situacao <> 'X'"),
        QStringLiteral("                    AND (pe.distribui_producao_encomendada IS DISTINCT FROM 1"),
        QStringLiteral("                         OR COALESCE(:codigo_empresa_selecionada, 0) = 0"),
        QStringLiteral("                         OR t.codigo_empresa = :codigo_empresa_selecionada)), 0) "
                       "alocado_item,"),
        QStringLiteral(
            "       COALESCE(da.controle_lote_por_op, 0) controle_lote_por_op, da.qtde_maxima_kg_lote"),
        QStringLiteral("  FROM telva_ven.ordem_venda ov"),
        QStringLiteral(
            "  LEFT JOIN telva_ven.parametro_exportacao pe ON pe.codigo_empresa = ov.codigo_empresa"),
        QStringLiteral("  LEFT JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"),
        QStringLiteral(" WHERE ov.id_ordem_venda = :id_ordem_venda")};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Allocation

namespace {

// The sales order in force for the current item: its own, else the program's.
double ordemEfetiva(const db::Query& itens, double ordemPrograma) {
    // Null and 0 both count as having no order of its own. The result is 0 when neither item nor
    // program has one, and callers take 0 as "no order".
    const double propria = numero(itens, "ID_ORDEM_VENDA");
    return propria != 0 ? propria : ordemPrograma;
}

// `proprio` is what the order's allocation counts for the item as stored: its quantity, or what
// an unlimited item produced, and nothing while it is new or moves onto the order or product.
void aplicaAlocacao(db::Query& itens, double proprio, bool temOrdem, double alocado, double alocar) {
    // Without an order both columns are written as 0, so figures from an order the item had before
    // do not linger in the row. The three amounts are ignored in this branch.
    if (!temOrdem) {
        campoDe(itens, "TOTAL_ALOCADO").setValue(0.0);
        campoDe(itens, "SALDO_CONTRATO").setValue(0.0);
        return;
    }
    const double quantidade = numero(itens, "QUANTIDADE_PRODUZIR");
    // The order's allocation already includes this item as stored, so that part comes out before
    // the typed quantity goes in. With 1000 allocated, 200 of it this item's, and 300 now typed,
    // the total is 1000 - 200 + 300 = 1100. If the order has 1050 to allocate, the balance is -50.
    // Leaving out the subtraction would count an edited item twice.
    const double total = alocado - proprio + quantidade;
    campoDe(itens, "TOTAL_ALOCADO").setValue(total);
    campoDe(itens, "SALDO_CONTRATO").setValue(alocar - total);
}

} // namespace

// Refreshes TOTAL_ALOCADO and SALDO_CONTRATO of the current item outside the save, with a round
// trip of its own when there is an order. It also sets vEmpresaOrdemVenda and
// distribuiProducaoOrdemVenda, which the save sets again. It uses the same SQL and the same
// arithmetic as the save, so a change to either must suit both.
void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaValoresItem() {
    const double ordem = ordemEfetiva(Q_ItemTabelaPCP, programa("ID_ORDEM_VENDA").toDouble());
    if (ordem == 0) {
        // The distribution flag is reset along with the amounts, so it does not keep the answer of
        // an order that has since been removed. No query runs on this path.
        distribuiProducaoOrdemVenda = 0;
        aplicaAlocacao(Q_ItemTabelaPCP, quantidade_anterior, false, 0, 0);
        return;
    }
    db::Query q;
    q.setSql(ordemSql());
    q.paramByName(QStringLiteral("id_ordem_venda")).setFloat(ordem);
    q.paramByName(QStringLiteral("sequencial_produto"))
        .setValue(valor(Q_ItemTabelaPCP, "SEQUENCIAL_PRODUTO"));
    q.paramByName(QStringLiteral("codigo_empresa_linha")).setValue(programa("CODIGO_EMPRESA_LINHA"));
    q.paramByName(QStringLiteral("codigo_empresa_selecionada")).setValue(linhaSelecionada("CODIGO_EMPRESA"));
    q.paramByName(QStringLiteral("id_item_tabela_pcp"))
        .setValue(valor(Q_ItemTabelaPCP, "ID_ITEM_TABELA_PCP"));
    q.open();
    vEmpresaOrdemVenda = texto(q, "CODIGO_EMPRESA");
    distribuiProducaoOrdemVenda = numero(q, "DISTRIBUI");
    // ALOCADO_ITEM comes from the database rather than from the typed row, because it must match
    // what the order's total counts for this item at the moment of reading.
    aplicaAlocacao(Q_ItemTabelaPCP, numero(q, "ALOCADO_ITEM"), true, numero(q, "TOTAL_ALOCADO"),
                   numero(q, "TOTAL_ALOCAR"));
}

// ---------------------------------------------------------------------------------------------
// Priority and slaughter destination

void TF_ProgramacaoOrdemProducaoDetalhe::validaPrioridadeProducao() {
    // The rule is one product per priority within a program. The same product may appear again
    // with another priority, and different products may share one. The save makes this check with
    // a query of its own inside its batch, so a change to the rule has to be made in both places.
    db::Query q;
    q.setSql({QStringLiteral("SELECT /*PRG# 7174*/ pr.codigo_produto"),
              QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
              QStringLiteral("  JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"),
              QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp"),
              QStringLiteral("   AND i.id_item_tabela_pcp <> :id_item_tabela_pcp"),
              QStringLiteral("   AND i.sequencial_produto = :sequencial_produto"),
              QStringLiteral("   AND i.prioridade_producao = :prioridade_producao"),
              QStringLiteral(" LIMIT 1")});
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    q.paramByName(QStringLiteral("id_item_tabela_pcp"))
        .setValue(valor(Q_ItemTabelaPCP, "ID_ITEM_TABELA_PCP"));
    q.paramByName(QStringLiteral("sequencial_produto"))
        .setValue(valor(Q_ItemTabelaPCP, "SEQUENCIAL_PRODUTO"));
    q.paramByName(QStringLiteral("prioridade_producao"))
        .setValue(valor(Q_ItemTabelaPCP, "PRIORIDADE_PRODUCAO"));
    q.open();
    // Any row is a conflict, so one is enough, and it supplies the product code for the message.
    if (!q.isEmpty())
        erro(tr("ATENÇÃO! Já existe um produto \"%1\" com a prioridade \"%2\" cadastrado para está ordem de "
                "produção. Por favor verifique.")
                 .arg(texto(q, "CODIGO_PRODUTO"), num(numero(Q_ItemTabelaPCP, "PRIORIDADE_PRODUCAO"))));
}

namespace {

// The destination's limits for one item: counted by weight and no more than the lot's maximum.
// The refusal's message; empty when the item passes.
QString recusaDestino(const QString& unidade, double quantidade, const QVariant& maximoKg) {
    // The unit is tested first because the maximum is in kilograms and can only be compared with a
    // quantity by weight. An item in another unit is refused even when the destination has no
    // maximum.
    if (unidade != QLatin1String("P"))
        return TF_ProgramacaoOrdemProducaoDetalhe::tr(
            "Para esse Destino da Ordem de Venda, é necessário informar a quantidade a produzir por KG");
    // A null maximum means no limit, and the maximum itself is allowed: with 500, a quantity of
    // 500 passes and 500.5 is refused.
    if (!maximoKg.isNull() && quantidade > maximoKg.toDouble())
        return TF_ProgramacaoOrdemProducaoDetalhe::tr(
            "Atenção! A Quantidade a Produzir não pode ser maior que "
            "a quantidade do Destino da Ordem de Venda!");
    return {};
}

// Turns the message into an error box and an abort. The rule itself stays in recusaDestino, which
// shows nothing, so recusaDestinoOP can hand the message back to its caller instead.
void verificaDestino(const QString& unidade, double quantidade, const QVariant& maximoKg) {
    if (const QString recusa = recusaDestino(unidade, quantidade, maximoKg); !recusa.isEmpty()) erro(recusa);
}

} // namespace

// Works in two ways. With an order id it checks the current item as it stands in the form, typed
// values included, against that order. With 0 it checks every stored item of the program, each
// against the order in force for it, so values not yet written are not seen.
void TF_ProgramacaoOrdemProducaoDetalhe::validaDestinoOP(double pIdOrdemVenda) {
    if (pIdOrdemVenda != 0) {
        db::Query q;
        q.setSql(
            {QStringLiteral("SELECT /*PRG# 7174*/ da.qtde_maxima_kg_lote"),
             QStringLiteral("  FROM telva_ven.ordem_venda ov"),
             QStringLiteral("  JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"),
             QStringLiteral(" WHERE ov.id_ordem_venda = :id_ordem_venda AND da.controle_lote_por_op = 1")});
        q.paramByName(QStringLiteral("id_ordem_venda")).setFloat(pIdOrdemVenda);
        q.open();
        // The query already filters on controle_lote_por_op = 1, so no row means the order has no
        // destination or one without lot control, and there is nothing to check.
        if (!q.isEmpty())
            verificaDestino(texto(Q_ItemTabelaPCP, "TIPO_UNIDADE_MEDIDA"),
                            numero(Q_ItemTabelaPCP, "QUANTIDADE_PRODUZIR"), lido(q, "QTDE_MAXIMA_KG_LOTE"));
        return;
    }
    // Every item of the program against its own order (the program's when it has none), as
    // stored: one read for all of them.
    db::Query q;
    q.setSql(destinoOPSql());
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    q.open();
    if (const QString recusa = recusaDestinoOP(q); !recusa.isEmpty()) erro(recusa);
}

// Needs only :id_tabela_pcp and returns the columns recusaDestinoOP reads, so the two must change
// together. The inner joins leave out items with no order of their own or of the program, and
// items whose destination has no lot control. Ordering by item id makes the reported refusal the
// same on each run.
QStringList TF_ProgramacaoOrdemProducaoDetalhe::destinoOPSql() {
    return {
        QStringLiteral(
            "SELECT /*PRG# 7174*/ i.tipo_unidade_medida, i.quantidade_produzir, da.qtde_maxima_kg_lote"),
        QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
        QStringLiteral("  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("  JOIN telva_ven.ordem_venda ov ON ov.id_ordem_venda = COALESCE(i.id_ordem_venda, "
                       "t.id_ordem_venda)"),
        QStringLiteral("  JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"),
        QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp AND da.controle_lote_por_op = 1"),
        QStringLiteral(" ORDER BY i.id_item_tabela_pcp")};
}

// Expects destinoOPSql already opened and moves its cursor. It stops at the first item refused and
// returns that message without showing it; an empty result, or one where every item passes, gives
// an empty string.
QString TF_ProgramacaoOrdemProducaoDetalhe::recusaDestinoOP(db::Query& itens) {
    for (itens.first(); !itens.eof(); itens.next())
        if (const QString recusa =
                recusaDestino(texto(itens, "TIPO_UNIDADE_MEDIDA"), numero(itens, "QUANTIDADE_PRODUZIR"),
                              valor(itens, "QTDE_MAXIMA_KG_LOTE"));
            !recusa.isEmpty())
            return recusa;
    return {};
}

// ---------------------------------------------------------------------------------------------
// The save around the checks

void TF_ProgramacaoOrdemProducaoDetalhe::instalaVerificacoesItem() {
    // The item as it stood before the post, so that a write of its own that fails (a tick or
    // an order typed in the grid) leaves nothing of it cached.
    auto antesDoPost = std::make_shared<db::Query::Mark>();
    // The mark is taken before the checks because they write into the row themselves (quantity,
    // allocation, traceability, process), and restoring must also undo those. It sits in a shared
    // pointer so this handler and the after-post one see the same mark after the installing
    // function has returned.
    Q_ItemTabelaPCP.beforePost = [this, antesDoPost](db::Query& q) {
        *antesDoPost = q.mark();
        Q_ItemTabelaPCPBeforePost();
    };
    // What the checks let through is written in one transaction: the clearing of the produced
    // quantity, the item and whatever the after-post writes; a failure anywhere leaves none.
    auto depois = Q_ItemTabelaPCP.afterPost;
    // Wraps the after-post handler that was in place at installation, captured as depois. That
    // handler must therefore be assigned before this function runs; one assigned later would
    // replace the wrapper and lose the transaction. Installing twice would nest one wrapper in
    // another.
    Q_ItemTabelaPCP.afterPost = [this, depois, antesDoPost](db::Query& q) {
        db::Database& base = q.database();
        // A transaction is started, committed or rolled back here only when none was running.
        // Inside a caller's transaction this code just joins it and leaves the ending to the
        // caller.
        const bool propria = !base.inTransaction();
        // The flag is copied and reset before anything can fail, so a save that breaks off does
        // not pass the clearing on to the next post.
        const bool limpar = limparQuantidadeProduzida;
        limparQuantidadeProduzida = false;
        if (propria) base.startTransaction();
        try {
            // Runs for an item whose product was changed in the item dialog: the quantity produced
            // belonged to the previous product. It goes first, inside the same transaction as the
            // wrapped handler, so a failure there undoes the clearing too.
            if (limpar) {
                db::Query limpa;
                limpa.setSql(
                    {QStringLiteral("UPDATE TELVA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = NULL"),
                     QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP")});
                limpa.paramByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
                    .setValue(valor(q, "ID_ITEM_TABELA_PCP"));
                limpa.execSql();
            }
            // There may have been no handler at installation, hence the test. The commit comes
            // after it, so whatever it writes is kept or dropped together with the clearing.
            if (depois) depois(q);
            if (propria) base.commit();
        } catch (...) {
            // inTransaction is asked again because the failure may have come from the commit
            // itself, after which there may be no transaction left to roll back.
            if (propria && base.inTransaction()) base.rollback();
            // A save that holds the transaction (the item dialog's) puts the typed values back
            // itself; a write of its own shows the row as stored, nothing of it pending.
            if (propria && q.restore(*antesDoPost)) q.cancel();
            // The failure goes on to whoever posted, who would otherwise take the item as saved.
            throw;
        }
    };
}

// Runs in three stages: fix the quantity, open every read in one batch, then go through the checks
// in order, leaving at the first one that fails. It also writes to the row (allocation,
// traceability, process and destination columns) and leaves vIdOrdemVenda, vEmpresaOrdemVenda,
// distribuiProducaoOrdemVenda and limparQuantidadeProduzida set for later code. The order of
// checks decides which message the user sees, and some rely on an earlier one having passed.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_ItemTabelaPCPBeforePost() {
    db::Query& it = Q_ItemTabelaPCP;
    // A previous attempt may have raised the flag and then been refused by a later check, in which
    // case the after-post never reset it. Without this line that leftover could clear the produced
    // quantity of another item.
    limparQuantidadeProduzida = false;
    const bool editando = it.state() == db::DataSetState::Edit;
    // Separates a save from the item dialog from a write made straight in the grid. Several checks
    // below apply to the dialog alone.
    const bool dialogo = itemDialogShowing();
    // Does nothing when the item dialog is not showing, so checks may call it without testing
    // dialogo. The names passed are object names of the dialog's widgets.
    auto foco = [this](const char* name) { focaCampoItem(QString::fromLatin1(name)); };

    // A deboning percentage sets the quantity to produce; every check below sees the value
    // that will be written.
    if (numero(it, "PERCENTUAL_DESOSSA") != 0 && numero(it, "RENDIMENTO_PRODUTO") != 0)
        campoDe(it, "QUANTIDADE_PRODUZIR")
            .setValue(numero(it, "RENDIMENTO_PRODUTO") / 100 * programa("PESO_TOTAL").toDouble() *
                      numero(it, "PERCENTUAL_DESOSSA") / 100);
    // Read after the calculation above, which replaces a typed quantity whenever both percentages
    // are non-zero. With a yield of 60, a total weight of 10000 and a deboning percentage of 50,
    // it is 60 / 100 * 10000 * 50 / 100 = 3000. A total weight of 0 gives 0, which the quantity
    // check below refuses.
    const double quantidade = numero(it, "QUANTIDADE_PRODUZIR");
    const double ordem = ordemEfetiva(it, programa("ID_ORDEM_VENDA").toDouble());
    // A new item without an id reads as 0 here, not null. The batch excludes this item with "<>
    // :id_item", and in SQL a comparison with null is never true, so a null id would drop every
    // other item from the sums and from the priority check.
    const double idItem = numero(it, "ID_ITEM_TABELA_PCP");
    const QVariant produto = valor(it, "SEQUENCIAL_PRODUTO");
    const QVariant programaId = programa("ID_TABELA_PCP");
    const QVariant linhaId = programa("ID_LINHA_PRODUCAO");

    // Every read the chain needs, in one round trip.
    std::vector<db::Query*> lote;
    auto prepara = [&](db::Query& q, const QStringList& sql) -> db::Query& {
        // The Q_ members live as long as the form and may still be open from an earlier save, so
        // they are closed before getting new SQL. One that is not prepared this time keeps its old
        // rows. The checks that read these members therefore repeat the condition under which they
        // were prepared, such as ordem != 0 or dialogo.
        q.close();
        q.setSql(sql);
        lote.push_back(&q);
        return q;
    };
    auto param = [](db::Query& q, const char* name, const QVariant& v) {
        q.paramByName(QString::fromLatin1(name)).setValue(v);
    };

    db::Query prioridade;
    // With no priority there is nothing to compare, and the query stays out of the batch. The
    // check that reads it tests the priority again for that reason.
    if (numero(it, "PRIORIDADE_PRODUCAO") != 0) {
        prepara(
            prioridade,
            {QStringLiteral("SELECT /*PRG# 7174*/ pr.codigo_produto"),
             QStringLiteral("  FROM telva_pcp.item_tabela_pcp i"),
             QStringLiteral("  JOIN telva_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"),
             QStringLiteral(" WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.id_item_tabela_pcp <> :id_item"),
             QStringLiteral("   AND i.sequencial_produto = :sequencial_produto"
                            " AND i.prioridade_producao = :prioridade LIMIT 1")});
        param(prioridade, "id_tabela_pcp", programaId);
        param(prioridade, "id_item", idItem);
        param(prioridade, "sequencial_produto", produto);
        param(prioridade, "prioridade", valor(it, "PRIORIDADE_PRODUCAO"));
    }
    db::Query endereco;
    // The join on the address's own situation makes the result empty unless the address is blocked
    // at present, so the check below needs only to ask whether there is a row.
    if (!nulo(it, "ID_ENDERECO_ALMOXARIFADO")) {
        prepara(endereco,
                {QStringLiteral("SELECT /*PRG# 7174*/ h.tipo, m.descricao"),
                 QStringLiteral("  FROM telva_mat.historico_bloqueio_endereco h"),
                 QStringLiteral(
                     "  JOIN telva_mat.endereco_almoxarifado e"
                     " ON e.id_endereco_almoxarifado = h.id_endereco_almoxarifado AND e.situacao = 'B'"),
                 QStringLiteral("  JOIN telva_mat.motivo_bloqueio_endereco m"
                                " ON m.id_motivo_bloqueio_endereco = h.id_motivo_bloqueio_endereco"),
                 // The address's situation says whether it is blocked now; its newest blocking
                 // names the reason, whatever unblocking entries came after it.
                 QStringLiteral(" WHERE h.id_endereco_almoxarifado = :id_endereco AND h.tipo = 'B'"),
                 QStringLiteral(" ORDER BY h.data DESC LIMIT 1")});
        param(endereco, "id_endereco", valor(it, "ID_ENDERECO_ALMOXARIFADO"));
    }
    db::Query idioma;
    // A language is accepted when it is registered for the product in produto_pcp or is the
    // product's own label language. The CASE gives a row either way, with 1 or 0, so the check
    // reads a value instead of testing for emptiness.
    if (!nulo(it, "ID_IDIOMA")) {
        prepara(
            idioma,
            {QStringLiteral("SELECT /*PRG# 7174*/ CASE WHEN EXISTS (SELECT 1 FROM telva_ven.produto_pcp pp"),
             QStringLiteral(
                 "         WHERE pp.sequencial_produto = :sequencial_produto AND pp.id_idioma = :id_idioma)"),
             QStringLiteral("       OR EXISTS (SELECT 1 FROM telva_ven.produto p"),
             QStringLiteral("         WHERE p.sequencial_produto = :sequencial_produto"
                            " AND p.id_idioma_etiqueta = :id_idioma)"),
             QStringLiteral("       THEN 1 ELSE 0 END registrado")});
        param(idioma, "sequencial_produto", produto);
        param(idioma, "id_idioma", valor(it, "ID_IDIOMA"));
    }
    db::Query ordemVenda;
    // Four queries depend on the order in force, and one more needs a counter-mark as well.
    // Without an order none of them is sent, and the sales order checks are skipped under the same
    // condition.
    if (ordem != 0) {
        prepara(ordemVenda, ordemSql());
        param(ordemVenda, "id_ordem_venda", ordem);
        param(ordemVenda, "sequencial_produto", produto);
        param(ordemVenda, "codigo_empresa_linha", programa("CODIGO_EMPRESA_LINHA"));
        param(ordemVenda, "codigo_empresa_selecionada", linhaSelecionada("CODIGO_EMPRESA"));
        param(ordemVenda, "id_item_tabela_pcp", idItem);

        // A row here means the order may go on; no row is the refusal. It passes when the
        // validation function gives 0, when pre_pagamento is 'F', or when the function gives 1,
        // pre_pagamento is 'P' (also assumed for null) and a payment item of type 'A' exists. The
        // UNION looks for that payment both on the order itself and on its invoices.
        prepara(
            Q_ValidaFormaPgtoOvDestino,
            {QStringLiteral("SELECT DISTINCT x.* FROM ("),
             QStringLiteral("SELECT /*PRG# 7174*/ COALESCE(ov.pre_pagamento, 'P') pre_pagamento, "
                            "opi.id_ordem_pagamento,"),
             QStringLiteral(
                 "       telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(ov.id_ordem_venda)"
                 " valida_pre_pagto_faturamento, opi.tipo"),
             QStringLiteral("  FROM telva_ven.ordem_venda ov"),
             QStringLiteral(
                 "  LEFT JOIN telva_fin.ordem_pagamento_item opi ON opi.id_ordem_venda = ov.id_ordem_venda"),
             QStringLiteral(" WHERE ov.id_ordem_venda = :id_ordem_venda"), QStringLiteral("UNION"),
             QStringLiteral("SELECT COALESCE(ov.pre_pagamento, 'P'), opi.id_ordem_pagamento,"),
             QStringLiteral(
                 "       telva_ven.pkg_ordem_venda__valida_pre_pagto_faturamento(ov.id_ordem_venda), "
                 "opi.tipo"),
             QStringLiteral("  FROM telva_ven.ordem_venda ov"),
             QStringLiteral("  JOIN telva_ven.invoice inv ON inv.id_ordem_venda = ov.id_ordem_venda"),
             QStringLiteral(
                 "  LEFT JOIN telva_fin.ordem_pagamento_item opi ON opi.id_invoice = inv.id_invoice"),
             QStringLiteral(" WHERE ov.id_ordem_venda = :id_ordem_venda) x"),
             QStringLiteral(" WHERE (x.valida_pre_pagto_faturamento = 1 AND x.pre_pagamento = 'P'"
                            " AND x.id_ordem_pagamento IS NOT NULL AND x.tipo = 'A')"),
             QStringLiteral("    OR x.valida_pre_pagto_faturamento = 0 OR x.pre_pagamento = 'F'")});
        param(Q_ValidaFormaPgtoOvDestino, "id_ordem_venda", ordem);

        // The advance owed on the product: the program items serving the order, summed, this
        // one with the quantity it is about to be saved with, each on its quantity to produce
        // (the finished-item branch of the original tested a situation no item holds).
        prepara(
            Q_ValidaValorAdiantamento,
            {QStringLiteral(
                 "SELECT /*prg #7313*/ a.percentual_adiantamento, a.valor_unitario, a.valor_total,"),
             QStringLiteral("       a.total_item_adiantamento,"),
             QStringLiteral("       a.total_item_adiantamento total_adiantamento,"),
             QStringLiteral("       trim(to_char(a.total_item_adiantamento, '9G999G990D99')) total_mascara,"),
             QStringLiteral(
                 "       trim(to_char(a.total_item_adiantamento, '9G999G990D99')) total_item_masc"),
             QStringLiteral("  FROM (SELECT f.percentual_adiantamento, oi.valor_unitario,"),
             QStringLiteral("               q.quantidade * oi.valor_unitario valor_total,"),
             QStringLiteral(
                 "               round(q.quantidade * oi.valor_unitario * f.percentual_adiantamento / 100, 2)"
                 " total_item_adiantamento"),
             QStringLiteral("          FROM telva_ven.ordem_venda ov"),
             QStringLiteral("          JOIN telva_ven.forma_pagamento_exportacao f"
                            " ON f.id_forma_pagamento_exportacao = ov.id_forma_pagamento_exportacao"),
             QStringLiteral("          JOIN (SELECT max(oi.valor_unitario) valor_unitario FROM "
                            "telva_ven.ordem_venda_item oi"),
             QStringLiteral("                 WHERE oi.id_ordem_venda = :id_ordem_venda"
                            " AND oi.sequencial_produto = :sequencial_produto) oi ON TRUE"),
             QStringLiteral("          JOIN (SELECT sum(x.quantidade) quantidade FROM ("),
             QStringLiteral("                SELECT itp.quantidade_produzir quantidade"),
             QStringLiteral("                  FROM telva_pcp.item_tabela_pcp itp"),
             QStringLiteral(
                 "                  JOIN telva_pcp.tabela_pcp t ON t.id_tabela_pcp = itp.id_tabela_pcp"),
             QStringLiteral(
                 "                 WHERE COALESCE(itp.id_ordem_venda, t.id_ordem_venda) = :id_ordem_venda"),
             QStringLiteral("                   AND itp.sequencial_produto = :sequencial_produto"),
             QStringLiteral("                   AND itp.id_item_tabela_pcp <> :id_item_tabela_pcp"),
             QStringLiteral("                UNION ALL"),
             QStringLiteral("                SELECT :quantidade_produzir::numeric) x) q ON TRUE"),
             QStringLiteral("         WHERE ov.id_ordem_venda = :id_ordem_venda) a"),
             QStringLiteral(" WHERE a.total_item_adiantamento IS NOT NULL")});
        param(Q_ValidaValorAdiantamento, "id_ordem_venda", ordem);
        param(Q_ValidaValorAdiantamento, "sequencial_produto", produto);
        param(Q_ValidaValorAdiantamento, "id_item_tabela_pcp", idItem);
        // The stored quantity of this item is excluded by id and the one about to be saved is
        // added in its place, so an edit is not counted twice. With 800 on other items, 200 here,
        // a unit price of 5 and an advance of 30 percent, the amount owed is 1000 * 5 * 30 / 100 =
        // 1500. If the order has no payment form, or the price or percentage is null, no row comes
        // back and no advance is demanded.
        param(Q_ValidaValorAdiantamento, "quantidade_produzir", quantidade);

        // A sum without GROUP BY returns one row even when nothing was paid, and the total is then
        // null, not 0. The payments linked to the order and to its invoices are joined with OR in
        // a single read, so one linked in both ways is added once.
        prepara(
            Q_ValidaValorAdPago,
            {QStringLiteral("SELECT /*PRG# 7174*/ sum(opi.valor_vinculado) total_valor_vinculado,"),
             QStringLiteral("       trim(to_char(sum(opi.valor_vinculado), '9G999G990D99')) total_mascara"),
             QStringLiteral("  FROM telva_fin.ordem_pagamento_item opi"),
             QStringLiteral(" WHERE opi.tipo = 'A'"),
             QStringLiteral("   AND (opi.id_ordem_venda = :id_ordem_venda"),
             QStringLiteral("        OR opi.id_invoice IN (SELECT inv.id_invoice FROM telva_ven.invoice inv"),
             QStringLiteral("                               WHERE inv.id_ordem_venda = :id_ordem_venda))")});
        param(Q_ValidaValorAdPago, "id_ordem_venda", ordem);
    }
    db::Query contraMarca;
    // Reads the counter-mark's limit, its order and its product, with the quantity already taken
    // by other items. This item is left out of that sum because the check adds the typed quantity
    // itself.
    if (ordem != 0 && numero(it, "ID_OV_CONTRA_MARCA_ITEM") != 0) {
        prepara(
            contraMarca,
            {QStringLiteral(
                 "SELECT /*PRG# 7174*/ cmi.quantidade_contra_marca, cm.id_ordem_venda, pr.codigo_produto,"),
             QStringLiteral(
                 "       (SELECT COALESCE(sum(i.quantidade_produzir), 0) FROM telva_pcp.item_tabela_pcp i"),
             QStringLiteral("         WHERE i.id_ov_contra_marca_item = cmi.id_ov_contra_marca_item"
                            " AND i.id_item_tabela_pcp <> :id_item) total_item_produzido"),
             QStringLiteral("  FROM telva_ven.ordem_venda_contra_marca_item cmi"),
             QStringLiteral("  JOIN telva_ven.ordem_venda_contra_marca cm"
                            " ON cm.id_ordem_venda_contra_marca = cmi.id_ordem_venda_contra_marca"),
             QStringLiteral("  JOIN telva_ven.ordem_venda_item ovi ON ovi.id_ordem_venda_item = "
                            "cmi.id_ordem_venda_item"),
             QStringLiteral("  JOIN telva_ven.produto pr ON pr.sequencial_produto = ovi.sequencial_produto"),
             QStringLiteral(" WHERE cmi.id_ov_contra_marca_item = :id_contra_marca")});
        param(contraMarca, "id_item", idItem);
        param(contraMarca, "id_contra_marca", valor(it, "ID_OV_CONTRA_MARCA_ITEM"));
    }
    // Prepared on every save, whatever the item holds. A null or unknown product gives no row,
    // which is how the product check recognises it. The blocking column is the type of the
    // product's newest history entry, with the id settling equal dates, so a later entry of
    // another type lifts a block. The count of sheet items with especie 'M' serves the process
    // check.
    db::Query produtoLido;
    prepara(
        produtoLido,
        {QStringLiteral("SELECT /*PRG# 7174*/ pr.codigo_produto, pr.descricao, pr.forma_movimentacao,"),
         QStringLiteral("       COALESCE(ln.produto_exportacao, 0) produto_exportacao,"),
         QStringLiteral("       (SELECT h.tipo FROM telva_mat.historico_bloqueio_material h"),
         QStringLiteral("         WHERE h.codigo_material = pr.codigo_material"),
         QStringLiteral(
             "         ORDER BY h.data DESC, h.id_historico_bloqueio_material DESC LIMIT 1) bloqueio,"),
         QStringLiteral("       (SELECT count(*) FROM telva_pcp.ficha_tecnica_item f"),
         QStringLiteral(
             "         WHERE f.id_ficha_tecnica = pr.id_ficha_tecnica AND f.especie = 'M') materias_primas"),
         QStringLiteral("  FROM telva_ven.produto pr"),
         QStringLiteral("  LEFT JOIN telva_ven.linha ln ON ln.sequencial_linha = pr.sequencial_linha"),
         QStringLiteral(" WHERE pr.sequencial_produto = :sequencial_produto")});
    param(produtoLido, "sequencial_produto", produto);
    // A SELECT without FROM returns exactly one row, so one query answers for all four layouts. A
    // column is null when the item has no such layout or its id is not found, and the checks let
    // null through.
    db::Query layouts;
    prepara(
        layouts,
        {QStringLiteral("SELECT /*PRG# 7174*/"),
         QStringLiteral(
             "       (SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = :padrao) ativo_padrao,"),
         QStringLiteral("       (SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = :reprocesso) "
                        "ativo_reprocesso,"),
         QStringLiteral(
             "       (SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = :pallet) ativo_pallet,"),
         QStringLiteral("       (SELECT ativo FROM telva_ven.layout_exp WHERE id_layout_exp = :secundario) "
                        "ativo_secundario")});
    param(layouts, "padrao", valor(it, "ID_LAYOUT_EXP"));
    param(layouts, "reprocesso", valor(it, "ID_LAYOUT_EXP_REPROCESSO"));
    param(layouts, "pallet", valor(it, "ID_LAYOUT_ETIQUETA_PALLET"));
    param(layouts, "secundario", valor(it, "ID_LAYOUT_EXP_SECUNDARIO"));
    const bool etapas = linha("POSSUI_ETAPAS_PRODUCAO").toDouble() == 1;
    db::Query processo;
    // Finds the process on this line, taking the lowest sequence if it appears more than once.
    // With it come the group already used by the program's production orders and by its other
    // items, and the number of earlier steps of the same group with pesagem_saida 'A'. IS NOT
    // DISTINCT FROM makes processes without a group count as one group, which a plain "=" would
    // not do with null.
    if (etapas && !nulo(it, "ID_PROCESSO")) {
        prepara(processo,
                {QStringLiteral("SELECT /*PRG# 7174*/ lp.agrupar,"),
                 QStringLiteral("       (SELECT min(x.agrupar) FROM telva_pcp.ordem_producao op"),
                 QStringLiteral("          JOIN telva_pcp.linha_producao_processo x"
                                " ON x.id_processo = op.id_processo AND x.id_linha_producao = :id_linha"),
                 QStringLiteral("         WHERE op.id_tabela_pcp = :id_tabela_pcp) agrupar_op,"),
                 QStringLiteral("       (SELECT min(x.agrupar) FROM telva_pcp.item_tabela_pcp i"),
                 QStringLiteral("          JOIN telva_pcp.linha_producao_processo x"
                                " ON x.id_processo = i.id_processo AND x.id_linha_producao = :id_linha"),
                 QStringLiteral("         WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.id_item_tabela_pcp <> "
                                ":id_item) agrupar_item,"),
                 QStringLiteral("       (SELECT count(*) FROM telva_pcp.linha_producao_processo a"),
                 QStringLiteral("         WHERE a.id_linha_producao = lp.id_linha_producao"
                                " AND a.agrupar IS NOT DISTINCT FROM lp.agrupar"),
                 QStringLiteral(
                     "           AND a.sequencia < lp.sequencia AND a.pesagem_saida = 'A') pesagem_anterior"),
                 QStringLiteral("  FROM telva_pcp.linha_producao_processo lp"),
                 QStringLiteral(" WHERE lp.id_linha_producao = :id_linha AND lp.id_processo = :id_processo"),
                 QStringLiteral(" ORDER BY lp.sequencia LIMIT 1")});
        param(processo, "id_linha", linhaId);
        param(processo, "id_tabela_pcp", programaId);
        param(processo, "id_item", idItem);
        param(processo, "id_processo", valor(it, "ID_PROCESSO"));
    }
    const bool destino = numero(it, "GERA_CONSUMO_AUTO_OP_DESTINO") == 1;
    db::Query processoDestino;
    // Left out when either half of the destination is missing. The destination checks refuse those
    // cases first, so they do not get as far as reading a query that was never opened.
    if (destino && !nulo(it, "ID_LINHA_PRODUCAO_DESTINO") && !nulo(it, "ID_PROCESSO_DESTINO")) {
        prepara(processoDestino,
                {QStringLiteral(
                     "SELECT /*PRG# 7174*/ lp.pesagem_entrada FROM telva_pcp.linha_producao_processo lp"),
                 QStringLiteral(
                     " WHERE lp.id_linha_producao = :id_linha AND lp.id_processo = :id_processo LIMIT 1")});
        param(processoDestino, "id_linha", valor(it, "ID_LINHA_PRODUCAO_DESTINO"));
        param(processoDestino, "id_processo", valor(it, "ID_PROCESSO_DESTINO"));
    }
    db::Query horas;
    // Asked only when an edit changes the product, the destination flag or the process. Other
    // columns can still be changed while the program runs. A run in progress is an entry in
    // situation 'A' with a start and no end.
    if (editando && (alterado(it, "SEQUENCIAL_PRODUTO") || alterado(it, "GERA_CONSUMO_AUTO_OP_DESTINO") ||
                     alterado(it, "ID_PROCESSO"))) {
        prepara(horas, {QStringLiteral("SELECT /*PRG# 7174*/ 1 FROM telva_pcp.historico_horas_tabela_pcp h"),
                        QStringLiteral(" WHERE h.id_tabela_pcp = :id_tabela_pcp AND h.situacao = 'A'"),
                        QStringLiteral("   AND h.data_inicio IS NOT NULL AND h.data_fim IS NULL LIMIT 1")});
        param(horas, "id_tabela_pcp", programaId);
    }
    db::Query pedido;
    // Finds the line of the customer order for this product, provided the order is in situation
    // 'A' and the line is marked produto_encomenda. An order that exists but fails one of these is
    // reported as not found. The quantity already programmed leaves this item out, as the typed
    // one is compared separately.
    if (numero(it, "SEQUENCIAL_PEDIDO") > 0) {
        prepara(
            pedido,
            {QStringLiteral("SELECT /*PRG# 7174*/ ip.quantidade, ip.tipo_unidade_medida, cli.razao_social,"),
             QStringLiteral(
                 "       (SELECT COALESCE(sum(i.quantidade_produzir), 0) FROM telva_pcp.item_tabela_pcp i"),
             QStringLiteral("         WHERE i.sequencial_pedido = p.sequencial_pedido"
                            " AND i.sequencial_produto = ip.sequencial_produto"),
             QStringLiteral("           AND i.id_item_tabela_pcp <> :id_item) programado"),
             QStringLiteral("  FROM telva_ven.pedido p"),
             QStringLiteral("  JOIN telva_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido"),
             QStringLiteral("  LEFT JOIN telva_fin.cliente cli ON cli.codigo_cliente = p.codigo_cliente"),
             QStringLiteral(" WHERE p.sequencial_pedido = :sequencial_pedido AND p.situacao = 'A'"),
             QStringLiteral("   AND COALESCE(ip.produto_encomenda, 0) = 1 AND ip.sequencial_produto = "
                            ":sequencial_produto"),
             QStringLiteral(" LIMIT 1")});
        param(pedido, "id_item", idItem);
        param(pedido, "sequencial_pedido", valor(it, "SEQUENCIAL_PEDIDO"));
        param(pedido, "sequencial_produto", produto);
    }
    const QString operacao = programaTexto("OPERACAO");
    if (dialogo) {
        prepara(Q_Lote, {QStringLiteral("SELECT /*PRG# 7180*/ p.*"),
                         QStringLiteral("  FROM telva_pcp.parametro_lote p"),
                         QStringLiteral(" WHERE p.numero_lote = :numero_lote"),
                         QStringLiteral("   AND p.codigo_empresa = :codigo_empresa"),
                         QStringLiteral("   AND p.operacao = :operacao"),
                         QStringLiteral("   AND COALESCE(p.sobra_producao,0) = :sobra")});
        param(Q_Lote, "numero_lote", valor(it, "NUMERO_LOTE"));
        param(Q_Lote, "codigo_empresa", linhaSelecionada("CODIGO_EMPRESA"));
        // The program's operation is translated to the lot's code: P to PR, R to RP, anything else
        // to RC. Because the type is part of the filter, a lot of another type brings no row, just
        // like a lot that does not exist.
        Q_Lote.paramByName(QStringLiteral("operacao"))
            .setString(operacao == QLatin1String("P")   ? QStringLiteral("PR")
                       : operacao == QLatin1String("R") ? QStringLiteral("RP")
                                                        : QStringLiteral("RC"));
        // Restricts the search to lots whose sobra_producao is 0 or null, since the query reads
        // null as 0.
        param(Q_Lote, "sobra", 0.0);
    }
    // The traceability code the item dialog's query gives for an item with a slaughter date
    // and none yet.
    db::Query rastreabilidade;
    // A code already present is kept, even if the slaughter date was changed. Clearing the date
    // removes the code further down, and setting a date again then brings a new one.
    if (!nulo(it, "DATA_ABATE") && texto(it, "RASTREABILIDADE").isEmpty()) {
        prepara(rastreabilidade, TF_ProgramacaoOrdemProducaoDetalheItem::rastreabilidadeSql());
        param(rastreabilidade, "codigo_empresa", valor(it, "CODIGO_EMPRESA"));
        param(rastreabilidade, "sif", valor(it, "SIF"));
        param(rastreabilidade, "data_abate", valor(it, "DATA_ABATE"));
        param(rastreabilidade, "id_tabela_pcp", programaId);
    }
    // From here on the checks work on what was just read and send no further queries. Queries not
    // prepared stay closed, and several checks use isActive to tell that case from an empty
    // answer.
    db::openTogether(lote);

    // 1-3. Counter-mark and priority.
    if (numero(it, "EXIGE_CONTROLE_CONTRA_MARCA") == 1 && numero(it, "ID_OV_CONTRA_MARCA_ITEM") == 0)
        aviso(tr("ATENÇÃO!  É necessário informar a Contra Marca. Por favor verifique."));
    // Demanded only in the dialog. A write from the grid may go through with priority 0, and then
    // the duplicate check below does not apply either.
    if (numero(it, "PRIORIDADE_PRODUCAO") == 0 && dialogo)
        aviso(tr("ATENÇÃO!  É necessário informar a prioridade de produção. Por favor verifique."));
    // The test for a priority is needed here: with 0 the query was never opened, so its emptiness
    // would say nothing.
    if (numero(it, "PRIORIDADE_PRODUCAO") != 0 && !prioridade.isEmpty())
        erro(tr("ATENÇÃO! Já existe um produto \"%1\" com a prioridade \"%2\" cadastrado para está ordem de "
                "produção. Por favor verifique.")
                 .arg(texto(prioridade, "CODIGO_PRODUTO"), num(numero(it, "PRIORIDADE_PRODUCAO"))));

    // 4-10. Limits, dates, pallet, address and quantity.
    if (numero(it, "QTD_MINIMA_PECAS") == 0)
        caixa(kAtencao, tr("Atenção! Quantidade mínima peças não informada na Aba Parâmetros Adicionais"));
    // For each of these limits null and 0 are the same, so a minimum of 0 is refused as not
    // informed.
    if (numero(it, "QTD_MAXIMA_PECAS") == 0)
        caixa(kAtencao, tr("Atenção! Quantidade máxima peças não informada na Aba Parâmetros Adicionais"));
    if (numero(it, "LIMITE_MINIMO_PESO") == 0)
        caixa(kAtencao, tr("Atenção! Limite Peso Mínimo não informado na Aba Parâmetros Adicionais."));
    if (numero(it, "LIMITE_MAXIMO_PESO") == 0)
        caixa(kAtencao, tr("Atenção! Limite Peso Máximo não informado na Aba Parâmetros Adicionais."));
    // An empty column gives an invalid QDateTime, and each date comparison below requires both
    // sides to be valid. A missing date is therefore not an error at this point. Equal values
    // pass, since only a slaughter later than the other date is refused.
    const QDateTime abate = valor(it, "DATA_ABATE").toDateTime();
    const QDateTime etiqueta = valor(it, "DATA_ETIQUETA").toDateTime();
    const QDateTime producao = valor(it, "DATA_PRODUCAO").toDateTime();
    if (abate.isValid() && etiqueta.isValid() && abate > etiqueta)
        caixa(kAtencao,
              tr("Atenção! Data Etiqueta inválida! A Data deve ser igual ou maior que a Data de Abate."));
    if (abate.isValid() && producao.isValid() && abate > producao)
        caixa(kAtencao,
              tr("Atenção! Data de Produção inválida! A Data deve ser igual ou maior que a Data de Abate."));
    if (numero(it, "IMPRIME_ETIQUETA_PALLET") == 1 && linha("LOTE_ABATE_ETIQUETA").toDouble() == 1)
        caixa(kAtencao,
              tr("Atenção! Não é possível utilizar impressão de etiqueta Pallet em uma Linha de Produção "
                 "com o Controle de Lote Abate ativo!"));
    if (numero(it, "IMPRIME_ETIQUETA_PALLET") == 1 && numero(it, "QUANTIDADE_PRODUZIDA_PALLET") == 0)
        caixa(kAtencao, tr("Atenção! Foi marcado para gerar Etiqueta Pallet porém não foi informado a "
                           "quantidade de produção!"));
    if (numero(it, "ENDERECAR_AUTOMATICAMENTE") == 1 && nulo(it, "ID_ENDERECO_ALMOXARIFADO"))
        caixa(kAtencao,
              tr("Atenção! Foi marcado para Endereçar Automaticamente porém não foi informado o Endereço!"));
    // Together with the check above, the tick and the address have to come as a pair: neither can
    // be saved alone. A null tick counts as not ticked.
    if (numero(it, "ENDERECAR_AUTOMATICAMENTE") == 0 && !nulo(it, "ID_ENDERECO_ALMOXARIFADO"))
        caixa(kAtencao,
              tr("Atenção! Foi informado o Endereço porém não foi marcado para Endereçar Automaticamente!"));
    // Applies to the quantity calculated from the deboning percentage as well as to a typed one.
    if (quantidade <= 0)
        caixa(kAtencao, tr("Atenção! Informe valor maior que zero no campo \"Quantidade a Produzir\"!"));

    // 11. Blocked address.
    if (endereco.isActive() && !endereco.isEmpty())
        aviso(tr("ATENÇÃO!  Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"%1\" !")
                  .arg(texto(endereco, "DESCRICAO")));

    // 12. Label date no further than the line allows after the production date.
    const QDate base =
        producao.isValid() ? producao.date() : programa("DATA_PROGRAMACAO").toDateTime().date();
    // An empty setting reads as 0, so the label may then not be dated after the production day.
    // With 3 days, a label 3 days later passes and one 4 days later is refused; an earlier label
    // gives a negative count and passes. The days are counted from the program's date when the
    // item has no production date.
    const int diasFuturo = linhaSelecionada("DIAS_FUTURO_DATA_ETIQUETA").toInt();
    if (etiqueta.isValid() && base.isValid() && base.daysTo(etiqueta.date()) > diasFuturo)
        caixa(kAtencao,
              tr("Data Etiqueta não pode ser maior que ( %1) dias da Data Produção, conforme parametrizado "
                 "na Linha de Produção. Verifique! ")
                  .arg(diasFuturo));

    // 13-15. Sales order in force; language.
    vIdOrdemVenda = ordem;
    // Has to come before the next check: the language query was only opened when ID_IDIOMA is
    // filled in.
    if (nulo(it, "ID_IDIOMA")) aviso(tr("Atenção! Informe o Idioma na aba \"Layout Etiquetas\""));
    if (numero(idioma, "REGISTRADO") != 1)
        caixa(kAdvertencia,
              tr(" Operação não permitida!\rÉ necessário cadastrar o idioma %1 no cadastro de produtos.")
                  .arg(num(numero(it, "ID_IDIOMA"))));

    // 16. The sales order: distribution, advance, counter-mark.
    distribuiProducaoOrdemVenda = 0;
    if (ordem != 0) {
        // An order id that finds no row reads here as an empty company and no distribution. It
        // does not get through, because the payment query below starts from the same order and is
        // then empty too, which is a refusal.
        vEmpresaOrdemVenda = lido(ordemVenda, "CODIGO_EMPRESA").toString();
        distribuiProducaoOrdemVenda = lido(ordemVenda, "DISTRIBUI").toDouble();
        if (distribuiProducaoOrdemVenda.toDouble() == 1) {
            const QString empresa = num(programa("CODIGO_EMPRESA_LINHA").toDouble());
            // Tells "no distribution registered" from "registered but too small", which the
            // quantity alone would not, since a missing sum also reads as 0.
            if (lido(ordemVenda, "TEM_DISTRIBUICAO").toDouble() == 0)
                caixa(
                    kAdvertencia,
                    tr("Não existe Distribuição de Produção cadastrada para a empresa (%1)\r").arg(empresa) +
                        tr("Acesse os cadastros de \"Ordem de Venda\" e \"Distribuição de Produção de "
                           "Venda\" para "
                           "poder continuar."));
            const double distribuida = lido(ordemVenda, "QUANTIDADE_DISTRIBUIDA").toDouble();
            // Looks at this item alone against what the line's company was given. Several items
            // could each pass and still exceed the order together; the balance check after the
            // allocation covers the total.
            if (quantidade > distribuida)
                caixa(kAdvertencia,
                      tr("A quantidade distribuida na Ordem de Venda (%1) é menor do que a quantidade a "
                         "produzir informada(%2)")
                          .arg(num(distribuida), num(quantidade)));
        }
        // Here emptiness is the refusal, the opposite of the priority and blocked address checks,
        // since this query returns the cases that are allowed.
        if (Q_ValidaFormaPgtoOvDestino.isEmpty())
            caixa(kAdvertencia,
                  tr("Ordem Venda (%1) está utilizando o Pré-Pagamento como \"Produção\" e a mesma não "
                     "possui uma ordem de pagamento de adiantamento vinculada!")
                      .arg(num(ordem)));
        if (!Q_ValidaValorAdiantamento.isEmpty()) {
            // Nothing paid is a payment of 0, not a pass.
            const QVariant pago = lido(Q_ValidaValorAdPago, "TOTAL_VALOR_VINCULADO");
            // The payment may equal the advance or exceed it: with 1500.00 owed, 1500.00 paid
            // passes and 1499.99 is refused. The null is kept in pago only to choose the wording
            // of the message.
            if (numero(Q_ValidaValorAdiantamento, "TOTAL_ITEM_ADIANTAMENTO") > pago.toDouble())
                caixa(
                    kAdvertencia,
                    tr("Ordem Venda de Destino, esta utilizando o Pré-Pagamento como \"Produção\" e o valor "
                       "referente ao Adiantamento pago não corresponde aos %1% conforme condição de "
                       "pagamento! "
                       "Valor Adiantamento Calculado R$%2")
                            .arg(num(numero(Q_ValidaValorAdiantamento, "PERCENTUAL_ADIANTAMENTO")),
                                 moeda(numero(Q_ValidaValorAdiantamento, "TOTAL_ITEM_ADIANTAMENTO"))) +
                        (pago.isNull() ? tr(" Valor Adiantamento Pago R$0")
                                       : tr(" Valor Adiantamento Pago R$%1").arg(moeda(pago.toDouble()))));
        }
        const QString unidade =
            texto(it, "TIPO_UNIDADE_MEDIDA") == QLatin1String("P") ? tr("Kg") : tr("Caixas");
        if (contraMarca.isActive() && !contraMarca.isEmpty()) {
            // The sum for the counter-mark takes the quantity about to be saved, not the stored
            // one. With 300 on other items and 250 here it is 550, refused against a mark of 500;
            // a sum equal to the mark passes.
            const double soma = numero(contraMarca, "TOTAL_ITEM_PRODUZIDO") + quantidade;
            const double marca = numero(contraMarca, "QUANTIDADE_CONTRA_MARCA");
            if (marca < soma)
                erro(tr("Atenção! A Soma dos Itens a Produzir %1 %2, não pode ser maior que %3 %2 Informado "
                        "na "
                        "contra marca! ")
                         .arg(db::formatFloat(QStringLiteral("##0.00"), soma), unidade,
                              db::formatFloat(QStringLiteral("##0.00"), marca)));
            // Both sides use the product's code, since the item itself holds the internal
            // SEQUENCIAL_PRODUTO. produtoLido is what translates one into the other.
            if (numero(contraMarca, "CODIGO_PRODUTO") != numero(produtoLido, "CODIGO_PRODUTO"))
                erro(tr("Atenção! Produto informado no item é diferente do produto da contra marca! "));
            if (numero(contraMarca, "ID_ORDEM_VENDA") != ordem)
                erro(
                    tr("Atenção! Ordem de Venda informada no item é diferente do produto da contra marca! "));
        }
    }

    // 17-19. Allocation against the order.
    aplicaAlocacao(it, lido(ordemVenda, "ALOCADO_ITEM").toDouble(), ordem != 0,
                   lido(ordemVenda, "TOTAL_ALOCADO").toDouble(), lido(ordemVenda, "TOTAL_ALOCAR").toDouble());
    // Reads the balance aplicaAlocacao has just written, so it must stay after that call. Only
    // orders with distribution are held to it; others may go negative. With 1000 to allocate and
    // 1100 allocated, 300 of them here, the balance is -100 and the message offers 300 - 100 = 200
    // as what can still be programmed.
    if (distribuiProducaoOrdemVenda.toDouble() == 1 && numero(it, "SALDO_CONTRATO") < 0)
        informa(tr("A quantidade a produzir ultrapassou a quantidade programada para esta Ordem de "
                   "Venda!\rProgramado: %1 A Programar: %2")
                    .arg(num(numero(it, "TOTAL_ALOCADO")), num(quantidade + numero(it, "SALDO_CONTRATO"))));
    const double produzida = numero(it, "QUANTIDADE_PRODUZIDA");
    // Thrown as a DbError carrying its text instead of being shown here and aborted silently like
    // the other refusals, so whoever catches it has the message to present.
    if (editando && alterado(it, "ID_ORDEM_VENDA") && produzida > 0)
        throw db::DbError(
            tr("Não é possível alterar a \"Ordem de Venda\", pois já existem itens Produzidos !!!"));

    // 20-21. The product exists and is not blocked.
    if (produtoLido.isEmpty()) {
        // The message is shown directly instead of through erro, because that would abort before
        // the focus could be moved. The other checks that point at a field follow the same order:
        // message, focus, abort.
        ui::error(tr("Produto não cadastrado. Informe um produto para inclusão da ordem de produção."));
        foco("DBEdit4");
        ui::silentAbort();
    }
    if (texto(produtoLido, "BLOQUEIO") == QLatin1String("B"))
        erro(
            tr("Operação não permitida. Este produto esta bloqueado: \r\nVerifique o cadastro de produtos."));

    // 22. No less to produce than already produced (both to 3 decimals, half to even).
    auto arredonda = [](double v) {
        // Rounding both quantities keeps differences beyond the third decimal from blocking a
        // save: 10.0004 produced against 10.0001 to produce are both 10. A half goes to the even
        // neighbour, so 0.0625 becomes 62.5, then 62, then 0.062.
        const double x = v * 1000;
        const double r = std::nearbyint(x); // the default rounding mode: to even on a half
        return r / 1000;
    };
    if (editando && arredonda(produzida) > arredonda(quantidade)) {
        ui::information(tr(" Atenção: Quantidade à produzir menor que Quantidade produzida! "));
        foco("DBEdit12");
        ui::silentAbort();
    }

    // 23. The order has the product and is not shipped.
    if (ordem != 0) {
        // The allocation above is worked out without regard to this, so an order lacking the
        // product gets as far as here before being refused.
        if (lido(ordemVenda, "ITENS_PRODUTO").toDouble() == 0)
            erro(tr("Produto inexistente nesta ordem de venda !"));
        // A shipped order blocks only an edit that changes the item's own order. Other edits of an
        // item already on a shipped order are not stopped by this check.
        if (lido(ordemVenda, "SITUACAO_CONCLUSAO_EXPEDICAO").toDouble() == 1 && editando &&
            alterado(it, "ID_ORDEM_VENDA")) {
            ui::warning(tr("Operação não Permitida!\r\nOrdem de Venda Expedida."));
            // Unlike the other refusals, this one drops what was typed in the item. The program is
            // then put into edit again if it is no longer being edited, so the user can carry on,
            // and the abort comes last because nothing after it runs.
            it.cancel();
            if (MainTable && !editandoPrograma()) MainTable->edit();
            ui::silentAbort();
        }
    }

    // 25. Traceability code follows the slaughter date.
    if (!abate.isValid())
        campoDe(it, "RASTREABILIDADE").clear();
    else if (texto(it, "RASTREABILIDADE").isEmpty() && rastreabilidade.isActive())
        campoDe(it, "RASTREABILIDADE").setValue(lido(rastreabilidade, "RASTREABILIDADE"));

    // 26. What only the item dialog checks.
    if (dialogo) {
        // The lot query already filters by the expected type, so these comparisons refuse when it
        // brought no lot. An operation other than P, R or C is not checked.
        const QString tipoLote = texto(Q_Lote, "OPERACAO");
        auto loteInvalido = [&](const QString& message) {
            ui::warning(message);
            foco("DBEdit1");
            ui::silentAbort();
        };
        if (operacao == QLatin1String("P") && tipoLote != QLatin1String("PR"))
            loteInvalido(tr("Lote não permitido! Utilize lotes que sejam do tipo \"Produção\"."));
        if (operacao == QLatin1String("R") && tipoLote != QLatin1String("RP"))
            loteInvalido(tr("Lote não permitido! Utilize lotes que sejam do tipo \"Reprocesso\"."));
        if (operacao == QLatin1String("C") && tipoLote != QLatin1String("RC"))
            loteInvalido(tr("Lote não permitido! Utilize lotes que sejam do tipo \"Reclassificação\"."));
        const double logistica = numero(it, "CODIGO_LOGISTICA");
        // An empty code reads as 0 and passes.
        if (logistica < 0 || logistica > 9)
            informa(tr("O valor do Campo Código Logística só pode assumir os valores de 0 à 9! "));
        if (produzida > 0 && alterado(it, "IMPRIMIR_DATA_ABATE_REPROCESSO"))
            aviso(tr("Não é permitido alterar o parâmetro \"Imprime data abate na saída da produção para "
                     "ordens de "
                     "reprocesso\" , pois existem  %1 peças produzidas.")
                      .arg(num(produzida)));
        if (F_Programacao && F_Programacao->v_estoque_on_line && producao.isValid()) {
            // With the parameters closed or empty the allowance is 0 days, and production may then
            // not be dated before the program's own date.
            const int dias = F_Programacao->Q_Parametros.isActive() && !F_Programacao->Q_Parametros.isEmpty()
                                 ? int(numero(F_Programacao->Q_Parametros, "DIAS_LIMITE_PROD_RETROATIVA"))
                                 : 0;
            // With an allowance of 5 days the limit is 5 days before the program's date; that day
            // itself passes and the day before it is refused. It applies to items in situation 'A'
            // and to edits that change the production date, so an older item in another situation
            // can be saved with its date untouched.
            const QDate limite = programa("DATA_PROGRAMACAO").toDateTime().date().addDays(-dias);
            if (limite.isValid() && producao.date() < limite &&
                (texto(it, "SITUACAO") == QLatin1String("A") || (editando && alterado(it, "DATA_PRODUCAO"))))
                aviso(
                    tr("Operação não permitida!\r\nInforme uma data de produção maior ou igual a %1 (data de "
                       "programação menos %2 dias)")
                        .arg(db::dateToStr(limite))
                        .arg(dias));
        }
        // Only notes the need. The produced quantity is cleared in the after-post handler, because
        // the checks still to come may refuse the save and nothing may be written before they
        // pass.
        if (editando && alterado(it, "SEQUENCIAL_PRODUTO")) limparQuantidadeProduzida = true;
        if (texto(it, "FORMA_MOVIMENTACAO") == QLatin1String("C") &&
            texto(it, "MOVIMENTACAO_PRODUCAO") == QLatin1String("A") && nulo(it, "ID_LAYOUT_EXP")) {
            ui::error(tr("Atenção! Layout Etiqueta Testeita Padrão não informado! "));
            foco("DBEdit3");
            ui::silentAbort();
        }
        auto inativo = [&](const char* layout, const char* ativo, const QString& message, const char* field) {
            // Lets through a layout not filled in, one whose row or ativo is missing, and any
            // ativo other than 0. Only an explicit 0 is a refusal.
            if (nulo(it, layout) || nulo(layouts, ativo) || numero(layouts, ativo) != 0) return;
            ui::error(message.arg(num(numero(it, layout))));
            foco(field);
            ui::silentAbort();
        };
        const QString inativoTexto = tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ");
        inativo("ID_LAYOUT_EXP", "ATIVO_PADRAO", inativoTexto, "DBEdit3");
        inativo("ID_LAYOUT_EXP_REPROCESSO", "ATIVO_REPROCESSO", inativoTexto, "DBEdit19");
        inativo("ID_LAYOUT_ETIQUETA_PALLET", "ATIVO_PALLET",
                tr("O Layout Etiqueta Pallet (%1) encontra-se inativo! Por favor, verifique! "),
                "edtLayoutEtiquetaPallet");
        // Uses the product's current movement type as just read from the server, whereas the front
        // layout check above uses the item's own FORMA_MOVIMENTACAO column.
        if (texto(produtoLido, "FORMA_MOVIMENTACAO") == QLatin1String("L") &&
            numero(it, "IMPRIME_ETIQUETA_PALLET") == 0)
            aviso(tr("Atenção! Este produto está configurado para gerar movimentação \"Agrupada por Lote\". "
                     "Obrigatório marcar para gerar etiqueta pallet nos parametros adicionais. Verifique!"));
    }

    // 27. Secondary front layout.
    if (!nulo(it, "ID_LAYOUT_EXP_SECUNDARIO")) {
        // Checked for grid writes too, unlike the other layouts. A missing standard layout is
        // refused before the two ids are compared, so the comparison works on two filled-in
        // values.
        const double secundario = numero(it, "ID_LAYOUT_EXP_SECUNDARIO");
        if (!nulo(layouts, "ATIVO_SECUNDARIO") && numero(layouts, "ATIVO_SECUNDARIO") == 0)
            erro(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(num(secundario)));
        if (nulo(it, "ID_LAYOUT_EXP")) {
            ui::error(
                tr("Não é permitido informar o Layout Testeira Secundário sem informar o Layout Testeira "
                   "Padrão! Por favor, verifique! "));
            foco("DBEdit3");
            ui::silentAbort();
        }
        if (secundario == numero(it, "ID_LAYOUT_EXP")) {
            ui::error(
                tr("Não é permitido informar o Layout Testeira Secundário igual ao Layout Testeira Padrão! "
                   "Por favor, verifique! "));
            foco("edtLayoutEtiquetaSecundaria");
            ui::silentAbort();
        }
    }

    // 28. Process of a line with production steps.
    if (!etapas) {
        // On a line without steps any process the item holds is dropped without a message, so the
        // stored item does not keep one.
        campoDe(it, "ID_PROCESSO").clear();
    } else {
        if (nulo(it, "ID_PROCESSO"))
            aviso(tr("Operação não permitida! É obrigatório informar o Processo. Por favor verifique."));
        // Safe to read only because the check before it made sure a process is given, which is the
        // condition under which the query was opened. No row means the process is not set up on
        // this line.
        if (processo.isEmpty())
            aviso(tr("ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor "
                     "verifique."));
        const QString agrupar = texto(processo, "AGRUPAR");
        const QString agruparItem = texto(processo, "AGRUPAR_ITEM");
        const QString agruparOp = texto(processo, "AGRUPAR_OP");
        recusaGrupoProcesso(agrupar, agruparItem, agruparOp);
        // When an earlier step of the group weighs its output automatically, the product must have
        // exactly one raw material in its technical sheet: a count of 0 and a count of 2 or more
        // are refused with different messages. Without such a step the count does not matter.
        if (numero(processo, "PESAGEM_ANTERIOR") > 0) {
            const double materias = numero(produtoLido, "MATERIAS_PRIMAS");
            const QString nome = num(numero(produtoLido, "CODIGO_PRODUTO")) + QStringLiteral(" - ") +
                                 texto(produtoLido, "DESCRICAO");
            if (materias < 1)
                erro(tr("OPERAÇÃO NÃO PERMITIDA! O Produto %1 não possui nenhum item configurado como "
                        "\"Matéria-Prima\" dentro da Ficha Técnica. Por favor verifique.")
                         .arg(nome));
            if (materias > 1)
                erro(tr("OPERAÇÃO NÃO PERMITIDA! O Produto %1 possui mais de um item configurado como "
                        "\"Matéria-Prima\" dentro da Ficha Técnica. Por favor verifique.")
                         .arg(nome));
        }
    }

    // 29. Destination program.
    if (!destino) {
        // With the flag off, a destination left from before is removed, so the item does not store
        // a line or process that no longer applies.
        campoDe(it, "ID_PROCESSO_DESTINO").clear();
        campoDe(it, "ID_LINHA_PRODUCAO_DESTINO").clear();
    } else {
        if (nulo(it, "ID_LINHA_PRODUCAO_DESTINO"))
            aviso(tr("Operação não permitida! É obrigatório informar a Linha Produção Destino. Por favor "
                     "verifique."));
        if (nulo(it, "ID_PROCESSO_DESTINO"))
            aviso(tr(
                "Operação não permitida! É obrigatório informar o Processo Destino. Por favor verifique."));
        // A process that is not on the destination line brings no row and reads as empty text, so
        // it is refused with the same message.
        if (texto(processoDestino, "PESAGEM_ENTRADA") != QLatin1String("A"))
            aviso(tr("Operação não permitida! O Processo Destino informado não está configurado como Entrada "
                     "Automática. Por favor verifique."));
    }

    // 30. A product, destination or process change while the program runs.
    if (horas.isActive() && !horas.isEmpty())
        erro(tr("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));

    // 31. Export products need a sales order.
    if (dialogo && numero(produtoLido, "PRODUTO_EXPORTACAO") == 1 && ordem == 0) {
        // Grid writes are not held to this. ordem already includes the program's order, so an
        // export product passes when only the program has one.
        ui::warning(
            tr("O Produto %1 pertence a uma linha de exportação, sendo obrigatório informar a Ordem de "
               "Venda para produção!")
                .arg(num(numero(produtoLido, "CODIGO_PRODUTO"))));
        foco("DBEdit17");
        ui::silentAbort();
    }

    // 32. Slaughter destination of the order.
    if (ordem != 0 && lido(ordemVenda, "CONTROLE_LOTE_POR_OP").toDouble() == 1)
        verificaDestino(texto(it, "TIPO_UNIDADE_MEDIDA"), quantidade,
                        lido(ordemVenda, "QTDE_MAXIMA_KG_LOTE"));

    // 33. Customer order.
    if (numero(it, "SEQUENCIAL_PEDIDO") > 0) {
        if (pedido.isEmpty()) {
            // The customer's name came with an order that cannot be found, so it is removed before
            // the warning. The column is optional in the query, hence findField and the test.
            if (db::Field* cliente = it.findField(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))) cliente->clear();
            aviso(tr("ATENÇÃO! Pedido não localizado. Por favor verifique."));
        }
        // What other items already programmed is taken from the ordered quantity. With 500 ordered
        // and 350 programmed elsewhere, 150 is available: 150 passes and 151 is refused. If the
        // others already exceed the order the result is negative and every quantity is refused.
        const double disponivel = numero(pedido, "QUANTIDADE") - numero(pedido, "PROGRAMADO");
        if (quantidade > disponivel)
            aviso(tr("ATENÇÃO! A quantidade a produzir não pode ser maior que a quantidade encomenda do "
                     "pedido (%1). "
                     "Por favor verifique.")
                      .arg(db::formatFloat(QStringLiteral("0.000"), disponivel)));
    }
}

bool TF_ProgramacaoOrdemProducaoDetalhe::itemDialogShowing() const {
    // The dialog counts only while it is visible and working on this form's own item query. An
    // existing dialog that is hidden or bound to another table must not trigger the dialog checks
    // or receive the focus.
    return itemDialog_ && itemDialog_->isVisible() && itemDialog_->MainTable == &Q_ItemTabelaPCP;
}

void TF_ProgramacaoOrdemProducaoDetalhe::focaCampoItem(const QString& name) {
    if (!itemDialogShowing()) return;
    QWidget* campo = itemDialog_->findChild<QWidget*>(name);
    // An unknown name or a field that cannot take the focus is passed over quietly: the message
    // has already been shown, and moving the focus is only a help.
    if (!campo || !campo->isEnabled() || campo->focusPolicy() == Qt::NoFocus) return;
    // The page holding the field comes forward first, so the focus lands where it is seen.
    for (QWidget* w = campo; w && w != itemDialog_; w = w->parentWidget()) {
        // QTabWidget keeps its pages inside an inner stacked widget, so a page's parent is that
        // stack and the tab widget is one level further up. Walking all the way to the dialog also
        // brings forward the outer tabs when tabs are nested.
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
    }
    // Tested after the pages were switched, since a field on a page at the back is not visible
    // before that. One still hidden for another reason is left alone.
    if (campo->isVisible()) campo->setFocus(Qt::OtherFocusReason);
}

// All processes of a program must belong to one group. The method takes plain texts and runs no
// query, so the caller supplies the new process's group first, then the group found among the
// other items, then the one found among the production orders.
void TF_ProgramacaoOrdemProducaoDetalhe::recusaGrupoProcesso(const QString& agrupar, const QString& agruparItem,
                                                              const QString& agruparOp) {
    // An empty existing group sets no condition, so the first item is free to choose. With items
    // in group "2", a process of group "3" or of no group is refused, and the message names "2".
    // Items are compared before production orders, so their message wins when both differ.
    if (!agruparItem.isEmpty() && agruparItem != agrupar)
        erro(tr("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) iten(s) a produzir para o Grupo de "
                "Processo "
                "\"%1\", somente é permitido incluír processos pertencentes a este grupo. Por favor "
                "verifique.")
                 .arg(agruparItem));
    if (!agruparOp.isEmpty() && agruparOp != agrupar)
        erro(tr("OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) matéria(s)-prima(s) para o Grupo de "
                "Processo "
                "\"%1\", somente é permitido incluír processos pertencentes a este grupo. Por favor "
                "verifique.")
                 .arg(agruparOp));
}

} // namespace pcp
