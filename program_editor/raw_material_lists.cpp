// The raw-material tab's other lists: the manual deboning weighings, the cut mix (which
// regenerates the program's raw materials and items) and the slaughter schedule of the day.
#include "program_editor/programacao_ordem_producao_detalhe.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/ui/abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "session/u_telva.h"

#include <QGroupBox>
#include <QToolButton>

namespace pcp {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The title is set after shownColumn has built the column, since that call receives only the
// field, the width and the visibility.
ui::GridColumn coluna(const char* field, const QString& title, int width, bool visible = true) {
    ui::GridColumn c = ui::shownColumn(field, width, visible);
    c.title = title;
    return c;
}

} // namespace

// Prepares the lists without opening any of them: the SQL, the write-back statements, the handlers
// and the grid columns are set here, while the parameters stay unbound. Q_MateriaPrimaAfterOpen
// binds and opens the manual weighings, abreMixCorte and abreListasDoPrograma the cut mix, and
// abreEscalaAbate the schedule.
void TF_ProgramacaoOrdemProducaoDetalhe::defineListasMateriaPrima() {
    // A weighing carries no program key of its own; it reaches the program through its raw
    // material, which is why ordem_producao is an inner join and the filter is on op. The window
    // count repeats the product's total on each of its rows: with three weighings of one product
    // and two of another, the first three rows carry 3 and the other two carry 2.
    Q_MateriaPrimaManual.setSql(
        {QStringLiteral("SELECT pd.id_pesagem_desossa, pd.id_tipificacao_gado, pd.id_especie_gado,"),
         QStringLiteral(
             "       pd.id_qualidade_carcaca, pd.id_ordem_producao, pd.numero, pd.peso, pd.usuario,"),
         QStringLiteral(
             "       pd.sequencial_produto, pd.id_parametro_lote, pd.data_movimento, pd.id_local_producao,"),
         QStringLiteral("       pd.forma_entrada, pd.id_endereco_almoxarifado, pd.id_lote_entrada, "
                        "pd.id_registro_abate,"),
         QStringLiteral(
             "       pd.etiqueta_rastreabilidade, pd.banda, pd.tara_gancheira, pd.tara_carretilha,"),
         QStringLiteral("       pd.tara_gancheira_produto, pd.tara_carretilha_produto,"),
         QStringLiteral(
             "       nvl(op.id_tabela_pcp, :id_tabela_pcp) id_tabela_pcp, op.id_lote_abate, op.data,"),
         QStringLiteral("       p.codigo_produto, p.descricao descricao_produto, pl.numero_lote, "
                        "pl.descricao descricao_lote,"),
         QStringLiteral("       count(1) over(Partition by pd.sequencial_produto) qtde_total_pesadas"),
         QStringLiteral("  FROM telva_pec.pesagem_desossa pd"),
         QStringLiteral("  JOIN telva_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao"),
         QStringLiteral("  LEFT JOIN telva_ven.produto p ON p.sequencial_produto = pd.sequencial_produto"),
         QStringLiteral(
             "  LEFT JOIN telva_pcp.parametro_lote pl ON pl.id_parametro_lote = pd.id_parametro_lote"),
         QStringLiteral(" WHERE pd.forma_entrada = 'M' AND op.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(" ORDER BY p.codigo_produto, pd.numero")});
    // PostgreSQL has no nvl function, so the call is turned into coalesce before the query can be
    // opened. The replacement must come after setSql, because it edits the lines that setSql
    // stored.
    Q_MateriaPrimaManual.sql().replaceInStrings(QStringLiteral("nvl("), QStringLiteral("coalesce("));
    // With cached updates a deletion stays in memory until applyUpdates, which lets
    // btnExcluiMateriaPrimaManualClick send it inside a transaction and take it back when it
    // fails.
    Q_MateriaPrimaManual.cachedUpdates = true;
    Q_MateriaPrimaManual.updateObject = &Upd_MateriaPrimaManual;
    // Only the weight is written back. A change to another field of an existing row would not
    // reach the table unless its column is added here.
    Upd_MateriaPrimaManual.modifySql = {
        QStringLiteral("UPDATE telva_pec.pesagem_desossa SET PESO = :PESO"),
        QStringLiteral(" WHERE ID_PESAGEM_DESOSSA = :OLD_ID_PESAGEM_DESOSSA")};
    // Only columns of pesagem_desossa are listed. The product and lot descriptions come from
    // joined tables, and id_tabela_pcp belongs to ordem_producao, so a new row must have a valid
    // id_ordem_producao to appear in this list again.
    Upd_MateriaPrimaManual.insertSql = {
        QStringLiteral("INSERT INTO telva_pec.pesagem_desossa (id_pesagem_desossa, id_tipificacao_gado, "
                       "id_especie_gado,"),
        QStringLiteral(
            "  id_qualidade_carcaca, id_ordem_producao, numero, peso, usuario, sequencial_produto,"),
        QStringLiteral("  id_parametro_lote, data_movimento, id_local_producao, forma_entrada, "
                       "id_endereco_almoxarifado,"),
        QStringLiteral(
            "  id_lote_entrada, id_registro_abate, etiqueta_rastreabilidade, banda, tara_gancheira,"),
        QStringLiteral("  tara_carretilha, tara_gancheira_produto, tara_carretilha_produto)"),
        QStringLiteral(
            "VALUES (:id_pesagem_desossa, :id_tipificacao_gado, :id_especie_gado, :id_qualidade_carcaca,"),
        QStringLiteral(
            "  :id_ordem_producao, :numero, :peso, :usuario, :sequencial_produto, :id_parametro_lote,"),
        QStringLiteral("  :data_movimento, :id_local_producao, :forma_entrada, :id_endereco_almoxarifado,"),
        QStringLiteral(
            "  :id_lote_entrada, :id_registro_abate, :etiqueta_rastreabilidade, :banda, :tara_gancheira,"),
        QStringLiteral("  :tara_carretilha, :tara_gancheira_produto, :tara_carretilha_produto)")};
    Upd_MateriaPrimaManual.deleteSql = {
        QStringLiteral("DELETE FROM telva_pec.pesagem_desossa"),
        QStringLiteral(" WHERE ID_PESAGEM_DESOSSA = :OLD_ID_PESAGEM_DESOSSA")};
    // Display formats only; the stored values keep their precision. A weighing number 7 is shown
    // as 0007, and the weight has three decimals. findField with the null test lets the handler
    // pass over a column the query no longer returns.
    Q_MateriaPrimaManual.afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField(QStringLiteral("PESO"))) f->displayFormat = QStringLiteral(",0.000");
        if (db::Field* f = q.findField(QStringLiteral("NUMERO"))) f->displayFormat = QStringLiteral("0000");
    };
    // Gives one product the same count that the list above carries in qtde_total_pesadas, so the
    // two filters have to stay alike. As an aggregate without GROUP BY it returns one row even
    // when the product has no weighing, with 0 in it.
    Q_QtdePesada.setSql(
        {QStringLiteral("SELECT count(1) qtde_total_pesadas"),
         QStringLiteral("  FROM telva_pec.pesagem_desossa pd"),
         QStringLiteral("  JOIN telva_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao"),
         QStringLiteral(" WHERE pd.forma_entrada = 'M' AND op.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral("   AND pd.sequencial_produto = :sequencial_produto")});

    // The three inner joins make the mix, the origin and the lot parameter mandatory: a row in
    // which one of them is null or unknown would not be listed.
    Q_MixCorte.setSql(
        {QStringLiteral(
             "SELECT m.id_item_tabela_pcp_mix, m.id_tabela_pcp, m.id_mix_corte, m.id_procedencia,"),
         QStringLiteral("       m.id_parametro_lote, m.data_abate, m.quantidade_programada,"),
         QStringLiteral("       mc.descricao descricao_mix, pc.descricao descricao_procedencia,"),
         QStringLiteral("       pl.numero_lote, pl.descricao descricao_lote"),
         QStringLiteral("  FROM telva_pcp.item_tabela_pcp_mix m"),
         QStringLiteral("  JOIN telva_pcp.mix_corte mc ON mc.id_mix_corte = m.id_mix_corte"),
         QStringLiteral("  JOIN telva_pcp.procedencia pc ON pc.id_procedencia = m.id_procedencia"),
         QStringLiteral("  JOIN telva_pcp.parametro_lote pl ON pl.id_parametro_lote = m.id_parametro_lote"),
         QStringLiteral(" WHERE m.id_tabela_pcp = :id_tabela_pcp"),
         QStringLiteral(" ORDER BY m.id_item_tabela_pcp_mix")});
    // Posting or deleting a mix row changes only the cache; regenera, called right after, is what
    // sends it to the database.
    Q_MixCorte.cachedUpdates = true;
    Q_MixCorte.updateObject = &UpdateSQLMixCorte;
    // id_tabela_pcp is left out on purpose of the update's reach: an edited mix row stays in the
    // program it was created in.
    UpdateSQLMixCorte.modifySql = {
        QStringLiteral("UPDATE telva_pcp.item_tabela_pcp_mix SET id_mix_corte = :id_mix_corte,"),
        QStringLiteral("       id_procedencia = :id_procedencia, id_parametro_lote = :id_parametro_lote,"),
        QStringLiteral("       data_abate = :data_abate, quantidade_programada = :quantidade_programada"),
        QStringLiteral(" WHERE id_item_tabela_pcp_mix = :OLD_id_item_tabela_pcp_mix")};
    UpdateSQLMixCorte.insertSql = {
        QStringLiteral("INSERT INTO telva_pcp.item_tabela_pcp_mix (id_item_tabela_pcp_mix, id_tabela_pcp, "
                       "id_mix_corte,"),
        QStringLiteral("       id_procedencia, id_parametro_lote, data_abate, quantidade_programada)"),
        QStringLiteral("VALUES (:id_item_tabela_pcp_mix, :id_tabela_pcp, :id_mix_corte, :id_procedencia,"),
        QStringLiteral("        :id_parametro_lote, :data_abate, :quantidade_programada)")};
    UpdateSQLMixCorte.deleteSql = {
        QStringLiteral("DELETE FROM telva_pcp.item_tabela_pcp_mix"),
        QStringLiteral(" WHERE id_item_tabela_pcp_mix = :OLD_id_item_tabela_pcp_mix")};
    // The key is drawn when the row is created, not when it is written, because insertSql binds it
    // like any other field. An insertion that is given up therefore leaves a gap in the sequence.
    Q_MixCorte.afterInsert = [this](db::Query& q) {
        q.fieldByName(QStringLiteral("id_item_tabela_pcp_mix"))
            .setValue(ProximoSequencial(QStringLiteral("TELVA_PCP.SQ_ITEM_TABELA_PCP_MIX")));
        q.fieldByName(QStringLiteral("ID_TABELA_PCP")).setValue(programa("ID_TABELA_PCP"));
    };
    // The mix row and the raw materials and items it gives are written together: one
    // transaction, so a failing regeneration leaves the mix as it was.
    auto regenera = [this](db::Query& q) {
        // propria is true only when no transaction was open on entry. Inside a caller's
        // transaction this handler neither commits nor rolls back; it rethrows and leaves that
        // decision to the caller.
        db::Database& base = q.database();
        const bool propria = !base.inTransaction();
        if (propria) base.startTransaction();
        try {
            // The order matters: the routine receives nothing but the program key, so it can take
            // account of the new, changed or deleted mix row only once applyUpdates has sent it.
            q.applyUpdates();
            executaRotina(
                QStringLiteral("SELECT telva_pcp.pkg_tabela_pcp__atualizar_produtos_mix(:ID_TABELA_PCP)"));
            if (propria) base.commit();
        } catch (...) {
            // The state is asked again because the failure may have come from the commit itself,
            // after which there may be no transaction left to roll back.
            if (propria && base.inTransaction()) base.rollback();
            // Drops the pending change from the cache, so that the list agrees with the database
            // again and the next post does not send the failed row a second time.
            q.cancelUpdates();
            throw;
        }
        // The cached changes are marked as done only after the routine, and the commit when it is
        // ours, have succeeded. Until then cancelUpdates must still be able to undo them.
        q.commitUpdates();
        // The routine changes rows on the server that the two open lists have already read, so
        // both are read again, each returning to its current row.
        reabreMateriaPrimaMantendoPosicao();
        reabreItensMantendoPosicao();
    };
    // Edits and deletions share the handler, so code that posts or deletes a mix row needs no call
    // of its own to regenerate; SpeedButton6Click relies on this.
    Q_MixCorte.afterPost = regenera;
    Q_MixCorte.afterDelete = regenera;

    // The lots of the day for the family's species, in schedule order, with the forecast start:
    // the day's start hour plus the hours the lots before took at the plant's pace.
    Q_EscalaAbate.setSql(
        {QStringLiteral("SELECT x.*,"),
         QStringLiteral("       CASE WHEN pp.hora_inicio_abate IS NOT NULL THEN"),
         QStringLiteral("         to_char(x.data_abate::date"),
         QStringLiteral("                 + make_interval(mins => "
                        "telva.transforma_hora_minuto(pp.hora_inicio_abate)::int)"),
         QStringLiteral("                 + make_interval(secs => "
                        "telva.transforma_hora_segundos(telva.transforma_numero_hora("),
         QStringLiteral("                     COALESCE(SUM(x.quantidade / "
                        "COALESCE(pp.quantidade_cabeca_abate_hora, 1))"),
         QStringLiteral("                              OVER (ORDER BY x.sequencia, x.numero_lote"),
         QStringLiteral(
             "                                    ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)))),"),
         QStringLiteral("                 'DD/MM/YYYY HH24:MI') END previsao_inicio"),
         QStringLiteral("  FROM (SELECT L.ID_LOTE_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, L.DATA_ABATE,"),
         QStringLiteral(
             "               substr(TELVA_PEC.PKG_LOTE_ABATE__CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,"),
         QStringLiteral("               OC.ID_ORDEM_COMPRA_GADO,"),
         QStringLiteral("               COALESCE(EL.NOME, EO.NOME, EC.NOME) PECUARISTA,"),
         QStringLiteral("               COALESCE(MAX(L.OBSERVACAO_RECEPCAO), string_agg(LC.OBSERVACAO, '; "
                        "')) OBSERVACAO,"),
         QStringLiteral("               EG.DESCRICAO ESPECIE,"),
         QStringLiteral("               COALESCE(SUM(LC.QUANTIDADE), 0) QUANTIDADE,"),
         QString::fromUtf8("               CASE WHEN OC.RASTREADO = 1 THEN 'Sim' ELSE 'Não' END RASTREADO,"),
         QStringLiteral("               DA.SIGLA DESTINO"),
         QStringLiteral("          FROM TELVA_PEC.LOTE_ABATE L"),
         QStringLiteral("          JOIN TELVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = "
                        "L.ID_ORDEM_COMPRA_GADO"),
         QStringLiteral(
             "          JOIN TELVA_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = OC.ID_ESPECIE_GADO"),
         QStringLiteral("          JOIN TELVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"),
         QStringLiteral(
             "          JOIN TELVA_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
         QStringLiteral("                                                 AND FM.ID_FAMILIA = :ID_FAMILIA"),
         QStringLiteral("          LEFT JOIN TELVA_PEC.PECUARISTA PL ON PL.ID_PECUARISTA = L.ID_PECUARISTA"),
         QStringLiteral("          LEFT JOIN TELVA_VEN.ENTIDADE EL ON EL.ID_ENTIDADE = PL.ID_ENTIDADE"),
         QStringLiteral("          LEFT JOIN TELVA_PEC.PECUARISTA PO ON PO.ID_PECUARISTA = OC.ID_PECUARISTA"),
         QStringLiteral("          LEFT JOIN TELVA_VEN.ENTIDADE EO ON EO.ID_ENTIDADE = "
                        "COALESCE(PO.ID_ENTIDADE, OC.ID_ENTIDADE)"),
         QStringLiteral(
             "          LEFT JOIN TELVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = OC.ID_ENTIDADE_CORRETOR"),
         QStringLiteral("                                         AND OC.ID_ENTIDADE IS NULL"),
         QStringLiteral(
             "          LEFT JOIN TELVA_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
         QStringLiteral(
             "          LEFT JOIN TELVA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"),
         QStringLiteral(
             "         WHERE date_trunc('day', L.DATA_ABATE) = date_trunc('day', :DATA_ABATE::timestamp)"),
         QStringLiteral("           AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
         QStringLiteral("         GROUP BY L.ID_LOTE_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, L.DATA_ABATE, "
                        "OC.ID_ORDEM_COMPRA_GADO,"),
         QStringLiteral(
             "                  EL.NOME, EO.NOME, EC.NOME, EG.DESCRICAO, OC.RASTREADO, DA.SIGLA) x"),
         QStringLiteral("  LEFT JOIN TELVA_PEC.PARAMETROS pp ON pp.codigo_empresa = :CODIGO_EMPRESA"),
         QStringLiteral(" ORDER BY x.SEQUENCIA, x.NUMERO_LOTE")});

    // The weighing's key is kept as a hidden column of zero width, without a title.
    grdMateriaPrimaManual->setColumns(
        {coluna("ID_ORDEM_PRODUCAO", tr("OP"), 70), coluna("NUMERO_LOTE", tr("Lote"), 60),
         coluna("CODIGO_PRODUTO", tr("Produto"), 70), coluna("DESCRICAO_PRODUTO", tr("Descrição"), 220),
         coluna("NUMERO", tr("Número"), 60), coluna("PESO", tr("Peso"), 80),
         coluna("ID_PESAGEM_DESOSSA", QString(), 0, false)});
    grdMateriaPrimaManual->setDataSet(&Q_MateriaPrimaManual);
    grdMateriaPrimaManual->setReadOnly(true);
    grdMixCorte->setColumns({coluna("ID_MIX_CORTE", tr("Código"), 70),
                             coluna("DESCRICAO_MIX", tr("Descrição"), 260),
                             coluna("QUANTIDADE_PROGRAMADA", tr("Programado"), 100)});
    grdMixCorte->setDataSet(&Q_MixCorte);
    // Read-only, because a cell edited here would post the row, and each post regenerates the
    // program's raw materials and items.
    grdMixCorte->setReadOnly(true);
    grdMixCorte->setFooterSum(QStringLiteral("QUANTIDADE_PROGRAMADA"), QStringLiteral(",0.00"));
    grdEscalaAbate->setColumns(
        {coluna("SEQUENCIA", tr("Sequência"), 70), coluna("NUMERO_LOTE", tr("Lote"), 60),
         coluna("CURRAL", tr("Curral"), 90), coluna("ID_ORDEM_COMPRA_GADO", tr("O.C."), 70),
         coluna("PECUARISTA", tr("Pecuarista"), 220), coluna("OBSERVACAO", tr("Observação"), 180),
         coluna("ESPECIE", tr("Espécie"), 70), coluna("QUANTIDADE", tr("Quantidade"), 80),
         coluna("RASTREADO", tr("Rastreado"), 70), coluna("DESTINO", tr("Destino"), 60),
         coluna("PREVISAO_INICIO", tr("Previsão Início"), 120)});
    grdEscalaAbate->setDataSet(&Q_EscalaAbate);
    grdEscalaAbate->setReadOnly(true);
    grdEscalaAbate->setFooterSum(QStringLiteral("QUANTIDADE"), QStringLiteral(",0.00"));
    // Gives the cells the same format as the footer sum above, so that the quantities and their
    // total read alike.
    Q_EscalaAbate.afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField(QStringLiteral("QUANTIDADE")))
            f->displayFormat = QStringLiteral(",0.00");
    };
    connect(SpeedButton6, &QToolButton::clicked, this, ui::guard([this] { SpeedButton6Click(); }));
}

// The query is closed first so that the new program key takes effect on the open that follows.
// abreListasDoPrograma binds the same parameter itself, so a parameter added to the SQL has to be
// set in both places.
void TF_ProgramacaoOrdemProducaoDetalhe::abreMixCorte() {
    Q_MixCorte.close();
    Q_MixCorte.paramByName(QStringLiteral("id_tabela_pcp")).setValue(programa("ID_TABELA_PCP"));
    Q_MixCorte.open();
}

void TF_ProgramacaoOrdemProducaoDetalhe::abreEscalaAbate() {
    Q_EscalaAbate.close();
    // The schedule is that of the program's own date, compared by day, so the time of day in
    // either value makes no difference. A program without a date gives an empty list, as the
    // comparison with null matches no lot.
    Q_EscalaAbate.paramByName(QStringLiteral("DATA_ABATE")).setValue(programa("DATA_PROGRAMACAO"));
    // This is the company of the production line, not the program's CODIGO_EMPRESA. One value
    // serves two places in the SQL: the filter on the lots and the join that fetches the start
    // hour and the pace.
    Q_EscalaAbate.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(programa("CODIGO_EMPRESA_LINHA"));
    Q_EscalaAbate.paramByName(QStringLiteral("ID_FAMILIA")).setValue(programa("ID_FAMILIA"));
    Q_EscalaAbate.open();
}

// Deletes the current manual weighing. The checks come before the question, and the question
// before the transaction, so no transaction stays open while the user is deciding.
void TF_ProgramacaoOrdemProducaoDetalhe::btnExcluiMateriaPrimaManualClick() {
    if (!Q_MateriaPrimaManual.isActive() || Q_MateriaPrimaManual.isEmpty()) return;
    // Unsaved changes to the program are dealt with first, by Grava and then Altera, so the
    // deletion does not run with them still pending.
    if (editandoPrograma() && DataSetAlterado(MainTable)) {
        Grava();
        Altera();
    }
    // A filled closing date blocks the deletion. The method has no return after silentAbort, so it
    // depends on that call leaving by exception.
    if (!programa("DATA_FECHAMENTO").isNull()) {
        ui::warning(
            tr("Operação não permitida! Esta Ordem de Produção já está com a Produção Encerrada. Por favor "
               "verifique."));
        ui::silentAbort();
    }
    HabilitaBotoes();
    if (ui::confirm(tr("Deseja excluir registro?")) != ui::mrYes) return;
    db::Database& base = Q_MateriaPrimaManual.database();
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        // deleteRecord only marks the row in the cache; the DELETE statement is sent by
        // applyUpdates on the next line. Both are inside the try so that either failure undoes the
        // pair.
        Q_MateriaPrimaManual.deleteRecord();
        Q_MateriaPrimaManual.applyUpdates();
        if (propria) base.commit();
    } catch (...) {
        // As in regenera, only a transaction started here is rolled back, and cancelUpdates then
        // brings the row back into the list before the error goes on to the caller.
        if (propria && base.inTransaction()) base.rollback();
        Q_MateriaPrimaManual.cancelUpdates();
        throw;
    }
    Q_MateriaPrimaManual.commitUpdates();
}

// There is no applyUpdates here because deleteRecord fires afterDelete, where regenera writes the
// deletion, regenerates the raw materials and items, and restores the row if that fails.
void TF_ProgramacaoOrdemProducaoDetalhe::SpeedButton6Click() {
    if (!Q_MixCorte.isActive() || Q_MixCorte.isEmpty()) return;
    Q_MixCorte.deleteRecord();
}

} // namespace pcp
