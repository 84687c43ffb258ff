// The checks made before a raw material is written or deleted, the deboning weighings it may
// have and the traced balance of its reception item.
//
// The chain only reads, in one batch before the first check (the traced balance, when it is
// asked, is one read more). Nothing is written before every check passed: the raw material and
// the rewrite of the items' slaughter date share the save's transaction, so a refused raw
// material leaves the items as they were.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/value_format.h"
#include "platform/ui/abort.h"
#include "platform/ui/messages.h"
#include "program_dialogs/materia_dialog.h"
#include "program_dialogs/rastreio_origem.h"
#include "session/u_telva.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Gives a null variant when the query is closed, has no row, lacks the column or holds null in it.
// Callers cannot tell these cases apart, so a mistyped column name reads as null instead of
// failing.
QVariant valor(const db::Query& q, const char* name) {
    if (!q.isActive() || q.isEmpty()) return {};
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->value() : QVariant();
}
// Null turns into 0 here, so a test such as numero(...) == 0 covers both a missing value and a
// stored zero. Use nulo() where the two must differ.
double numero(const db::Query& q, const char* name) {
    return valor(q, name).toDouble();
}
QString texto(const db::Query& q, const char* name) {
    return valor(q, name).toString();
}
// Built on valor(), so it is also true for a closed or empty query. The checks use this to ask
// whether a subquery of the facts statement found anything.
bool nulo(const db::Query& q, const char* name) {
    return valor(q, name).isNull();
}

// Whether the row being edited changed the column since it was read; a new row changed all.
bool alterado(const db::Query& q, const char* name) {
    if (q.state() == db::DataSetState::Insert) return true;
    // A row that is neither being inserted nor edited has no pending change.
    if (q.state() != db::DataSetState::Edit) return false;
    const db::Field* f = q.findField(QString::fromLatin1(name));
    if (!f) return false;
    const QVariant antes = f->oldValue();
    const QVariant agora = f->isNull() ? QVariant() : f->value();
    // Going from null to a value, or from a value to null, is a change; null on both sides is not.
    if (antes.isNull() || agora.isNull()) return antes.isNull() != agora.isNull();
    // When both sides convert to numbers they are compared as numbers, so "1.50" and 1.5 count as
    // equal and a change of format alone is no change. If either side does not convert, the text
    // forms are compared.
    bool n1 = false, n2 = false;
    const double a = antes.toDouble(&n1), b = agora.toDouble(&n2);
    if (n1 && n2) return a != b;
    return antes.toString() != agora.toString();
}

// Shows the message and then leaves through silentAbort(), so control never comes back to the
// caller. The checks rely on this: the statement after an aviso(), erro() or informa() runs only
// when the condition before it was false, and no else or return is needed.
[[noreturn]] void falha(ui::MessageKind kind, const QString& text, const QString& title = {}) {
    ui::showMessage(kind, text, ui::MessageButtons::Ok, title);
    ui::silentAbort();
}
[[noreturn]] void aviso(const QString& text, const QString& title = {}) {
    falha(ui::MessageKind::Warning, text, title);
}
[[noreturn]] void erro(const QString& text, const QString& title = {}) {
    falha(ui::MessageKind::Error, text, title);
}
[[noreturn]] void informa(const QString& text, const QString& title = {}) {
    falha(ui::MessageKind::Information, text, title);
}

// A null value gives an invalid date, whose text is empty, so a message built with it shows
// nothing between its quotes.
QString dataTexto(const QVariant& v) {
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The slaughter lot the row will be written with: the lot of that number and date whose purchase
// order belongs to the row's slaughter line (none without a number).
QString loteAbateSql() {
    // Both sides are cut to the day, so the time of the slaughter plays no part, and the latest
    // lot wins when several match. The fragment brings its own parameters,
    // id_linha_producao_abate, data_abate and numero_lote, which the statement around it must
    // bind. A null in any of them yields null.
    return QStringLiteral(
        "(SELECT L.ID_LOTE_ABATE FROM TELVA_PEC.LOTE_ABATE L"
        " JOIN TELVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
        " WHERE OC.ID_LINHA_PRODUCAO = :id_linha_producao_abate"
        " AND date_trunc('day', L.DATA_ABATE) = date_trunc('day', :data_abate::timestamp)"
        " AND L.NUMERO_LOTE = :numero_lote ORDER BY L.DATA_ABATE DESC LIMIT 1)");
}

// What the checks read of the program, its line and the other raw materials, in one statement.
QStringList fatosSql() {
    // The outer SELECT has no FROM, so it returns exactly one row, and whatever is not found
    // arrives as null or false in its column. The aliases are the names Q_MateriaPrimaBeforePost
    // reads; change both together. The "<> :id_ordem_producao" tests leave out the row being
    // written and match nothing if that key is null. produto_repetido looks at the whole program
    // when por_lote is 0 and only at the same lot otherwise, where two null lots count as equal.
    return {
        QStringLiteral("SELECT /*PRG# 7174*/"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pec.pesagem_desossa pd"),
        QStringLiteral("           WHERE pd.id_ordem_producao = :id_ordem_producao) pesagem_desossa,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.ordem_producao_lote l"),
        QStringLiteral("           WHERE l.id_ordem_producao = :id_ordem_producao) tem_lotes,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.item_tabela_pcp i"),
        QStringLiteral("            JOIN telva_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda"),
        QStringLiteral(
            "            JOIN telva_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate"),
        QStringLiteral(
            "           WHERE i.id_tabela_pcp = :id_tabela_pcp AND COALESCE(da.data_abate, 0) = 1) "
            "exige_data_abate,"),
        QStringLiteral("  ") + loteAbateSql() + QStringLiteral(" id_lote_abate,"),
        QStringLiteral("  (SELECT p.sequencial_produto FROM telva_ven.produto p"),
        QStringLiteral("    WHERE p.codigo_produto = :codigo_produto) sequencial_produto,"),
        QStringLiteral("  (SELECT p.codigo_unidade_medida FROM telva_ven.produto p"),
        QStringLiteral("    WHERE p.codigo_produto = :codigo_produto) codigo_unidade_medida,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.ordem_producao o"),
        QStringLiteral("            JOIN telva_ven.produto p ON p.sequencial_produto = o.sequencial_produto"),
        QStringLiteral("           WHERE o.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("             AND o.id_ordem_producao <> :id_ordem_producao"),
        QStringLiteral("             AND p.codigo_produto = :codigo_produto"),
        // Compared with the lot being written, not the one the row was read with.
        QStringLiteral("             AND (:por_lote = 0 OR o.id_lote_abate IS NOT DISTINCT FROM ") +
            loteAbateSql() + QStringLiteral(")) produto_repetido,"),
        QStringLiteral("  (SELECT max(c.utiliza_rendimento) FROM telva.config_telva c) "
                       "utiliza_rendimento,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.familia_lote fl"),
        QStringLiteral("           WHERE fl.codigo_empresa = :codigo_empresa AND fl.numero_lote = "
                       ":numero_lote_producao"),
        QStringLiteral("             AND fl.id_familia = :id_familia) /*PRG #5107*/ lote_da_familia,"),
        QStringLiteral("  (SELECT f.descricao FROM telva_pcp.familia f WHERE f.id_familia = :id_familia) "
                       "descricao_familia,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.historico_horas_tabela_pcp h"),
        QStringLiteral("           WHERE h.id_tabela_pcp = :id_tabela_pcp AND h.situacao = 'A'"),
        QStringLiteral("             AND h.data_inicio IS NOT NULL AND h.data_fim IS NULL) ativa,"),
        QStringLiteral("  (SELECT lp.agrupar FROM telva_pcp.linha_producao_processo lp"),
        QStringLiteral("    WHERE lp.id_linha_producao = :id_linha_producao AND lp.id_processo = "
                       ":id_processo) agrupar,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.linha_producao_processo lp"),
        QStringLiteral(
            "           WHERE lp.id_linha_producao = :id_linha_producao AND lp.id_processo = :id_processo) "
            "processo_na_linha,"),
        QStringLiteral("  (SELECT min(lp.agrupar) FROM telva_pcp.ordem_producao o"),
        QStringLiteral("     JOIN telva_pcp.linha_producao_processo lp ON lp.id_processo = o.id_processo"),
        QStringLiteral(
            "                                            AND lp.id_linha_producao = :id_linha_producao"),
        QStringLiteral(
            "    WHERE o.id_tabela_pcp = :id_tabela_pcp AND o.id_ordem_producao <> :id_ordem_producao) "
            "agrupar_op,"),
        QStringLiteral("  (SELECT min(lp.agrupar) FROM telva_pcp.item_tabela_pcp i"),
        QStringLiteral("     JOIN telva_pcp.linha_producao_processo lp ON lp.id_processo = i.id_processo"),
        QStringLiteral(
            "                                            AND lp.id_linha_producao = :id_linha_producao"),
        QStringLiteral("    WHERE i.id_tabela_pcp = :id_tabela_pcp) agrupar_item,"),
        QStringLiteral(
            "  telva.sysdate()::date - COALESCE(:dias_limite::numeric, 0)::int limite_data_abate,"),
        QStringLiteral("  (SELECT min(o.id_recepcao_produto) FROM telva_pcp.ordem_producao o"),
        QStringLiteral(
            "    WHERE o.id_tabela_pcp = :id_tabela_pcp AND o.id_ordem_producao <> :id_ordem_producao"),
        QStringLiteral("      AND o.id_recepcao_produto IS DISTINCT FROM :id_recepcao_produto::numeric) "
                       "outra_recepcao,"),
        QStringLiteral("  (SELECT r.utiliza_rastreabilidade_abate FROM telva_ven.recepcao_produto r"),
        QStringLiteral(
            "    WHERE r.id_recepcao_produto = :id_recepcao_produto) utiliza_rastreabilidade_abate,"),
        QStringLiteral("  (SELECT r.tipo_rastreabilidade FROM telva_ven.recepcao_produto r"),
        QStringLiteral("    WHERE r.id_recepcao_produto = :id_recepcao_produto) tipo_rastreabilidade,"),
        QStringLiteral("  (SELECT min(o.id_recepcao_item_rastreado) FROM telva_pcp.ordem_producao o"),
        QStringLiteral(
            "    WHERE o.id_tabela_pcp = :id_tabela_pcp AND o.id_ordem_producao <> :id_ordem_producao"),
        QStringLiteral("      AND COALESCE(o.id_recepcao_item_rastreado, 0) <> 0"),
        QStringLiteral(
            "      AND o.id_recepcao_item_rastreado <> :id_recepcao_item_rastreado) outro_rastreado,"),
        QStringLiteral("  EXISTS (SELECT 1 FROM telva_pcp.recepcao_item_rastreado i"),
        QStringLiteral("            JOIN telva_ven.item_recepcao_produto ir"),
        QStringLiteral("              ON ir.id_recepcao_item_rastreado = i.id_recepcao_item_rastreado"),
        QStringLiteral(
            "            JOIN telva_ven.produto p ON p.sequencial_produto = ir.sequencial_produto"),
        QStringLiteral("           WHERE i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado"),
        QStringLiteral("             AND i.id_recepcao_produto = :id_recepcao_produto"),
        QStringLiteral("             AND p.codigo_produto = :codigo_produto) rastreado_confere")};
}

} // namespace

// Reads the database at the moment of the call, for the delete, which has no batch of facts to
// look at. The post asks the same question through the pesagem_desossa column.
bool TF_ProgramacaoOrdemProducaoDetalhe::existePesagemDesossa(double idOrdemProducao) {
    db::Query q;
    q.setSql(
        {QStringLiteral("SELECT 1 FROM telva_pec.pesagem_desossa WHERE id_ordem_producao = :id LIMIT 1")});
    q.paramByName(QStringLiteral("id")).setFloat(idOrdemProducao);
    q.open();
    return !q.isEmpty();
}

// Active means a history period with situation 'A' that has started and not ended. The "ativa"
// column of fatosSql() holds the same condition for the post, so a change to one belongs in the
// other too.
bool TF_ProgramacaoOrdemProducaoDetalhe::ativaControleProducao() {
    db::Query q;
    q.setSql({QStringLiteral("SELECT 1 FROM telva_pcp.historico_horas_tabela_pcp"),
              QStringLiteral(" WHERE id_tabela_pcp = :id AND situacao = 'A' AND data_inicio IS NOT NULL"),
              QStringLiteral("   AND data_fim IS NULL LIMIT 1")});
    q.paramByName(QStringLiteral("id")).setValue(programa("ID_TABELA_PCP"));
    q.open();
    return !q.isEmpty();
}

// Returns what is left of the tracked reception item once this row's quantity is counted; a
// negative result means the row takes more than was received. It only computes and displays, and
// leaves the refusal to the caller.
double TF_ProgramacaoOrdemProducaoDetalhe::ValidarSaldoRastreado(db::Query* vDataSet) {
    // The 1 here and below is not a balance. It is a positive answer meaning there is nothing to
    // check, which the caller's "less than zero" test lets through.
    if (!vDataSet || !vDataSet->isActive()) return 1;
    const QString produto = texto(*vDataSet, "CODIGO_PRODUTO");
    const double rastreado = numero(*vDataSet, "ID_RECEPCAO_ITEM_RASTREADO");
    if (produto.isEmpty() || rastreado <= 0) return 1;
    TRastreioOrigem r;
    const double linhaOp = numero(*vDataSet, "ID_ORDEM_PRODUCAO");
    // The production line decides whether the balance is kept by weight or by quantity. Both
    // loaders fill the same structure, so the "peso" members hold quantities in the second case.
    if (linha("UTILIZA_UN_MEDIDA_INSUMO_CONS").toDouble() == 1)
        CarregaRastreioOrigemPeso(produto, r, rastreado, linhaOp);
    else
        CarregaRastreioOrigemQuantidade(produto, r, rastreado, linhaOp);
    // Adds the quantity now in the row to what the loader found. With 1000 received, 900 produced
    // and 150 in this row, the balance is 1000 - 1050 = -50.
    r.pesoProduzido += numero(*vDataSet, "QUANTIDADE");
    r.saldoProduzir = r.pesoRecepcionado - r.pesoProduzido;
    // The figures are shown before the caller can refuse them, so the user sees the balance that
    // caused the message.
    if (materiaDialog_ && materiaDialog_->isVisible())
        materiaDialog_->mostraSaldoRastreado(r.pesoRecepcionado, r.pesoProduzido, r.saldoProduzir);
    return r.saldoProduzir;
}

// Ties the checks to the dataset: beforePost may refuse the row, and only then does afterPost or
// afterDelete write it. The flag tells gravaMateriaPrima whether a post or a delete brought it
// there, because only a post may rewrite the items' date. The handlers capture this, so the object
// must outlive their use.
void TF_ProgramacaoOrdemProducaoDetalhe::instalaVerificacoesMateriaPrima() {
    Q_MateriaPrima.beforePost = [this](db::Query&) { Q_MateriaPrimaBeforePost(); };
    Q_MateriaPrima.afterPost = [this](db::Query&) { gravaMateriaPrima(true); };
    Q_MateriaPrima.afterDelete = [this](db::Query&) { gravaMateriaPrima(false); };
}

void TF_ProgramacaoOrdemProducaoDetalhe::gravaMateriaPrima(bool postado) {
    // The raw material and the items' slaughter date go together, in the caller's transaction
    // (the dialog's save) or in one of their own.
    db::Database& base = Q_MateriaPrima.database();
    // Only the side that opened the transaction may end it. Inside a caller's transaction this
    // method neither commits nor rolls back; it passes the exception on and the caller decides.
    const bool propria = !base.inTransaction();
    const bool reescrever = postado && reescreverItens_;
    // The request is copied and cleared before any write, so a failure below cannot leave it set
    // for a later post or delete.
    reescreverItens_ = false;
    if (propria) base.startTransaction();
    try {
        Q_MateriaPrima.applyUpdates();
        if (reescrever) reescreveDataAbateItens();
        if (propria) base.commit();
    } catch (...) {
        // The second test avoids rolling back a transaction that has already ended, for example
        // during a failed commit. The exception is thrown again in either case, so the caller
        // learns that nothing was saved.
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
    // Reached only when every write above succeeded; after an exception the updates are not
    // confirmed. In a caller's transaction the commit itself is still to come at this point.
    Q_MateriaPrima.commitUpdates();
    // The UPDATE went straight to the table, so the open item dataset still shows the old date,
    // SIF and traceability text until it is reopened.
    if (reescrever && Q_ItemTabelaPCP.isActive()) reabreItensMantendoPosicao();
}

void TF_ProgramacaoOrdemProducaoDetalhe::reescreveDataAbateItens() {
    db::Query q;
    // Rewrites every item of the program, whatever its state. The traceability text is the SIF in
    // four digits, the date as DDMMYY and four Ø: SIF 123 on 5 March 2024 gives "0123050324ØØØØ".
    // to_char puts a blank for the sign before the number, which trim removes. The statement needs
    // fromUtf8 because of the Ø.
    q.setSql({QStringLiteral("UPDATE telva_pcp.item_tabela_pcp"),
              QStringLiteral("   SET data_abate = :data_abate,"), QStringLiteral("       sif = :sif,"),
              QString::fromUtf8("       rastreabilidade = trim(concat(to_char(:sif,'0000'), "
                                "TO_CHAR(:data_abate,'DDMMYY'), 'ØØØØ'))"),
              QStringLiteral(" WHERE id_tabela_pcp = :id_tabela_pcp")});
    q.paramByName(QStringLiteral("data_abate")).setValue(valor(Q_MateriaPrima, "DATA_ABATE"));
    // The types are set explicitly because to_char has separate forms for dates and numbers, and a
    // null value by itself does not tell the server which one is meant.
    q.paramByName(QStringLiteral("data_abate")).setDataType(db::FieldType::DateTime);
    q.paramByName(QStringLiteral("sif")).setValue(valor(Q_MateriaPrima, "SIF"));
    q.paramByName(QStringLiteral("sif")).setDataType(db::FieldType::Float);
    q.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    q.execSql();
}

// Runs as the beforePost hook. The checks go in a fixed order and the first failure aborts the
// post, so the user sees one message at a time. Between checks it fills derived columns (short
// note, lot, product, unit, lot parameter, process) that later checks depend on, so moving a step
// can change what a later one compares. Its last act is to ask gravaMateriaPrima for the rewrite
// of the items.
void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforePost() {
    db::Query& mp = Q_MateriaPrima;
    // Cleared first, so that a post refused by any check below leaves no request behind.
    reescreverItens_ = false;
    // The dialog may be absent. The checks still run then, but nothing receives focus, the row
    // counts as no leftover and the cost method is not checked.
    auto* d = materiaDialog_;
    const bool sobra = d && d->vSobra;
    const bool editando = mp.state() == db::DataSetState::Edit;
    const bool inserindoMp = mp.state() == db::DataSetState::Insert;
    auto campo = [&mp](const char* name) -> db::Field& { return mp.fieldByName(QString::fromLatin1(name)); };
    auto foco = [d](const char* name) {
        if (d) d->foca(QString::fromLatin1(name));
    };
    const QString codigoProduto = texto(mp, "CODIGO_PRODUTO");
    // With this parameter on, the same product may appear more than once in the program as long as
    // the slaughter lots differ.
    const bool porLote = numero(Q_Parametros, "IMPRIME_LOTE_ABATE_TESTEIRA") == 1;
    const QString operacao = programaTexto("OPERACAO");
    const bool comLinhaEtapas = linha("POSSUI_ETAPAS_PRODUCAO").toDouble() == 1;

    // Every read the chain needs, in one round trip.
    db::Query fatos;
    fatos.setSql(fatosSql());
    auto param = [&fatos](const char* name, const QVariant& v) {
        fatos.paramByName(QString::fromLatin1(name)).setValue(v);
    };
    param("id_ordem_producao", valor(mp, "ID_ORDEM_PRODUCAO"));
    param("id_tabela_pcp", programa("ID_TABELA_PCP"));
    param("id_linha_producao_abate", valor(mp, "ID_LINHA_PRODUCAO_ABATE"));
    param("data_abate", valor(mp, "DATA_ABATE"));
    param("numero_lote", valor(mp, "NUMERO_LOTE"));
    fatos.paramByName(QStringLiteral("codigo_produto")).setString(codigoProduto);
    param("por_lote", porLote ? 1.0 : 0.0);
    param("codigo_empresa", programa("CODIGO_EMPRESA"));
    param("numero_lote_producao", valor(mp, "NUMERO_LOTE_PRODUCAO"));
    param("id_familia", programa("ID_FAMILIA"));
    param("id_linha_producao", programa("ID_LINHA_PRODUCAO"));
    param("id_processo", valor(mp, "ID_PROCESSO"));
    param("dias_limite", linhaSelecionada("DIAS_LIMITE_DATA_ABATE"));
    param("id_recepcao_produto", valor(mp, "ID_RECEPCAO_PRODUTO"));
    // Sent as 0 instead of null when there is no tracked item, which keeps the "<>" comparison in
    // the statement meaningful; against null it would match nothing.
    param("id_recepcao_item_rastreado", numero(mp, "ID_RECEPCAO_ITEM_RASTREADO"));
    std::vector<db::Query*> lote{&fatos};
    Q_Lote.close();
    Q_Lote.setSql({QStringLiteral("SELECT /*PRG# 7180*/ p.*"),
                   QStringLiteral("  FROM telva_pcp.parametro_lote p"),
                   QStringLiteral(" WHERE p.numero_lote = :numero_lote"),
                   QStringLiteral("   AND p.codigo_empresa = :codigo_empresa"),
                   QStringLiteral("   AND p.operacao = :operacao"),
                   QStringLiteral("   AND COALESCE(p.sobra_producao,0) = :sobra")});
    Q_Lote.paramByName(QStringLiteral("numero_lote")).setValue(valor(mp, "NUMERO_LOTE_PRODUCAO"));
    Q_Lote.paramByName(QStringLiteral("codigo_empresa")).setValue(programa("CODIGO_EMPRESA"));
    // Translates the program's operation code into the one used by the lot parameters: P becomes
    // PR, R becomes RP, and anything else is looked up as RC.
    Q_Lote.paramByName(QStringLiteral("operacao"))
        .setString(operacao == QLatin1String("P")   ? QStringLiteral("PR")
                   : operacao == QLatin1String("R") ? QStringLiteral("RP")
                                                    : QStringLiteral("RC"));
    // Leftover production has its own lot parameters. A null sobra_producao in the table counts as
    // 0, that is, as an ordinary one.
    Q_Lote.paramByName(QStringLiteral("sobra")).setFloat(sobra ? 1 : 0);
    lote.push_back(&Q_Lote);
    // The comparison with the items is made only if the raw material has a date and the item row
    // currently selected has a produced quantity above zero.
    const bool dataItens = !nulo(mp, "DATA_ABATE") && Q_ItemTabelaPCP.isActive() &&
                           !Q_ItemTabelaPCP.isEmpty() && numero(Q_ItemTabelaPCP, "QUANTIDADE_PRODUZIDA") > 0;
    // Closed even when it will not be read again, so rows from an earlier post cannot be taken for
    // current ones.
    Q_DataAbateItem.close();
    if (dataItens) {
        Q_DataAbateItem.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
        lote.push_back(&Q_DataAbateItem);
    }
    // All parameters must be bound before this call, and none of the three results may be read
    // before it.
    db::openTogether(lote);

    // 1. The slaughter date of a weighed raw material, or of one with slaughter lots, stays.
    if (editando && alterado(mp, "DATA_ABATE")) {
        // Reached only while editing a row whose date differs from the one read; a new raw
        // material may be given any date here.
        if (fatos.fieldByName(QStringLiteral("pesagem_desossa")).asBoolean())
            aviso(tr(
                "Atenção! A Data de Abate da Pesagem Matéria-Prima não pode ser alterada, existe pesagem da "
                "Desossa!"));
        if (fatos.fieldByName(QStringLiteral("tem_lotes")).asBoolean())
            aviso(tr("Não é permitido alterar a Data de Abate, existem lotes de abate informados!"));
    }
    // 2. One slaughter date for the items being produced.
    if (dataItens && !Q_DataAbateItem.isEmpty()) {
        const QString titulo = QStringLiteral(".:: Advertência ::.");
        // Several dates among the items are refused before the comparison below, which makes sense
        // only when they share a single one.
        if (numero(Q_DataAbateItem, "QUANTIDADE_DATAS_DIFERENTES") > 1)
            erro(tr("Existem itens à produzir com \"data de abate\" diferentes.\rAcerte os itens para deixar "
                    "com uma "
                    "data de abate única!"),
                 titulo);
        // Compared by day, without the time. Items with no date give an invalid QDate, which
        // differs from any real date, so they are refused too.
        const QDate itens = valor(Q_DataAbateItem, "DATA_ABATE").toDateTime().date();
        if (itens != valor(mp, "DATA_ABATE").toDateTime().date())
            erro(tr("A \"data de abate\" informada é diferente da cadastrada nos itens à serem "
                    "produzidos.\rTodos os "
                    "itens possuem data de abate \"") +
                     dataTexto(valor(Q_DataAbateItem, "DATA_ABATE")) + QStringLiteral("\"!"),
                 titulo);
    }
    // 3.
    campo("OBSERVACAO_REDUZIDA").setValue(texto(mp, "OBSERVACAO").left(250));
    // 4. Without a date the sales orders may require one; with one the items take it, after the
    // post (gravaMateriaPrima).
    if (nulo(mp, "DATA_ABATE") || sobra) {
        if (fatos.fieldByName(QStringLiteral("exige_data_abate")).asBoolean())
            informa(tr("Operação não realizada! Data Abate não foi informada. Por favor Verifique!"),
                    QStringLiteral(".:: Advertência  ::."));
    }
    // Held in a local variable until the last check has passed; only then does it reach the member
    // that gravaMateriaPrima reads.
    const bool reescrever = !nulo(mp, "DATA_ABATE") && !sobra;
    // 6. Origin and what its cost method needs.
    const QString informacao = QString::fromUtf8(".:: Informação ::.");
    if (nulo(mp, "ID_PROCEDENCIA")) {
        // These refusals do not use informa(), because it would abort before the focus could move
        // to the field that needs filling.
        ui::information(tr("Operação não realizada! Procedência não foi informada."), informacao);
        foco("DBEdit2");
        ui::silentAbort();
    }
    if (d && d->Q_DescricaoValorizacaoCusto.isActive()) {
        // The method is recognised by its description text. If a description is reworded in the
        // database, its requirement below no longer applies.
        const QString metodo = texto(d->Q_DescricaoValorizacaoCusto, "DESCRITIVO_VALORIZACAO_CUSTO");
        if (metodo == QLatin1String("NOTA FISCAL DE COMPRA") && numero(mp, "ID_RECEPCAO_PRODUTO") == 0) {
            ui::information(tr("Operação não realizada! Ordem de Recebimento deve ser informada."),
                            informacao);
            foco("DBEdit6");
            ui::silentAbort();
        }
        if (metodo == QLatin1String("ABATE DO DIA SELECIONADO") && nulo(mp, "DATA_ABATE")) {
            ui::information(tr("Operação não realizada! Data do Abate deve ser informada."), informacao);
            foco("AdrockDBDateTimeEdit4");
            ui::silentAbort();
        }
    }
    // 7. Slaughter lot by date, number and the purchase order's line.
    if (nulo(mp, "NUMERO_LOTE")) {
        // A row whose lot number was erased must not keep the id of its former lot.
        campo("ID_LOTE_ABATE").clear();
    } else {
        // The lot is searched by number and date together, so a number without a date cannot be
        // resolved.
        if (nulo(mp, "DATA_ABATE")) aviso(tr("Atenção, informe a data do Abate!"));
        // If no lot matches the number, date and line, this stores null and the post goes on
        // without a slaughter lot.
        campo("ID_LOTE_ABATE").setValue(fatos.fieldByName(QStringLiteral("id_lote_abate")).value());
    }
    // 8. Product.
    const bool exigeProduto =
        numero(Q_Parametros, "EXIGE_PRODUTO_MATERIA_PRIMA_OP") == 1 || v_versao_controle_estoque == 2;
    // The product is required by the parameter or by version 2 of the stock control; otherwise an
    // empty code is accepted and the product id is cleared below.
    if (exigeProduto && codigoProduto.isEmpty()) aviso(tr("É Necessário Informar o Produto!"));
    if (!codigoProduto.isEmpty()) {
        if (!nulo(fatos, "SEQUENCIAL_PRODUTO")) {
            // Must be worked out before the assignment that follows, since afterwards the row and
            // the facts hold the same id and the second comparison could no longer see a
            // difference.
            const bool produtoMudou = alterado(mp, "SEQUENCIAL_PRODUTO") ||
                                      numero(mp, "SEQUENCIAL_PRODUTO") != numero(fatos, "SEQUENCIAL_PRODUTO");
            campo("SEQUENCIAL_PRODUTO").setValue(valor(fatos, "SEQUENCIAL_PRODUTO"));
            // The unit is taken from the product only for a new row or a changed product, so an
            // edit of other columns does not overwrite the unit already there.
            if (inserindoMp || produtoMudou)
                campo("CODIGO_UNIDADE_MEDIDA").setValue(valor(fatos, "CODIGO_UNIDADE_MEDIDA"));
            // On a line that does not use the unit of measure, the column ends up empty even if it
            // was filled just above. A null setting counts as 0.
            if (linha("UTILIZA_UN_MEDIDA_INSUMO_CONS").toDouble() == 0)
                campo("CODIGO_UNIDADE_MEDIDA").clear();
        }
        // Depends on the lot and product ids assigned above, because alterado() compares those new
        // values with the ones read. An edit that touches only the quantity, for instance, is not
        // tested for repetition.
        if ((inserindoMp || alterado(mp, "SEQUENCIAL_PRODUTO") ||
             (alterado(mp, "ID_LOTE_ABATE") && porLote)) &&
            fatos.fieldByName(QStringLiteral("produto_repetido")).asBoolean())
            aviso(tr("Produto Informado já Cadastrado para Esta O.P."));
    } else {
        campo("SEQUENCIAL_PRODUTO").clear();
    }
    // 9. Lot parameter.
    if (!Q_Lote.isEmpty()) {
        campo("ID_PARAMETRO_LOTE").setValue(valor(Q_Lote, "ID_PARAMETRO_LOTE"));
        // The family is compared only when the yield setting is on and the program's origin is not
        // T.
        if (numero(fatos, "UTILIZA_RENDIMENTO") == 1 && programaTexto("ORIGEM") != QLatin1String("T") &&
            !fatos.fieldByName(QStringLiteral("lote_da_familia")).asBoolean())
            erro(tr("Este Lote não pertence à Família ") + texto(fatos, "DESCRICAO_FAMILIA") +
                 QStringLiteral("!"));
    } else if (v_versao_controle_estoque == 2) {
        // Only version 2 of the stock control insists on a lot parameter. In other versions the
        // post continues and ID_PARAMETRO_LOTE stays as it was.
        aviso(tr("É Necessário Informar o Lote!"));
    }
    // 10.
    if (numero(mp, "IGNORA_PESAGEM_CONFERENCIA") == 1 && numero(mp, "IGNORA_LEITURA_ETIQUETA") == 1)
        aviso(tr("Operação não Permitida! É Necessário informar somente um dos campos \"Ignorar Pesagem "
                 "Conferência\" ou \"Ignorar Leitura Etiqueta\"!"));
    // 11. A deboning program running in production control keeps its raw materials.
    if (numero(Q_Parametros, "LOCALIZA_MATERIA_PRIMA_DESOSSA") == 1 &&
        programaTexto("ORIGEM") == QLatin1String("P") &&
        (inserindoMp || alterado(mp, "SEQUENCIAL_PRODUTO")) &&
        fatos.fieldByName(QStringLiteral("ativa")).asBoolean())
        erro(tr("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));
    // 12. Process.
    if (!comLinhaEtapas || sobra) {
        // A process has meaning only on a line with production stages, and leftover production
        // takes none, so any value entered is dropped instead of refused.
        campo("ID_PROCESSO").clear();
    } else {
        // Tested before the lookup on the line because a null process would fail that one too,
        // with a message that does not fit.
        if (nulo(mp, "ID_PROCESSO"))
            aviso(tr("Operação não permitida! É obrigatório informar o Processo. Por favor verifique."));
        if (!fatos.fieldByName(QStringLiteral("processo_na_linha")).asBoolean())
            aviso(tr("ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor "
                     "verifique."));
        // These are the grouping settings of this row's process, of the items and of the other raw
        // materials. The last two are the lowest value found, and an empty text means that nothing
        // with a setting was found.
        const QString agrupar = texto(fatos, "AGRUPAR");
        const QString agruparItem = texto(fatos, "AGRUPAR_ITEM");
        const QString agruparOp = texto(fatos, "AGRUPAR_OP");
        recusaGrupoProcesso(agrupar, agruparItem, agruparOp);
    }
    // 13. Carcass hanging takes no slaughter older than the line allows.
    if (programaTexto("ORIGEM") == QLatin1String("T") && !nulo(mp, "DATA_ABATE")) {
        // The limit is the server's date minus the days set on the line, and the limit day itself
        // is accepted. On the 20th with 3 days it is the 17th: a slaughter of the 17th passes and
        // one of the 16th is refused. With no days set, it is the current date.
        const QDate limite = valor(fatos, "LIMITE_DATA_ABATE").toDate();
        if (valor(mp, "DATA_ABATE").toDateTime().date() < limite)
            erro(tr("OPERAÇÃO NÃO PERMITIDA! A Data do Abate tem que ser maior ou igual a ") +
                 limite.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // 14. Reception order.
    if (programa("OBRIGA_ORDEM_RECEBIMENTO_OP").toDouble() == 1) {
        // This and the tracking checks below apply only to programs that demand a reception order;
        // for the others, neither the balance nor the tracked id is tested here.
        if (numero(mp, "ID_RECEPCAO_PRODUTO") == 0)
            erro(tr("Necessário informar o campo Ordem Recebimento!"));
        // Holds the lowest reception order among the program's other raw materials that differs
        // from this row's. Those without a reception order are ignored, so they cause no conflict.
        if (!nulo(fatos, "OUTRA_RECEPCAO"))
            aviso(tr("Operação não Permitida! Esta O.P já possui uma Matéria-Prima com a Ordem de "
                     "Recebimento ( ") +
                  db::floatToStr(numero(fatos, "OUTRA_RECEPCAO")) +
                  tr(" ), divergente da que esta inserindo!"));
        const double rastreado = numero(mp, "ID_RECEPCAO_ITEM_RASTREADO");
        if (numero(fatos, "UTILIZA_RASTREABILIDADE_ABATE") == 1 &&
            texto(fatos, "TIPO_RASTREABILIDADE") == QLatin1String("P") && rastreado == 0)
            erro(tr("Atenção é Obrigatório informar o ID Rastreamento para Ordens de Recebimento com "
                    "Rastreabilidade "
                    "Produto Acabado! Verifique."));
        if (rastreado != 0) {
            // The balance costs an extra read, so it is checked only when something that affects
            // it has changed. Rounding to three decimals absorbs floating-point residue: -0.0004
            // becomes zero and passes, -0.0006 becomes -0.001 and is refused. A balance of exactly
            // zero is accepted.
            if ((inserindoMp || alterado(mp, "ID_RECEPCAO_ITEM_RASTREADO") || alterado(mp, "QUANTIDADE") ||
                 alterado(mp, "SEQUENCIAL_PRODUTO") || alterado(mp, "CODIGO_PRODUTO")) &&
                std::round(ValidarSaldoRastreado(&mp) * 1000) / 1000 < 0)
                erro(tr("Atenção! O ID Rastreamento não possui saldo a produzir"));
            // All raw materials of a program that carry a tracked id must carry the same one;
            // those with none or 0 are left out of the comparison.
            if (!nulo(fatos, "OUTRO_RASTREADO"))
                erro(tr("ID Rastreamento não pode ser diferente do Inserido Inicialmente ( ") +
                     db::floatToStr(numero(fatos, "OUTRO_RASTREADO")) + tr(" ) ! Verifique."));
            // The tracked item must belong to the row's reception order and contain the row's
            // product; a mismatch in either gives this message.
            if (!fatos.fieldByName(QStringLiteral("rastreado_confere")).asBoolean())
                erro(tr(
                    "Produto informado no Rastreamento divergênte do produto da Matéria-Prima! Verifique."));
        }
    }
    // Stays the last statement, so the items are rewritten only for a raw material that passed
    // every check.
    reescreverItens_ = reescrever;
}

void TF_ProgramacaoOrdemProducaoDetalhe::Q_MateriaPrimaBeforeDelete() {
    // A delete has no batch of facts, so each condition is read on its own here, and the weighing
    // is tested first because it applies whatever the parameters and the program's origin.
    if (existePesagemDesossa(numero(Q_MateriaPrima, "ID_ORDEM_PRODUCAO")))
        aviso(tr("Atenção! Pesagem Matéria-Prima não pode ser excluída, existe pesagem da Desossa!"));
    // The production control query comes last in the condition, so it runs only when the parameter
    // is on and the program's origin is P. On a post the same rule applies to new rows and changed
    // products.
    if (numero(Q_Parametros, "LOCALIZA_MATERIA_PRIMA_DESOSSA") == 1 &&
        programaTexto("ORIGEM") == QLatin1String("P") && ativaControleProducao())
        erro(tr("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));
}

} // namespace pcp
